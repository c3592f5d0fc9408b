#pragma once
// What the fuzz targets serve their input through: every path opens the bytes being fuzzed, from memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Files.h"

namespace fuzzing {

class MemoryFile final : public platform::File {
public:
    MemoryFile(const std::uint8_t* d, std::size_t n) : data(d), bytes(n) {}
    std::size_t read(void* buffer, std::size_t count) override {
        std::size_t n = at < bytes ? std::min(count, bytes - at) : 0;
        if (n) std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    }
    bool seek(std::int64_t offset, platform::SeekFrom from) override {
        std::int64_t base = from == platform::SeekFrom::begin ? 0 : from == platform::SeekFrom::current
                                                                        ? static_cast<std::int64_t>(at)
                                                                        : static_cast<std::int64_t>(bytes);
        if (base + offset < 0) return false;
        at = static_cast<std::size_t>(base + offset);
        return true;
    }
    std::int64_t position() override { return static_cast<std::int64_t>(at); }
    std::int64_t size() override { return static_cast<std::int64_t>(bytes); }

private:
    const std::uint8_t* data;
    std::size_t bytes;
    std::size_t at = 0;
};

// Every path opens the input being fuzzed.
class InputFiles final : public platform::Files {
public:
    std::unique_ptr<platform::File> open(const wchar_t*) override { return std::make_unique<MemoryFile>(data, bytes); }
    const std::uint8_t* data = nullptr;
    std::size_t bytes = 0;
};

}  // namespace fuzzing
