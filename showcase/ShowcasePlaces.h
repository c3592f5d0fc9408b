#pragma once
// Where the showcase puts things: one place for the design that builds the world and the tests that
// look at it. World units, y up, the floor at y = 0; the flying camera starts in front (-z) looking in.
#include "math/Colour.h"
#include "math/Vector.h"

namespace showcase {

// A block by its centre and half its edge.
struct Block {
    Vector centre;
    float half;
};

inline constexpr float NEAR_PLANE = 0.5f, FAR_PLANE = 500.0f, VIEW_ANGLE = 0.9f;

// Flight factors of the flying camera: a held key flies 2 units a second, and turns a quarter turn
// in 2.5 seconds, slow enough to aim.
inline constexpr double FLIGHT_SPEED = 0.002;
inline constexpr double TURN_SPEED = 0.0006283;
// The flying camera's start, and the fixed camera's place and the point it looks at.
inline const Vector FLYING_CAMERA{0, 6, -22};
inline constexpr float FLYING_CAMERA_PITCH = 0.1f;
// Both look along the sky box's +z face, so no edge of it lies in their views.
inline const Vector FIXED_CAMERA{2, 14, -26};
inline const Vector FIXED_CAMERA_TARGET{0, 2, 4};

// The floor grid: lines every 2 units from -20 to 20.
inline constexpr int FLOOR_MIN = -20, FLOOR_MAX = 20, FLOOR_LINES = 21;
// The sky box around the camera: SKY_HALF to each side and above, SKY_DEPTH below, so deep that a
// camera looking down at the scene sees no edge of its floor (its far corners stay inside FAR_PLANE).
inline constexpr float SKY_HALF = 100, SKY_DEPTH = 3 * SKY_HALF;

inline const Block LEFT_BOX{{-9, 1.5f, 6}, 1.5f};
inline const Block RIGHT_BOX{{9, 1.5f, 6}, 1.5f};
inline const Block TOP_BOX{{0, 6, 6}, 1.2f};
inline const Block CHILD_BOX{{2.8f, 6, 6}, 0.6f};
// Clones of the right box stack above it, this far apart.
inline constexpr float CLONE_STEP = 3.5f;

inline const Colour LEFT_BOX_COLOUR{0.2f, 0.4f, 0.9f};
inline const Colour RIGHT_BOX_COLOUR{1, 1, 1};
inline const Colour TOP_BOX_COLOUR{0.9f, 0.7f, 0.1f};
inline const Colour CHILD_BOX_COLOUR{0.9f, 0.3f, 0.1f};

// The stock shapes in a row in front of the boxes.
inline const Vector SPHERE_AT{-6.5f, 1.3f, -4};
inline constexpr float SPHERE_RADIUS = 1.3f;
inline const Vector CYLINDER_AT{-2.5f, 1.3f, -4};
inline constexpr float CYLINDER_RADIUS = 1, CYLINDER_LENGTH = 2.6f;
inline const Vector TORUS_AT{1.5f, 1.4f, -4};
inline constexpr float TORUS_TUBE = 0.35f, TORUS_RING = 1.0f;
inline const Vector TEAPOT_AT{6, 1, -4};

inline const Colour SPHERE_COLOUR{0.8f, 0.1f, 0.1f};
inline const Colour CYLINDER_COLOUR{0.1f, 0.7f, 0.3f};
inline const Colour TORUS_COLOUR{0.6f, 0.2f, 0.8f};
inline const Colour TEAPOT_COLOUR{0.85f, 0.85f, 0.8f};

// The four billboards, types 1 to 4 from left to right, behind the boxes.
inline constexpr float BILLBOARD_X[4] = {-7.5f, -2.5f, 2.5f, 7.5f};
inline constexpr float BILLBOARD_Y = 3.5f, BILLBOARD_Z = 12, BILLBOARD_HALF = 1.5f;

inline const Vector AMBIENT{0.2f, 0.2f, 0.2f};

// The sun: turned down by the pitch, then round by the yaw.
inline constexpr float SUN_PITCH = 0.8f, SUN_YAW = 0.6f;
inline const Colour SUN_DIFFUSE{0.8f, 0.8f, 0.75f};
inline const Colour SUN_AMBIENT{0.4f, 0.4f, 0.4f};

// A warm point light between the sphere and the cylinder.
inline const Vector POINT_LIGHT_AT{-4.5f, 3.5f, -6.5f};
inline const Colour POINT_LIGHT_COLOUR{1, 0.85f, 0.6f};
inline constexpr float POINT_LIGHT_RANGE = 12;
inline constexpr float POINT_ATTENUATION[3] = {0.3f, 0.15f, 0};

// A cool spot light straight above the teapot; its clone goes above the sphere.
inline const Vector SPOT_LIGHT_AT{6, 5.5f, -4};
inline const Vector SPOT_CLONE_OFFSET{-12.5f, 0, 0};
inline const Colour SPOT_LIGHT_COLOUR{0.6f, 0.8f, 1};
inline constexpr float SPOT_RANGE = 12, SPOT_PHI = 0.7f, SPOT_THETA = 0.35f, SPOT_FALLOFF = 1;

// Where the sounds sit: the local ones on either side of the scene, facing its middle.
inline const Vector LOCAL_LEFT_AT{-15, 2, 0};
inline const Vector LOCAL_RIGHT_AT{15, 2, 0};
inline constexpr float LOCAL_CONE = 120;  // degrees

}  // namespace showcase
