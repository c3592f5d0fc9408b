#pragma once
// The chunk walk of RIFF sound files. A chunk is a 4-character identifier, a 32-bit little-endian
// size and its data; the data of the "RIFF" chunk starts with a 4-character form type, and the walk
// goes on with the sub-chunks right after it. A chunk of odd size is followed by a pad byte, which the
// walk steps over; the last chunk of a file may lack it.
#include <cstdint>

namespace platform {
class File;
}

struct ChunkPlace {
    std::uint32_t size = 0;   // as stored
    std::int64_t offset = 0;  // of the chunk's data from the start of the file
};

enum class ChunkFound {
    yes,
    missing,  // the walk reached the end of the file
    overrun,  // a chunk on the way, or the one sought, runs past the end of the file
    failed,   // the file could not be read or sought
};

// Walks from the start of the file to the first chunk with that identifier.
ChunkFound findChunk(platform::File& file, const char* id, ChunkPlace& place);
// Reads `bytes` at `offset` from the start of the file; false unless all of them were read.
bool readChunk(platform::File& file, std::int64_t offset, void* buffer, std::uint32_t bytes);
