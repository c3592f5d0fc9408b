#include "render/Display.h"

#include <algorithm>
#include <cwchar>

#include "core/Error.h"
#include "core/Presentation.h"
#include "core/iContext.h"
#include "render/Convert.h"
#include "render/DisplayAddress.h"
#include "render/Truncate.h"
#include "render/DeviceLight.h"
#include "render/FrameArea.h"
#include "render/FrameView.h"
#include "render/PictureRevision.h"
#include "render/Published.h"
#include "math/Matrix.h"

namespace {

struct FormatEntry {
    platform::PixelFormat format;
    const wchar_t* description;
};
// The pixel-format numbers the context and the dialog use.
const FormatEntry formats[] = {
    {platform::PixelFormat::x8r8g8b8, L"X32"},    {platform::PixelFormat::a8r8g8b8, L"A32"},
    {platform::PixelFormat::a2r10g10b10, L"A30+2"}, {platform::PixelFormat::x1r5g5b5, L"X15"},
    {platform::PixelFormat::a1r5g5b5, L"A16"},    {platform::PixelFormat::r5g6b5, L"16"},
};
constexpr int FORMATS = static_cast<int>(std::size(formats));

constexpr int MIN_WIDTH = 800, MIN_HEIGHT = 600;

platform::PixelFormat formatOf(int number) {
    return number >= 0 && number < FORMATS ? formats[number].format : platform::PixelFormat::unknown;
}

// The depth buffers tried, best first.
const std::pair<platform::DeviceKind, platform::DepthFormat> depthChoices[] = {
    {platform::DeviceKind::hardware, platform::DepthFormat::d32},
    {platform::DeviceKind::hardware, platform::DepthFormat::d16},
    {platform::DeviceKind::reference, platform::DepthFormat::d32},
    {platform::DeviceKind::reference, platform::DepthFormat::d16},
};

void reportCount(int n, const wchar_t* text) {
    wchar_t message[MAX_DESC + 1];
    formatCount(message, n, text);
    error(message);
}

// A colour component as a byte: times 255, cut toward zero, low 8 bits.
unsigned byteOf(float c) { return static_cast<unsigned>(truncateToInt(c * 255)) & 0xFFu; }

}  // namespace

// The context is borrowed and must outlive the display. Without a graphics system the object still
// exists, but interrogate and setup return false.
Display::Display(iContext* c) : context(c) {
    setDisplayAddress(this);
    d3d = platform::createGraphicsSystem();
    if (!d3d) error(L"Display::01 Failed to make Direct3D object");
}

// The device goes before the system that made it. The address is cleared only if it is still this
// display's, so a display made later keeps its own entry.
Display::~Display() {
    release();
    d3d.reset();
    if (DisplayAddress() == this) setDisplayAddress(nullptr);
}

void Display::Delete() { delete this; }

// Counts first and lists second, because a row's place depends on the largest mode count over all
// adapters and formats. Run it before a full-screen configure, which takes its sizes from the
// table built here.
bool Display::interrogate(WindowHandle) {
    if (!d3d) return false;
    int n = d3d->adapterCount();
    int f = FORMATS;
    int maxModes = 0;
    platform::AdapterInfo info;
    for (int a = 0; a < n; ++a) {
        if (!d3d->adapterInfo(a, info)) continue;
        for (int p = 0; p < f; ++p) maxModes = std::max(maxModes, d3d->modeCount(a, formats[p].format));
    }
    if (n > MAX_ADAPTERS) {
        reportCount(n, L" Adapters found - increase MAX_ADAPTERS");
        n = MAX_ADAPTERS;
    }
    if (maxModes > MAX_MODES) {
        reportCount(maxModes, L" Modes found - increase MAX_MODES");
        maxModes = MAX_MODES;
    }
    if (f > MAX_P_FORMATS) {
        reportCount(f, L" Pixel Formats found - increase MAX_P_FORMATS");
        f = MAX_P_FORMATS;
    }
    context->setInt(ADAPTER_COUNT, n);
    context->setInt(MODE_COUNT, maxModes);
    context->setInt(FORMAT_COUNT, f);
    // A width of 0 marks a row with no listed mode; configure tests for it.
    modeTable.assign(static_cast<size_t>(n) * maxModes * f, {0, 0});

    bool listed = false;
    for (int a = 0; a < n; ++a) {
        if (!d3d->adapterInfo(a, info)) continue;
        listed = false;
        for (int p = 0; p < f; ++p) {
            int modes = std::min(d3d->modeCount(a, formats[p].format), maxModes);
            for (int m = 0; m < modes; ++m) {
                platform::DisplayMode dm;
                if (!d3d->mode(a, formats[p].format, m, dm)) continue;
                // A skipped mode leaves its row empty and later ones keep their numbers, since
                // setup hands the mode number straight back to the graphics system.
                if (dm.width < MIN_WIDTH || dm.height < MIN_HEIGHT) continue;
                bool depth = false;
                for (auto [kind, depthFormat] : depthChoices)
                    if ((depth = d3d->checkDepthFormat(a, kind, dm.format, depthFormat))) break;
                if (!depth) continue;

                wchar_t refresh[32] = L"";
                if (dm.refreshRate != 0) std::swprintf(refresh, 32, L"(%d Hz)", dm.refreshRate);
                wchar_t line[MAX_DESC + 1];
                std::swprintf(line, MAX_DESC + 1, L"%dx%d %ls %ls bits", dm.width, dm.height, refresh,
                              formats[p].description);
                listed = true;
                // Formats vary fastest, then modes, then adapters. With 50 modes and 6 formats,
                // adapter 1, mode 2, format 3 lands in row (1 * 50 + 2) * 6 + 3 = 315.
                int row = (a * maxModes + m) * f + p;
                context->setText(MODE_NAMES, row, line);
                modeTable[row] = {dm.width, dm.height};
            }
        }
        if (listed) {
            wchar_t description[MAX_DESC + 1];
            info.description[sizeof info.description - 1] = '\0';
            stringFromNarrow(description, info.description, MAX_DESC);
            context->setText(ADAPTER_NAMES, a, description);
        }
    }
    return listed;
}

