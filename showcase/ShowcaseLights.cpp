#include "showcase/ShowcaseLights.h"

#include <numbers>

#include "core/iContext.h"
#include "hud/iText.h"
#include "render/iLight.h"
#include "showcase/ShowcasePlaces.h"

namespace showcase {

namespace {

constexpr float STRAIGHT_DOWN = std::numbers::pi_v<float> / 2;  // a quarter turn about x aims z down
const Colour WHITE(1, 1, 1), BLACK(0, 0, 0);

// Switches the light when its action is held; the light itself ignores repeats within half a second.
void toggleOn(const iContext& context, Action action, iLight* light, int now) {
    if (light && context.actionPressed(action)) light->toggle(now);
}

}  // namespace

ShowcaseLights::ShowcaseLights() {
    sun = CreateDistantLight(SUN_DIFFUSE, SUN_AMBIENT, WHITE, true);
    sun->rotatex(SUN_PITCH);
    sun->rotatey(SUN_YAW);

    point = CreatePointLight(POINT_LIGHT_COLOUR, BLACK, WHITE, POINT_LIGHT_RANGE, true, POINT_ATTENUATION[0],
                             POINT_ATTENUATION[1], POINT_ATTENUATION[2]);
    point->translate(POINT_LIGHT_AT.x, POINT_LIGHT_AT.y, POINT_LIGHT_AT.z);

    spot = CreateSpotLight(SPOT_LIGHT_COLOUR, BLACK, WHITE, SPOT_RANGE, true, 1, 0, 0, SPOT_PHI, SPOT_THETA,
                           SPOT_FALLOFF);
    spot->translate(SPOT_LIGHT_AT.x, SPOT_LIGHT_AT.y, SPOT_LIGHT_AT.z);
    spot->rotatex(STRAIGHT_DOWN);

    // The lights write "+" or "o" into their state texts once they are lit or put out.
    pointState = labelledIndicator(2, 0, L"Point light", nullptr);
    spotState = labelledIndicator(2, 1, L"Spot light", nullptr);
    sunState = labelledIndicator(3, 0, L"Distant light", nullptr);
    cloneState = labelledIndicator(3, 1, L"Cloned light", L"-");
    point->setIndicator(pointState.state);
    spot->setIndicator(spotState.state);
    sun->setIndicator(sunState.state);
}

void ShowcaseLights::update(const iContext& context, int now) {
    toggleOn(context, ACTION_TOGGLE_POINT_LIGHT, point, now);
    toggleOn(context, ACTION_TOGGLE_SPOT_LIGHT, spot, now);
    toggleOn(context, ACTION_TOGGLE_DISTANT_LIGHT, sun, now);
    toggleOn(context, ACTION_TOGGLE_CLONED_LIGHT, clone, now);

    // One clone: it is lit when the spot is, and hangs over the sphere.
    if (!clone && context.actionPressed(ACTION_CLONE_SPOTLIGHT) && cloneGuard.accept(now)) {
        clone = Clone(spot);
        if (!clone) return;
        clone->translate(SPOT_CLONE_OFFSET.x, SPOT_CLONE_OFFSET.y, SPOT_CLONE_OFFSET.z);
        clone->setIndicator(cloneState.state);
        if (cloneState.state) cloneState.state->set(L"o");
    }
}

}  // namespace showcase
