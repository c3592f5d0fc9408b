#include "platform/services/audio/StreamDecoding.h"

#include <cmath>
#include <cstring>

#include "platform/services/audio/CodecLibrary.h"

namespace platform {

SoundContainer soundContainer(const std::uint8_t* head, std::size_t bytes) {
    if (bytes >= 4 && std::memcmp(head, "OggS", 4) == 0) return SoundContainer::ogg;
    if (bytes >= 4 && std::memcmp(head, "fLaC", 4) == 0) return SoundContainer::flac;
    if (bytes >= 3 && std::memcmp(head, "ID3", 3) == 0) return SoundContainer::mp3;
    // An MPEG audio frame's sync word, with a layer (00 is ADTS, which is not MPEG audio).
    if (bytes >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) != 0) return SoundContainer::mp3;
    return SoundContainer::none;
}

namespace {

constexpr int ioBufferBytes = 16384;

int readPacket(void* opaque, std::uint8_t* buffer, int size) {
    auto* file = static_cast<File*>(opaque);
    std::size_t n = file->read(buffer, static_cast<std::size_t>(size));
    return n ? static_cast<int>(n) : AVERROR_EOF;
}

std::int64_t seekFile(void* opaque, std::int64_t offset, int whence) {
    auto* file = static_cast<File*>(opaque);
    if (whence & AVSEEK_SIZE) return file->size();
    SeekFrom from = (whence & 3) == SEEK_CUR ? SeekFrom::current : (whence & 3) == SEEK_END ? SeekFrom::end : SeekFrom::begin;
    if (from == SeekFrom::begin && offset > file->size()) return -1;
    return file->seek(offset, from) ? file->position() : -1;
}

const char* demuxerOf(SoundContainer c) {
    switch (c) {
        case SoundContainer::ogg: return "ogg";
        case SoundContainer::mp3: return "mp3";
        case SoundContainer::flac: return "flac";
        default: return nullptr;
    }
}

const char* containerName(SoundContainer c) {
    switch (c) {
        case SoundContainer::ogg: return "Ogg";
        case SoundContainer::mp3: return "MP3";
        case SoundContainer::flac: return "FLAC";
        default: return "sound";
    }
}

// The samples of one channel or of all (interleaved), as float; false for a layout we do not take.
bool appendFrame(const AVFrame& frame, int channels, std::vector<float>& out) {
    const std::size_t at = out.size();
    const std::size_t n = static_cast<std::size_t>(frame.nb_samples);
    out.resize(at + n * static_cast<std::size_t>(channels));
    float* to = out.data() + at;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_S16P || format == AV_SAMPLE_FMT_S32P ||
                        format == AV_SAMPLE_FMT_DBLP || format == AV_SAMPLE_FMT_U8P;
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* plane = frame.extended_data[planar ? c : 0];
        for (std::size_t s = 0; s < n; ++s) {
            const std::size_t i = planar ? s : s * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c);
            float v;
            switch (format) {
                case AV_SAMPLE_FMT_FLT:
                case AV_SAMPLE_FMT_FLTP: std::memcpy(&v, plane + i * 4, 4); break;
                case AV_SAMPLE_FMT_DBL:
                case AV_SAMPLE_FMT_DBLP: {
                    double d;
                    std::memcpy(&d, plane + i * 8, 8);
                    v = static_cast<float>(d);
                    break;
                }
                case AV_SAMPLE_FMT_S16:
                case AV_SAMPLE_FMT_S16P: {
                    std::int16_t x;
                    std::memcpy(&x, plane + i * 2, 2);
                    v = x / 32768.0f;
                    break;
                }
                case AV_SAMPLE_FMT_S32:
                case AV_SAMPLE_FMT_S32P: {
                    std::int32_t x;
                    std::memcpy(&x, plane + i * 4, 4);
                    v = static_cast<float>(x) / 2147483648.0f;
                    break;
                }
                case AV_SAMPLE_FMT_U8:
                case AV_SAMPLE_FMT_U8P: v = (plane[i] - 128) / 128.0f; break;
                default: out.resize(at); return false;
            }
            // Damage, not sound: it would poison the mix of every voice.
            if (!std::isfinite(v)) v = 0;
            to[s * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v > 64 ? 64 : v < -64 ? -64 : v;
        }
    }
    return true;
}

}  // namespace

