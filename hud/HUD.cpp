// Minimal heads-up display until texts land: shows nothing.
#include "hud/iHUD.h"

namespace {
class HUD : public iHUD {
public:
    void initialize(int) override {}
    void setBackground(iTexture*) override {}
    bool add(iText*) override { return true; }
    void reset(int) override {}
    void restore(int) override {}
    void update(int) override {}
    float left() const override { return 0.72f; }
    float top() const override { return 0.01f; }
    float width() const override { return 0.27f; }
    float height() const override { return 0.43f; }
    void render() override {}
    void suspend() override {}
    void release() override {}
    bool remove(iText*) override { return true; }
    void Delete() override { delete this; }
    bool isOn() const override { return true; }
};
}  // namespace

iHUD* CreateHUD(iContext*) { return new HUD; }
