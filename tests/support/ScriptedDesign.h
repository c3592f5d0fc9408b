#pragma once
// A design of the tests' own for frames that redraw a part of the picture: a camera looking along +z
// from z -100, a distant light, a few boxes and a text. Every update runs the next step of a script;
// after the last one the program ends.
#include <functional>
#include <vector>

#include "core/iContext.h"
#include "game/iDesign.h"
#include "hud/iText.h"
#include "platform/Windowing.h"
#include "render/iLight.h"
#include "scene/Box.h"
#include "scene/iCamera.h"

namespace testsupport {

struct ScriptedScene {
    iCamera* camera = nullptr;
    iLight* light = nullptr;
    iObject* mover = nullptr;   // opaque, behind the veil at first
    iObject* veil = nullptr;    // translucent, between the camera and the mover
    iObject* doomed = nullptr;  // opaque, upper right, for deleting
    iObject* spinner = nullptr; // opaque, lower right, for turning in place
    iText* text = nullptr;
};

class ScriptedDesign final : public iDesign {
public:
    using Step = std::function<void(ScriptedScene&)>;
    ScriptedDesign(iContext* context, std::vector<Step> steps) : context(context), steps(std::move(steps)) {}

    void initialize(int) override {
        context->setFloat(NEAR_CLIP, 1.0f);
        context->setFloat(FAR_CLIP, 1000.0f);
        context->setFloat(FIELD_OF_VIEW, 0.9f);
        context->setVector(AMBIENT_LIGHT, Vector(0.2f, 0.2f, 0.2f));
        const Colour white(1, 1, 1, 1);
        scene.light = CreateDistantLight(white, white, white, true);
        scene.light->rotatex(0.6f);
        scene.camera = CreateCamera(context);
        scene.camera->translate(0, 0, -100);
        scene.mover = CreateBox(-5, -5, -5, 5, 5, 5, Colour(0.9f, 0.1f, 0.1f, 1.0f));
        scene.mover->translate(-40, 0, 10);
        scene.veil = CreateBox(-8, -8, -1, 8, 8, 1, Colour(0.1f, 0.2f, 0.9f, 0.5f));
        scene.veil->translate(-40, 0, -10);
        scene.doomed = CreateBox(-4, -4, -4, 4, 4, 4, Colour(0.1f, 0.8f, 0.2f, 1.0f));
        scene.doomed->translate(45, 25, 0);
        scene.spinner = CreateBox(-6, -2, -6, 6, 2, 6, Colour(0.8f, 0.8f, 0.1f, 1.0f));
        scene.spinner->translate(30, -35, 0);
        scene.text = CreateText(0, 0, 0.5f, 0.1f, 0, L"still");
    }
    void update(int) override {
        if (next < steps.size())
            steps[next++](scene);
        else if (!ended) {
            ended = true;
            platform::windowing().postQuit(0);
        }
    }
    void reset(int) override {}
    void restore(int) override {}
    void Delete() override { delete this; }

    ScriptedScene scene;

private:
    ~ScriptedDesign() = default;
    iContext* context;
    std::vector<Step> steps;
    std::size_t next = 0;
    bool ended = false;
};

}  // namespace testsupport
