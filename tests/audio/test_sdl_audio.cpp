// The real backend: SDL's disk audio driver stands in for a sound card and writes what it is given to a
// file; with no audio driver at all the backend plays on a silent device in real time.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "AudioTesting.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlNoCardAudio.h"

namespace audiotest {
namespace {

std::unique_ptr<platform::SourceVoice> startTone(platform::AudioEngine& engine, std::string& bytes, double seconds,
                                                 std::uint32_t loopCount) {
    return startVoice(engine, riff::pcmFormat(1, 48000, 16), sine(1000, seconds), bytes, loopCount);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { platform::useSdlAudio(); }
    void TearDown() override {
        platform::useAudio(nullptr);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("ALSA_CARD");
    }
    testsupport::ScratchDirectory scratch;
};

TEST_F(SdlAudioTest, DiskDriverWritesWhatIsPlayed) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "out.raw", 1);
    std::string bytes;
    {
        auto engine = platform::createAudioEngine();
        auto master = engine->createMasteringVoice(2, 48000);
        ASSERT_TRUE(master);
        EXPECT_EQ(master->channels(), 2);
        auto voice = startTone(*engine, bytes, 0.25, 0);
        ASSERT_TRUE(voice);
        // The disk driver takes samples at about real time; wait until the tone has played out.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (voice->state().buffersQueued && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(voice->state().buffersQueued, 0);
        // The driver writes each buffer after mixing it: give it time to write the last.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(scratch.where() / "out.raw", std::ios::binary);
    std::string raw{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> out(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
    std::vector<double> left = channel(out, 2, 0);
    // The written output holds the whole tone: a quarter second at 1 kHz, at the voice's level.
    std::size_t first = 0, last = left.size();
    while (first < left.size() && left[first] == 0) ++first;
    while (last > first && left[last - 1] == 0) --last;
    std::vector<double> tone(left.begin() + static_cast<std::ptrdiff_t>(first), left.begin() + static_cast<std::ptrdiff_t>(last));
    EXPECT_NEAR(static_cast<double>(tone.size()), 12000, 30);
    EXPECT_NEAR(frequency(tone, 48000), 1000, 2);
    // Past its fade in, at the voice's level.
    std::vector<double> steady(tone.begin() + std::min<std::ptrdiff_t>(480, static_cast<std::ptrdiff_t>(tone.size())), tone.end());
    EXPECT_NEAR(rms(steady), 0.5 * 0.70710678 * 32767 / std::sqrt(2.0), 30);
}

TEST_F(SdlAudioTest, WithoutAnyDeviceVoicesStillPlayInRealTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string bytes;
    auto engine = platform::createAudioEngine();
    auto master = engine->createMasteringVoice(0, 0);
    ASSERT_TRUE(master);
    auto looping = startTone(*engine, bytes, 0.05, platform::loopInfinite);
    std::string onceBytes;
    auto once = startTone(*engine, onceBytes, 0.05, 0);
    ASSERT_TRUE(looping && once);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(looping->state().samplesPlayed, 48000u * 150 / 1000);
    EXPECT_EQ(looping->state().buffersQueued, 1);
    EXPECT_EQ(once->state().buffersQueued, 0);
    looping->stop();
    // A block being mixed as the voice stops may still count; after it nothing more does.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::uint64_t at = looping->state().samplesPlayed;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(looping->state().samplesPlayed, at);
}

// The silent device's clock: what came due since its last look, and after a long stall (the process
// stopped for an hour) no more than a second of it, not an hour mixed into one buffer.
TEST(SilentDevice, TakesWhatCameDueButSkipsMostOfALongStall) {
    constexpr std::int64_t hour = 3600LL * 1000000;
    std::int64_t taken = 0;
    EXPECT_EQ(platform::noCardFramesDue(10000, 48000, taken), 480);
    EXPECT_EQ(platform::noCardFramesDue(10000, 48000, taken), 0);
    EXPECT_EQ(platform::noCardFramesDue(20010, 48000, taken), 480);
    EXPECT_EQ(platform::noCardFramesDue(20010 + hour, 48000, taken), 48000);
    EXPECT_EQ(taken, (20010 + hour) * 48000 / 1000000);
    EXPECT_EQ(platform::noCardFramesDue(30010 + hour, 48000, taken), 480);
}

// ALSA asked for a card that is not there: the backend's own line says sound plays silently, and
// none of the library's lines reach standard error.
TEST_F(SdlAudioTest, AMissingSoundCardIsOneLineOfOurOwn) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "velmora-no-such-card", 1);
    int saved = dup(2);
    int file = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    close(file);
    {
        auto engine = platform::createAudioEngine();
        EXPECT_TRUE(engine->createMasteringVoice(0, 0));
    }
    dup2(saved, 2);
    close(saved);
    std::ifstream in("stderr.txt");
    std::stringstream said;
    said << in.rdbuf();
    EXPECT_EQ(said.str().find("ALSA lib"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("sound plays silently"), std::string::npos) << said.str();
}

}  // namespace
}  // namespace audiotest
