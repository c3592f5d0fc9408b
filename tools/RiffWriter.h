#pragma once
// Writes RIFF sound files: WAVE from samples, and XWMA from coded packets with their seek table. Used by
// the sound generator, the tests' fixtures and the fuzzing corpus.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace riff {

inline void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A chunk: identifier, size, data, and the pad byte that keeps the next chunk on an even offset.
inline std::string chunk(std::string_view id, std::string_view data) {
    std::string out(id.substr(0, 4));
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2) out += '\0';
    return out;
}

// The whole file: "RIFF", the size of what follows, the form type and the chunks in order.
inline std::string file(std::string_view form, std::initializer_list<std::string> chunks) {
    std::string body(form.substr(0, 4));
    for (const std::string& c : chunks) body += c;
    return chunk("RIFF", body);
}

// The "fmt " data: 16 bytes for integer PCM, else 18 and the extra bytes the record counts.
inline std::string formatData(const platform::WaveFormat& f) {
    std::string out;
    put16(out, f.formatTag);
    put16(out, f.channels);
    put32(out, f.samplesPerSecond);
    put32(out, f.averageBytesPerSecond);
    put16(out, f.blockAlign);
    put16(out, f.bitsPerSample);
    if (f.formatTag == platform::formatPcm && f.extraSize == 0) return out;
    put16(out, f.extraSize);
    for (int i = 0; i < f.extraSize && i < static_cast<int>(sizeof f.extra); ++i) out += static_cast<char>(f.extra[i]);
    return out;
}

inline platform::WaveFormat pcmFormat(int channels, int rate, int bits, bool floating = false) {
    platform::WaveFormat f;
    f.formatTag = floating ? platform::formatFloat : platform::formatPcm;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSecond = static_cast<std::uint32_t>(rate);
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.averageBytesPerSecond = f.samplesPerSecond * f.blockAlign;
    return f;
}

// Interleaved samples at full scale +-1 as the format's bytes (8, 16 bit integer or 32 bit float).
inline std::string pcmData(const platform::WaveFormat& f, const std::vector<float>& samples) {
    std::string out;
    for (float s : samples) {
        float v = s < -1 ? -1 : s > 1 ? 1 : s;
        if (f.formatTag == platform::formatFloat) {
            std::uint32_t bits;
            static_assert(sizeof bits == sizeof v);
            std::memcpy(&bits, &v, sizeof bits);
            put32(out, bits);
        } else if (f.bitsPerSample == 8) {
            out += static_cast<char>(static_cast<std::uint8_t>(std::lround(v * 127) + 128));
        } else {
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
        }
    }
    return out;
}

inline std::string wave(const platform::WaveFormat& f, const std::vector<float>& samples) {
    return file("WAVE", {chunk("fmt ", formatData(f)), chunk("data", pcmData(f, samples))});
}

inline std::string seekTableData(const std::vector<std::uint32_t>& cumulativeBytes) {
    std::string out;
    for (std::uint32_t v : cumulativeBytes) put32(out, v);
    return out;
}

// An XWMA file: format, seek table ("dpds"), then the packets ("data").
inline std::string xwma(const platform::WaveFormat& f, std::string_view packets,
                        const std::vector<std::uint32_t>& cumulativeBytes) {
    return file("XWMA", {chunk("fmt ", formatData(f)), chunk("dpds", seekTableData(cumulativeBytes)),
                         chunk("data", packets)});
}

}  // namespace riff
