#include "tests/core/test_engine_fakes.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "audio/iAudio.h"
#include "audio/iSoundCard.h"
#include "core/EngineAddress.h"
#include "core/EngineFactories.h"
#include "core/iContext.h"
#include "core/iEngine.h"
#include "core/iUserDialog.h"
#include "core/iWindow.h"
#include "game/iDesign.h"
#include "hud/iHUD.h"
#include "input/iJoystick.h"
#include "input/iKeyboard.h"
#include "input/iMouse.h"
#include "render/iDisplay.h"
#include "render/iLighting.h"
#include "scene/iScene.h"
#include "scene/iViewing.h"

namespace fakes {

// Built on first use and shared by the fakes and the tests. SetUp assigns a fresh World into this
// same object, so references to it stay valid but their contents start over with each test.
World& world() {
    static World w;
    return w;
}

namespace {

// Entries are kept in call order across all the fakes, which is what lets a test check the order
// between, say, a display call and a HUD call.
void note(const std::string& entry) { world().journal.push_back(entry); }

class Dialog final : public iUserDialog {
public:
    explicit Dialog(iContext* c) : context(c) {}
    void populate(DialogHandle) override {}
    void populateAdapters(DialogHandle) override {}
    void populateActions(DialogHandle) override {}
    void populateSounds(DialogHandle) override {}
    void populateControllers(DialogHandle) override {}
    void populateKeys(DialogHandle) override {}
    // Takes one scripted answer per call from the front of the queue, and accepts once the queue
    // is empty. With dialogAnswers holding just false, the first call returns false and the second
    // true. Only an accepted dialog writes to the context, setting WINDOWED to 1; a refused one
    // leaves it as it was.
    bool configure() override {
        note("dialog.configure");
        bool answer = true;
        if (!world().dialogAnswers.empty()) {
            answer = world().dialogAnswers.front();
            world().dialogAnswers.pop_front();
        }
        if (answer) context->setInt(WINDOWED, 1);
        return answer;
    }
    bool showResolutions(DialogHandle) override { return true; }
    void showTriggers(DialogHandle) override {}
    void showKey(DialogHandle) override {}
    void changeKey(DialogHandle) override {}
    void showSoundFile(DialogHandle) override {}
    void changeSoundFile(DialogHandle) override {}
    bool saveSelections(DialogHandle) override { return true; }
    // Frees itself, so the object must come from new, as the factories below make it, and must not
    // be touched afterwards. The other fakes follow the same rule.
    void Delete() override {
        note("dialog.Delete");
        delete this;
    }

private:
    iContext* context;
};

// The real window, with the calls the engine makes on it journalled.
class RecordingWindow final : public iWindow {
public:
    explicit RecordingWindow(iWindow* w) : real(w) {}
    WindowHandle setup() override {
        note("window.setup");
        return real->setup();
    }
    bool processMessage(int& exitCode, bool& keepRunning) override { return real->processMessage(exitCode, keepRunning); }
    // The entry is written before the call is passed on, here and in the other journalled methods,
    // so whatever the real window sets off appears after it in the journal.
    void wait() override {
        note("window.wait");
        real->wait();
    }
    void resize() override {
        note("window.resize");
        real->resize();
    }
    void activate() override {
        note("window.activate");
        real->activate();
    }
    void showError(const wchar_t* text) override { real->showError(text); }
    void release() override {
        note("window.release");
        real->release();
    }
    // The wrapper owns the window it was given: the real one goes first, while the pointer to it
    // still exists, then the wrapper itself.
    void Delete() override {
        note("window.Delete");
        real->Delete();
        delete this;
    }
    // Not journalled: the loop sleeps here between any two frames; the backend counts the waits.
    void waitAtMost(std::uint32_t milliseconds) override { real->waitAtMost(milliseconds); }
    int refreshRate() override { return real->refreshRate(); }

private:
    iWindow* real;
};

// Shared body of the keyboard, mouse and joystick fakes. The device's interface is the base class,
// so one template serves three unrelated interfaces; Delete is left to each derived class.
template <class Device>
class RecordedDevice : public Device {
public:
    // The second argument says which flag in World decides setup, not its value. The flag is read
    // when setup runs, so a test may still change it after the device was created.
    RecordedDevice(std::string n, bool World::*r) : name(std::move(n)), result(r) {}
    // Journals the attempt even when it fails. With mouseSetup false, the mouse still leaves
    // "mouse.setup" and returns false; a null window fails whatever the flag says.
    bool setup(WindowHandle window) override {
        note(name + ".setup");
        return window && world().*result;
    }
    bool restore() override {
        note(name + ".restore");
        return true;
    }
    void update() override { note(name + ".update"); }
    void suspend() override { note(name + ".suspend"); }
    void release() override { note(name + ".release"); }

protected:
    // Derived classes call this before delete this, because the entry is built from name, which
    // dies with the object.
    void gone() { note(name + ".Delete"); }

private:
    std::string name;
    bool World::*result;
};

class Keyboard final : public RecordedDevice<iKeyboard> {
public:
    Keyboard() : RecordedDevice("keyboard", &World::keyboardSetup) {}
    void Delete() override {
        gone();
        delete this;
    }
};

class Mouse final : public RecordedDevice<iMouse> {
public:
    Mouse() : RecordedDevice("mouse", &World::mouseSetup) {}
    void Delete() override {
        gone();
        delete this;
    }
};

class Joystick final : public RecordedDevice<iJoystick> {
public:
    Joystick() : RecordedDevice("joystick", &World::joystickSetup) {}
    // Has its own flag, apart from joystickSetup, so a test can have a joystick that is found but
    // fails to set up, or the reverse.
    bool interrogate(WindowHandle) override {
        note("joystick.interrogate");
        return world().joystickInterrogate;
    }
    void Delete() override {
        gone();
        delete this;
    }
};

class Display final : public iDisplay {
public:
    explicit Display(iContext* c) : context(c) {}
    bool interrogate(WindowHandle) override {
        note("display.interrogate");
        return true;
    }
    // Writes a size into the context so that a test can tell that configuration took place. It
    // doesn't affect width() and height(), which stay at 800 by 600.
    void configure() override {
        note("display.configure");
        context->setInt(DISPLAY_WIDTH, 1024);
        context->setInt(DISPLAY_HEIGHT, 768);
    }
    bool setup(WindowHandle window) override {
        note("display.setup");
        return window && world().displaySetup;
    }
    bool restore() override {
        note("display.restore");
        return true;
    }
    void beginDrawFrame() override { note("display.beginDrawFrame"); }
    void alphaBlend(bool on) override { note(on ? "display.alphaBlend(true)" : "display.alphaBlend(false)"); }
    void beginDrawHUD() override { note("display.beginDrawHUD"); }
    void endDrawFrame() override { note("display.endDrawFrame"); }
    int width() const override { return 800; }
    int height() const override { return 600; }
    void resize() override { note("display.resize"); }
    void suspend() override { note("display.suspend"); }
    void release() override { note("display.release"); }
    void Delete() override {
        note("display.Delete");
        delete this;
    }

private:
    iContext* context;
};

class SoundCard final : public iSoundCard {
public:
    bool setup(WindowHandle window) override {
        note("soundCard.setup");
        return window && world().soundCardSetup;
    }
    void update() override { note("soundCard.update"); }
    void release() override { note("soundCard.release"); }
    void Delete() override {
        note("soundCard.Delete");
        delete this;
    }
};

class Scene final : public iScene {
public:
    bool add(iTexture*) override { return true; }
    bool add(iObject*) override { return true; }
    // The argument becomes part of the entry, so the two kinds of pass are counted apart:
    // count("scene.render(true)") ignores the calls made with false.
    void render(bool opaque) override { note(opaque ? "scene.render(true)" : "scene.render(false)"); }
    void suspend() override { note("scene.suspend"); }
    void release() override { note("scene.release"); }
    bool remove(iTexture*) override { return true; }
    bool remove(iObject*) override { return true; }
    void Delete() override {
        note("scene.Delete");
        delete this;
    }
};

class Viewing final : public iViewing {
public:
    bool add(iCamera*) override { return true; }
    void initialize(int) override { note("viewing.initialize"); }
    void reset(int) override { note("viewing.reset"); }
    void restore(int) override { note("viewing.restore"); }
    void update(int) override { note("viewing.update"); }
    void showCamera() override {}
    bool select(const iCamera*) override { return false; }
    bool remove(iCamera*) override { return true; }
    void Delete() override {
        note("viewing.Delete");
        delete this;
    }
};

class Lighting final : public iLighting {
public:
    bool add(iLight*) override { return true; }
    void restore(int) override { note("lighting.restore"); }
    void update() override { note("lighting.update"); }
    void suspend() override { note("lighting.suspend"); }
    bool remove(iLight*) override { return true; }
    void Delete() override {
        note("lighting.Delete");
        delete this;
    }
};

class Audio final : public iAudio {
public:
    bool initialize(int) override {
        note("audio.initialize");
        return true;
    }
    bool add(iSound*) override { return true; }
    void reset(int) override { note("audio.reset"); }
    void restore(int) override { note("audio.restore"); }
    void update(int) override { note("audio.update"); }
    void render(int) override { note("audio.render"); }
    void suspend() override { note("audio.suspend"); }
    bool remove(iSound*) override { return true; }
    void Delete() override {
        note("audio.Delete");
        delete this;
    }
};

class HUD final : public iHUD {
public:
    void initialize(int) override { note("hud.initialize"); }
    void setBackground(iTexture*) override {}
    bool add(iText*) override { return true; }
    void reset(int) override { note("hud.reset"); }
    void restore(int) override { note("hud.restore"); }
    void update(int) override { note("hud.update"); }
    float left() const override { return 0; }
    float top() const override { return 0; }
    float width() const override { return 0; }
    float height() const override { return 0; }
    void render() override { note("hud.render"); }
    void suspend() override { note("hud.suspend"); }
    void release() override { note("hud.release"); }
    bool remove(iText*) override { return true; }
    void Delete() override {
        note("hud.Delete");
        delete this;
    }
    bool isOn() const override { return true; }
};

class Design final : public iDesign {
public:
    void initialize(int) override { note("design.initialize"); }
    void reset(int) override { note("design.reset"); }
    void restore(int) override { note("design.restore"); }
    // The frame's time is stored before the callback runs, so the callback gets a number counted
    // from 1 and finds its own time at frameTimes[n - 1]. The first update passes 1. The test for
    // an empty callback is needed because calling an empty std::function throws.
    void update(int now) override {
        note("design.update");
        world().frameTimes.push_back(now);
        if (world().onDesignUpdate) world().onDesignUpdate(static_cast<int>(world().frameTimes.size()));
    }
    void Delete() override {
        note("design.Delete");
        delete this;
    }
};

// Each factory notes "create.…" before it builds its fake, so creation order shows up in the
// journal too. The lambdas capture nothing and reach the test's state through world().
EngineFactories recordingFactories() {
    EngineFactories f{};
    f.userDialog = [](InstanceHandle, iContext* c) -> iUserDialog* {
        note("create.userDialog");
        return new Dialog(c);
    };
    f.window = [](InstanceHandle i, int show, iContext* c) -> iWindow* {
        note("create.window");
        // The one part that isn't replaced: CreateWindow makes the engine's own window, and the
        // wrapper only journals the calls on their way to it.
        return new RecordingWindow(CreateWindow(i, show, c));
    };
    f.keyboard = [](InstanceHandle, iContext*) -> iKeyboard* {
        note("create.keyboard");
        return new Keyboard;
    };
    f.mouse = [](InstanceHandle, iContext*) -> iMouse* {
        note("create.mouse");
        return new Mouse;
    };
    f.joystick = [](InstanceHandle, iContext*) -> iJoystick* {
        note("create.joystick");
        return new Joystick;
    };
    f.display = [](iContext* c) -> iDisplay* {
        note("create.display");
        return new Display(c);
    };
    f.soundCard = [](iContext*) -> iSoundCard* {
        note("create.soundCard");
        return new SoundCard;
    };
    f.scene = [](iContext*) -> iScene* {
        note("create.scene");
        return new Scene;
    };
    f.viewing = [](iContext*) -> iViewing* {
        note("create.viewing");
        return new Viewing;
    };
    f.lighting = [](iContext*) -> iLighting* {
        note("create.lighting");
        return new Lighting;
    };
    f.audio = [](iContext*) -> iAudio* {
        note("create.audio");
        return new Audio;
    };
    f.hud = [](iContext*) -> iHUD* {
        note("create.hud");
        return new HUD;
    };
    f.design = [](iContext*) -> iDesign* {
        note("create.design");
        return new Design;
    };
    return f;
}

}  // namespace

// Filters the journal, keeping its order and its repeats; the order of names has no effect. For a
// journal of a, b, a, c and names c, a, the result is a, a, c.
std::vector<std::string> only(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& entry : world().journal)
        if (std::find(names.begin(), names.end(), entry) != names.end()) out.push_back(entry);
    return out;
}

