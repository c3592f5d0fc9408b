// Image files as textures take them: a header is believed only when the file can hold what it claims
// and the device can hold its size; damaged files are refused, never filled in; a requested size is cut
// to the device's largest.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/services/image/GraphicsImage.h"
#include "support/ImageFiles.h"
#include "support/ScratchDirectory.h"

namespace {

using testsupport::bmpFile;

void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file written by our own encoder from the test card.
std::vector<std::uint8_t> encoded(const std::string& name, int width, int height) {
    EXPECT_TRUE(platform::saveImageFile(name.c_str(), testsupport::testCard(width, height)));
    return readFile(name);
}

class ImageLoadingTest : public ::testing::Test {
protected:
    testsupport::ScratchDirectory scratch;
    platform::RgbaImage image;
};

TEST_F(ImageLoadingTest, WholeFilesOfEachFormatLoadAtTheirOwnSize) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"1 bit.bmp", bmpFile(13, 5, 1)},      {"4 bits.bmp", bmpFile(13, 5, 4)},
        {"8 bits.bmp", bmpFile(13, 5, 8)},     {"24 bits.bmp", bmpFile(13, 5, 24)},
        {"32 bits.bmp", bmpFile(13, 5, 32)},   {"top down.bmp", bmpFile(13, -5, 24)},
        {"card.png", encoded("c.png", 13, 5)}, {"card.jpg", encoded("c.jpg", 13, 5)},
    };
    for (const Case& c : cases) {
        writeFile(c.name, c.bytes);
        ASSERT_TRUE(platform::loadImageFile(c.name, 0, 0, 0, 64, image)) << c.name;
        EXPECT_EQ(image.width, 13) << c.name;
        EXPECT_EQ(image.height, 5) << c.name;
        EXPECT_EQ(image.pixels.size(), 13u * 5 * 4) << c.name;
    }
}

