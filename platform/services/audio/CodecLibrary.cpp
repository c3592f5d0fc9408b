#include "platform/services/audio/CodecLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {

namespace {

// The headers' own major versions name the libraries that match them.
#define VELMORA_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

template <typename Function>
bool find(void* library, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(library, name));
    return to != nullptr;
}

bool load(CodecLibrary& c) {
    void* util = dlopen(VELMORA_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* codec = dlopen(VELMORA_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    if (!util || !codec) {
        std::fprintf(stderr, "velmora: cannot load the xWMA decoder: %s\n", dlerror());
        return false;
    }
    bool all = find(codec, "avcodec_find_decoder", c.findDecoder) &&
               find(codec, "avcodec_alloc_context3", c.allocContext) && find(codec, "avcodec_open2", c.open) &&
               find(codec, "avcodec_free_context", c.freeContext) &&
               find(codec, "avcodec_flush_buffers", c.flushBuffers) &&
               find(codec, "avcodec_send_packet", c.sendPacket) &&
               find(codec, "avcodec_receive_frame", c.receiveFrame) &&
               find(codec, "av_packet_alloc", c.packetAlloc) && find(codec, "av_packet_free", c.packetFree) &&
               find(codec, "av_new_packet", c.newPacket) && find(codec, "av_packet_unref", c.packetUnref) &&
               find(util, "av_frame_alloc", c.frameAlloc) && find(util, "av_frame_free", c.frameFree) &&
               find(util, "av_frame_unref", c.frameUnref) &&
               find(util, "av_channel_layout_default", c.defaultLayout) &&
               find(util, "av_log_set_level", c.setLogLevel) && find(util, "av_mallocz", c.mallocz);
    if (!all) {
        std::fprintf(stderr, "velmora: the installed codec libraries lack a function of the xWMA decoder\n");
        return false;
    }
    // The codecs would otherwise print every damaged packet; failures come back as results.
    c.setLogLevel(AV_LOG_QUIET);
    return true;
}

bool load(FormatLibrary& f) {
    void* util = dlopen(VELMORA_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* codec = dlopen(VELMORA_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* format = dlopen(VELMORA_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    if (!util || !codec || !format) {
        std::fprintf(stderr, "velmora: cannot load the sound file reader: %s\n", dlerror());
        return false;
    }
    bool all = find(format, "av_find_input_format", f.findInputFormat) &&
               find(format, "avformat_alloc_context", f.allocFormat) &&
               find(format, "avformat_open_input", f.openInput) &&
               find(format, "avformat_find_stream_info", f.findStreamInfo) &&
               find(format, "av_find_best_stream", f.findBestStream) &&
               find(format, "avformat_close_input", f.closeInput) && find(format, "av_read_frame", f.readFrame) &&
               find(format, "avio_alloc_context", f.allocIo) && find(format, "avio_context_free", f.freeIo) &&
               find(codec, "avcodec_parameters_to_context", f.parametersToContext) &&
               find(codec, "avcodec_get_name", f.codecName) && find(util, "av_malloc", f.malloc) &&
               find(util, "av_free", f.free) && find(util, "av_strerror", f.errorText);
    if (!all) {
        std::fprintf(stderr, "velmora: the installed libavformat lacks a function of the sound file reader\n");
        return false;
    }
    return true;
}

}  // namespace

const CodecLibrary* codecLibrary() {
    static CodecLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

const FormatLibrary* formatLibrary() {
    static FormatLibrary library{};
    static const bool loaded = codecLibrary() && load(library);
    return loaded ? &library : nullptr;
}

}  // namespace platform
