// The heads-up display: a movable rectangle over the view holding up to 50 texts and a translucent
// background picture.
#include "core/Actions.h"
#include "core/Presentation.h"
#include "core/iContext.h"
#include "hud/HUDAddress.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "platform/Clock.h"
#include "platform/services/input/RepeatGuard.h"
#include "render/PictureRevision.h"
#include "render/iTexture.h"
#include "math/SlotList.h"

namespace {

constexpr int maxTexts = 50;
// Held actions repeat no faster than this.
constexpr int repeatGuard = 500;
// Fraction of the client area moved per millisecond of holding a move action.
constexpr float speed = 0.0005f;
// Dark enough behind white text for 4.5:1 even over white, while what lies behind still shows.
constexpr unsigned char backgroundAlpha = 160;

// Milliseconds from `from` to `to` on a clock that wraps.
int elapsed(int from, int to) { return static_cast<int>(platform::millisecondsBetween(from, to)); }

void limitPosition(float& position) {
    if (position < 0.01f)
        position = 0.01f;
    else if (position > 0.99f)
        position = 0.99f;
}

// The extent stays at least 0.2 and the rectangle inside 0.99: pushed back while it fits, cut otherwise.
void limitExtent(float& position, float& extent) {
    if (extent < 0.2f) {
        extent = 0.2f;
    } else if (position + extent > 0.99f) {
        if (extent < 0.99f)
            position = 0.99f - extent;
        else
            extent = 0.99f - position;
    }
}

class HUD final : public iHUD {
public:
    explicit HUD(iContext* context) : context(context) {
        const HudPanel& panel = presentationInUse().panel;
        x = panel.left;
        y = panel.top;
        w = panel.width;
        h = panel.height;
        withBackground = panel.background;
        limit();
        setHUDAddress(this);
    }

    void initialize(int now) override {
        lastUpdate = now;
        toggleGuard.acceptedAt(now);
        if (withBackground) setBackground(CreateTexture(L"hudBackground.bmp"));
    }

    void setBackground(iTexture* t) override {
        background = t;
        pictureChanged();
    }

    bool add(iText* t) override {
        if (!texts.add(t)) return false;
        pictureChanged();
        return true;
    }

    void reset(int now) override { lastUpdate = now; }

    void restore(int now) override {
        forEachText([](iText* t) { t->restore(); });
        lastUpdate = now;
    }

    void update(int now) override {
        const int dt = elapsed(lastUpdate, now);
        lastUpdate = now;
        if (context && context->frameworkActionPressed(ACTION_TOGGLE_HUD) && toggleGuard.accept(now)) {
            on = !on;
            pictureChanged();
        }
        if (!on || !context) return;
        int dx = 0, dy = 0;
        if (context->frameworkActionPressed(ACTION_HUD_MOVE_RIGHT)) dx += dt;
        if (context->frameworkActionPressed(ACTION_HUD_MOVE_LEFT)) dx -= dt;
        if (context->frameworkActionPressed(ACTION_HUD_MOVE_UP)) dy -= dt;
        if (context->frameworkActionPressed(ACTION_HUD_MOVE_DOWN)) dy += dt;
        const float wasX = x, wasY = y;
        x += static_cast<float>(dx) * speed;
        y += static_cast<float>(dy) * speed;
        limit();
        if (x != wasX || y != wasY) pictureChanged();
    }

    float left() const override { return x; }
    float top() const override { return y; }
    float width() const override { return w; }
    float height() const override { return h; }

    void render() override {
        if (!on) return;
        if (background) background->render(x, y, w, h, backgroundAlpha);
        forEachText([](iText* t) { t->draw(); });
    }

    void suspend() override {
        forEachText([](iText* t) { t->suspend(); });
    }

    void release() override {
        forEachText([](iText* t) { t->release(); });
    }

    bool remove(iText* t) override {
        if (!t) return false;  // a null entry means a free one
        if (!texts.remove(t)) return false;
        pictureChanged();
        return true;
    }

    void Delete() override { delete this; }

    bool isOn() const override { return on; }

private:
    ~HUD() {
        suspend();
        // Each text takes itself out of the list as it goes.
        texts.each([](iText* t) { t->Delete(); });
        if (HUDAddress() == this) setHUDAddress(nullptr);
    }

    template <class F>
    void forEachText(F f) {
        texts.each(f);
    }

    void limit() {
        limitPosition(x);
        limitPosition(y);
        limitExtent(x, w);
        limitExtent(y, h);
    }

    iContext* context;
    SlotList<iText, maxTexts> texts;
    int lastUpdate = 0;
    platform::RepeatGuard toggleGuard{repeatGuard};
    bool on = true;
    float x = 0, y = 0, w = 0, h = 0;
    bool withBackground = true;
    iTexture* background = nullptr;
};

}  // namespace

iHUD* CreateHUD(iContext* context) { return new HUD(context); }
