#include "showcase/ShowcaseDesign.h"

#include <cmath>

#include "core/iContext.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "scene/Formatters.h"
#include "scene/iCamera.h"
#include "scene/iObject.h"
#include "showcase/HudRows.h"
#include "showcase/ShowcasePlaces.h"

using namespace showcase;

iDesign* CreateShowcaseDesign(iContext* context) { return new ShowcaseDesign(context); }

void ShowcaseDesign::initialize(int now) {
    context->setFloat(NEAR_CLIP, NEAR_PLANE);
    context->setFloat(FAR_CLIP, FAR_PLANE);
    context->setFloat(FIELD_OF_VIEW, VIEW_ANGLE);
    context->setVector(AMBIENT_LIGHT, AMBIENT);

    builtWorld = buildWorld();
    boxSet = std::make_unique<ShowcaseBoxes>(builtWorld);
    lightSet = std::make_unique<ShowcaseLights>();
    createTexts();
    soundSet = std::make_unique<ShowcaseSounds>(*context, builtWorld.rightBox, soundStates);
    createCameras();
    lastUpdate = now;
}

void ShowcaseDesign::update(int now) {
    const int delta = static_cast<int>(platform::millisecondsBetween(lastUpdate, now));
    lastUpdate = now;
    if (!boxSet) return;  // not initialized
    boxSet->update(*context, now, delta);
    lightSet->update(*context, now);
    soundSet->update(*context, now);
}

// The flying camera comes first, so the program starts with it; "Select Camera" goes to the fixed
// one and back.
void ShowcaseDesign::createCameras() {
    flying = CreateFlyingCamera(context, FLIGHT_SPEED, TURN_SPEED);
    flying->translate(FLYING_CAMERA.x, FLYING_CAMERA.y, FLYING_CAMERA.z);
    flying->rotatex(FLYING_CAMERA_PITCH);

    // Turned down by the pitch, then round by the yaw, its z axis points at the target.
    fixed = CreateCamera(context);
    const Vector d = FIXED_CAMERA_TARGET - FIXED_CAMERA;
    fixed->translate(FIXED_CAMERA.x, FIXED_CAMERA.y, FIXED_CAMERA.z);
    fixed->rotatex(std::atan2(-d.y, std::hypot(d.x, d.z)));
    fixed->rotatey(std::atan2(-d.x, d.z));
}

// Rows 2 and 3 are the lights'; the camera's texts take row 1.
void ShowcaseDesign::createTexts() {
    // Where the child box is in the world, attached or not.
    childPlace = labelledValue(0, L"Child box at");
    builtWorld.childBox->attachText(childPlace.state, positionText);

    const Indicator sound[SOUND_SLOTS] = {
        labelledIndicator(4, 0, L"Background", L"o"), labelledIndicator(4, 1, L"Discrete", L"o"),
        labelledIndicator(5, 0, L"Object", L"o"),     labelledIndicator(5, 1, L"Local Left", L"o"),
        labelledIndicator(6, 0, L"Local Right", L"o"),
    };
    for (int i = 0; i < SOUND_SLOTS; ++i) soundStates.slot[i] = sound[i].state;
    soundStates.clonedLeft = labelledIndicator(6, 1, L"Cloned Left", L"-").state;

    // The top box's axes, a hundred times their world directions: they turn as it spins.
    const wchar_t* names[3] = {L"Top box x", L"Top box y", L"Top box z"};
    const Formatter formats[3] = {xAxisText, yAxisText, zAxisText};
    for (int i = 0; i < 3; ++i) {
        axes[i] = labelledValue(7 + i, names[i]);
        builtWorld.topBox->attachText(axes[i].state, formats[i]);
    }
}
