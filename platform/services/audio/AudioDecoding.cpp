#include "platform/services/audio/AudioDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/audio/CodecLibrary.h"

namespace platform {

std::uint16_t codingTag(const WaveFormat& format) {
    if (format.formatTag != formatExtensible) return format.formatTag;
    // The sub-format's first field carries the plain tag; the extensible part is 22 bytes.
    if (format.extraSize < 22) return 0;
    return static_cast<std::uint16_t>(format.extra[6] | format.extra[7] << 8);
}

namespace {

bool usableRate(std::uint32_t rate) { return rate >= 1000 && rate <= 200000; }

// Float data far beyond full scale, infinite or not a number is damage, not sound: it would poison the
// mix of every voice. Held to a range that only clips.
float usable(float f) {
    if (!std::isfinite(f)) return 0.0f;
    return f > 64.0f ? 64.0f : f < -64.0f ? -64.0f : f;
}

class PcmDecoder final : public SampleDecoder {
public:
    PcmDecoder(const WaveFormat& f, bool isFloat) : format(f), floating(isFloat) {}

    bool decode(const std::uint8_t* data, std::size_t bytes, const WmaBuffer*, PcmBuffer& out) override {
        const std::size_t frameBytes = format.blockAlign;
        const std::size_t frames = bytes / frameBytes;
        const int channels = format.channels;
        const int sampleBytes = format.bitsPerSample / 8;
        out.channels = channels;
        out.sampleRate = static_cast<int>(format.samplesPerSecond);
        out.samples.resize(frames * static_cast<std::size_t>(channels));
        float* to = out.samples.data();
        if (floating) {
            // Decoded sound replayed by a segment comes this way: one copy, then one pass that
            // holds damaged values, both in whole blocks.
            if (out.samples.empty()) return true;  // no frame: nothing to copy from or to
            std::memcpy(to, data, out.samples.size() * sizeof(float));
            for (float& f : out.samples) f = usable(f);
            return true;
        }
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
            const std::uint8_t* p = data + i * static_cast<std::size_t>(sampleBytes);
            to[i] = sample(p);
        }
        return true;
    }

private:
    float sample(const std::uint8_t* p) const {
        switch (format.bitsPerSample) {
            case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
            case 16: return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
            case 24: {
                std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                           static_cast<std::uint32_t>(p[1]) << 16 |
                                                           static_cast<std::uint32_t>(p[2]) << 24);
                return static_cast<float>(v) / 2147483648.0f;
            }
            default: {
                std::uint32_t bits = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
                if (floating) {
                    float f;
                    std::memcpy(&f, &bits, sizeof f);
                    return usable(f);
                }
                return static_cast<float>(static_cast<std::int32_t>(bits)) / 2147483648.0f;
            }
        }
    }

    WaveFormat format;
    bool floating;
};

// Only made once the library is loaded.
struct CodecContextFree {
    void operator()(AVCodecContext* c) const { codecLibrary()->freeContext(&c); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { codecLibrary()->packetFree(&p); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { codecLibrary()->frameFree(&f); }
};

}  // namespace

std::int64_t codedBitRate(const WaveFormat& format) {
    const std::int64_t named = std::int64_t{format.averageBytesPerSecond} * 8;
    struct Nominal {
        int channels;
        std::uint32_t sampleRate;
        std::int64_t named[2];
        std::int64_t coded;
    };
    static constexpr Nominal nominal[] = {{1, 22050, {48000, 192000}, 20000}, {1, 32000, {48000, 192000}, 20000},
                                          {1, 44100, {96000, 192000}, 48000}, {2, 22050, {48000, 192000}, 32000},
                                          {2, 32000, {192000, 192000}, 48000}};
    for (const Nominal& n : nominal)
        if (n.channels == format.channels && n.sampleRate == format.samplesPerSecond &&
            (named == n.named[0] || named == n.named[1]))
            return n.coded;
    return named;
}

namespace {

class WmaDecoder final : public SampleDecoder {
public:
    static std::unique_ptr<SampleDecoder> open(const WaveFormat& format) {
        const CodecLibrary* av = codecLibrary();
        if (!av) return nullptr;
        bool pro = codingTag(format) == formatWmaPro;
        const AVCodec* codec = av->findDecoder(pro ? AV_CODEC_ID_WMAPRO : AV_CODEC_ID_WMAV2);
        if (!codec) return nullptr;
        std::unique_ptr<AVCodecContext, CodecContextFree> context(av->allocContext(codec));
        if (!context) return nullptr;
        context->sample_rate = static_cast<int>(format.samplesPerSecond);
        av->defaultLayout(&context->ch_layout, format.channels);
        context->block_align = format.blockAlign;
        context->bit_rate = pro ? std::int64_t{format.averageBytesPerSecond} * 8 : codedBitRate(format);
        // The codec's options come from the record's extra bytes. xWMA files without them use WMA 2
        // with every option on (exponent codes, bit reservoir, variable block lengths).
        std::uint8_t extra[22] = {};
        int extraSize = format.extraSize < 22 ? format.extraSize : 22;
        if (extraSize > 0) {
            std::memcpy(extra, format.extra, static_cast<std::size_t>(extraSize));
        } else if (!pro) {
            extra[4] = 0x1F;
            extraSize = 6;
        }
        if (extraSize > 0) {
            context->extradata = static_cast<std::uint8_t*>(av->mallocz(static_cast<std::size_t>(extraSize) +
                                                                       AV_INPUT_BUFFER_PADDING_SIZE));
            if (!context->extradata) return nullptr;
            std::memcpy(context->extradata, extra, static_cast<std::size_t>(extraSize));
            context->extradata_size = extraSize;
        }
        if (av->open(context.get(), codec, nullptr) < 0) return nullptr;
        return std::unique_ptr<SampleDecoder>(new WmaDecoder(*av, format, std::move(context)));
    }

