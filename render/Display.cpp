// Minimal display until the graphics device lands: a window of 800 x 600 and nothing drawn.
#include "core/iContext.h"
#include "render/iDisplay.h"

namespace {
class Display : public iDisplay {
public:
    explicit Display(iContext* c) : context(c) {}
    bool interrogate(WindowHandle) override { return true; }
    void configure() override {
        context->setInt(DISPLAY_WIDTH, 800);
        context->setInt(DISPLAY_HEIGHT, 600);
    }
    bool setup(WindowHandle) override { return true; }
    bool restore() override { return true; }
    void beginDrawFrame() override {}
    void alphaBlend(bool) override {}
    void beginDrawHUD() override {}
    void endDrawFrame() override {}
    int width() const override { return 800; }
    int height() const override { return 600; }
    void resize() override {}
    void suspend() override {}
    void release() override {}
    void Delete() override { delete this; }

private:
    iContext* context;
};
}  // namespace

iDisplay* CreateDisplay(iContext* context) { return new Display(context); }
