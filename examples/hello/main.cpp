// hello: a lit box spinning in front of the camera, one line of heads-up text. Esc quits.
#include <velmora/app/Run.h>
#include <velmora/core/iContext.h>
#include <velmora/game/iDesign.h>
#include <velmora/hud/iText.h>
#include <velmora/render/iLight.h>
#include <velmora/scene/Box.h>
#include <velmora/scene/iCamera.h>

class Hello final : public iDesign {
public:
    explicit Hello(iContext* context) : context(context) {}
    void initialize(int now) override {
        context->setFloat(NEAR_CLIP, 1.0f);
        context->setFloat(FAR_CLIP, 1000.0f);
        context->setFloat(FIELD_OF_VIEW, 0.9f);
        context->setVector(AMBIENT_LIGHT, Vector(0.3f, 0.3f, 0.3f));
        const Colour white(1, 1, 1, 1);
        CreateDistantLight(white, white, white, true)->rotatex(0.8f);
        // The box's near face is at z = -6, so it lies 34 units from the camera, between the
        // clipping distances 1 and 1000.
        CreateCamera(context)->translate(0, 0, -40);
        box = CreateBox(-6, -6, -6, 6, 6, 6, Colour(1.0f, 0.5f, 0.0f, 1.0f));
        CreateText(0.05f, 0.05f, 0.95f, 0.15f, 0, L"Hello from velmora. Esc quits.");
        // Without this the first update would turn the box by all the time counted since 0.
        last = now;
    }
    void update(int now) override {
        // The turn follows elapsed time, not the number of frames: a step of 16 gives 0.016.
        box->rotatey(0.001f * (now - last));
        last = now;
    }
    // Skips the time spent in the dialog, as restore() does for lost focus, so the box does not
    // jump.
    void reset(int now) override { last = now; }
    void restore(int now) override { last = now; }
    void Delete() override { delete this; }

private:
    iContext* context;
    iObject* box = nullptr;
    int last = 0;
};

int main(int argc, char** argv) {
    Program hello;
    hello.design = [](iContext* context) -> iDesign* { return new Hello(context); };
    hello.screen.cameraTexts = false;  // the panel holds its own line only
    return runProgram(hello, argc, argv);  // also: hello --screenshot FILE
}
