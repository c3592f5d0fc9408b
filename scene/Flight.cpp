#include "scene/Flight.h"

#include "core/Actions.h"
#include "core/iContext.h"

namespace {
// The cast drops fractions toward zero, so small stick readings vanish: 19 * 0.05 = 0.95 gives 0,
// and 50 gives 2.
int scaled(int axis) { return static_cast<int>(axis * JOY_SCALE); }

struct ActionEffect {
    Action action;
    int Flight::*accumulator;
    int sign;
};

// Each row names the Flight member an action feeds and its direction; a new flight action needs
// only a new row.
constexpr ActionEffect effects[] = {
    {ACTION_STRAFE_CAMERA_LEFT, &Flight::strafe, -1},
    {ACTION_STRAFE_CAMERA_RIGHT, &Flight::strafe, +1},
    {ACTION_STRAFE_CAMERA_LEFT_ALT, &Flight::strafe, -1},
    {ACTION_STRAFE_CAMERA_RIGHT_ALT, &Flight::strafe, +1},
    {ACTION_FLY_CAMERA_DOWN, &Flight::fly, -1},
    {ACTION_FLY_CAMERA_UP, &Flight::fly, +1},
    {ACTION_MOVE_CAMERA_FORWARD, &Flight::advance, +1},
    {ACTION_MOVE_CAMERA_BACKWARD, &Flight::advance, -1},
    {ACTION_PITCH_UP, &Flight::pitch, -1},
    {ACTION_PITCH_DOWN, &Flight::pitch, +1},
    {ACTION_YAW_LEFT, &Flight::yaw, -1},
    {ACTION_YAW_RIGHT, &Flight::yaw, +1},
    {ACTION_ROLL_CAMERA_LEFT, &Flight::roll, -1},
    {ACTION_ROLL_CAMERA_RIGHT, &Flight::roll, +1},
};
}  // namespace

Flight flightInput(const iContext& context, int delta) {
    Flight f;
    f.pitch = -scaled(context.getInt(JOY_Y));
    f.yaw = scaled(context.getInt(JOY_RZ));
    f.roll = scaled(context.getInt(JOY_X));

    // The wheel raises or lowers the camera.
    f.yaw += MOUSE_SCALE * context.getInt(MOUSE_DX);
    f.pitch += MOUSE_SCALE * context.getInt(MOUSE_DY);
    f.fly += MOUSE_SCALE * context.getInt(MOUSE_DZ);

    for (const ActionEffect& e : effects)
        if (context.frameworkActionPressed(e.action)) f.*e.accumulator += e.sign * delta;
    return f;
}
