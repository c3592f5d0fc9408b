#pragma once
// Compressed sound files, decoded whole into float samples by FFmpeg: Ogg Vorbis, Ogg Opus, MP3 and
// FLAC (also in Ogg). The file is read through our own File, never by the library's own file access,
// and only the demuxer its first bytes name is tried.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/services/audio/AudioDecoding.h"

namespace platform {

// The container a file's first bytes name; none for a file of another kind.
enum class SoundContainer { none, ogg, mp3, flac };
SoundContainer soundContainer(const std::uint8_t* head, std::size_t bytes);

class StreamDecoder {
public:
    // Opens the container and its first audio stream's decoder; null with the reason (in English)
    // when the file is damaged, holds no audio, or is coded in a form or at a rate we do not play.
    // The channel count is the caller's to check.
    static std::unique_ptr<StreamDecoder> open(std::unique_ptr<File> file, SoundContainer container,
                                               std::string& reason);
    ~StreamDecoder();

    int channels() const;
    int sampleRate() const;
    // The length the container states, in samples (frames x channels); 0 when it states none.
    std::uint64_t statedSamples() const;
    // "Ogg Vorbis", "Ogg Opus", "MP3", "FLAC", ...
    const std::string& describe() const;

    enum class Result { decoded, tooLong, failed };
    // Decodes the whole stream into `out`; tooLong once it passes `maxSamples`, failed with the
    // reason when nothing can be decoded or the stream changes its channels on the way.
    Result decode(PcmBuffer& out, std::uint64_t maxSamples, std::string& reason);

private:
    struct State;
    explicit StreamDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace platform