// Returns up to n entries, starting with the given occurrence of from, counted from 1. With a
// journal of a, b, a, c, slice("a", 2, 2) gives a, c. The result is shorter when the journal ends
// first, and empty when there is no such occurrence.
std::vector<std::string> slice(const std::string& from, std::size_t n, std::size_t occurrence) {
    const auto& journal = world().journal;
    auto at = journal.begin();
    for (std::size_t seen = 0; at != journal.end(); ++at)
        if (*at == from && ++seen == occurrence) break;
    std::vector<std::string> out;
    for (; at != journal.end() && out.size() < n; ++at) out.push_back(*at);
    return out;
}

// Compares whole entries, so a prefix such as "scene.render" doesn't match "scene.render(true)".
int count(const std::string& entry) {
    return static_cast<int>(std::count(world().journal.begin(), world().journal.end(), entry));
}

void EngineTest::SetUp() {
    world() = World{};
    // Must be read before the directory changes below, since TearDown returns to it.
    previousDirectory = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-engine-XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer with the name it chose, which is why pattern is a
    // mutable string and is copied to directory only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    std::filesystem::current_path(directory);
    backends = std::make_unique<HeadlessPlatform>(HeadlessBackends{.windowing = &windowing, .clock = &clock});
    // Replaces the whole set, so a test that wants a different factory or setting must change it
    // after SetUp and before start().
    engineFactories() = recordingFactories();
    context = CreateContext();
}

