#pragma once
// A scene item that plays one file of "resources\audio" through its own segment: global or
// positional, continuous (looping) or discrete, switched on and off with a guard against key repeat.
// Requests are carried out in render.
#include <string>

#include "audio/iSound.h"
#include "platform/services/input/RepeatGuard.h"

class iSegment;

class Sound : public iSound {
public:
    Sound(const wchar_t* file, int kind, bool continuous, bool on, float coneAngle);
    Sound(const Sound& source);
    Sound& operator=(const Sound&) = delete;
    iSound* clone() const override { return new Sound(*this); }
    const wchar_t* fileName() const override { return name.c_str(); }
    const wchar_t* path() const override { return fullPath.c_str(); }
    float coneAngle() const override { return cone; }
    void setIndicator(iText* text) override { indicator = text; }
    void change(const wchar_t* file) override;
    void setOn(bool value) override { on = value; }
    void restore(int now) override { toggleGuard.acceptedAt(now); }
    bool toggle(int now) override;
    void update() override;
    bool stop(int now) override;
    bool play(int now) override;
    void playAgain(int now) override;
    void render(int now) override;
    void showState(bool playing) override;
    void suspend() override;
    void Delete() override { delete this; }
    virtual ~Sound();

    // For tests.
    iSegment* playing() const { return segment; }
    int soundKind() const { return kind; }
    bool isOn() const { return on; }

private:
    void registerWithCoordinator();
    void setFile(const wchar_t* file);

    iSegment* segment = nullptr;
    iText* indicator = nullptr;
    std::wstring fullPath;
    std::wstring name;
    int kind = 0;
    float cone = 360;
    bool on = false;
    bool playRequested = false;
    bool stopRequested = false;
    bool continuous = false;
    bool awaitingEnd = false;
    platform::RepeatGuard toggleGuard;  // play, stop and toggle requests
};
