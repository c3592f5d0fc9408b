#include "audio/Segment.h"

#include <cstring>
#include <numbers>
#include <system_error>

#include "audio/RiffChunks.h"
#include "audio/SoundCard.h"
#include "audio/SoundCardAddress.h"
#include "audio/SoundFactors.h"
#include "audio/iSound.h"
#include "core/Error.h"
#include "core/FileReport.h"
#include "core/iContext.h"
#include "platform/Files.h"
#include "platform/services/text/WideText.h"

namespace {

constexpr float MAX_FREQUENCY_RATIO = 2.0f;
constexpr float CURVE_DISTANCE_SCALER = 10.0f;
constexpr float INNER_CONE_SHARE = 0.67f;
// The record the "fmt " chunk is read into, and the least of it that describes a format.
constexpr std::uint32_t FORMAT_RECORD_BYTES = 40;
constexpr std::uint32_t FORMAT_MINIMUM_BYTES = 16;

std::uint16_t little16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// The top byte is made unsigned before the shift, since shifting 0x80 or more by 24 would overflow
// an int.
std::uint32_t little32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reads past the 16 bytes a format must have, so the caller passes a zero-filled record: fields
// the chunk lacks come out as 0.
platform::WaveFormat formatFrom(const std::uint8_t* b) {
    platform::WaveFormat f;
    f.formatTag = little16(b);
    f.channels = little16(b + 2);
    f.samplesPerSecond = little32(b + 4);
    f.averageBytesPerSecond = little32(b + 8);
    f.blockAlign = little16(b + 12);
    f.bitsPerSample = little16(b + 14);
    f.extraSize = little16(b + 16);
    std::memcpy(f.extra, b + 18, sizeof f.extra);
    return f;
}

platform::Point3 point(const Vector& v) { return {v.x, v.y, v.z}; }

// The message for a chunk that was not found, or the one for a chunk that runs past the end.
const wchar_t* notFound(ChunkFound found, const wchar_t* missing) {
    return found == ChunkFound::overrun ? L"Segment::11 A chunk runs past the end of the file" : missing;
}

}  // namespace

// Reports a message once until a load succeeds, the segment is released or a different message
// comes, so a sound that is played again and again does not flood the log. Returns false so that
// callers can return its result directly.
bool Segment::fail(iSound* sound, const wchar_t* message) {
    if (reported != message) {
        error(message);
        reportFile(sound->path());
        reported = message;
    }
    return false;
}

