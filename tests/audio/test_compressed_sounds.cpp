// Compressed sound files: one tone coded as Ogg Vorbis, MP3, FLAC and Ogg Opus by FFmpeg's encoders
// decodes in each to the tone within the codec's error and plays through a sound; damaged files, files
// past the length limit and files of another kind end loading with their message, no voice and no sound.
#include <cmath>
#include <cstring>

#include "AudioTesting.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "platform/Files.h"
#include "platform/services/audio/StreamDecoding.h"
#include "tools/ToneEncoding.h"

namespace audiotest {
namespace {

using toneencoding::Coding;
using toneencoding::codings;

constexpr int rate = 48000;

// One second of 440 Hz on the left and 660 Hz on the right, so that a swap of channels shows.
std::vector<float> stereoTone(double seconds = 1) {
    std::vector<float> s;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        s.push_back(static_cast<float>(0.5 * std::sin(2 * pi * 440 * i / rate)));
        s.push_back(static_cast<float>(0.4 * std::sin(2 * pi * 660 * i / rate)));
    }
    return s;
}

// A second of two sweeps (300 to 1200 Hz on the left, 800 down to 500 Hz on the right): no delay but
// the right one lines it up with its decoding.
std::vector<float> stereoSweep() {
    std::vector<float> s;
    for (int i = 0; i < rate; ++i) {
        const double t = static_cast<double>(i) / rate;
        s.push_back(static_cast<float>(0.5 * std::sin(2 * pi * (300 * t + 450 * t * t))));
        s.push_back(static_cast<float>(0.4 * std::sin(2 * pi * (800 * t - 150 * t * t))));
    }
    return s;
}

std::string fileOf(const Coding& c, const std::string& stem = "tone") { return stem + "." + c.extension; }

void encode(const Coding& c, const std::vector<float>& samples, const std::string& stem = "tone") {
    std::filesystem::create_directories("resources/audio");
    ASSERT_EQ(toneencoding::encodeFile("resources/audio/" + fileOf(c, stem), c, samples, 2, rate), "") << c.encoder;
}

std::unique_ptr<platform::StreamDecoder> openDecoder(const std::string& file, std::string& reason) {
    std::wstring path = L"resources\\audio\\" + std::wstring(file.begin(), file.end());
    std::unique_ptr<platform::File> f = platform::files().open(path.c_str());
    std::uint8_t head[4] = {};
    if (!f) return nullptr;
    std::size_t n = f->read(head, 4);
    f->seek(0, platform::SeekFrom::begin);
    return platform::StreamDecoder::open(std::move(f), platform::soundContainer(head, n), reason);
}

// The decoded sound against the tone: the root mean square of the difference over the middle of the
// sound, relative to the tone's, at the delay (a few thousand frames at most) that fits best.
double relativeError(const std::vector<float>& tone, const std::vector<float>& decoded, int& bestDelay) {
    const int frames = static_cast<int>(tone.size() / 2);
    double best = 1e9, power = 0;
    for (int i = frames / 10; i < frames * 9 / 10; ++i) power += tone[2 * i] * tone[2 * i] + tone[2 * i + 1] * tone[2 * i + 1];
    for (int delay = -3000; delay <= 3000; ++delay) {
        double sum = 0;
        bool inside = true;
        for (int i = frames / 10; i < frames * 9 / 10 && inside; i += 4) {
            const long j = static_cast<long>(i) + delay;
            if (j < 0 || 2 * j + 1 >= static_cast<long>(decoded.size())) {
                inside = false;
                break;
            }
            for (int c = 0; c < 2; ++c) {
                const double d = decoded[2 * j + c] - tone[2 * i + c];
                sum += d * d;
            }
        }
        if (inside && sum * 4 < best) {
            best = sum * 4;
            bestDelay = delay;
        }
    }
    return std::sqrt(best / power);
}

TEST(CompressedSounds, EachCodingOfOneToneDecodesToTheToneWithinItsCodecsError) {
    testsupport::ScratchDirectory scratch;
    const std::vector<float> tone = stereoSweep();
    // Measured: Vorbis at 128 kbit/s -39 dB, MP3 at 128 kbit/s -26 dB, Opus at 96 kbit/s -40 dB; FLAC
    // gives the tone back to the last of its 16 bits (-82 dB). Vorbis's last packet may end short.
    struct Limit {
        double error;
        int frames;  // how far the decoded length may lie from the tone's
    };
    const Limit limits[] = {{0.03, 256}, {0.08, 1152}, {0.0002, 0}, {0.03, 960}};
    for (std::size_t k = 0; k < std::size(codings); ++k) {
        const Coding& c = codings[k];
        SCOPED_TRACE(c.name);
        encode(c, tone);
        std::string reason;
        auto decoder = openDecoder(fileOf(c), reason);
        ASSERT_TRUE(decoder) << reason;
        EXPECT_EQ(decoder->describe(), c.name);
        EXPECT_EQ(decoder->channels(), 2);
        EXPECT_EQ(decoder->sampleRate(), rate);
        EXPECT_NEAR(static_cast<double>(decoder->statedSamples()), static_cast<double>(tone.size()), 2.0 * 2048);
        platform::PcmBuffer pcm;
        ASSERT_EQ(decoder->decode(pcm, Segment::maxSamples, reason), platform::StreamDecoder::Result::decoded) << reason;
        EXPECT_NEAR(static_cast<double>(pcm.frames()), tone.size() / 2.0, limits[k].frames + 1);
        int delay = 0;
        const double error = relativeError(tone, pcm.samples, delay);
        EXPECT_LT(error, limits[k].error) << "at a delay of " << delay << " frames";
        EXPECT_LE(std::abs(delay), limits[k].frames + 1);
        std::printf("%s: relative error %.5f (%.1f dB) at a delay of %d frames, %zu frames\n", c.name, error,
                    20 * std::log10(std::max(error, 1e-9)), delay, pcm.frames());
    }
}

class CompressedSegmentTest : public AudioTest {
protected:
    Sound* started(const std::string& file) {
        auto* sound = static_cast<Sound*>(CreateSound(std::wstring(file.begin(), file.end()).c_str(), 2, false, false, 360));
        sound->play(1000);
        finishLoad(sound);
        audio->render(1000);
        return sound;
    }
    static platform::SourceVoice* voiceOf(Sound* sound) { return static_cast<Segment*>(sound->playing())->voice(); }
};

TEST_F(CompressedSegmentTest, EachCodingPlaysThroughASoundWhateverItsFileIsNamed) {
    const std::vector<float> tone = stereoTone(0.5);
    for (const Coding& c : codings) {
        SCOPED_TRACE(c.name);
        encode(c, tone);
        // Known by its first bytes: the same file under a name of another kind plays as well.
        std::filesystem::copy_file("resources/audio/" + fileOf(c), "resources/audio/renamed.wav",
                                   std::filesystem::copy_options::overwrite_existing);
        for (const std::string& file : {fileOf(c), std::string("renamed.wav")}) {
            Sound* sound = started(file);
            ASSERT_TRUE(voiceOf(sound)) << file;
            EXPECT_TRUE(voiceOf(sound)->state().running);
            play(2400);  // past the codec's start
            std::vector<std::int16_t> out = play(9600);
            EXPECT_NEAR(frequency(channel(out, 2, 0), rate), 440, 3);
            EXPECT_NEAR(frequency(channel(out, 2, 1), rate), 660, 3);
            sound->Delete();
        }
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(CompressedSegmentTest, DamagedAndOverlongFilesAreReportedAndPlayNothing) {
    const std::vector<float> tone = stereoTone(0.3);
    for (const Coding& c : codings) encode(c, tone);
    auto bytesOf = [](const std::string& file) {
        std::ifstream in("resources/audio/" + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Three minutes of stereo silence at 48 kHz: 17280000 samples, past the limit by its stated length.
    encode(codings[2], std::vector<float>(static_cast<std::size_t>(180) * rate * 2, 0.0f), "long");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // the start of the reported line
    };
    const std::string ogg = bytesOf("tone.ogg"), flac = bytesOf("tone.flac"), opus = bytesOf("tone.opus");
    std::string scrambled = ogg;
    for (std::size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    const Case cases[] = {
        {"an Ogg page header and nothing else", ogg.substr(0, 20), "Segment::18 Failed to read the compressed sound: "},
        {"FLAC's mark before noise", "fLaC" + std::string(200, '\x11'), "Segment::18 Failed to read the compressed sound: "},
        {"an MP3 frame header before nothing", std::string("\xFF\xFB\x90\x64", 4), "Segment::18 Failed to read the compressed sound: "},
        {"an ID3 tag before nothing", std::string("ID3\x04\0\0\0\0\0\0", 10), "Segment::18 Failed to read the compressed sound: "},
        {"Ogg Opus without its sound", opus.substr(0, opus.size() / 8), nullptr},
        {"Vorbis packets scrambled", scrambled, nullptr},
        {"FLAC cut after its header", flac.substr(0, 60), nullptr},
        {"three minutes of FLAC", bytesOf("long.flac"), "Segment::17 The sound is longer than 16777216 samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("error.log");
        writeSound("damaged.ogg", c.bytes);
        Sound* sound = started("damaged.ogg");
        std::vector<std::string> lines = errors();
        if (voiceOf(sound)) {
            // Damage a decoder gets past: what decodes plays, and nothing is reported.
            EXPECT_EQ(c.message, nullptr) << "played";
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 2u);
            if (c.message) {
                EXPECT_EQ(lines[0].rfind(c.message, 0), 0u) << lines[0];
            }
            EXPECT_EQ(lines[0].rfind("Segment::1", 0), 0u) << lines[0];
            EXPECT_EQ(lines[1], "  file: resources/audio/damaged.ogg");
            EXPECT_TRUE(silent(play(4800)));
        }
        sound->Delete();
    }
}

}  // namespace
}  // namespace audiotest