void EngineTest::TearDown() {
    // The engine was given the context in start(), so it goes first. It is looked up through
    // EngineAddress() rather than the engine member, and a null answer skips the delete.
    if (iEngine* live = EngineAddress()) live->Delete();
    if (context) context->Delete();
    engineFactories() = realEngineFactories();
    backends.reset();
    // Leaves the temporary directory before removing it. The error_code overload reports a failed
    // removal through its argument instead of throwing, so leftovers don't fail the test.
    std::filesystem::current_path(previousDirectory);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

// Uses the factories and World flags as they stand now, so a test sets those up first. The engine
// is also kept in the member for later calls such as run().
iEngine* EngineTest::start() {
    engine = CreateEngine(nullptr, platform::showNormal, context);
    return engine;
}

std::vector<std::string> EngineTest::logLines() const {
    std::vector<std::string> lines;
    // The path is relative, so this reads the log in the test's own directory and must be called
    // before TearDown leaves it. A missing file gives an empty list.
    std::ifstream log("error.log");
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

void EngineTest::press(std::uintptr_t key) {
    WindowHandle window = windowing.lastWindow();
    // A failed assertion only returns from press, so the key isn't sent but the calling test
    // carries on. Only a key-down message is injected; no key-up follows.
    ASSERT_TRUE(windowing.isWindow(window));
    windowing.inject(window, platform::messageKeyDown, key);
}

}  // namespace fakes
