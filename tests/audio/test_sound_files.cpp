// Sound files: the five default files decode to the length their seek tables give, without an error
// in the codec library's own reader, and start and loop as they were synthesised; malformed files end
// loading with a message, no voice and no sound.
#include <sys/resource.h>

#include <cstdarg>
#include <cstring>

#include "AudioTesting.h"
#include "audio/RiffChunks.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "platform/services/audio/AudioDecoding.h"
#include "platform/Files.h"
#include "tools/SoundSynthesis.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace audiotest {
namespace {

using riff::chunk;
using riff::file;
using riff::formatData;

const char* const defaults[] = {"Crickets (by quorvalen) .xwma", "Gong (by quorvalen) .xwma",
                                "Goat (by quorvalen) .xwma", "Street_accordeonist (by quorvalen) .xwma",
                                "Fortaleza election campaign (by quorvalen) .xwma"};

std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/resources/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t little32(const std::string& s, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

struct Default {
    const char* name;
    std::vector<float> (*synthesis)();
    bool loops;  // played by a continuous slot
};
const Default defaultSounds[] = {{defaults[0], synthesis::crickets, true},
                                 {defaults[1], synthesis::gong, false},
                                 {defaults[2], synthesis::goat, true},
                                 {defaults[3], synthesis::accordion, true},
                                 {defaults[4], synthesis::campaign, true}};

// A default file decoded by our reader; false when it does not decode.
bool decodeDefault(const char* name, platform::PcmBuffer& pcm, std::uint32_t& tableEnd) {
    platform::Files files(std::string(VELMORA_SOURCE_DIR) + "/");
    std::wstring path = L"resources\\audio\\" + std::wstring(name, name + std::strlen(name));
    std::unique_ptr<platform::File> f = files.open(path.c_str());
    ChunkPlace fmt, dpds, data;
    if (!f || findChunk(*f, "fmt ", fmt) != ChunkFound::yes || findChunk(*f, "dpds", dpds) != ChunkFound::yes ||
        findChunk(*f, "data", data) != ChunkFound::yes || fmt.size > sizeof(platform::WaveFormat))
        return false;
    platform::WaveFormat format;
    std::vector<std::uint32_t> table(dpds.size / 4);
    std::vector<std::uint8_t> packets(data.size);
    if (!readChunk(*f, fmt.offset, &format, fmt.size) || !readChunk(*f, dpds.offset, table.data(), dpds.size) ||
        !readChunk(*f, data.offset, packets.data(), data.size) || format.formatTag != platform::formatWmaV2)
        return false;
    auto decoder = platform::SampleDecoder::open(format);
    platform::WmaBuffer wma{table.data(), static_cast<std::uint32_t>(table.size())};
    tableEnd = table.back();
    return decoder && decoder->decode(packets.data(), packets.size(), &wma, pcm);
}

TEST(DefaultSounds, DecodeToTheLengthTheirSeekTablesGive) {
    for (const char* name : defaults) {
        platform::PcmBuffer pcm;
        std::uint32_t tableEnd = 0;
        ASSERT_TRUE(decodeDefault(name, pcm, tableEnd)) << name;
        EXPECT_EQ(pcm.samples.size() * 2, tableEnd) << name;
        double seconds = static_cast<double>(pcm.frames()) / pcm.sampleRate;
        EXPECT_GT(seconds, 2.0) << name;
        EXPECT_LT(seconds, 6.0) << name;
        EXPECT_GT(rms(std::vector<double>(pcm.samples.begin(), pcm.samples.end())), 0.05) << name;
    }
}

// Messages of the codec library at error level or worse, counted while a test reads.
int libraryErrors = 0;
void countErrors(void*, int level, const char*, va_list) {
    if (level <= AV_LOG_ERROR) ++libraryErrors;
}

// Every other reader of xWMA must decode the files as we do: the codec library's own reader (its
// demuxer, not ours) takes the byte rate field, the codec's option bytes and the seek table from the
// file, and decodes every packet without a complaint.
TEST(DefaultSounds, DecodeWithoutAnErrorThroughTheCodecLibrarysOwnReader) {
    av_log_set_callback(countErrors);
    for (const char* name : defaults) {
        libraryErrors = 0;
        std::string path = std::string(VELMORA_SOURCE_DIR) + "/resources/audio/" + name;
        AVFormatContext* container = nullptr;
        ASSERT_EQ(avformat_open_input(&container, path.c_str(), nullptr, nullptr), 0) << name;
        ASSERT_GE(avformat_find_stream_info(container, nullptr), 0) << name;
        const AVCodecParameters* stream = container->streams[0]->codecpar;
        EXPECT_EQ(stream->codec_id, AV_CODEC_ID_WMAV2) << name;
        const AVCodec* codec = avcodec_find_decoder(stream->codec_id);
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        ASSERT_GE(avcodec_parameters_to_context(decoder, stream), 0);
        ASSERT_EQ(avcodec_open2(decoder, codec, nullptr), 0) << name;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int failures = 0;
        std::int64_t frames = 0;
        auto receive = [&] {
            int got;
            while ((got = avcodec_receive_frame(decoder, frame)) == 0) frames += frame->nb_samples;
            if (got != AVERROR(EAGAIN) && got != AVERROR_EOF) ++failures;
        };
        while (av_read_frame(container, packet) >= 0) {
            if (avcodec_send_packet(decoder, packet) < 0) ++failures;
            av_packet_unref(packet);
            receive();
        }
        avcodec_send_packet(decoder, nullptr);
        receive();
        EXPECT_EQ(failures, 0) << name;
        EXPECT_EQ(libraryErrors, 0) << name;
        EXPECT_GE(frames, container->streams[0]->duration) << name;
        EXPECT_GT(frames, 2 * stream->sample_rate) << name;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&container);
    }
    av_log_set_callback(av_log_default_callback);
}

// Files of other encoders may name a byte rate their stream was not coded at; the codec is given the
// rate the stream was coded at, as the codec library's own reader gives it.
TEST(OtherEncodersFiles, DecodeAtTheBitRateTheirStreamWasCodedAt) {
    struct Case {
        int channels;
        std::uint32_t sampleRate, bytesPerSecond;
        std::int64_t coded;
    } cases[] = {
        {1, 22050, 6000, 20000},  {1, 22050, 24000, 20000}, {1, 22050, 4000, 32000},  {1, 22050, 8000, 64000},
        {1, 32000, 6000, 20000},  {1, 44100, 12000, 48000}, {1, 44100, 24000, 48000}, {1, 48000, 6000, 48000},
        {2, 22050, 6000, 32000},  {2, 22050, 24000, 32000}, {2, 32000, 24000, 48000}, {2, 32000, 6000, 48000},
        {2, 44100, 24000, 192000},
    };
    for (const Case& c : cases) {
        platform::WaveFormat f = riff::pcmFormat(c.channels, static_cast<int>(c.sampleRate), 16);
        f.formatTag = platform::formatWmaV2;
        f.averageBytesPerSecond = c.bytesPerSecond;
        EXPECT_EQ(platform::codedBitRate(f), c.coded) << c.channels << " " << c.sampleRate << " " << c.bytesPerSecond;
    }
}

double correlation(const std::vector<float>& a, const std::vector<float>& b, std::size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The decoded file is the synthesis from its first sample to its last: no encoder delay cut off the
// front (fade-ins and strikes intact), and a looping sound's end meets its start as the synthesis does.
TEST(DefaultSounds, StartWhereTheirSynthesisStartsAndLoopWithoutAStep) {
    // What the codec may change of a sample near the ends of these files, at their bit rates.
    constexpr float codecTolerance = 0.03f;
    for (const Default& d : defaultSounds) {
        platform::PcmBuffer pcm;
        std::uint32_t tableEnd = 0;
        ASSERT_TRUE(decodeDefault(d.name, pcm, tableEnd)) << d.name;
        const std::vector<float> made = d.synthesis();
        ASSERT_EQ(pcm.samples.size(), made.size()) << d.name;
        const std::size_t n = made.size(), channels = static_cast<std::size_t>(pcm.channels);
        EXPECT_GT(correlation(pcm.samples, made, 4096 * channels), 0.98) << d.name;
        for (std::size_t c = 0; c < channels; ++c) {
            EXPECT_NEAR(pcm.samples[c], made[c], codecTolerance) << d.name;
            if (!d.loops) continue;
            const float seam = pcm.samples[c] - pcm.samples[n - channels + c];
            const float ownSeam = made[c] - made[n - channels + c];
            EXPECT_NEAR(seam, ownSeam, codecTolerance) << d.name << " channel " << c;
        }
    }
}

class SoundFileTest : public AudioTest {
protected:
    // Plays the file as a positional sound; true when it loaded.
    bool loads(const std::string& bytes) {
        writeSound("f.xwma", bytes);
        Sound* sound = static_cast<Sound*>(CreateSound(L"f.xwma", 0, true, false, 360));
        sound->play(1000);
        audio->render(1000);
        finishLoad(sound, 1000);
        bool loaded = static_cast<Segment*>(sound->playing())->voice() != nullptr;
        sound->Delete();
        return loaded;
    }
};

TEST_F(SoundFileTest, DefaultSoundsPlay) {
    for (const char* name : defaults) {
        writeSound("f.xwma", sourceFile(name));
        Sound* sound = static_cast<Sound*>(CreateSound(L"f.xwma", 2, false, false, 360));
        sound->play(1000);
        audio->render(1000);
        EXPECT_GT(rms(channel(play(24000), 2, 0)), 300) << name;
        sound->Delete();
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(SoundFileTest, MalformedFilesReportAndPlayNothing) {
    auto pcm = riff::pcmFormat(1, 48000, 16);
    const std::string fmt = chunk("fmt ", formatData(pcm));
    const std::string samples = riff::pcmData(pcm, sine(1000, 0.01));
    const std::string data = chunk("data", samples);
    auto withFormat = [&](auto change) {
        platform::WaveFormat f = pcm;
        change(f);
        return file("WAVE", {chunk("fmt ", formatData(f)), data});
    };
    // A valid xWMA file to take apart: the gong, with its seek table and packets.
    const std::string gong = sourceFile(defaults[1]);
    ASSERT_FALSE(gong.empty());
    const std::size_t fmtSize = little32(gong, 16);
    const std::string xfmt = gong.substr(12, 8 + fmtSize);
    const std::size_t tableSize = little32(gong, 20 + fmtSize + 4);
    std::string table = gong.substr(20 + fmtSize + 8, tableSize);
    const std::size_t dataAt = 20 + fmtSize + 8 + tableSize;
    const std::string packets = gong.substr(dataAt + 8, little32(gong, dataAt + 4));
    auto xwmaWith = [&](const std::string& t, const std::string& p) {
        return file("XWMA", {xfmt, chunk("dpds", t), chunk("data", p)});
    };
    ASSERT_TRUE(loads(xwmaWith(table, packets)));
    ASSERT_TRUE(errors().empty());
    std::string shortTable = table.substr(0, table.size() - 4);
    std::string falling = table;
    falling[40] = falling[41] = falling[42] = '\xff';  // entry 10 above entry 11
    auto lastEntry = [&](std::uint32_t value) {
        std::string t = table.substr(0, table.size() - 4);
        riff::put32(t, value);
        return t;
    };
    const std::string overclaimed = lastEntry(little32(table, table.size() - 4) + 20000);
    const std::string tooLong = lastEntry(2 * (1u << 24) + 2);  // one sample more than a sound may have
    // Long enough to be decoded on the worker, whose failure the frame reports.
    const std::string overclaimedLong = lastEntry(2 * (static_cast<std::uint32_t>(Segment::frameSamples) + 1));

    std::string random(300, 0);
    std::uint32_t x = 12345;
    for (char& c : random) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);

    std::string riffShort = file("WAVE", {fmt, data});
    riffShort.resize(10);

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty file", "", "Segment::02 Failed to find RIFF segment"},
        {"random bytes", random, "Segment::02 Failed to find RIFF segment"},
        {"truncated header", std::string("RIF"), "Segment::02 Failed to find RIFF segment"},
        {"RIFF without form type", riffShort, "Segment::02 Failed to find RIFF segment"},
        {"other form type", file("AVI ", {fmt, data}), "Segment::07 File is not a valid WAVE or XWMA file"},
        {"no fmt", file("WAVE", {data}), "Segment::08 Failed to find fmt segment"},
        {"no data", file("WAVE", {fmt}), "Segment::09 Failed to find data segment"},
        {"no dpds", file("XWMA", {xfmt, chunk("data", packets)}), "Segment::10 Failed to find dpds segment"},
        {"chunk past the end", file("WAVE", {"LIST\xff\xff\xff\x7f" + std::string(8, 'x'), fmt, data}),
         "Segment::11 A chunk runs past the end of the file"},
        {"data larger than the file", file("WAVE", {fmt, "data\x00\x00\x01\x00" + samples}),
         "Segment::11 A chunk runs past the end of the file"},
        {"dpds larger than the file", file("XWMA", {xfmt, "dpds\xff\xff\xff\xff" + table, chunk("data", packets)}),
         "Segment::11 A chunk runs past the end of the file"},
        {"truncated xWMA", xwmaWith(table, packets).substr(0, 2000), "Segment::11 A chunk runs past the end of the file"},
        {"fmt shorter than 16", file("WAVE", {chunk("fmt ", formatData(pcm).substr(0, 14)), data}),
         "Segment::12 The fmt segment is too short"},
        {"no channels", withFormat([](auto& f) { f.channels = 0; }), "Segment::13 Unsupported channel count"},
        {"more channels than the matrix holds", withFormat([](auto& f) { f.channels = 9; }),
         "Segment::13 Unsupported channel count"},
        {"block alignment 0", withFormat([](auto& f) { f.blockAlign = 0; }), "Segment::14 Invalid block alignment"},
        {"seek table short of the packets", xwmaWith(shortTable, packets),
         "Segment::15 The seek table does not match the data"},
        {"seek table falling", xwmaWith(falling, packets), "Segment::15 The seek table does not match the data"},
        {"data not whole packets", xwmaWith(table, packets.substr(1)), "Segment::15 The seek table does not match the data"},
        {"seek table claiming more than decodes", xwmaWith(overclaimed, packets),
         "Segment::05 Failed to submit XWMA Source Buffer"},
        {"seek table claiming a long sound, more than decodes", xwmaWith(overclaimedLong, packets),
         "Segment::05 Failed to submit XWMA Source Buffer"},
        {"xWMA longer than the limit", xwmaWith(tooLong, packets), "Segment::17 The sound is longer than 16777216 samples"},
        {"12-bit samples", withFormat([](auto& f) { f.bitsPerSample = 12; }), "Segment::04 Failed to create Source Voice"},
        {"compressed WAVE without a seek table", file("WAVE", {xfmt, chunk("data", packets)}),
         "Segment::06 Failed to submit WAVE Source Buffer "},
        {"empty data", file("WAVE", {fmt, chunk("data", "")}), "Segment::06 Failed to submit WAVE Source Buffer "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        EXPECT_FALSE(loads(c.bytes)) << c.what;
        EXPECT_EQ(errors(), (std::vector<std::string>{c.message, "  file: resources/audio/f.xwma"})) << c.what;
        EXPECT_TRUE(silent(play(480))) << c.what;
    }
    EXPECT_EQ(platform::nullAudio().mixer()->voiceCount(), 0);
}

// A WAVE file of `dataBytes` of silence in 8-bit mono, written sparse: the file takes no disk.
void writeLargeWave(const std::string& name, std::uint64_t dataBytes) {
    std::string header = riff::file("WAVE", {riff::chunk("fmt ", formatData(riff::pcmFormat(1, 48000, 8)))});
    header += "data";
    riff::put32(header, static_cast<std::uint32_t>(dataBytes));
    // The RIFF size counts the data too.
    std::string size;
    riff::put32(size, static_cast<std::uint32_t>(header.size() - 8 + dataBytes));
    header.replace(4, 4, size);
    writeSound(name, header);
    std::filesystem::resize_file("resources/audio/" + name, header.size() + dataBytes);
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Files beyond the limits are refused before their data is read, so no memory is taken for them; the
// report names the file. A file at the limits still plays.
TEST_F(SoundFileTest, FilesBeyondTheLimitsAreRefusedBeforeTheyAreRead) {
    struct Case {
        const char* name;
        std::uint64_t dataBytes;
        const char* message;
    } cases[] = {
        {"huge.wav", 500ull << 20, "Segment::16 The sound file is larger than 64 MiB"},
        {"just over.wav", (64ull << 20) - 43, "Segment::16 The sound file is larger than 64 MiB"},
        {"long.wav", (1ull << 24) + 1, "Segment::17 The sound is longer than 16777216 samples"},
    };
    const long before = peakKilobytes();
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        writeLargeWave(c.name, c.dataBytes);
        Sound* sound = static_cast<Sound*>(CreateSound(std::wstring(c.name, c.name + std::strlen(c.name)).c_str(), 2,
                                                       false, false, 360));
        sound->play(1000);
        audio->render(1000);
        EXPECT_EQ(static_cast<Segment*>(sound->playing())->voice(), nullptr) << c.name;
        EXPECT_EQ(errors(), (std::vector<std::string>{c.message, std::string("  file: resources/audio/") + c.name}));
        sound->Delete();
        std::filesystem::remove(std::string("resources/audio/") + c.name);
    }
    EXPECT_LT(peakKilobytes() - before, 100 * 1024);

    writeLargeWave("longest.wav", 1ull << 24);
    Sound* longest = static_cast<Sound*>(CreateSound(L"longest.wav", 2, false, false, 360));
    longest->play(1000);
    audio->render(1000);
    finishLoad(longest, 1000);
    EXPECT_NE(static_cast<Segment*>(longest->playing())->voice(), nullptr);
    longest->Delete();
}

// A broken file is reported once (and named), however often its sound is asked to play: here a
// continuous sound across fifty losses and returns of the focus. Another file is reported anew.
TEST_F(SoundFileTest, BrokenFileIsReportedOncePerFile) {
    writeSound("broken.xwma", "RIFF");
    Sound* sound = static_cast<Sound*>(CreateSound(L"broken.xwma", 2, true, true, 360));
    Sound* missing = static_cast<Sound*>(CreateSound(L"missing.xwma", 0, true, true, 360));
    int now = 1000;
    for (int activation = 0; activation < 50; ++activation) {
        audio->render(now += 20);
        audio->suspend();
        audio->restore(now += 1000);
    }
    audio->render(now += 20);
    const std::vector<std::string> once = {"Segment::02 Failed to find RIFF segment", "  file: resources/audio/broken.xwma",
                                           "Segment::01 Failed to open audio file", "  file: resources/audio/missing.xwma"};
    EXPECT_EQ(errors(), once);
    sound->change(L"other.xwma");
    sound->play(now += 1000);
    audio->render(now);
    std::vector<std::string> more = once;
    more.push_back("Segment::01 Failed to open audio file");
    more.push_back("  file: resources/audio/other.xwma");
    EXPECT_EQ(errors(), more);
    sound->Delete();
    missing->Delete();
}

}  // namespace
}  // namespace audiotest
