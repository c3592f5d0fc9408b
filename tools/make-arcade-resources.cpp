// Writes examples/arcade's own run-time files: textures/arcadeCrate.png (a planked crate face) and
// audio/catch.ogg (a short rising blip in Ogg Vorbis). Everything else the arcade reads (its model, the
// heads-up background) comes from the framework's installed resources.
//
//   make-arcade-resources [RESOURCES_FOLDER]      default: examples/arcade/resources
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/services/image/ImageWriting.h"
#include "tools/ToneEncoding.h"

namespace {

platform::RgbaImage crate() {
    constexpr int size = 64;
    platform::RgbaImage image;
    image.width = image.height = size;
    image.pixels.resize(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A dark frame round five pale planks, each with a seam and a grain that varies along it.
            const bool frame = x < 6 || y < 6 || x >= size - 6 || y >= size - 6;
            const bool seam = (y - 6) % 11 == 0;
            const double grain = 0.85 + 0.15 * std::sin(x * 0.7 + (y / 11) * 2.1);
            const double shade = frame ? 0.45 : seam ? 0.55 : grain;
            unsigned char* p = &image.pixels[(y * size + x) * 4];
            p[0] = static_cast<unsigned char>(200 * shade);
            p[1] = static_cast<unsigned char>(140 * shade);
            p[2] = static_cast<unsigned char>(70 * shade);
            p[3] = 255;
        }
    return image;
}

std::vector<float> blip() {
    constexpr int rate = 48000;
    std::vector<float> samples;
    double phase = 0;
    for (int i = 0; i < rate / 4; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += 2 * std::numbers::pi * (600 + 2400 * t) / rate;  // rising from 600 Hz
        samples.push_back(static_cast<float>(0.5 * std::exp(-10 * t) * std::sin(phase)));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: make-arcade-resources [RESOURCES_FOLDER]\n");
        return 2;
    }
    const std::filesystem::path folder = argc > 1 ? argv[1] : "examples/arcade/resources";
    std::filesystem::create_directories(folder / "textures");
    std::filesystem::create_directories(folder / "audio");
    const std::string texture = (folder / "textures" / "arcadeCrate.png").string();
    std::string failure = platform::writePngFile(texture.c_str(), crate());
    if (failure.empty()) {
        const std::string sound = (folder / "audio" / "catch.ogg").string();
        for (const toneencoding::Coding& coding : toneencoding::codings)
            if (std::string(coding.extension) == "ogg")
                failure = toneencoding::encodeFile(sound, coding, blip(), 1, 48000);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "make-arcade-resources: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
