#include "scene/Viewing.h"

#include "core/Actions.h"
#include "core/Presentation.h"
#include "core/iContext.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "scene/Formatters.h"
#include "scene/SceneAddress.h"
#include "scene/iCamera.h"

Viewing::Viewing(iContext* c) : context(c) { setViewingAddress(this); }

Viewing::~Viewing() {
    cameras.each([](iCamera* c) { c->Delete(); });
    // Withdrawn only now, so the cameras above still find the coordinator while they unregister.
    if (ViewingAddress() == this) setViewingAddress(nullptr);
}

void Viewing::initialize(int now) {
    lastUpdate = now;
    if (!presentationInUse().cameraTexts) return;
    // The four texts need about 240 pixels of the 15-pixel font on one line, more than the panel's
    // 216 at 800 x 600: they take two lines, position above heading, in the room between the first
    // row's single line and the third row.
    CreateText(0.0f, 0.07f, 0.36f, 0.13f, TEXT_CENTRE, L" Camera: at ");
    CreateText(0.0f, 0.13f, 0.36f, 0.2f, TEXT_CENTRE, L" heading ");
    positionText = CreateText(0.36f, 0.07f, 1.0f, 0.13f, 0, nullptr);
    headingText = CreateText(0.36f, 0.13f, 1.0f, 0.2f, 0, nullptr);
}

bool Viewing::select(const iCamera* c) {
    for (int i = 0; i < cameras.count(); ++i)
        if (c && cameras.at(i) == c) {
            current = i;
            return true;
        }
    return false;
}

void Viewing::update(int now) {
    if (context && context->frameworkActionPressed(ACTION_SELECT_CAMERA) && selectGuard.accept(now)) {
        // At or past the end (no cameras, or the list shrank below current) wraps to the first.
        if (++current >= cameras.count()) current = 0;
    }
    iCamera* camera = cameras.at(current);
    if (camera) camera->update(static_cast<int>(platform::millisecondsBetween(lastUpdate, now)));
    lastUpdate = now;
    if (camera) showCamera();
}

void Viewing::showCamera() {
    const iCamera* camera = cameras.at(current);
    // A fresh empty buffer: with no camera the formatters leave it as it is.
    if (positionText) {
        wchar_t buffer[256] = {};
        positionText->set(::positionText(buffer, camera));
    }
    if (headingText) {
        wchar_t buffer[256] = {};
        headingText->set(::headingText(buffer, camera));
    }
}

iViewing* CreateViewing(iContext* context) { return new Viewing(context); }

bool SelectCamera(iCamera* camera) {
    iViewing* viewing = ViewingAddress();
    return viewing && viewing->select(camera);
}
