#pragma once
// Keeps the registered lights (at most 8) and passes the engine's calls on to each.
#include "render/iLighting.h"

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

    int places() const { return count; }
    iLight* place(int i) const { return i >= 0 && i < count ? lights[i] : nullptr; }

private:
    iContext* context;
    int count = 0;
    iLight* lights[MAX_LIGHTS] = {};
};
