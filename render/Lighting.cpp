// Minimal lighting coordinator until lights land: keeps nothing.
#include "render/iLighting.h"

namespace {
class Lighting : public iLighting {
public:
    bool add(iLight*) override { return true; }
    void restore(int) override {}
    void update() override {}
    void suspend() override {}
    bool remove(iLight*) override { return true; }
    void Delete() override { delete this; }
};
}  // namespace

iLighting* CreateLighting(iContext*) { return new Lighting; }
