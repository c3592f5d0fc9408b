/*
 * Opens the codec libraries at run time and fills a table of function pointers from them.
 * codecLibrary() runs load() once and keeps its outcome, so a failure is not tried again. Callers
 * get the table only when every function was found.
 */
#include "platform/support/CodecLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {

namespace {

// The headers' own major versions name the libraries that match them.
#define VELMORA_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

// dlsym knows no types, so the name must match the member passed with it; the cast takes the
// member's type.
template <typename Function>
bool find(void* library, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(library, name));
    return to != nullptr;
}

bool load(CodecLibrary& c) {
    // RTLD_NOW makes a library with unresolved symbols fail here rather than in the middle of
    // decoding. The handles are not closed, because the pointers taken below are valid only while
    // the libraries stay loaded.
    void* util = dlopen(VELMORA_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* codec = dlopen(VELMORA_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    if (!util || !codec) {
        std::fprintf(stderr, "velmora: cannot load the xWMA decoder: %s\n", dlerror());
        return false;
    }
    // Stops at the first missing name, which leaves the later pointers null.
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

}  // namespace

const CodecLibrary* codecLibrary() {
    // Zeroed before load() fills it. Initialisation of function statics is thread-safe, so
    // concurrent first callers wait for one load.
    static CodecLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace platform
