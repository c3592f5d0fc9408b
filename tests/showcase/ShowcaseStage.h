#pragma once
// The showcase's design with the components it works with, on whichever graphics, audio and text
// backends are installed: a display, the sound card, the scene, viewing, lighting, audio and HUD
// coordinators, started in the engine's order, and a frame that runs them in the engine's frame order. Keys are pressed by setting
// the context's keyboard table, as the keyboard does. Reads resources\ from the working directory.
#include "audio/Audio.h"
#include "audio/SoundCard.h"
#include "core/iContext.h"
#include "hud/iHUD.h"
#include "render/Display.h"
#include "render/Lighting.h"
#include "scene/Scene.h"
#include "scene/Viewing.h"
#include "showcase/ShowcaseDesign.h"

namespace showcasetest {

class ShowcaseStage {
public:
    // start: the millisecond counter when the program starts.
    explicit ShowcaseStage(int start = 10000) : now(start) {
        context = CreateContext();
        context->setInt(WINDOWED, 1);
        display = new Display(context);
        display->interrogate(nullptr);
        display->configure();
        if (!display->setup(nullptr)) return;
        soundCard = new SoundCard(context);
        if (!soundCard->setup(nullptr)) return;
        scene = new Scene(context);
        viewing = new Viewing(context);
        lighting = new Lighting(context);
        audio = new Audio(context);
        hud = CreateHUD(context);
        design = static_cast<ShowcaseDesign*>(CreateShowcaseDesign(context));
        // The engine's start-up order: the design first, then the coordinators; then the activation
        // that follows, in which the display takes the design's projection.
        design->initialize(now);
        viewing->initialize(now);
        hud->initialize(now);
        audio->initialize(now);
        ready = display->restore();
    }
    ~ShowcaseStage() {
        if (design) design->Delete();
        if (hud) hud->Delete();
        if (audio) audio->Delete();
        if (lighting) lighting->Delete();
        if (viewing) viewing->Delete();
        if (scene) scene->Delete();
        if (soundCard) soundCard->Delete();
        display->Delete();
        context->Delete();
    }
    ShowcaseStage(const ShowcaseStage&) = delete;
    ShowcaseStage& operator=(const ShowcaseStage&) = delete;

    // One frame ms milliseconds after the last, drawing included. The counter wraps as the system's does.
    void frame(int ms = 20) {
        now = static_cast<int>(static_cast<unsigned>(now) + static_cast<unsigned>(ms));
        design->update(now);
        viewing->update(now);
        audio->update(now);
        lighting->update();
        hud->update(now);
        display->beginDrawFrame();
        scene->render(true);
        display->alphaBlend(true);
        scene->render(false);
        display->alphaBlend(false);
        display->beginDrawHUD();
        hud->render();
        display->endDrawFrame();
        soundCard->update();
        audio->render(now);
    }
    void press(int action, bool down = true) { context->setPressed(KEYBOARD, context->boundKey(action), down); }

    bool ready = false;
    int now;
    iContext* context = nullptr;
    Display* display = nullptr;
    SoundCard* soundCard = nullptr;
    Scene* scene = nullptr;
    Viewing* viewing = nullptr;
    Lighting* lighting = nullptr;
    Audio* audio = nullptr;
    iHUD* hud = nullptr;
    ShowcaseDesign* design = nullptr;
};

}  // namespace showcasetest