TEST_F(ImageLoadingTest, HeadersThatClaimMoreThanTheFileOrTheDeviceHoldsAreRefused) {
    std::vector<std::uint8_t> png = encoded("c.png", 16, 16);
    std::vector<std::uint8_t> hugePng = png;  // the same data under sides of 16000
    for (std::size_t at : {16u, 20u}) {
        hugePng[at] = 0;
        hugePng[at + 1] = 0;
        hugePng[at + 2] = 16000 >> 8;
        hugePng[at + 3] = 16000 & 0xFF;
    }
    // An image chunk whose length claims 2 GB (found by the fuzzer: the decoder allocates it first), and
    // one without its end chunk.
    std::vector<std::uint8_t> hugeChunk = png;
    for (std::size_t i = 8; i + 8 <= hugeChunk.size(); ++i)
        if (std::memcmp(&hugeChunk[i + 4], "IDAT", 4) == 0) {
            hugeChunk[i] = 0x7F;
            break;
        }
    std::vector<std::uint8_t> cutPng(png.begin(), png.end() - 24);  // inside its image data
    std::vector<std::uint8_t> jpeg = encoded("c.jpg", 64, 64);
    // A Huffman table claiming more codes than a table has room for (found by the fuzzer: the decoder
    // writes past its table).
    std::vector<std::uint8_t> overfullTable = jpeg, endsInTable;
    for (std::size_t i = 2; i + 5 < overfullTable.size(); ++i)
        if (overfullTable[i] == 0xFF && overfullTable[i + 1] == 0xC4) {
            overfullTable[i + 5] = 255;
            overfullTable[i + 6] = 255;
            // The file ends inside the table's counts, then an end marker: the counts still add up.
            endsInTable.assign(overfullTable.begin(), overfullTable.begin() + static_cast<long>(i) + 12);
            endsInTable.insert(endsInTable.end(), {0xFF, 0xD9});
            break;
        }
    // Found by the fuzzer: a Huffman code whose index ran far outside its table (a crash, as the HUD's
    // background, in about one run of five).
    const std::vector<std::uint8_t> crafted = readFile(VELMORA_SOURCE_DIR "/tests/platform/data/jpeg-huffman-out-of-bounds.jpg");
    ASSERT_EQ(crafted.size(), 794u);
    std::vector<std::uint8_t> withFill = overfullTable;
    withFill.insert(withFill.begin(), {0xFF, 0xFF});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int maxSide;
    };
    const Case cases[] = {
        {"BMP one byte short", bmpFile(31, 7, 24, (31 * 3 + 3) / 4 * 4 * 7 - 1), 0},
        {"BMP with half its rows", bmpFile(64, 64, 32, 64 * 4 * 32), 0},
        {"BMP of 20000 x 20000 in 196 KB", bmpFile(20000, 20000, 32, 196 * 1024), 0},
        {"BMP wider than the device", bmpFile(65, 8, 24), 64},
        {"BMP taller than the device", bmpFile(8, -65, 24), 64},
        {"PNG claiming 16000 x 16000", hugePng, 0},
        {"PNG chunk claiming 2 GB", hugeChunk, 0},
        {"PNG cut inside its image data", cutPng, 0},
        {"PNG with a damaged header checksum", [&] { auto b = png; b[29] ^= 1; return b; }(), 0},
        {"JPEG cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), 0},
        {"JPEG wider than the device", jpeg, 63},
        {"JPEG with a crafted Huffman table", crafted, 0},
        {"JPEG with an overfull Huffman table", overfullTable, 0},
        {"JPEG ending inside an overfull Huffman table", endsInTable, 0},
        {"JPEG with fill bytes before its start and an overfull table", withFill, 0},
        {"not an image", std::vector<std::uint8_t>(100, 'x'), 0},
        {"PNG signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        writeFile("bad", c.bytes);
        EXPECT_FALSE(platform::loadImageFile("bad", 0, 0, 0, c.maxSide, image)) << c.what;
        EXPECT_FALSE(platform::decodeImage(c.bytes.data(), c.bytes.size(), 4, 4, 0, c.maxSide, image)) << c.what;
    }
    // The intact sources of the refused ones load.
    EXPECT_TRUE(platform::decodeImage(png.data(), png.size(), 0, 0, 0, 0, image));
    EXPECT_TRUE(platform::decodeImage(jpeg.data(), jpeg.size(), 0, 0, 0, 0, image));
}

TEST_F(ImageLoadingTest, ARequestedSizeIsCutToTheDevicesLargest) {
    writeFile("small.bmp", bmpFile(8, 8, 24));
    ASSERT_TRUE(platform::loadImageFile("small.bmp", 100, 20, 0, 32, image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 20);
    ASSERT_TRUE(platform::loadImageFile("small.bmp", 100, 20, 0, 0, image));  // 0: no limit stated
    EXPECT_EQ(image.width, 100);
    EXPECT_FALSE(platform::loadImageFile("small.bmp", -1, 20, 0, 32, image));
}

// Loads the file in a child process, as a device of 16384 pixels a side would: whether it was refused,
// and the child's peak memory in MB, its own.
std::pair<bool, long> refusedAndPeak(const char* file) {
    pid_t child = fork();
    if (child == 0) {
        platform::RgbaImage mine;
        _exit(platform::loadImageFile(file, 0, 0, 0, 16384, mine) ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return {false, -1};
    return {WEXITSTATUS(status) == 0, usage.ru_maxrss / 1024};
}

// The refusal comes before decoding: the largest the loader's process ever gets stays far below the
// 1.6 GB the header asks for.
TEST_F(ImageLoadingTest, ALyingBmpHeaderCostsNoMemory) {
    writeFile("liar.bmp", bmpFile(20000, 20000, 32, 196 * 1024));
    const auto [refused, peak] = refusedAndPeak("liar.bmp");
    EXPECT_TRUE(refused) << "the file was accepted";
    std::cout << "peak memory of the 196 KB BMP claiming 20000 x 20000: " << peak << " MB\n";
    EXPECT_GE(peak, 0);
    EXPECT_LT(peak, 200);
}

// A 1-bit grey PNG of side x side, all black: its rows of zeros compress about a thousandfold, so 16384
// x 16384 (1 GiB as RGBA) takes some 100 KB, text included to keep it within what deflate can shrink.
std::vector<std::uint8_t> pngBomb(png_uint_32 side) {
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::string padding(side * 4, 'x');
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = padding.data();
    text.text_length = padding.size();
    png_set_text(png, info, &text, 1);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<std::uint8_t> row((side + 7) / 8, 0);
    for (png_uint_32 y = 0; y < side; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// A JPEG whose frame header claims side x side over the data of a small one, padded with comments so
// that its size allows as many pixels: in front of the frame header, or behind the image's end.
std::vector<std::uint8_t> jpegBomb(std::vector<std::uint8_t> jpeg, int side, bool inFront) {
    for (std::size_t i = 2; i + 9 <= jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            for (std::size_t at : {i + 5, i + 7}) {
                jpeg[at] = static_cast<std::uint8_t>(side >> 8);
                jpeg[at + 1] = static_cast<std::uint8_t>(side & 0xFF);
            }
            break;
        }
    std::vector<std::uint8_t> comments;
    const std::size_t needed = static_cast<std::size_t>(side) * side / 512;
    while (comments.size() < needed) {
        comments.insert(comments.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        comments.insert(comments.end(), 0xFFFF - 2, 'x');
    }
    jpeg.insert(inFront ? jpeg.begin() + 2 : jpeg.end(), comments.begin(), comments.end());
    return jpeg;
}

// A small file claiming sides of 16384 (as much as Mesa's textures take) would decode to 1 GiB and
// more: refused by its header before anything is decoded, the process's peak far below that.
TEST_F(ImageLoadingTest, ImagesBeyond8192PixelsASideAreRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> jpeg = encoded("c.jpg", 16, 16);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"PNG of 16384 x 16384", pngBomb(16384)},
        {"JPEG claiming 16384 x 16384, its frame header first", jpegBomb(jpeg, 16384, false)},
        {"JPEG claiming 16384 x 16384 behind 512 KB of comments", jpegBomb(jpeg, 16384, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bomb", c.bytes);
        std::cout << c.what << ": " << c.bytes.size() / 1024 << " KB\n";
        const auto [refused, peak] = refusedAndPeak("bomb");
        EXPECT_TRUE(refused) << "the file was accepted";
        std::cout << "  peak memory of its loading: " << peak << " MB\n";
        EXPECT_GE(peak, 0);
        EXPECT_LT(peak, 200);
        EXPECT_TRUE(platform::imageFileTooLarge("bomb"));
        EXPECT_FALSE(platform::decodeImage(c.bytes.data(), c.bytes.size(), 0, 0, 0, 0, image));
    }
    // Up to the limit an image is decoded; one pixel more on either side is refused.
    for (auto [w, h, loads] : {std::tuple{8192, 2, true}, {8193, 2, false}, {2, 8193, false}}) {
        writeFile("edge.bmp", bmpFile(w, h, 24));
        EXPECT_EQ(platform::loadImageFile("edge.bmp", 0, 0, 0, 16384, image), loads) << w << " x " << h;
        EXPECT_EQ(platform::imageFileTooLarge("edge.bmp"), !loads) << w << " x " << h;
    }
}

// The layouts other encoders write, beyond our own encoder's: each decodes to the colours it holds.
namespace variants {

std::vector<std::uint8_t> png(png_uint_32 format, int width, int height) {
    std::vector<std::uint8_t> pixels(PNG_IMAGE_PIXEL_SIZE(format) * width * height);
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = width;
    out.height = height;
    out.format = format;
    // Colour-mapped: two entries, red and blue, the left half red.
    std::uint8_t map[] = {255, 0, 0, 0, 0, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * width + x);
            if (format & PNG_FORMAT_FLAG_COLORMAP) {
                pixels[at] = x < width / 2 ? 0 : 1;
            } else if (format & PNG_FORMAT_FLAG_LINEAR) {
                auto* p = reinterpret_cast<std::uint16_t*>(pixels.data()) + at * PNG_IMAGE_SAMPLE_CHANNELS(format);
                for (unsigned c = 0; c < PNG_IMAGE_SAMPLE_CHANNELS(format); ++c) p[c] = 65535;
            } else {
                for (unsigned c = 0; c < PNG_IMAGE_SAMPLE_CHANNELS(format); ++c)
                    pixels[at * PNG_IMAGE_SAMPLE_CHANNELS(format) + c] = 200;
            }
        }
    if (format & PNG_FORMAT_FLAG_COLORMAP) out.colormap_entries = 2;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&out, nullptr, &size, 0, pixels.data(), 0, map);
    std::vector<std::uint8_t> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&out, file.data(), &size, 0, pixels.data(), 0, map)) << out.message;
    file.resize(size);
    return file;
}

// A grey JPEG of one shade, progressive or baseline, from libjpeg's own encoder.
std::vector<std::uint8_t> greyJpeg(int width, int height, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width), 90);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

}  // namespace variants

TEST_F(ImageLoadingTest, OtherEncodersLayoutsDecodeToTheirColours) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::array<int, 4> left, right;  // the first and the last pixel of the top row
    };
    const Case cases[] = {
        {"grey PNG", variants::png(PNG_FORMAT_GRAY, 10, 3), {200, 200, 200, 255}, {200, 200, 200, 255}},
        {"grey PNG with alpha", variants::png(PNG_FORMAT_GA, 10, 3), {200, 200, 200, 200}, {200, 200, 200, 200}},
        {"16-bit PNG", variants::png(PNG_FORMAT_LINEAR_RGB_ALPHA, 10, 3), {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"palette PNG", variants::png(PNG_FORMAT_RGB_COLORMAP, 10, 3), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"grey JPEG", variants::greyJpeg(10, 3, false), {90, 90, 90, 255}, {90, 90, 90, 255}},
        {"progressive JPEG", variants::greyJpeg(10, 3, true), {90, 90, 90, 255}, {90, 90, 90, 255}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::decodeImage(c.bytes.data(), c.bytes.size(), 0, 0, 0, 64, image)) << c.what;
        ASSERT_EQ(image.width, 10) << c.what;
        ASSERT_EQ(image.height, 3) << c.what;
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(image.pixels[channel], c.left[channel], 2) << c.what << " channel " << channel;
            EXPECT_NEAR(image.pixels[36 + channel], c.right[channel], 2) << c.what << " channel " << channel;
        }
    }
}

}  // namespace
