// The clock in use while no backend or test installs another: the system's monotonic clock.
#include <chrono>

#include "platform/Clock.h"
#include "platform/fallback/Fallbacks.h"

namespace platform {

namespace {

class SteadyClock final : public Clock {
public:
    std::uint32_t milliseconds() override {
        using namespace std::chrono;
        auto ms = duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<std::uint32_t>(ms);
    }
};

}  // namespace

Clock& steadyClock() {
    static SteadyClock steady;
    return steady;
}

}  // namespace platform