    bool needsSeekTable() const override { return true; }

    bool decode(const std::uint8_t* data, std::size_t bytes, const WmaBuffer* wma, PcmBuffer& out) override {
        const std::size_t packetBytes = format.blockAlign;
        if (!wma || !wma->packetCumulativeBytes || bytes == 0 || bytes % packetBytes != 0) return false;
        const std::size_t packets = bytes / packetBytes;
        if (wma->packetCount != packets) return false;
        for (std::uint32_t i = 1; i < wma->packetCount; ++i)
            if (wma->packetCumulativeBytes[i] < wma->packetCumulativeBytes[i - 1]) return false;

        std::unique_ptr<AVPacket, PacketFree> packet(av.packetAlloc());
        std::unique_ptr<AVFrame, FrameFree> frame(av.frameAlloc());
        if (!packet || !frame) return false;
        av.flushBuffers(context.get());
        out.channels = format.channels;
        out.sampleRate = static_cast<int>(format.samplesPerSecond);
        out.samples.clear();
        // The table's last entry is the sound's length: what the last frame decodes beyond it is the
        // encoder's padding and is dropped. A table claiming more than the codec gives fails below.
        const std::uint64_t expected = wma->packetCumulativeBytes[packets - 1];
        for (std::size_t i = 0; i <= packets; ++i) {
            int sent;
            if (i < packets) {
                if (av.newPacket(packet.get(), static_cast<int>(packetBytes)) < 0) return false;
                std::memcpy(packet->data, data + i * packetBytes, packetBytes);
                sent = av.sendPacket(context.get(), packet.get());
                av.packetUnref(packet.get());
            } else {
                sent = av.sendPacket(context.get(), nullptr);  // drain
            }
            if (sent < 0) return false;
            if (!receive(frame.get(), out, expected)) return false;
        }
        return decodedBytes(out) == expected;
    }

private:
    WmaDecoder(const CodecLibrary& library, const WaveFormat& f, std::unique_ptr<AVCodecContext, CodecContextFree> c)
        : av(library), format(f), context(std::move(c)) {}

    std::uint64_t decodedBytes(const PcmBuffer& out) const { return out.samples.size() * 2; }

    bool receive(AVFrame* frame, PcmBuffer& out, std::uint64_t expected) {
        for (;;) {
            int got = av.receiveFrame(context.get(), frame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            const int channels = format.channels;
            if (frame->ch_layout.nb_channels != channels) return false;
            const std::size_t at = out.samples.size();
            const std::size_t room = (expected / 2 - at) / static_cast<std::size_t>(channels);
            const std::size_t n = std::min(static_cast<std::size_t>(frame->nb_samples), room);
            out.samples.resize(at + n * static_cast<std::size_t>(channels));
            float* to = out.samples.data() + at;
            if (frame->format == AV_SAMPLE_FMT_FLTP) {
                for (int c = 0; c < channels; ++c) {
                    const float* from = reinterpret_cast<const float*>(frame->extended_data[c]);
                    for (std::size_t s = 0; s < n; ++s) to[s * channels + c] = usable(from[s]);
                }
            } else if (frame->format == AV_SAMPLE_FMT_FLT) {
                const float* from = reinterpret_cast<const float*>(frame->extended_data[0]);
                for (std::size_t s = 0; s < n * static_cast<std::size_t>(channels); ++s) to[s] = usable(from[s]);
            } else {
                av.frameUnref(frame);
                return false;
            }
            av.frameUnref(frame);
        }
    }

    const CodecLibrary& av;
    WaveFormat format;
    std::unique_ptr<AVCodecContext, CodecContextFree> context;
};

}  // namespace

std::unique_ptr<SampleDecoder> SampleDecoder::open(const WaveFormat& format) {
    if (format.channels < 1 || format.channels > maxChannels || !usableRate(format.samplesPerSecond))
        return nullptr;
    std::uint16_t tag = codingTag(format);
    if (tag == formatPcm || tag == formatFloat) {
        bool floating = tag == formatFloat;
        int bits = format.bitsPerSample;
        bool sized = floating ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        if (!sized || format.blockAlign != format.channels * bits / 8) return nullptr;
        return std::make_unique<PcmDecoder>(format, floating);
    }
    if (tag == formatWmaV2 || tag == formatWmaPro) {
        if (format.blockAlign == 0 || format.channels > 2) return nullptr;
        return WmaDecoder::open(format);
    }
    return nullptr;
}

}  // namespace platform
