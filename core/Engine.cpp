#include "core/Engine.h"

#include "audio/iAudio.h"
#include "audio/iSoundCard.h"
#include "core/EngineAddress.h"
#include "core/EngineFactories.h"
#include "core/Error.h"
#include "core/iUserDialog.h"
#include "core/iWindow.h"
#include "game/iDesign.h"
#include "hud/iHUD.h"
#include "input/iJoystick.h"
#include "input/iKeyboard.h"
#include "input/iMouse.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Windowing.h"
#include "render/iDisplay.h"
#include "render/FrameArea.h"
#include "render/FrameView.h"
#include "render/PictureRevision.h"
#include "render/iLighting.h"
#include "scene/iScene.h"
#include "scene/iViewing.h"

namespace {
iEngine* liveEngine = nullptr;
}  // namespace

iEngine* EngineAddress() { return liveEngine; }

iEngine* CreateEngine(InstanceHandle instance, int showCommand, iContext* context) {
    if (liveEngine) return liveEngine;
    return new Engine(instance, showCommand, context);
}

Engine::Engine(InstanceHandle instance, int showCommand, iContext* context) : context(context) {
    // Published first: the dialog and the window procedure call back into the engine during start-up.
    liveEngine = this;
    const EngineFactories& create = engineFactories();
    drawEveryFrame = create.drawEveryFrame;
    pacedFrames = create.pacedFrames;
    dialogAtStartUp = create.dialogAtStartUp;
    setWholePictures(create.wholePictures);
    userDialog = create.userDialog(instance, context);
    window = create.window(instance, showCommand, context);
    keyboard = create.keyboard(instance, context);
    mouse = create.mouse(instance, context);
    joystick = create.joystick(instance, context);
    display = create.display(context);
    soundCard = create.soundCard(context);
    scene = create.scene(context);
    // Ours settles with the display which part of each picture is drawn; another draws it whole.
    frameArea = dynamic_cast<FrameAreaSource*>(scene);
    viewing = create.viewing(context);
    lighting = create.lighting(context);
    audio = create.audio(context);
    hud = create.hud(context);
    design = create.design(context);
    setup();
}

void Engine::setup() {
    if (!(dialogAtStartUp ? userDialog->configure() : configureUnasked())) return;
    // From here on, a start-up that stops is a failure the process reports in its exit status.
    failedStart = true;
    // The display settles the window's full-screen size before the window is made.
    display->configure();
    hwnd = window->setup();
    if (!hwnd) {
        errorBox(L"Engine::10 Failed to setup the Window Component");
        return;
    }
    if (!mouse->setup(hwnd)) error(L"Engine::11 Failed to setup the Mouse Component");
    if (!joystick->setup(hwnd)) error(L"Engine::12 Failed to setup the Joystick Component");
    if (!keyboard->setup(hwnd)) {
        errorBox(L"Engine::13 Failed to setup the Keyboard Component");
        return;
    }
    if (!display->setup(hwnd)) {
        errorBox(L"Engine::14 Failed to set up the GraphicsCard Component");
        return;
    }
    if (!soundCard->setup(hwnd)) {
        errorBox(L"Engine::15 Failed to set up the Sound Card Component");
        return;
    }
    failedStart = false;
    int ms = stamp();
    design->initialize(ms);
    viewing->initialize(ms);
    hud->initialize(ms);
    audio->initialize(ms);
    active = true;
    window->activate();
}

bool Engine::configureUnasked() {
    // With no dialog to show, the dialog component takes its defaults.
    platform::Dialogs* shown = platform::dialogs();
    platform::useDialogs(nullptr);
    const bool confirmed = userDialog->configure();
    platform::useDialogs(shown);
    return confirmed;
}

int Engine::stamp() {
    lastUpdate = now();
    return static_cast<int>(lastUpdate);
}

bool Engine::interrogate(WindowHandle dialog) {
    display->interrogate(dialog);
    return joystick->interrogate(dialog);
}

