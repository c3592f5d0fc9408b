#pragma once
// A viewpoint: turns and moves itself from the user's flight input every frame and publishes its
// position, heading and up direction into the context for everything that draws or listens.
#include "scene/Flight.h"
#include "scene/iCamera.h"

// Factor from accumulated flight input to radians and to distance units; at 0 the camera stays
// where its design put it.
constexpr double CAM_SPEED = 0.0;

class Camera final : public iCamera {
public:
    // speed: the flight factor this camera moves with, turnSpeed the one it turns with; CAM_SPEED
    // for both keeps it where it is put.
    explicit Camera(iContext* context, double speed = CAM_SPEED, double turnSpeed = CAM_SPEED);
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void update(int delta) override;
    void Delete() override { delete this; }

    // Turns about the camera's own yaw, pitch and roll axes in that order, each axis read after
    // the turn before it, then moves along its axes: every amount times speed (turns times
    // turnSpeed).
    void steer(const Flight& input, double speed, double turnSpeed);
    void steer(const Flight& input, double speed) { steer(input, speed, speed); }
    // Camera position, heading and up into the context.
    void publish();

private:
    ~Camera() override;

    iContext* context;  // not owned
    double speed;
    double turnSpeed;
};
