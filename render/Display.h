#pragma once
// The graphics-card component: lists adapters and modes, creates the device in a window or full
// screen, sets the fixed render state, brackets every frame and survives deactivation and device loss.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "render/iDisplay.h"

constexpr int MAX_ADAPTERS = 10;
constexpr int MAX_MODES = 50;
constexpr int MAX_P_FORMATS = 20;

class Display : public iDisplay {
public:
    explicit Display(iContext* context);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    bool interrogate(WindowHandle window) override;
    void configure() override;
    bool setup(WindowHandle window) override;
    bool restore() override;
    void beginDrawFrame() override;
    void beginDrawFrame(const FrameView& view, FrameAreaSource* area) override;
    void alphaBlend(bool on) override;
    void beginDrawHUD() override;
    void endDrawFrame() override;
    int width() const override { return displayWidth; }
    int height() const override { return displayHeight; }
    void resize() override;
    void suspend() override;
    void release() override;
    void Delete() override;
    virtual ~Display();

    int lights() const { return maxLights; }
    bool isWindowed() const { return windowed; }

private:
    void applyDeviceState();
    void setProjection();

    iContext* context;
    WindowHandle hwnd = nullptr;
    std::vector<std::pair<int, int>> modeTable;
    int adapter = 0, mode = 0, pixelFormat = 0;
    int displayWidth = 0, displayHeight = 0;
    float aspect = 0;
    int maxLights = 8;
    bool windowed = true;
    // A device that stays lost fails every present; one report until a present succeeds again.
    bool presentFailing = false;
    // The device holds the last picture presented, drawn when the picture count read keptRevision: a
    // frame that begins with the count there may redraw only the part that placements changed.
    bool pictureKept = false;
    std::uint64_t keptRevision = 0, startRevision = 0, startPlacement = 0;
    // This frame redraws only the scissor's area.
    bool limited = false;
    std::unique_ptr<platform::GraphicsSystem> d3d;
    std::unique_ptr<platform::GraphicsDevice> device;
    platform::PresentParameters presentParameters;
    std::unique_ptr<platform::SpriteBatch> spriteManager;
};
