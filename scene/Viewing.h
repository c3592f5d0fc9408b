#pragma once
// The viewing coordinator: keeps the cameras, lets the user switch between them, flies the
// current one every frame and shows where it is and where it looks.
#include "platform/services/input/RepeatGuard.h"
#include "math/SlotList.h"
#include "scene/iViewing.h"

class iText;

class Viewing final : public iViewing {
public:
    static constexpr int MAX_CAMERAS = 8;
    // A held "Select Camera" switches again only after more than this many milliseconds.
    static constexpr unsigned SELECT_INTERVAL = 500;

    explicit Viewing(iContext* context);
    Viewing(const Viewing&) = delete;
    Viewing& operator=(const Viewing&) = delete;

    bool add(iCamera* c) override { return cameras.add(c); }
    // Creates the heads-up texts: two labels and the position and heading values.
    void initialize(int now) override;
    void reset(int now) override { lastUpdate = now; }
    void restore(int now) override { lastUpdate = now; }
    void update(int now) override;
    void showCamera() override;
    bool select(const iCamera* c) override;
    bool remove(iCamera* c) override { return cameras.remove(c); }
    void Delete() override { delete this; }

    int cameraCount() const { return cameras.count(); }
    int currentCamera() const { return current; }

private:
    // Deletes the cameras still registered.
    ~Viewing();

    iContext* context;  // not owned
    SlotList<iCamera, MAX_CAMERAS> cameras;
    int current = 0;
    iText* positionText = nullptr;  // owned by the heads-up display
    iText* headingText = nullptr;
    platform::RepeatGuard selectGuard{SELECT_INTERVAL};
    int lastUpdate = 0;
};
