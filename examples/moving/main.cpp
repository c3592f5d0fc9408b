// moving: a box moved with the program's own four actions (arrow keys by default; F1 rebinds them),
// carrying a goat you hear from where the box is.
#include <velmora/app/Run.h>
#include <velmora/audio/iSound.h>
#include <velmora/core/iContext.h>
#include <velmora/game/iDesign.h>
#include <velmora/render/iLight.h>
#include <velmora/scene/Box.h>
#include <velmora/scene/iCamera.h>

enum MovingAction { LEFT, RIGHT, UP, DOWN };

class Moving final : public iDesign {
public:
    explicit Moving(iContext* context) : context(context) {}
    void initialize(int) override {
        context->setFloat(NEAR_CLIP, 1.0f);
        context->setFloat(FAR_CLIP, 1000.0f);
        context->setFloat(FIELD_OF_VIEW, 0.9f);
        context->setVector(AMBIENT_LIGHT, Vector(0.3f, 0.3f, 0.3f));
        const Colour white(1, 1, 1, 1);
        CreateDistantLight(white, white, white, true)->rotatex(0.8f);
        CreateCamera(context)->translate(0, 0, -60);
        box = CreateBox(-4, -4, -4, 4, 4, 4, Colour(0.1f, 0.3f, 1.0f, 1.0f));
        // Heard from the frame it is attached to.
        CreateSound(L"Goat (by quorvalen) .xwma", SOUND_POSITIONAL, true, true, 360)->attachTo(box);
    }
    void update(int) override {
        const float step = 0.5f;
        box->translate(step * (context->actionPressed(RIGHT) - context->actionPressed(LEFT)),
                       step * (context->actionPressed(UP) - context->actionPressed(DOWN)), 0);
    }
    void reset(int) override {}
    void restore(int) override {}
    void Delete() override { delete this; }

private:
    iContext* context;
    iObject* box = nullptr;
};

int main(int argc, char** argv) {
    Program moving;
    moving.design = [](iContext* context) -> iDesign* { return new Moving(context); };
    moving.actions = {{L"Move Left", KEY_LEFT}, {L"Move Right", KEY_RIGHT}, {L"Move Up", KEY_UP},
                      {L"Move Down", KEY_DOWN}};
    return runProgram(moving, argc, argv);
}
