#pragma once
// The parts of libavcodec and libavutil that decode xWMA, opened on first use instead of at program
// start: a program that plays no xWMA never loads the codec libraries (and the dozens they pull in).
extern "C" {
#include <libavcodec/avcodec.h>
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

}  // namespace platform