void Display::configure() {
    adapter = context->getInt(SELECTED_ADAPTER);
    mode = context->getInt(SELECTED_MODE);
    pixelFormat = context->getInt(SELECTED_FORMAT);
    windowed = context->getInt(WINDOWED) == 1;
    if (windowed) {
        displayWidth = windowedWidth();
        displayHeight = windowedHeight();
    } else {
        int modeCount = context->getInt(MODE_COUNT), formatCount = context->getInt(FORMAT_COUNT);
        long row = (static_cast<long>(adapter) * modeCount + mode) * formatCount + pixelFormat;
        // A selection outside the listed table has no size of its own: the window's size stands in.
        bool inTable = mode >= 0 && mode < modeCount && pixelFormat >= 0 && pixelFormat < formatCount && row >= 0 &&
                       row < static_cast<long>(modeTable.size()) && modeTable[row].first > 0;
        displayWidth = inTable ? modeTable[row].first : 800;
        displayHeight = inTable ? modeTable[row].second : 600;
    }
    context->setInt(DISPLAY_WIDTH, displayWidth);
    context->setInt(DISPLAY_HEIGHT, displayHeight);
}

bool Display::setup(WindowHandle window) {
    hwnd = window;
    presentParameters = {};
    presentParameters.backBufferCount = 1;
    presentParameters.discard = true;
    presentParameters.autoDepthStencil = true;
    presentParameters.vsync = true;
    if (!d3d) {
        error(L"Display::12 Failed to create Direct3D device");
        return false;
    }

    int chosenAdapter = adapter;
    platform::PixelFormat format = formatOf(pixelFormat);
    if (!windowed) {
        platform::DisplayMode dm;
        if (!d3d->mode(adapter, format, mode, dm)) {
            error(L"Display::10 Failed to get selected display mode");
            error(L"Display::11 Defaulting to windowed mode");
            windowed = true;
        } else {
            presentParameters.backBufferWidth = dm.width;
            presentParameters.backBufferHeight = dm.height;
            presentParameters.backBufferFormat = dm.format;
            presentParameters.refreshRate = dm.refreshRate;
            displayWidth = dm.width;
            displayHeight = dm.height;
        }
    }
    if (windowed) {
        chosenAdapter = 0;
        platform::DisplayMode desktop;
        d3d->desktopMode(0, desktop);
        format = desktop.format;
        presentParameters.windowed = true;
        presentParameters.backBufferWidth = windowedWidth();
        presentParameters.backBufferHeight = windowedHeight();
        presentParameters.backBufferFormat = format;
        displayWidth = windowedWidth();
        displayHeight = windowedHeight();
    }
    aspect = static_cast<float>(displayWidth) / displayHeight;
    context->setFloat(ASPECT, aspect);

    // The last choice is taken unchecked.
    auto [kind, depth] = depthChoices[3];
    for (int i = 0; i < 3; ++i)
        if (d3d->checkDepthFormat(chosenAdapter, depthChoices[i].first, format, depthChoices[i].second)) {
            kind = depthChoices[i].first;
            depth = depthChoices[i].second;
            break;
        }
    presentParameters.depthFormat = depth;

    platform::DeviceCaps caps;
    if (!d3d->capabilities(chosenAdapter, kind, caps)) caps = {false, 0, 0, 0, 1};
    bool shaders = caps.vertexShaderMajor > 1 || (caps.vertexShaderMajor == 1 && caps.vertexShaderMinor >= 1);
    auto processing = caps.hardwareTransformAndLight && shaders ? platform::VertexProcessing::hardware
                                                                : platform::VertexProcessing::software;

    if (device) {
        error(L"Display::11 Pointer to Direct3D interface is not NULL");
        return false;
    }
    device = d3d->createDevice(chosenAdapter, kind, hwnd, processing, presentParameters);
    if (!device) {
        error(L"Display::12 Failed to create Direct3D device");
        return false;
    }
    maxLights = caps.maxActiveLights ? caps.maxActiveLights : 8;
    if (!device->setSamplerState(0, platform::SamplerState::maxAnisotropy,
                                 static_cast<std::uint32_t>(caps.maxAnisotropy - 1)))
        error(L"Display::13 Failed to set up anisotropic filtering");
    if (!spriteManager) {
        spriteManager = device->createSpriteBatch();
        if (!spriteManager) error(L"Display::14 Failed to create the font manager");
    }
    publishDevice(device.get(), spriteManager.get());
    applyDeviceState();
    pictureKept = false;
    pictureChanged();
    return true;
}

