// Writes the image fuzzer's seed corpus into the folder given: small files of every layout the loader
// takes (BMP at each depth and both row orders, PNG, JPEG), made by our own writers.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/image/GraphicsImage.h"
#include "tests/support/ImageFiles.h"

namespace {

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_image_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (int bits : {1, 4, 8, 24, 32}) {
        ok = ok && write(folder + "/bmp" + std::to_string(bits) + ".bmp", testsupport::bmpFile(9, 5, bits));
        ok = ok && write(folder + "/bmp" + std::to_string(bits) + "-top-down.bmp", testsupport::bmpFile(5, -3, bits));
    }
    ok = ok && platform::saveImageFile((folder + "/card.png").c_str(), testsupport::testCard(12, 7));
    ok = ok && platform::saveImageFile((folder + "/card.jpg").c_str(), testsupport::testCard(17, 9));
    ok = ok && platform::saveImageFile((folder + "/wide.jpg").c_str(), testsupport::testCard(40, 2));
    ok = ok && platform::saveImageFile((folder + "/card24.bmp").c_str(), testsupport::testCard(6, 6));
    if (!ok) std::fprintf(stderr, "make_image_seeds: could not write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
