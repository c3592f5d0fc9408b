#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/services/image/ImageDecoders.h"

namespace platform {

namespace {

// More scans than any encoder writes; a crafted progressive file could otherwise make each of thousands
// of scans walk the whole image.
constexpr int mostScans = 500;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the decoder.
// Only plain C data lives between the jump's two ends.
struct Decoder {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failed;
};

[[noreturn]] void fail(j_common_ptr info) { std::longjmp(reinterpret_cast<Decoder*>(info->client_data)->failed, 1); }

// Warnings (level -1) mean corrupt or missing data, which the library would fill in with grey: refused.
void message(j_common_ptr info, int level) {
    if (level < 0) fail(info);
}

void scanCounter(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > mostScans) fail(info);
}

bool decode(Decoder& d, const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image) {
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = fail;
    d.errors.emit_message = message;
    d.info.client_data = &d;
    if (setjmp(d.failed)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    d.progress.progress_monitor = scanCounter;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) longjmp(d.failed, 1);
    // Every 8 x 8 block of the fullest component costs at least one bit, so a file of n bytes holds at
    // most 512 n pixels.
    const std::uint64_t w = d.info.image_width, h = d.info.image_height;
    if (!sidesFit(w, h, maxSide) || w * h > 512 * static_cast<std::uint64_t>(size)) longjmp(d.failed, 1);
    d.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d.info);
    image.width = static_cast<int>(d.info.output_width);
    image.height = static_cast<int>(d.info.output_height);
    image.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(d.info.output_scanline) * w * 4;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

}  // namespace

bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, int maxSide, RgbaImage& image) {
    if (!bytes || size < 4) return false;
    Decoder decoder{};
    if (decode(decoder, bytes, size, maxSide, image)) return true;
    image.pixels.clear();
    return false;
}

}  // namespace platform
