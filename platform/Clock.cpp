#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {

class SteadyClock : public Clock {
public:
    std::uint32_t milliseconds() override {
        using namespace std::chrono;
        auto ms = duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<std::uint32_t>(ms);
    }
};

SteadyClock steady;
Clock* current = &steady;

}  // namespace

Clock& clock() { return *current; }
void useClock(Clock* c) { current = c ? c : &steady; }

}  // namespace platform