// The aspect comes from the context, not the member, so callers must store it there first.
void Display::setProjection() {
    Matrix p = projection(context->getFloat(FIELD_OF_VIEW), context->getFloat(ASPECT), context->getFloat(NEAR_CLIP),
                          context->getFloat(FAR_CLIP));
    if (device) device->setTransform(platform::TransformKind::projection, toMatrix4(p));
}

// Shared by setup and restore, since a reset device has to be given its state again. The caller
// makes sure there is a device.
void Display::applyDeviceState() {
    setProjection();
    device->setRenderState(platform::RenderState::specularEnable, 1);
    initializeDeviceLights(maxLights);
    device->setRenderState(platform::RenderState::ditherEnable, 1);
    // With blending on, a source alpha of 0.25 gives a quarter of the new colour and three
    // quarters of the old. alphaBlend switches this on and off.
    device->setRenderState(platform::RenderState::sourceBlend, platform::blendSourceAlpha);
    device->setRenderState(platform::RenderState::destinationBlend, platform::blendInverseSourceAlpha);
}

// A device waiting for a reset is reset, a ready one needs none, and one still lost gives false,
// so that the caller can try again later.
bool Display::restore() {
    bool ok = false;
    if (device) {
        platform::DeviceStatus status = device->status();
        if (status == platform::DeviceStatus::notReset)
            ok = device->reset(presentParameters);
        else
            ok = status == platform::DeviceStatus::ready;
    }
    // Answers the onLostDevice of suspend, and only once the device works again.
    if (ok && spriteManager) spriteManager->onResetDevice();
    if (ok) applyDeviceState();
    // A restored device has no picture yet, and a lost one may get one once it is back.
    pictureChanged();
    return ok;
}

void Display::beginDrawFrame() { beginDrawFrame(FrameView::fromContext(*context, displayWidth, displayHeight), nullptr); }

void Display::beginDrawFrame(const FrameView& frame, FrameAreaSource* source) {
    if (!device) return;
    device->setTransform(platform::TransformKind::view, toMatrix4(frame.camera));
    Vector a = context->getVector(AMBIENT_LIGHT);
    device->setRenderState(platform::RenderState::ambient, platform::colourWord(255, byteOf(a.x), byteOf(a.y), byteOf(a.z)));
    startRevision = pictureRevision();
    startPlacement = placementRevision();
    const bool mayLimit = pictureKept && !wholePictures() && startRevision == keptRevision;
    platform::PixelRect area;
    limited = source && source->frameArea(frame, mayLimit, area);
    if (limited) device->setScissor(&area);
    device->clear(platform::colourWord(255, 200, 200, 200), 1.0f, 0);
    device->beginScene();
}

void Display::alphaBlend(bool on) {
    if (device) device->setRenderState(platform::RenderState::alphaBlendEnable, on ? 1 : 0);
}

void Display::beginDrawHUD() {
    if (spriteManager) spriteManager->begin();
}

void Display::endDrawFrame() {
    if (spriteManager) spriteManager->end();
    if (!device) return;
    device->endScene();
    bool presented = device->present();
    if (!presented && !presentFailing) error(L"Display::40 Failed to flip backbuffer");
    presentFailing = !presented;
    if (limited) device->setScissor(nullptr);
    pictureKept = presented;
    // What changed while a limited frame drew (an object's texts) may lie outside its area: the next
    // frame draws whole, and comes even if nothing else changes.
    keptRevision = limited ? startRevision : pictureRevision();
    if (limited && (pictureRevision() != startRevision || placementRevision() != startPlacement)) pictureOwed();
    limited = false;
}

// Only the projection follows the window; the back buffer keeps its 800 by 600. A window of 1000
// by 500 gives an aspect of 2.
void Display::resize() {
    if (!windowed) return;
    int w = context->getInt(WINDOW_WIDTH), h = context->getInt(WINDOW_HEIGHT);
    // No area (a minimised window) has no shape: the scene keeps the one it is drawn for.
    if (w <= 0 || h <= 0) return;
    aspect = static_cast<float>(w) / h;
    context->setFloat(ASPECT, aspect);
    setProjection();
    pictureChanged();
}

void Display::suspend() {
    if (spriteManager) spriteManager->onLostDevice();
}

// Lets the sprite batch go before the device it came from and keeps d3d, so that setup can be
// called again.
void Display::release() {
    suspend();
    spriteManager.reset();
    device.reset();
    presentFailing = false;  // the next device's failures are its own
    pictureKept = false;
    publishDevice(nullptr, nullptr);
    releaseDeviceLights();
    pictureChanged();
}

iDisplay* CreateDisplay(iContext* context) { return new Display(context); }
