#pragma once
// What the keyboard, the mouse and the joystick share: the input system each holds, its one device,
// and the way the device is given up and won back as the application loses and regains activation.
#include <memory>

#include "core/Error.h"
#include "core/iContext.h"
#include "platform/Input.h"

// Names and messages of one component's buffered device.
struct BufferedDeviceMessages {
    const wchar_t* create;
    const wchar_t* format;
    const wchar_t* cooperativeLevel;
    const wchar_t* bufferSize;
};

// Events a buffered device is read in, a frame at a time.
constexpr int deviceBufferSize = 30;

template <class Interface>
class InputComponent : public Interface {
public:
    // Without a device there is nothing to win back. Another application's priority is no failure:
    // the device comes back when the window is in front again.
    bool restore() override {
        if (!device) return true;
        platform::InputResult result = device->acquire();
        if (platform::succeeded(result) || result == platform::InputResult::otherApplicationHasPriority) return true;
        release();
        error(restoreFailure);
        return false;
    }

    void suspend() override {
        if (device) device->unacquire();
    }

    void release() override {
        suspend();
        device.reset();
    }

    void Delete() override { delete this; }

protected:
    InputComponent(iContext* context, const wchar_t* noSystem, const wchar_t* restoreFailure)
        : context(context), input(platform::createInputSystem()), restoreFailure(restoreFailure) {
        if (!input) error(noSystem);
    }
    virtual ~InputComponent() { release(); }

    // Opens the buffered device `create` makes, in the window's foreground; on a failure reports it,
    // drops the device and returns false.
    template <class Create>
    bool setupBuffered(WindowHandle window, platform::DataFormat format, Create create,
                       const BufferedDeviceMessages& messages) {
        release();
        if (input) device = create(*input);
        if (!device) {
            error(messages.create);
            return false;
        }
        const wchar_t* failure = nullptr;
        if (!device->setDataFormat(format))
            failure = messages.format;
        else if (!device->setCooperativeLevel(window))
            failure = messages.cooperativeLevel;
        else if (!device->setBufferSize(deviceBufferSize))
            failure = messages.bufferSize;
        if (failure) {
            release();
            error(failure);
            return false;
        }
        if (platform::succeeded(device->acquire())) this->update();
        return true;
    }

    // A read that found the device lost is tried once more after winning the device back.
    template <class Read>
    platform::InputResult readAgainIfLost(Read read) {
        platform::InputResult result = read();
        if (result == platform::InputResult::inputLost && platform::succeeded(device->acquire())) result = read();
        return result;
    }

    // The events waiting now, at most a buffer's worth, oldest first; false when there are none to
    // be had.
    bool readBuffered(platform::InputEvent (&events)[deviceBufferSize], int& count) {
        auto read = [&] {
            count = deviceBufferSize;
            return device->readEvents(events, count);
        };
        return platform::succeeded(readAgainIfLost(read));
    }

    iContext* context;
    std::unique_ptr<platform::InputSystem> input;
    std::unique_ptr<platform::InputDevice> device;

private:
    const wchar_t* restoreFailure;
};
