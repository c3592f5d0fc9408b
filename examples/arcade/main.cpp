// arcade: steer the rover with the arrow keys to catch the spheres that circle the yard; each catch
// scores and chimes where it happened. C switches between the chase camera and the one overhead.
// Esc quits, F1 rebinds the keys.
#include <velmora/app/Run.h>
#include <velmora/audio/iSound.h>
#include <velmora/core/iContext.h>
#include <velmora/game/iDesign.h>
#include <velmora/hud/iText.h>
#include <velmora/platform/Clock.h>
#include <velmora/render/iLight.h>
#include <velmora/render/iTexture.h>
#include <velmora/scene/Grid.h>
#include <velmora/scene/MeshBox.h>
#include <velmora/scene/Model.h>
#include <velmora/scene/Placing.h>
#include <velmora/scene/StockObject.h>
#include <velmora/scene/iCamera.h>

#include <cmath>
#include <string>

// The program's own actions, in the order of its table below.
enum ArcadeAction { TURN_LEFT, TURN_RIGHT, FORWARD, BACK };

constexpr int SPHERES = 3;
constexpr float YARD = 18;  // the rover stays within this many units of the centre

class Arcade final : public iDesign {
public:
    explicit Arcade(iContext* context) : context(context) {}

    void initialize(int now) override {
        context->setFloat(NEAR_CLIP, 0.5f);
        context->setFloat(FAR_CLIP, 500.0f);
        context->setFloat(FIELD_OF_VIEW, 0.9f);
        context->setVector(AMBIENT_LIGHT, Vector(0.35f, 0.35f, 0.35f));
        const Colour white(1, 1, 1, 1), black(0, 0, 0, 1);
        CreateDistantLight(Colour(0.6f, 0.6f, 0.6f, 1), black, black, true)->rotatex(1.0f);
        lamp = CreatePointLight(Colour(1, 0.9f, 0.6f, 1), black, white, 30, true, 1, 0.02f, 0);
        CreateGrid(-20, 0, 20, 21, Colour(0.3f, 0.5f, 0.3f, 1));

        const Colour faces[6] = {white, white, white, white, white, white};
        iObject* crate = CreateMeshBox(-2, 0, -2, 2, 4, 2, faces);
        iTexture* planks = CreateTexture(L"arcadeCrate.png");  // from the arcade's own resources/
        iTexture* sides[6] = {planks, planks, planks, planks, planks, planks};
        crate->attachTextures(sides, 6, 0);
        PlaceAt(crate, {9, 0, 9});

        rover = CreateModel(L"rover.gltf");  // the framework's model, read through its resources
        PlaceAt(rover, {0, 0.5f, -8});
        const Vector radius(1, 0, 0);
        const int counts[2] = {16, 12};
        for (int i = 0; i < SPHERES; ++i) {
            spheres[i] = CreateStockObject(STOCK_SPHERE, &radius, counts, Colour(0.9f, 0.3f + 0.3f * i, 0.9f, 1));
            spheres[i]->setRadius(1);
        }
        chime = CreateSound(L"catch.ogg", SOUND_POSITIONAL, false, false, 360);

        // Its own panel at the top left, holding only the score: no camera texts (see main).
        score = CreateText(0.05f, 0.05f, 0.95f, 0.95f, TEXT_LEFT | TEXT_MIDDLE, L"Score: 0");
        chase = CreateCamera(context);
        overhead = CreateCamera(context);
        PlaceAt(overhead, {0, 45, 0});
        TurnToFace(overhead, {0, 0, 0}, {0, 0, 1});
        SelectCamera(chase);
        last = now;
        update(now);
    }

    void update(int now) override {
        const float dt = static_cast<float>(platform::millisecondsBetween(last, now));
        last = now;
        // Steering: turn about the world's up axis, drive along the rover's heading.
        const int turn = context->actionPressed(TURN_RIGHT) - context->actionPressed(TURN_LEFT);
        const int drive = context->actionPressed(FORWARD) - context->actionPressed(BACK);
        rover->rotatey(0.0025f * dt * turn);
        Vector at = rover->position() + (0.012f * dt * drive) * rover->orientation('z');
        at.x = std::fmax(-YARD, std::fmin(YARD, at.x));
        at.z = std::fmax(-YARD, std::fmin(YARD, at.z));
        PlaceAt(rover, at);
        PlaceAt(lamp, at + Vector(0, 6, 0));  // the light follows the player

        // The chase camera sits behind and above the rover, looking at it.
        PlaceAt(chase, at - 12.0f * rover->orientation('z') + Vector(0, 7, 0));
        TurnToFace(chase, at);

        clock += dt;
        for (int i = 0; i < SPHERES; ++i) {
            const float angle = 0.0006f * clock * (i + 1) + phase[i];
            const float ring = 6.0f + 5.0f * i;
            PlaceAt(spheres[i], {ring * std::cos(angle), 1, ring * std::sin(angle)});
            if (!collision(*rover, *spheres[i])) continue;
            PlaceAt(chime, spheres[i]->position());
            chime->playAgain(now);  // a catch sounds even within half a second of the last
            phase[i] += 2.5f;       // the sphere jumps ahead on its ring
            score->set((L"Score: " + std::to_wstring(++points)).c_str());
        }
    }
    void reset(int now) override { last = now; }
    void restore(int now) override { last = now; }
    void Delete() override { delete this; }

private:
    iContext* context;
    iObject* rover = nullptr;
    iObject* spheres[SPHERES] = {};
    float phase[SPHERES] = {0, 2, 4};
    iLight* lamp = nullptr;
    iSound* chime = nullptr;
    iText* score = nullptr;
    iCamera* chase = nullptr;
    iCamera* overhead = nullptr;
    int points = 0, last = 0;
    float clock = 0;
};

int main(int argc, char** argv) {
    Program arcade;
    arcade.identity = {L"Arcade", L"Arcade - settings", 960, 540};
    arcade.design = [](iContext* context) -> iDesign* { return new Arcade(context); };
    // Its five actions, and nothing else in its dialog; the last is the framework's camera switch.
    arcade.actions = {{L"Turn Left", KEY_LEFT}, {L"Turn Right", KEY_RIGHT}, {L"Forward", KEY_UP},
                      {L"Back", KEY_DOWN}, frameworkAction(ACTION_SELECT_CAMERA, KEY_C)};
    arcade.screen.cameraTexts = false;
    arcade.screen.panel = {0.01f, 0.01f, 0.22f, 0.2f, true};
    return runProgram(arcade, argc, argv);  // also: arcade --screenshot FILE
}