int Engine::run() {
    int exitCode = 0;
    bool keepRunning = active;
    while (keepRunning) {
        if (window->processMessage(exitCode, keepRunning)) continue;
        if (!active) {
            window->wait();
            continue;
        }
        std::uint32_t t = now();
        std::uint32_t since = t - lastUpdate;
        if (since < frameGap) {
            // Nothing to do before the next frame: sleep until it is due or a message comes.
            window->waitAtMost(frameGap - since);
            // A quiet loop woken before its frame was due: an event came (a key, the pointer), and
            // what it does is answered at the display's pace again.
            if (quiet && now() - lastUpdate < frameGap) {
                quiet = false;
                frameGap = pace.next(window->refreshRate());
            }
            continue;
        }
        lastUpdate = t;
        int ms = static_cast<int>(t);

        keyboard->update();
        mouse->update();
        joystick->update();

        design->update(ms);
        viewing->update(ms);
        audio->update(ms);
        lighting->update();
        hud->update(ms);

        // The last picture stays on the screen while nothing that shows has changed, and while it shows
        // everything that did.
        const bool owed = takePictureOwed();
        const bool drawn = drawEveryFrame || !anyShown || owed || pictureRevision() != shown ||
                           placementRevision() != shownPlacement;
        if (drawn) {
            draw();
            lastDrawn = t;
        }

        soundCard->update();
        audio->render(ms);
        frameGap = pace.next(window->refreshRate());
        // Nothing timed suffers: moves, repeat guards and held keys all change the picture well within
        // a second, and an event ends the quiet at once.
        quiet = !drawEveryFrame && t - lastDrawn >= quietAfter;
        if (quiet && frameGap < quietGap) frameGap = quietGap;
        // Offscreen nobody waits for a display: the time its frame would take passes at once.
        if (!pacedFrames && drawn) {
            platform::skipClock(frameGap);
            frameGap = 0;
        }
    }
    return exitCode;
}

void Engine::draw() {
    // The frame's camera view, built once: the display's transform, the area and the scene's frustum.
    if (context)
        display->beginDrawFrame(FrameView::fromContext(*context, display->width(), display->height()), frameArea);
    else
        display->beginDrawFrame();
    scene->render(true);
    display->alphaBlend(true);
    scene->render(false);
    display->alphaBlend(false);
    display->beginDrawHUD();
    hud->render();
    display->endDrawFrame();
    // Read after drawing: what the passes themselves set (an object's texts) is on this picture.
    shown = pictureRevision();
    shownPlacement = placementRevision();
    anyShown = true;
}

void Engine::resize() {
    display->resize();
    pictureChanged();
}

void Engine::suspend() {
    hud->suspend();
    audio->suspend();
    lighting->suspend();
    scene->suspend();
    display->suspend();
    joystick->suspend();
    mouse->suspend();
    keyboard->suspend();
    active = false;
    restored = false;
}

void Engine::restore() {
    // Without a display since a failed reconfiguration: nothing to draw with until a reset succeeds.
    if (displayLost) return;
    // Only once per activation: the activation the window posts after start-up or reconfiguration is
    // followed by the system's own focus gain, and a second restore would set up again what is in use.
    if (restored) return;
    restored = true;
    keyboard->restore();
    mouse->restore();
    joystick->restore();
    display->restore();
    int ms = stamp();
    lighting->restore(ms);
    viewing->restore(ms);
    hud->restore(ms);
    design->restore(ms);
    audio->restore(ms);
    active = true;
    // Whatever was on the screen before the suspension may be gone.
    pictureChanged();
}

void Engine::reset() {
    // Cancelled: nothing changes, and the engine stays suspended until the next activation.
    if (!userDialog->configure()) return;
    // An activation while the dialog was open may have restored the engine; nothing is drawn again
    // until the new devices are set up.
    active = false;
    hud->release();
    scene->release();
    display->release();
    window->release();
    display->configure();
    hwnd = window->setup();
    if (!hwnd) {
        error(L"Engine::80 Failed to setup the Window Component");
        // No window is left to bring a message: the program ends, with what it reported, and as a
        // failure, so scripts can tell it from a normal end.
        platform::windowing().postQuit(1);
        return;
    }
    if (!mouse->setup(hwnd)) error(L"Engine::81 Failed to reset the Mouse Component");
    if (!joystick->setup(hwnd)) error(L"Engine::82 Failed to reset the Joystick Component");
    if (!keyboard->setup(hwnd)) error(L"Engine::83 Failed to reset the Keyboard Component");
    if (!display->setup(hwnd)) {
        error(L"Engine::84 Failed to reset the GraphicsCard Component");
        displayLost = true;
        return;
    }
    displayLost = false;
    int ms = stamp();
    design->reset(ms);
    viewing->reset(ms);
    hud->reset(ms);
    audio->reset(ms);
    active = true;
    pictureChanged();
    // The devices are new: the activation posted now restores them, even when one that came while
    // the dialog was open has already restored the old ones.
    restored = false;
    window->activate();
}

void Engine::Delete() { delete this; }

Engine::~Engine() {
    design->Delete();
    hud->Delete();
    audio->Delete();
    lighting->Delete();
    viewing->Delete();
    scene->Delete();
    soundCard->Delete();
    display->Delete();
    joystick->Delete();
    mouse->Delete();
    keyboard->Delete();
    window->Delete();
    userDialog->Delete();
    if (liveEngine == this) liveEngine = nullptr;
}