bool Segment::setup(iSound* sound, bool global, bool continuous) {
    abandonLoad();  // a load asked for again starts afresh
    std::unique_ptr<platform::File> file = platform::files().open(sound->path());
    if (!file) return fail(sound, L"Segment::01 Failed to open audio file");
    if (file->size() > maxFileBytes) return fail(sound, L"Segment::16 The sound file is larger than 64 MiB");

    std::uint8_t head[4] = {};
    const std::size_t headBytes = file->read(head, sizeof head);
    const platform::SoundContainer container = platform::soundContainer(head, headBytes);
    if (container != platform::SoundContainer::none) {
        if (!file->seek(0, platform::SeekFrom::begin)) return fail(sound, L"Segment::01 Failed to open audio file");
        return setupCompressed(sound, std::move(file), container, global, continuous);
    }

    ChunkPlace riff;
    if (findChunk(*file, "RIFF", riff) != ChunkFound::yes)
        return fail(sound, L"Segment::02 Failed to find RIFF segment");
    char form[4];
    if (!readChunk(*file, riff.offset, form, 4)) return fail(sound, L"Segment::03 Failed to read RIFF segment");
    xwma = std::memcmp(form, "XWMA", 4) == 0;
    if (!xwma && std::memcmp(form, "WAVE", 4) != 0)
        return fail(sound, L"Segment::07 File is not a valid WAVE or XWMA file");

    ChunkPlace place;
    ChunkFound found = findChunk(*file, "fmt ", place);
    if (found != ChunkFound::yes) return fail(sound, notFound(found, L"Segment::08 Failed to find fmt segment"));
    if (place.size < FORMAT_MINIMUM_BYTES) return fail(sound, L"Segment::12 The fmt segment is too short");
    std::uint8_t record[FORMAT_RECORD_BYTES] = {};
    std::uint32_t formatBytes = place.size < FORMAT_RECORD_BYTES ? place.size : FORMAT_RECORD_BYTES;
    if (!readChunk(*file, place.offset, record, formatBytes))
        return fail(sound, L"Segment::08 Failed to find fmt segment");
    platform::WaveFormat format = formatFrom(record);
    if (format.channels == 0 || format.channels > platform::maxChannels)
        return fail(sound, L"Segment::13 Unsupported channel count");
    if (format.blockAlign == 0) return fail(sound, L"Segment::14 Invalid block alignment");

    // The chunk walk has checked that the data lies inside the file, so this is never more than its size.
    found = findChunk(*file, "data", place);
    if (found != ChunkFound::yes) return fail(sound, notFound(found, L"Segment::09 Failed to find data segment"));
    ChunkPlace data = place;

    std::vector<std::uint32_t> seekTable;
    std::uint64_t samples = std::uint64_t{data.size} / format.blockAlign * format.channels;
    if (xwma) {
        found = findChunk(*file, "dpds", place);
        if (found != ChunkFound::yes) return fail(sound, notFound(found, L"Segment::10 Failed to find dpds segment"));
        seekTable.assign(place.size / 4, 0);
        std::vector<std::uint8_t> table(place.size);
        if (!readChunk(*file, place.offset, table.data(), place.size))
            return fail(sound, L"Segment::10 Failed to find dpds segment");
        for (std::size_t i = 0; i < seekTable.size(); ++i) seekTable[i] = little32(table.data() + 4 * i);
        // One entry per whole packet of the data, never decreasing.
        bool matches = data.size > 0 && data.size % format.blockAlign == 0 &&
                       seekTable.size() == data.size / format.blockAlign;
        for (std::size_t i = 1; matches && i < seekTable.size(); ++i) matches = seekTable[i] >= seekTable[i - 1];
        if (!matches) return fail(sound, L"Segment::15 The seek table does not match the data");
        samples = seekTable.back() / 2;  // 16-bit samples
    }
    if (samples > maxSamples) return fail(sound, L"Segment::17 The sound is longer than 16777216 samples");

    SoundCard* card = SoundCardAddress();
    platform::AudioEngine* engine = card ? card->audioEngine() : nullptr;
    std::unique_ptr<platform::SampleDecoder> decoder = engine ? platform::SampleDecoder::open(format) : nullptr;
    if (!decoder) return fail(sound, L"Segment::04 Failed to create Source Voice");

    auto load = std::make_shared<Load>();
    load->file = std::move(file);
    load->decoder = std::move(decoder);
    load->dataOffset = data.offset;
    load->dataBytes = data.size;
    load->xwma = xwma;
    load->seekTable = std::move(seekTable);
    return startLoad(sound, std::move(load), samples, global, continuous);
}

bool Segment::setupCompressed(iSound* sound, std::unique_ptr<platform::File> file, platform::SoundContainer container,
                              bool global, bool continuous) {
    xwma = false;
    SoundCard* card = SoundCardAddress();
    if (!card || !card->audioEngine()) return fail(sound, L"Segment::04 Failed to create Source Voice");
    std::string reason;
    std::unique_ptr<platform::StreamDecoder> stream = platform::StreamDecoder::open(std::move(file), container, reason);
    if (!stream) {
        const std::wstring message = L"Segment::18 Failed to read the compressed sound: " + platform::widen(reason);
        return fail(sound, message.c_str());
    }
    if (stream->channels() < 1 || stream->channels() > platform::maxChannels)
        return fail(sound, L"Segment::13 Unsupported channel count");
    if (stream->statedSamples() > maxSamples)
        return fail(sound, L"Segment::17 The sound is longer than 16777216 samples");
    auto load = std::make_shared<Load>();
    // Unknown lengths (a stream without a stated one) are taken as long ones.
    const std::uint64_t samples = stream->statedSamples() ? stream->statedSamples() : maxSamples;
    load->stream = std::move(stream);
    return startLoad(sound, std::move(load), samples, global, continuous);
}

