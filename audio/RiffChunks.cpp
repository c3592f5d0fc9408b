#include "audio/RiffChunks.h"

#include <cstring>

#include "platform/Files.h"

namespace {
std::uint32_t little32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

ChunkFound findChunk(platform::File& file, const char* id, ChunkPlace& place) {
    const std::int64_t end = file.size();
    if (end < 0) return ChunkFound::failed;
    std::int64_t offset = 0;
    for (;;) {
        if (offset + 8 > end) return ChunkFound::missing;
        unsigned char header[8];
        if (!readChunk(file, offset, header, sizeof header)) return ChunkFound::failed;
        std::uint32_t size = little32(header + 4);
        bool riff = std::memcmp(header, "RIFF", 4) == 0;
        // The RIFF chunk holds the others: only its form type is stepped over.
        std::int64_t walk = riff ? 4 : size;
        if (offset + 8 + walk > end) return ChunkFound::overrun;
        // Editors write the pad byte after odd chunks; one missing at the very end is no damage.
        if (!riff) walk += size & 1;
        offset += 8;
        if (std::memcmp(header, id, 4) == 0) {
            place = {size, offset};
            return ChunkFound::yes;
        }
        offset += walk;
    }
}

bool readChunk(platform::File& file, std::int64_t offset, void* buffer, std::uint32_t bytes) {
    if (!file.seek(offset, platform::SeekFrom::begin)) return false;
    return file.read(buffer, bytes) == bytes;
}