struct StreamDecoder::State {
    const CodecLibrary& av;
    const FormatLibrary& fmt;
    std::unique_ptr<File> file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int stream = -1;
    int channels = 0;
    int rate = 0;
    std::uint64_t stated = 0;
    std::string description;

    State(const CodecLibrary& a, const FormatLibrary& f, std::unique_ptr<File> file_)
        : av(a), fmt(f), file(std::move(file_)) {}
    ~State() {
        if (codec) av.freeContext(&codec);
        if (format) fmt.closeInput(&format);
        if (io) {
            // The library may have replaced the buffer it was given: the one it holds now is freed.
            fmt.free(io->buffer);
            fmt.freeIo(&io);
        }
    }
    std::string errorText(int code) const {
        char text[128] = {};
        fmt.errorText(code, text, sizeof text);
        return text;
    }
};

StreamDecoder::StreamDecoder(std::unique_ptr<State> s) : state(std::move(s)) {}
StreamDecoder::~StreamDecoder() = default;
int StreamDecoder::channels() const { return state->channels; }
int StreamDecoder::sampleRate() const { return state->rate; }
std::uint64_t StreamDecoder::statedSamples() const { return state->stated; }
const std::string& StreamDecoder::describe() const { return state->description; }

std::unique_ptr<StreamDecoder> StreamDecoder::open(std::unique_ptr<File> file, SoundContainer container,
                                                   std::string& reason) {
    const CodecLibrary* av = codecLibrary();
    const FormatLibrary* fmt = formatLibrary();
    if (!av || !fmt) {
        reason = "FFmpeg's libraries (libavcodec, libavformat) are not installed";
        return nullptr;
    }
    const AVInputFormat* demuxer = fmt->findInputFormat(demuxerOf(container));
    if (!file || !demuxer) {
        reason = "this build reads no such file";
        return nullptr;
    }
    auto s = std::make_unique<State>(*av, *fmt, std::move(file));
    auto* buffer = static_cast<std::uint8_t*>(fmt->malloc(ioBufferBytes));
    if (buffer) s->io = fmt->allocIo(buffer, ioBufferBytes, 0, s->file.get(), readPacket, nullptr, seekFile);
    if (!s->io) fmt->free(buffer);
    s->format = s->io ? fmt->allocFormat() : nullptr;
    if (!s->format) {
        reason = "out of memory";
        return nullptr;
    }
    s->format->pb = s->io;
    s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the library frees the context and nulls it.
    int opened = fmt->openInput(&s->format, nullptr, demuxer, nullptr);
    if (opened < 0) {
        reason = std::string("it is no readable ") + containerName(container) + " file (" + s->errorText(opened) + ")";
        return nullptr;
    }
    int found = fmt->findStreamInfo(s->format, nullptr);
    if (found < 0) {
        reason = std::string("its ") + containerName(container) + " streams cannot be read (" + s->errorText(found) + ")";
        return nullptr;
    }
    s->stream = fmt->findBestStream(s->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (s->stream < 0) {
        reason = "the file holds no sound";
        return nullptr;
    }
    const AVStream& stream = *s->format->streams[s->stream];
    const AVCodecID id = stream.codecpar->codec_id;
    const char* coding = id == AV_CODEC_ID_VORBIS ? "Vorbis" : id == AV_CODEC_ID_OPUS ? "Opus"
                         : id == AV_CODEC_ID_MP3 ? "MP3" : id == AV_CODEC_ID_FLAC ? "FLAC" : nullptr;
    if (!coding) {
        reason = std::string("its sound is coded as ") + fmt->codecName(id) + ", which is not played";
        return nullptr;
    }
    s->description = container == SoundContainer::ogg ? std::string("Ogg ") + coding : std::string(coding);
    const AVCodec* decoder = av->findDecoder(id);
    if (!decoder) {
        reason = "this build has no " + std::string(coding) + " decoder";
        return nullptr;
    }
    s->codec = av->allocContext(decoder);
    if (!s->codec || fmt->parametersToContext(s->codec, stream.codecpar) < 0 || av->open(s->codec, decoder, nullptr) < 0) {
        reason = "the " + s->description + " decoder refuses the stream";
        return nullptr;
    }
    s->channels = s->codec->ch_layout.nb_channels;
    s->rate = s->codec->sample_rate;
    if (s->rate < 1000 || s->rate > 200000) {
        reason = "its rate of " + std::to_string(s->rate) + " Hz is outside 1000 to 200000 Hz";
        return nullptr;
    }
    double seconds = stream.duration != AV_NOPTS_VALUE && stream.duration > 0
                         ? static_cast<double>(stream.duration) * av_q2d(stream.time_base)
                     : s->format->duration != AV_NOPTS_VALUE && s->format->duration > 0
                         ? static_cast<double>(s->format->duration) / AV_TIME_BASE
                         : 0;
    if (seconds > 0 && seconds < 1e7) s->stated = static_cast<std::uint64_t>(seconds * s->rate) * static_cast<std::uint64_t>(s->channels);
    return std::unique_ptr<StreamDecoder>(new StreamDecoder(std::move(s)));
}

StreamDecoder::Result StreamDecoder::decode(PcmBuffer& out, std::uint64_t maxSamples, std::string& reason) {
    State& s = *state;
    out.samples.clear();
    out.channels = s.channels;
    out.sampleRate = s.rate;
    struct PacketFree {
        const CodecLibrary& av;
        void operator()(AVPacket* p) const { av.packetFree(&p); }
    };
    struct FrameFree {
        const CodecLibrary& av;
        void operator()(AVFrame* f) const { av.frameFree(&f); }
    };
    std::unique_ptr<AVPacket, PacketFree> packet(s.av.packetAlloc(), PacketFree{s.av});
    std::unique_ptr<AVFrame, FrameFree> frame(s.av.frameAlloc(), FrameFree{s.av});
    if (!packet || !frame) {
        reason = "out of memory";
        return Result::failed;
    }
    // Damaged packets are skipped, as players do; a stream of which nothing decodes has failed.
    int damaged = 0;
    std::string lastDamage;
    auto receive = [&]() -> Result {
        for (;;) {
            int got = s.av.receiveFrame(s.codec, frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return Result::decoded;
            if (got < 0) {
                ++damaged;
                lastDamage = s.errorText(got);
                return Result::decoded;
            }
            const bool same = frame->ch_layout.nb_channels == s.channels && frame->sample_rate == s.rate;
            const bool taken = same && appendFrame(*frame, s.channels, out.samples);
            s.av.frameUnref(frame.get());
            if (!same) {
                reason = "the stream changes its channels or rate on the way";
                return Result::failed;
            }
            if (!taken) {
                reason = "the decoder gives samples of a layout we do not take";
                return Result::failed;
            }
            if (out.samples.size() > maxSamples) return Result::tooLong;
        }
    };
    for (;;) {
        int read = s.fmt.readFrame(s.format, packet.get());
        if (read < 0) break;  // the end, or damage where the container can no longer be followed
        if (packet->stream_index == s.stream) {
            int sent = s.av.sendPacket(s.codec, packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                ++damaged;
                lastDamage = s.errorText(sent);
            }
        }
        s.av.packetUnref(packet.get());
        Result r = receive();
        if (r != Result::decoded) return r;
    }
    s.av.sendPacket(s.codec, nullptr);  // drain
    Result r = receive();
    if (r != Result::decoded) return r;
    if (out.samples.empty()) {
        reason = damaged ? "every packet is damaged (" + lastDamage + ")" : std::string("the stream holds no sound");
        return Result::failed;
    }
    return Result::decoded;
}

}  // namespace platform
