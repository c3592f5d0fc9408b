#pragma once
// What the user asks of the current camera in one frame, from the controller, the mouse and the
// flight actions.

class iContext;

struct Flight {
    int strafe = 0;   // along the camera's x axis
    int fly = 0;      // along y
    int advance = 0;  // along z
    int pitch = 0;    // about x
    int yaw = 0;      // about y
    int roll = 0;     // about z
};

// Factor applied to controller axis positions.
constexpr double JOY_SCALE = 0.05;
// Factor applied to mouse motion counts.
constexpr int MOUSE_SCALE = 10;

// Controller and mouse input count once per frame; each held action adds or subtracts delta, the
// milliseconds since the previous frame.
Flight flightInput(const iContext& context, int delta);
