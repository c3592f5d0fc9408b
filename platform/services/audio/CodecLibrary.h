#pragma once
// The parts of libavcodec and libavutil that decode xWMA, and of libavformat that read the compressed
// sound files (Ogg Vorbis and Opus, MP3, FLAC), opened on first use instead of at program start: a
// program that plays none of these never loads the codec libraries (and the dozens they pull in).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace platform {

struct CodecLibrary {
    decltype(&::avcodec_find_decoder) findDecoder;
    decltype(&::avcodec_alloc_context3) allocContext;
    decltype(&::avcodec_open2) open;
    decltype(&::avcodec_free_context) freeContext;
    decltype(&::avcodec_flush_buffers) flushBuffers;
    decltype(&::avcodec_send_packet) sendPacket;
    decltype(&::avcodec_receive_frame) receiveFrame;
    decltype(&::av_packet_alloc) packetAlloc;
    decltype(&::av_packet_free) packetFree;
    decltype(&::av_new_packet) newPacket;
    decltype(&::av_packet_unref) packetUnref;
    decltype(&::av_frame_alloc) frameAlloc;
    decltype(&::av_frame_free) frameFree;
    decltype(&::av_frame_unref) frameUnref;
    decltype(&::av_channel_layout_default) defaultLayout;
    decltype(&::av_log_set_level) setLogLevel;
    decltype(&::av_mallocz) mallocz;
};

// The libraries of the major versions we were built against, loaded once and kept; null when they are
// not installed or lack a function (xWMA then cannot be decoded, and the caller reports it).
const CodecLibrary* codecLibrary();

// What reading a compressed sound file needs beyond the codecs: the container's demuxer over our own
// reading of the file.
struct FormatLibrary {
    decltype(&::av_find_input_format) findInputFormat;
    decltype(&::avformat_alloc_context) allocFormat;
    decltype(&::avformat_open_input) openInput;
    decltype(&::avformat_find_stream_info) findStreamInfo;
    decltype(&::av_find_best_stream) findBestStream;
    decltype(&::avformat_close_input) closeInput;
    decltype(&::av_read_frame) readFrame;
    decltype(&::avio_alloc_context) allocIo;
    decltype(&::avio_context_free) freeIo;
    decltype(&::avcodec_parameters_to_context) parametersToContext;
    decltype(&::avcodec_get_name) codecName;
    decltype(&::av_malloc) malloc;
    decltype(&::av_free) free;
    decltype(&::av_strerror) errorText;
};

// Loaded as codecLibrary() is, with it; null when either is missing.
const FormatLibrary* formatLibrary();

}  // namespace platform
