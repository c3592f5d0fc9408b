#pragma once
// The headless twin of RealPlatform, for tests, benches and the soak: the in-memory backends of
// platform/null, installed for as long as this lives, in the same order as the real ones and removed
// in the reverse one. A caller may hand in its own backend for an area (a windowing that plays the
// user, a scripted dialog, scripted input, a clock it drives); every other area gets the headless one:
// its own windows, no dialog (the defaults are taken), quiet input, the system clock, the recording
// graphics device, block text and the in-memory mixer.
#include <memory>

namespace platform {
class Windowing;
class Dialogs;
class NullInput;
class Clock;
class TextRaster;
}  // namespace platform

struct HeadlessBackends {
    platform::Windowing* windowing = nullptr;
    platform::Dialogs* dialogs = nullptr;
    platform::NullInput* input = nullptr;
    platform::Clock* clock = nullptr;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(HeadlessBackends given = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    platform::Windowing& windowing() const { return *windows; }

private:
    std::unique_ptr<platform::Windowing> ownWindowing;
    platform::Windowing* windows = nullptr;
    std::unique_ptr<platform::TextRaster> text;
};
