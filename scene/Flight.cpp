#include "scene/Flight.h"

#include "core/iContext.h"

namespace {
int scaled(int axis) { return static_cast<int>(axis * JOY_SCALE); }

enum FlightAction {
    PITCH_UP = 8, PITCH_DOWN = 9, YAW_LEFT = 10, YAW_RIGHT = 11,
    MOVE_FORWARD = 12, MOVE_BACKWARD = 13, ROLL_LEFT = 14, ROLL_RIGHT = 15,
    STRAFE_LEFT = 16, STRAFE_RIGHT = 17, STRAFE_LEFT_ALT = 18, STRAFE_RIGHT_ALT = 19,
    FLY_UP = 20, FLY_DOWN = 21,
};

struct ActionEffect {
    int action;
    int Flight::*accumulator;
    int sign;
};

constexpr ActionEffect effects[] = {
    {STRAFE_LEFT, &Flight::strafe, -1},  {STRAFE_RIGHT, &Flight::strafe, +1},
    {STRAFE_LEFT_ALT, &Flight::strafe, -1}, {STRAFE_RIGHT_ALT, &Flight::strafe, +1},
    {FLY_DOWN, &Flight::fly, -1},        {FLY_UP, &Flight::fly, +1},
    {MOVE_FORWARD, &Flight::advance, +1}, {MOVE_BACKWARD, &Flight::advance, -1},
    {PITCH_UP, &Flight::pitch, -1},      {PITCH_DOWN, &Flight::pitch, +1},
    {YAW_LEFT, &Flight::yaw, -1},        {YAW_RIGHT, &Flight::yaw, +1},
    {ROLL_LEFT, &Flight::roll, -1},      {ROLL_RIGHT, &Flight::roll, +1},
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
        if (context.actionPressed(e.action)) f.*e.accumulator += e.sign * delta;
    return f;
}
