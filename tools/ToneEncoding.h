#pragma once
// Sound files as the field ships them, written by FFmpeg's own encoders and muxers: Ogg Vorbis, MP3,
// FLAC and Ogg Opus. For the tests and the tool that makes our compressed sounds; the framework itself
// only reads them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace toneencoding {

struct Coding {
    const char* name;     // as the decoder describes it
    const char* encoder;  // FFmpeg's encoder
    const char* muxer;
    const char* extension;
    std::int64_t bitRate;  // 0: the encoder's own (lossless)
};

inline constexpr Coding codings[] = {{"Ogg Vorbis", "libvorbis", "ogg", "ogg", 128000},
                                     {"MP3", "libmp3lame", "mp3", "mp3", 128000},
                                     {"FLAC", "flac", "flac", "flac", 0},
                                     {"Ogg Opus", "libopus", "ogg", "opus", 96000}};

namespace detail {

inline AVSampleFormat pick(const AVCodec* codec) {
    const AVSampleFormat preferred[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P};
    for (AVSampleFormat want : preferred)
        for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
            if (*f == want) return want;
    return AV_SAMPLE_FMT_NONE;
}

inline void fill(AVFrame* frame, const float* from, int channels) {
    const auto format = static_cast<AVSampleFormat>(frame->format);
    for (int s = 0; s < frame->nb_samples; ++s)
        for (int c = 0; c < channels; ++c) {
            float v = from[s * channels + c];
            v = v > 1 ? 1 : v < -1 ? -1 : v;
            const auto i16 = static_cast<std::int16_t>(v * 32767);
            switch (format) {
                case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(frame->extended_data[c])[s] = v; break;
                case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(frame->extended_data[0])[s * channels + c] = v; break;
                case AV_SAMPLE_FMT_S16: reinterpret_cast<std::int16_t*>(frame->extended_data[0])[s * channels + c] = i16; break;
                default: reinterpret_cast<std::int16_t*>(frame->extended_data[c])[s] = i16; break;
            }
        }
}

// Everything the encoding holds, freed whatever way it ends.
struct Encoding {
    AVFormatContext* output = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoding() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (output && output->pb) avio_closep(&output->pb);
        avformat_free_context(output);
    }
    // Sends one frame (null: the end) and writes what comes out; false on an error.
    bool send(AVFrame* f, AVStream* stream) {
        if (avcodec_send_frame(codec, f) < 0) return false;
        for (;;) {
            int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(output, packet) < 0) return false;
        }
    }
};

}  // namespace detail

// Writes `samples` (interleaved, full scale at +-1) to `path` coded as `coding`; "" when written, else
// what failed.
inline std::string encodeFile(const std::string& path, const Coding& coding, const std::vector<float>& samples,
                              int channels, int rate) {
    detail::Encoding e;
    const AVCodec* encoder = avcodec_find_encoder_by_name(coding.encoder);
    if (!encoder) return std::string("no encoder ") + coding.encoder;
    if (avformat_alloc_output_context2(&e.output, nullptr, coding.muxer, path.c_str()) < 0) return "no muxer";
    e.codec = avcodec_alloc_context3(encoder);
    e.codec->sample_rate = rate;
    av_channel_layout_default(&e.codec->ch_layout, channels);
    e.codec->sample_fmt = detail::pick(encoder);
    if (e.codec->sample_fmt == AV_SAMPLE_FMT_NONE) return "no sample format";
    if (coding.bitRate) e.codec->bit_rate = coding.bitRate;
    e.codec->time_base = {1, rate};
    if (e.output->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.codec, encoder, nullptr) < 0) return "the encoder refuses the format";
    AVStream* stream = avformat_new_stream(e.output, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, e.codec) < 0) return "no stream";
    stream->time_base = e.codec->time_base;
    if (avio_open(&e.output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
    if (avformat_write_header(e.output, nullptr) < 0) return "cannot write the header";
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    const int frameSize = e.codec->frame_size > 0 ? e.codec->frame_size : 1152;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < frames; at += static_cast<std::size_t>(frameSize)) {
        const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frameSize), frames - at));
        av_frame_unref(e.frame);
        e.frame->nb_samples = n;
        e.frame->format = e.codec->sample_fmt;
        e.frame->sample_rate = rate;
        if (av_channel_layout_copy(&e.frame->ch_layout, &e.codec->ch_layout) < 0 || av_frame_get_buffer(e.frame, 0) < 0)
            return "out of memory";
        detail::fill(e.frame, samples.data() + at * static_cast<std::size_t>(channels), channels);
        e.frame->pts = static_cast<std::int64_t>(at);
        if (!e.send(e.frame, stream)) return "the encoder failed";
    }
    if (!e.send(nullptr, stream)) return "the encoder failed at the end";
    if (av_write_trailer(e.output) < 0) return "cannot write the trailer";
    return "";
}

}  // namespace toneencoding
