// Sound files: the five default files decode to the length their seek tables give, and malformed files
// end loading with a message, no voice and no sound.
#include "AudioTesting.h"
#include "audio/RiffChunks.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "platform/AudioDecoding.h"
#include "platform/Files.h"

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

TEST(DefaultSounds, DecodeToTheLengthTheirSeekTablesGive) {
    platform::Files files(std::string(VELMORA_SOURCE_DIR) + "/");
    for (const char* name : defaults) {
        std::wstring path = L"resources\\audio\\" + std::wstring(name, name + std::strlen(name));
        std::unique_ptr<platform::File> f = files.open(path.c_str());
        ASSERT_TRUE(f) << name;
        ChunkPlace fmt, dpds, data;
        ASSERT_EQ(findChunk(*f, "fmt ", fmt), ChunkFound::yes) << name;
        ASSERT_EQ(findChunk(*f, "dpds", dpds), ChunkFound::yes) << name;
        ASSERT_EQ(findChunk(*f, "data", data), ChunkFound::yes) << name;
        platform::WaveFormat format;
        ASSERT_LE(fmt.size, sizeof format);
        ASSERT_TRUE(readChunk(*f, fmt.offset, &format, fmt.size));
        EXPECT_EQ(format.formatTag, platform::formatWmaV2) << name;
        std::vector<std::uint32_t> table(dpds.size / 4);
        ASSERT_TRUE(readChunk(*f, dpds.offset, table.data(), dpds.size));
        std::vector<std::uint8_t> packets(data.size);
        ASSERT_TRUE(readChunk(*f, data.offset, packets.data(), data.size));

        auto decoder = platform::SampleDecoder::open(format);
        ASSERT_TRUE(decoder) << name;
        platform::PcmBuffer pcm;
        platform::WmaBuffer wma{table.data(), static_cast<std::uint32_t>(table.size())};
        ASSERT_TRUE(decoder->decode(packets.data(), packets.size(), &wma, pcm)) << name;
        EXPECT_EQ(pcm.samples.size() * 2, table.back()) << name;
        double seconds = static_cast<double>(pcm.frames()) / pcm.sampleRate;
        EXPECT_GT(seconds, 2.0) << name;
        EXPECT_LT(seconds, 6.0) << name;
        EXPECT_GT(rms(std::vector<double>(pcm.samples.begin(), pcm.samples.end())), 0.05) << name;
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
        audio->update(1000);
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
    const std::string packets = gong.substr(20 + fmtSize + 8 + tableSize + 8);
    auto xwmaWith = [&](const std::string& t, const std::string& p) {
        return file("XWMA", {xfmt, chunk("dpds", t), chunk("data", p)});
    };
    ASSERT_TRUE(loads(xwmaWith(table, packets)));
    ASSERT_TRUE(errors().empty());
    std::string shortTable = table.substr(0, table.size() - 4);
    std::string falling = table;
    falling[40] = falling[41] = falling[42] = '\xff';  // entry 10 above entry 11
    std::string overclaimed = table;
    overclaimed[overclaimed.size() - 2] = '\x7F';  // the last entry far beyond what the packets decode to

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
        {"12-bit samples", withFormat([](auto& f) { f.bitsPerSample = 12; }), "Segment::04 Failed to create Source Voice"},
        {"compressed WAVE without a seek table", file("WAVE", {xfmt, chunk("data", packets)}),
         "Segment::06 Failed to submit WAVE Source Buffer "},
        {"empty data", file("WAVE", {fmt, chunk("data", "")}), "Segment::06 Failed to submit WAVE Source Buffer "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("error.log");
        EXPECT_FALSE(loads(c.bytes)) << c.what;
        EXPECT_EQ(errors(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_TRUE(silent(play(480))) << c.what;
    }
    EXPECT_EQ(platform::nullAudio().mixer()->voiceCount(), 0);
}

}  // namespace
}  // namespace audiotest
