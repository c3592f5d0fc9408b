// The one guard against a held key's repeat: measured from the last accepted use, round the wrapping
// millisecond counter, the first use always taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/services/input/RepeatGuard.h"

namespace {

int at(std::uint32_t ms) { return static_cast<int>(ms); }

TEST(RepeatGuard, TakesAUseOnlyMoreThanItsIntervalAfterTheLastTaken) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> asked;
        std::vector<bool> taken;
    } cases[] = {
        {"the first use, even at the counter's start", {0, 100}, {true, false}},
        {"exactly the interval is not enough", {1000, 1500, 1501}, {true, false, true}},
        // Asking in between does not push the guard on: it runs from the last use it took.
        {"refused asks do not restart it", {1000, 1200, 1400, 1501, 1600}, {true, false, false, true, false}},
        {"across the counter's wrap", {0xFFFFFF00u, 0x10u, 0x100u}, {true, false, true}},
        {"across the point where it reads negative", {0x7FFFFF00u, 0x80000000u, 0x80000100u}, {true, false, true}},
    };
    for (const Case& c : cases) {
        platform::RepeatGuard guard;
        for (std::size_t i = 0; i < c.asked.size(); ++i) EXPECT_EQ(guard.accept(at(c.asked[i])), c.taken[i]) << c.what << ", ask " << i;
    }
}

TEST(RepeatGuard, AcceptedAtHoldsItAndClearForgets) {
    platform::RepeatGuard guard(200);
    guard.acceptedAt(5000);  // e.g. a restore: the guard holds from here
    EXPECT_EQ(guard.lastAccepted(), 5000);
    EXPECT_FALSE(guard.accept(5200));
    EXPECT_TRUE(guard.accept(5201));
    guard.clear();
    EXPECT_EQ(guard.lastAccepted(), 0);
    EXPECT_TRUE(guard.accept(5202));
}

}  // namespace
