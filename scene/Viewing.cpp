// Minimal viewing coordinator until cameras land: keeps nothing.
#include "scene/iViewing.h"

namespace {
class Viewing : public iViewing {
public:
    bool add(iCamera*) override { return true; }
    void initialize(int) override {}
    void reset(int) override {}
    void restore(int) override {}
    void update(int) override {}
    void showCamera() override {}
    bool remove(iCamera*) override { return true; }
    void Delete() override { delete this; }
};
}  // namespace

iViewing* CreateViewing(iContext*) { return new Viewing; }
