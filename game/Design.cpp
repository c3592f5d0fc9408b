// Minimal design until the match is put on screen: does nothing.
#include "game/iDesign.h"

namespace {
class Design : public iDesign {
public:
    void initialize(int) override {}
    void reset(int) override {}
    void restore(int) override {}
    void update(int) override {}
    void Delete() override { delete this; }
};
}  // namespace

iDesign* CreateDesign(iContext*) { return new Design; }
