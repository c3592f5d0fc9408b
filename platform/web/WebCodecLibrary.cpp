// Stands in for services/audio/CodecLibrary.cpp in the browser: the desktop opens the machine's
// libavcodec and libavutil at run time, which a page cannot; here they are linked in, built for the browser.
#include "platform/services/audio/CodecLibrary.h"

namespace platform {

const CodecLibrary* codecLibrary() {
    static const CodecLibrary library = [] {
        CodecLibrary c{&avcodec_find_decoder, &avcodec_alloc_context3, &avcodec_open2, &avcodec_free_context,
                       &avcodec_flush_buffers, &avcodec_send_packet, &avcodec_receive_frame, &av_packet_alloc,
                       &av_packet_free, &av_new_packet, &av_packet_unref, &av_frame_alloc, &av_frame_free,
                       &av_frame_unref, &av_channel_layout_default, &av_log_set_level, &av_mallocz};
        // Failures come back as results; the console needs no line per damaged packet.
        c.setLogLevel(AV_LOG_QUIET);
        return c;
    }();
    return &library;
}

const FormatLibrary* formatLibrary() {
    static const FormatLibrary library{&av_find_input_format, &avformat_alloc_context, &avformat_open_input,
                                       &avformat_find_stream_info, &av_find_best_stream, &avformat_close_input,
                                       &av_read_frame, &avio_alloc_context, &avio_context_free,
                                       &avcodec_parameters_to_context, &avcodec_get_name, &av_malloc, &av_free,
                                       &av_strerror};
    return &library;
}

}  // namespace platform