bool Segment::startLoad(iSound* sound, std::shared_ptr<Load> load, std::uint64_t samples, bool global,
                        bool continuous) {
    positional = !global;
    buffer = {};
    buffer.flags = platform::endOfStream;
    buffer.loopCount = continuous ? platform::loopInfinite : 0;
#ifdef __EMSCRIPTEN__
    // The browser has no threads: the frame decodes every sound, whatever its length.
    (void)samples;
    const bool onThisThread = true;
#else
    const bool onThisThread = samples <= frameSamples;
#endif
    if (onThisThread) {
        load->run();
        return finish(sound, *load);
    }
    try {
        worker = std::thread([load] { load->run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the frame decodes it, late rather than never.
        load->run();
        return finish(sound, *load);
    }
    pending = std::move(load);
    return false;
}

void Segment::Load::run() {
    if (stream) {
        std::string reason;
        auto out = std::make_shared<platform::PcmBuffer>();
        platform::StreamDecoder::Result r =
            cancelled.load(std::memory_order_relaxed) ? platform::StreamDecoder::Result::decoded
                                                      : stream->decode(*out, maxSamples, reason);
        if (r == platform::StreamDecoder::Result::tooLong)
            failure = L"Segment::17 The sound is longer than 16777216 samples";
        else if (r == platform::StreamDecoder::Result::failed)
            failure = L"Segment::19 Failed to decode the " + platform::widen(stream->describe()) + L" sound: " +
                      platform::widen(reason);
        else if (!cancelled.load(std::memory_order_relaxed))
            samples = std::move(out);
        stream.reset();
        done.store(true, std::memory_order_release);
        return;
    }
    std::vector<std::uint8_t> audioData(dataBytes);
    if (!readChunk(*file, dataOffset, audioData.data(), dataBytes)) {
        failure = L"Segment::09 Failed to find data segment";
    } else if (!cancelled.load(std::memory_order_relaxed)) {
        file.reset();
        platform::WmaBuffer wma{seekTable.data(), static_cast<std::uint32_t>(seekTable.size())};
        auto out = std::make_shared<platform::PcmBuffer>();
        if (decoder->decode(audioData.data(), audioData.size(), xwma ? &wma : nullptr, *out))
            samples = std::move(out);
        else
            failure = xwma ? L"Segment::05 Failed to submit XWMA Source Buffer"
                           : L"Segment::06 Failed to submit WAVE Source Buffer ";
    }
    file.reset();
    decoder.reset();
    done.store(true, std::memory_order_release);
}

bool Segment::finish(iSound* sound, Load& load) {
    if (!load.failure.empty()) return fail(sound, load.failure.c_str());
    if (!load.samples) return false;  // cancelled
    decoded = std::move(load.samples);
    if (!makeVoice(sound)) return false;

    if (positional) {
        SoundCard* card = SoundCardAddress();
        platform::AudioEngine* engine = card ? card->audioEngine() : nullptr;
        platform::DeviceDetails details;
        int outputs = engine && engine->deviceDetails(0, details) ? details.channels : 0;
        emitter = {};
        dsp = {};
        cone = {};
        std::memset(matrix, 0, sizeof matrix);
        dsp.sourceChannels = decoded->channels;
        dsp.destinationChannels = outputs;
        dsp.matrix = matrix;
        emitter.channelCount = 1;
        emitter.curveDistanceScaler = CURVE_DISTANCE_SCALER;
        float angle = sound->coneAngle();
        if (angle < 360) {
            cone.outerAngle = angle * std::numbers::pi_v<float> / 180;
            cone.outerVolume = 0;
            cone.innerAngle = INNER_CONE_SHARE * cone.outerAngle;
            cone.innerVolume = 1.0f;
            emitter.cone = &cone;
        }
        update(sound);
    }
    reported.clear();
    return true;
}

// Waits for the worker, which may still finish the read or decode it is in. The join is needed
// because a std::thread that is still joinable ends the process when it is destroyed or assigned
// to.
void Segment::abandonLoad() {
    if (!pending) return;
    pending->cancelled.store(true, std::memory_order_relaxed);
    worker.join();
    pending.reset();
    playWhenReady = false;
}

// Needs decoded to be filled. The old voice goes first, so after a failure sourceVoice is null and
// the next play goes through setup again.
bool Segment::makeVoice(iSound* sound) {
    sourceVoice.reset();
    SoundCard* card = SoundCardAddress();
    platform::AudioEngine* engine = card ? card->audioEngine() : nullptr;
    platform::WaveFormat format;
    format.formatTag = platform::formatFloat;
    format.channels = static_cast<std::uint16_t>(decoded->channels);
    format.samplesPerSecond = static_cast<std::uint32_t>(decoded->sampleRate);
    format.bitsPerSample = 32;
    // Stereo at 44100 Hz gives blocks of 8 bytes and 352800 bytes per second.
    format.blockAlign = static_cast<std::uint16_t>(decoded->channels * sizeof(float));
    format.averageBytesPerSecond = format.samplesPerSecond * format.blockAlign;
    if (engine) sourceVoice = engine->createSourceVoice(format, MAX_FREQUENCY_RATIO);
    if (!sourceVoice) return fail(sound, L"Segment::04 Failed to create Source Voice");
    if (!sourceVoice->submitDecoded(decoded, buffer)) {
        // A voice without its buffer would start and play nothing: the segment stays unloaded instead.
        sourceVoice.reset();
        return fail(sound, xwma ? L"Segment::05 Failed to submit XWMA Source Buffer"
                                : L"Segment::06 Failed to submit WAVE Source Buffer ");
    }
    return true;
}

void Segment::update(iSound* sound) {
    if (pending && pending->done.load(std::memory_order_acquire)) {
        worker.join();
        // Moved out before finish, whose own call to update would otherwise take this load for a
        // pending one.
        std::shared_ptr<Load> load = std::move(pending);
        const bool start = playWhenReady;
        playWhenReady = false;
        // Starts only if play was asked for during the load and no stop came after it.
        if (finish(sound, *load) && start) {
            sourceVoice->start();
            sound->showState(true);
        }
        return;
    }
    if (!sourceVoice || !positional) return;
    SoundCard* card = SoundCardAddress();
    if (!card) return;
    emitter.front = point(sound->orientation('z'));
    emitter.position = point(sound->position());
    // Writes the channel levels into matrix through dsp.matrix, which finish set up;
    // setOutputMatrix below hands them to the voice.
    platform::calculatePositional(card->positioner(), card->soundListener(), emitter, platform::calculateMatrix, dsp);
    iContext* context = card->settings();
    sourceVoice->setVolume(volumeFactor(context->getInt(SND_VOLUME)));
    // Settings above 50 ask for far more than the voice's maximum; the voice holds it there.
    sourceVoice->setFrequencyRatio(frequencyFactor(context->getInt(SND_FREQUENCY)));
    sourceVoice->setOutputMatrix(dsp.sourceChannels, dsp.destinationChannels, matrix);
}

// While a load is pending, only the wish to play is noted. With no voice, the sound is loaded
// first. With one, a continuous sound that still has its buffer queued keeps its voice and is just
// started.
void Segment::play(iSound* sound, bool global, bool continuous) {
    if (pending) {
        playWhenReady = true;
        return;
    }
    if (!sourceVoice) {
        if (!setup(sound, global, continuous)) {
            // Remembers the request for a load still running, and drops it after a failure.
            playWhenReady = pending != nullptr;
            return;
        }
    } else if (!continuous || sourceVoice->state().buffersQueued == 0) {
        // A sound that plays once plays again from its start: a voice still sounding is cut and a new
        // one plays the decoded sound; nothing is read or decoded again.
        sourceVoice->stop();
        if (!makeVoice(sound)) return;
        // The new voice has none of the old one's volume, speed or matrix, so they are set before
        // it starts.
        if (!global) update(sound);
    }
    sourceVoice->start();
    sound->showState(true);
}

void Segment::showStopped(iSound* sound) { sound->showState(false); }

// Withdraws a waiting play request but lets the load go on, so the sound is ready for a later
// play.
void Segment::stop(iSound* sound) {
    playWhenReady = false;
    if (!sourceVoice) return;
    sourceVoice->stop();
    sound->showState(false);
}

// The worker is joined before anything is freed, and the voice is stopped before its samples are
// let go. The next play reads the file again.
void Segment::release() {
    abandonLoad();
    if (sourceVoice) sourceVoice->stop();
    sourceVoice.reset();
    decoded.reset();
    buffer = {};
    reported.clear();
}

iSegment* CreateSegment() { return new Segment; }
