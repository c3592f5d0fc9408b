#include "scene/Camera.h"

#include "core/Error.h"
#include "core/iContext.h"
#include "scene/SceneAddress.h"
#include "scene/iViewing.h"

Camera::Camera(iContext* c, double flightSpeed, double turningSpeed)
    : context(c), speed(flightSpeed), turnSpeed(turningSpeed) {
    iViewing* viewing = ViewingAddress();
    if (!viewing)
        error(L"Camera::00 Couldn't access the Viewing Coordinator");
    else if (!viewing->add(this))
        error(L"Camera::01 Couldn't add the camera to the Viewing Coordinator");
}

Camera::~Camera() {
    if (iViewing* viewing = ViewingAddress())
        viewing->remove(this);
    else
        error(L"Camera::90 Couldn't access the Viewing Coordinator");
}

void Camera::update(int delta) {
    if (!context) return;
    steer(flightInput(*context, delta), speed, turnSpeed);
    publish();
}

void Camera::steer(const Flight& in, double speed, double turnSpeed) {
    if (in.yaw) transform.rotate(orientation('y'), static_cast<float>(in.yaw * turnSpeed));
    if (in.pitch) transform.rotate(orientation('x'), static_cast<float>(in.pitch * turnSpeed));
    if (in.roll) transform.rotate(orientation('z'), static_cast<float>(in.roll * turnSpeed));
    if (in.strafe || in.fly || in.advance) {
        Vector d = static_cast<float>(in.advance * speed) * orientation('z') +
                   static_cast<float>(in.fly * speed) * orientation('y') +
                   static_cast<float>(in.strafe * speed) * orientation('x');
        translate(d.x, d.y, d.z);
    }
}

void Camera::publish() {
    if (!context) return;
    context->setVector(CAMERA_POSITION, position());
    context->setVector(CAMERA_HEADING, orientation('z'));
    context->setVector(CAMERA_UP, orientation('y'));
}

iCamera* CreateCamera(iContext* context) { return new Camera(context); }
iCamera* CreateFlyingCamera(iContext* context, double speed, double turnSpeed) {
    return new Camera(context, speed, turnSpeed);
}
