#pragma once
// Owns the thirteen components, runs start-up, the frame loop, suspension, restoration and
// reconfiguration, and destroys them. One per process.
#include <cstdint>

#include "core/EngineFactories.h"
#include "core/FramePace.h"
#include "core/iEngine.h"

class FrameAreaSource;

class Engine final : public iEngine {
public:
    Engine(InstanceHandle instance, int showCommand, iContext* context);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool interrogate(WindowHandle dialog) override;
    void reset() override;
    void restore() override;
    int run() override;
    void resize() override;
    bool isActive() const override { return active; }
    void suspend() override;
    void Delete() override;

    // Start-up stopped after the dialog was confirmed (a cancelled dialog is not a failure).
    bool startFailed() const { return failedStart; }

private:
    ~Engine();
    void setup();
    // The start-up configuration without showing the dialog: its defaults.
    bool configureUnasked();
    // lastUpdate becomes now(); returned as the components take it.
    int stamp();
    // Display begin, both scene passes, the HUD, display end (present).
    void draw();

    bool active = false;
    // The last reconfiguration could not set the display up: activation is refused until one does.
    bool displayLost = false;
    bool failedStart = false;
    // restore() has run since the last suspend(); a repeated activation then changes nothing.
    bool restored = false;
    // Every frame is drawn, changed or not (the program asked for it).
    bool drawEveryFrame = false;
    bool pacedFrames = true;
    bool dialogAtStartUp = true;
    // The picture revision the screen shows: a frame with nothing new since is not drawn. None yet.
    std::uint64_t shown = 0, shownPlacement = 0;
    bool anyShown = false;
    // Milliseconds of now(): the last frame, start-up, restore or reset. Compared by unsigned
    // difference, so the wrap of the counter does no harm.
    std::uint32_t lastUpdate = 0;
    // Milliseconds from lastUpdate until the next frame is due.
    std::uint32_t frameGap = FramePace::minimum;
    // A still scene is looked at less often: after this long without a new picture, frames come at
    // least this far apart, until an event wakes the loop early.
    static constexpr std::uint32_t quietAfter = 1000, quietGap = 100;
    // Milliseconds of now() when the last picture was drawn.
    std::uint32_t lastDrawn = 0;
    bool quiet = false;
    FramePace pace;
    WindowHandle hwnd = nullptr;
    iUserDialog* userDialog;
    iWindow* window;
    iDesign* design;
    // What every frame's camera view is read from.
    iContext* context;
    iScene* scene;
    // The scene as the display asks it which part of a picture to draw (null: whole pictures).
    FrameAreaSource* frameArea = nullptr;
    iViewing* viewing;
    iLighting* lighting;
    iHUD* hud;
    iAudio* audio;
    iKeyboard* keyboard;
    iMouse* mouse;
    iJoystick* joystick;
    iDisplay* display;
    iSoundCard* soundCard;
};
