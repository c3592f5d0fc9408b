#pragma once
// Turns a submitted buffer into float samples the mixer plays: integer and float PCM directly, xWMA
// through libavcodec's WMA decoders, packet by packet, checked against the buffer's seek table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// Decoded samples, interleaved, full scale at +-1.
struct PcmBuffer {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The bit rate a WMA 2 stream was coded at: its byte rate x 8, except where xWMA files name a rate
// their packets were not coded at (the same packets serve several nominal rates of one channel count
// and sample rate); other readers of xWMA give the codec the coded rate too.
std::int64_t codedBitRate(const WaveFormat& format);

class SampleDecoder {
public:
    virtual ~SampleDecoder() = default;
    // A decoder for the format; null when this layer cannot play it (unknown coding, 0 or more than
    // maxChannels channels, a rate outside 1000..200000 Hz, a block alignment that does not fit the
    // samples, or a codec that refuses the format).
    static std::unique_ptr<SampleDecoder> open(const WaveFormat& format);
    // Decodes a whole buffer into `out`; false when the data cannot be decoded or, for xWMA, when the
    // seek table does not match the packets.
    virtual bool decode(const std::uint8_t* data, std::size_t bytes, const WmaBuffer* wma, PcmBuffer& out) = 0;
    virtual bool needsSeekTable() const { return false; }
};

}  // namespace platform
