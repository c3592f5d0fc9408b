#pragma once
// Keeps the registered lights (at most 8) and passes the engine's calls on to each.
#include "render/iLighting.h"
#include "math/SlotList.h"

class iLight;

class Lighting : public iLighting {
public:
    static constexpr int MAX_LIGHTS = 8;

    explicit Lighting(iContext* context);
    bool add(iLight* light) override;
    void restore(int now) override;
    void update() override;
    void suspend() override;
    bool remove(iLight* light) override;
    void Delete() override { delete this; }
    // Deletes every light still registered.
    virtual ~Lighting();

    int places() const { return lights.count(); }
    iLight* place(int i) const { return lights.at(i); }

private:
    iContext* context;
    SlotList<iLight, MAX_LIGHTS> lights;
};
