// Generates the five default sound files of "resources/audio" as XWMA: each sound is synthesised
// (tools/SoundSynthesis.h), coded with libavcodec's WMA 2 encoder and written with our RIFF writer, its
// seek table measured by decoding the packets back. With --corpus DIR it also writes small valid WAVE
// and XWMA files as seeds for fuzzing the sound file reader.
//
//   make-sounds [--out DIR] [--corpus DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "tools/RiffWriter.h"
#include "tools/SoundSynthesis.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace {

using namespace synthesis;

// ---- coding ---------------------------------------------------------------------------------------

struct Coded {
    platform::WaveFormat format;
    std::string packets;
    std::vector<std::uint32_t> seekTable;
};

// Codes interleaved samples as WMA 2; the seek table counts what the decoder gives back per packet
// (it keeps the first two frames' worth to itself and gives the rest when drained).
//
// The decoder's output runs the encoder's delay behind its input, so the input starts with that much
// silence: the decoded file then starts with the first synthesised sample, fade-ins and loop seams
// intact. The seek table ends at the synthesised length; what the last frame decodes beyond it is the
// encoder's own padding, which readers drop.
bool encode(const std::vector<float>& sound, int channels, int bitRate, Coded& out) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    const AVCodec* decoderCodec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    if (!codec || !decoderCodec) return false;
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->sample_rate = RATE;
    av_channel_layout_default(&encoder->ch_layout, channels);
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = bitRate;
    if (avcodec_open2(encoder, codec, nullptr) < 0) {
        avcodec_free_context(&encoder);
        return false;
    }
    AVCodecContext* decoder = avcodec_alloc_context3(decoderCodec);
    decoder->sample_rate = RATE;
    av_channel_layout_default(&decoder->ch_layout, channels);
    decoder->block_align = encoder->block_align;
    decoder->bit_rate = encoder->bit_rate;
    decoder->extradata = static_cast<std::uint8_t*>(av_mallocz(encoder->extradata_size + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(decoder->extradata, encoder->extradata, encoder->extradata_size);
    decoder->extradata_size = encoder->extradata_size;
    bool ok = avcodec_open2(decoder, decoderCodec, nullptr) >= 0;

    std::vector<float> samples(static_cast<std::size_t>(encoder->initial_padding) * channels, 0.0f);
    samples.insert(samples.end(), sound.begin(), sound.end());
    const std::uint64_t soundBytes = sound.size() * 2;

    out.format = {};
    out.format.formatTag = platform::formatWmaV2;
    out.format.channels = static_cast<std::uint16_t>(channels);
    out.format.samplesPerSecond = RATE;
    out.format.averageBytesPerSecond = static_cast<std::uint32_t>(bitRate / 8);
    out.format.blockAlign = static_cast<std::uint16_t>(encoder->block_align);
    out.format.bitsPerSample = 16;
    // The encoder codes without the options a record lacking them implies (bit reservoir, variable
    // block lengths), so its own option bytes go with the file; readers take them.
    out.format.extraSize = static_cast<std::uint16_t>(std::min<int>(encoder->extradata_size, sizeof out.format.extra));
    std::memcpy(out.format.extra, encoder->extradata, out.format.extraSize);

    AVFrame* frame = av_frame_alloc();
    AVFrame* decoded = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    std::uint64_t decodedBytes = 0;
    const int total = static_cast<int>(samples.size()) / channels;
    auto drain = [&]() {
        while (ok && avcodec_receive_packet(encoder, packet) == 0) {
            if (packet->size != encoder->block_align) ok = false;
            out.packets.append(reinterpret_cast<const char*>(packet->data), packet->size);
            ok = ok && avcodec_send_packet(decoder, packet) >= 0;
            while (ok && avcodec_receive_frame(decoder, decoded) == 0)
                decodedBytes += static_cast<std::uint64_t>(decoded->nb_samples) * channels * 2;
            out.seekTable.push_back(static_cast<std::uint32_t>(std::min(decodedBytes, soundBytes)));
            av_packet_unref(packet);
        }
    };
    for (int at = 0; ok && at < total; at += encoder->frame_size) {
        frame->nb_samples = encoder->frame_size;
        frame->format = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        frame->sample_rate = RATE;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        for (int c = 0; ok && c < channels; ++c) {
            float* plane = reinterpret_cast<float*>(frame->extended_data[c]);
            for (int i = 0; i < encoder->frame_size; ++i)
                plane[i] = at + i < total ? samples[static_cast<std::size_t>(at + i) * channels + c] : 0.0f;
        }
        ok = ok && avcodec_send_frame(encoder, frame) >= 0;
        av_frame_unref(frame);
        drain();
    }
    if (ok) avcodec_send_frame(encoder, nullptr);
    drain();
    // The decoder holds back its last frame until it is drained: it belongs to the last packet.
    if (ok && avcodec_send_packet(decoder, nullptr) >= 0) {
        while (avcodec_receive_frame(decoder, decoded) == 0)
            decodedBytes += static_cast<std::uint64_t>(decoded->nb_samples) * channels * 2;
        if (!out.seekTable.empty()) out.seekTable.back() = static_cast<std::uint32_t>(std::min(decodedBytes, soundBytes));
    }
    ok = ok && decodedBytes >= soundBytes;
    av_packet_free(&packet);
    av_frame_free(&decoded);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    avcodec_free_context(&encoder);
    return ok && !out.seekTable.empty();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool writeXwma(const std::string& path, const std::vector<float>& samples, int channels, int bitRate) {
    Coded coded;
    if (!encode(samples, channels, bitRate, coded)) {
        std::fprintf(stderr, "make-sounds: could not code %s\n", path.c_str());
        return false;
    }
    if (!writeFile(path, riff::xwma(coded.format, coded.packets, coded.seekTable))) return false;
    std::printf("%s: %zu packets of %d bytes, %.2f s\n", path.c_str(), coded.seekTable.size(),
                coded.format.blockAlign, coded.seekTable.back() / (2.0 * channels * RATE));
    return true;
}

// Seeds for the fuzzer: a few small valid files of each kind the reader takes.
bool writeCorpus(const std::string& dir) {
    std::vector<float> mono(64), stereo(2 * 48);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<float>(std::sin(2 * pi * i / 16));
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<float>(std::sin(2 * pi * (i / 2) / (i % 2 ? 12 : 8)));
    auto f16 = riff::pcmFormat(2, 44100, 16);
    bool ok = writeFile(dir + "/pcm8-mono.wav", riff::wave(riff::pcmFormat(1, 8000, 8), mono)) &&
              writeFile(dir + "/pcm16-stereo.wav", riff::wave(f16, stereo)) &&
              writeFile(dir + "/float-mono.wav", riff::wave(riff::pcmFormat(1, 22050, 32, true), mono)) &&
              writeFile(dir + "/list-before-fmt.wav",
                        riff::file("WAVE", {riff::chunk("LIST", "INFOISFT\x04\0\0\0velm"), riff::chunk("fmt ", riff::formatData(f16)),
                                            riff::chunk("data", riff::pcmData(f16, stereo))}));
    std::vector<float> tone(3000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.5 * std::sin(2 * pi * 440 * i / RATE));
    return ok && writeXwma(dir + "/tone.xwma", tone, 1, 32000);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "resources/audio", corpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--corpus" && i + 1 < argc) {
            corpus = argv[++i];
        } else {
            std::fprintf(stderr, "usage: make-sounds [--out DIR] [--corpus DIR]\n");
            return 2;
        }
    }
    // The byte rate field carries bit rate / 8. Readers of xWMA take 6000 and 24000 bytes a second of
    // a mono 22050 Hz file for 20 kb/s (the rate such files are really coded at), so 48 kb/s is not
    // offered at this sample rate: the files use 32 and 64 kb/s, which every reader takes as written.
    bool ok = writeXwma(out + "/Crickets (by quorvalen) .xwma", crickets(), 1, 32000) &&
              writeXwma(out + "/Gong (by quorvalen) .xwma", gong(), 1, 64000) &&
              writeXwma(out + "/Goat (by quorvalen) .xwma", goat(), 1, 64000) &&
              writeXwma(out + "/Street_accordeonist (by quorvalen) .xwma", accordion(), 2, 64000) &&
              writeXwma(out + "/Fortaleza election campaign (by quorvalen) .xwma", campaign(), 1, 64000);
    if (ok && !corpus.empty()) ok = writeCorpus(corpus);
    return ok ? 0 : 1;
}
