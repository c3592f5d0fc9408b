/*
 * Turns flight input into camera movement and shares the resulting view through the context. The
 * constructor joins the Viewing Coordinator and the destructor leaves it; a failure to reach it is
 * reported through error(). Each update() steers first and publishes after, so the context
 * receives the view as it stands after this frame's flight.
 */
#include "scene/Camera.h"

#include "core/Error.h"
#include "core/iContext.h"
#include "render/PictureRevision.h"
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
    // These turns act on transform directly and give no notice of their own; publish() detects the
    // new view by comparing vectors.
    if (in.yaw) transform.rotate(orientation('y'), static_cast<float>(in.yaw * turnSpeed));
    if (in.pitch) transform.rotate(orientation('x'), static_cast<float>(in.pitch * turnSpeed));
    if (in.roll) transform.rotate(orientation('z'), static_cast<float>(in.roll * turnSpeed));
    // All turns are finished here, so the three offsets use the final axes and are summed into one
    // move. With advance 16 and speed 0.5 an unscaled camera goes 8 units along its z axis.
    if (in.strafe || in.fly || in.advance) {
        Vector d = static_cast<float>(in.advance * speed) * orientation('z') +
                   static_cast<float>(in.fly * speed) * orientation('y') +
                   static_cast<float>(in.strafe * speed) * orientation('x');
        translate(d.x, d.y, d.z);
    }
}

void Camera::publish() {
    if (!context) return;
    const Vector p = position(), h = orientation('z'), u = orientation('y');
    // Whatever moved the camera (its flight, its parent, another camera taking over), the view is new
    // exactly when what it publishes differs from what is there.
    auto same = [](Vector a, Vector b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // The comparison has to precede the setVector calls: after them old and new would be equal and
    // pictureChanged() would not be called.
    if (!same(p, context->getVector(CAMERA_POSITION)) || !same(h, context->getVector(CAMERA_HEADING)) ||
        !same(u, context->getVector(CAMERA_UP)))
        pictureChanged();
    context->setVector(CAMERA_POSITION, p);
    context->setVector(CAMERA_HEADING, h);
    context->setVector(CAMERA_UP, u);
}

iCamera* CreateCamera(iContext* context) { return new Camera(context); }
iCamera* CreateFlyingCamera(iContext* context, double speed, double turnSpeed) {
    return new Camera(context, speed, turnSpeed);
}
