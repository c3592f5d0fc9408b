/* Decodes xWMA files with the web build's libavcodec, run under node by build-deps.sh: the decoder the
 * reduced configure kept must be there, open with the files' own format, and give as many samples as
 * each file's packet table promises, finite and not silent.
 * Usage: node wma-check.js FILE... */
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The top byte is widened to unsigned before the shift, because a value of 128 or more shifted by
   24 would not fit a signed int. */
static uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint16_t le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

/* Returns a malloc'd buffer the caller frees, or NULL when the file cannot be opened, is empty or
   reads short. */
static uint8_t* readFile(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    uint8_t* data = n > 0 ? malloc((size_t)n) : NULL;
    if (data && fread(data, 1, (size_t)n, f) != (size_t)n) {
        free(data);
        data = NULL;
    }
    fclose(f);
    *size = data ? (size_t)n : 0;
    return data;
}

struct Totals {
    uint64_t frames;
    double squares;
    int broken;
};

/* Takes every frame the decoder has ready and adds it to the totals. Needing more input (EAGAIN)
   and the end after a flush (EOF) are the normal ways out and give 0; other codes are passed on. */
static int drain(AVCodecContext* c, AVFrame* frame, struct Totals* t) {
    int r;
    while ((r = avcodec_receive_frame(c, frame)) == 0) {
        /* The loop below reads one float plane per channel, so another sample format ends the
           check. */
        if (frame->format != AV_SAMPLE_FMT_FLTP) return -1;
        for (int ch = 0; ch < frame->ch_layout.nb_channels; ++ch) {
            const float* s = (const float*)frame->extended_data[ch];
            for (int i = 0; i < frame->nb_samples; ++i) {
                if (!isfinite(s[i])) t->broken = 1;
                t->squares += (double)s[i] * s[i];
            }
        }
        t->frames += (uint64_t)frame->nb_samples;
        av_frame_unref(frame);
    }
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? 0 : r;
}

static int check(const char* path) {
    size_t size;
    uint8_t* file = readFile(path, &size);
    if (!file || size < 12 || memcmp(file, "RIFF", 4) || memcmp(file + 8, "XWMA", 4)) {
        fprintf(stderr, "%s: not an xWMA file\n", path);
        free(file);
        return 1;
    }
    const uint8_t *fmt = NULL, *data = NULL, *table = NULL;
    uint32_t fmtSize = 0, dataSize = 0, tableSize = 0;
    /* Chunks start after the 12-byte RIFF header. Each has an 8-byte header and is padded to an
       even length: a 5-byte body moves on by 8 + 5 + 1 = 14. */
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t n = le32(file + at + 4);
        /* A chunk claiming more than the file holds ends the walk, so the pointers kept below
           cover only bytes that were read. */
        if (n > size - at - 8) break;
        if (!memcmp(file + at, "fmt ", 4)) fmt = file + at + 8, fmtSize = n;
        if (!memcmp(file + at, "data", 4)) data = file + at + 8, dataSize = n;
        if (!memcmp(file + at, "dpds", 4)) table = file + at + 8, tableSize = n;
        at += 8 + (size_t)n + (n & 1);
    }
    /* Stays 1 unless decoding is reached, so both error branches report failure. */
    int failed = 1;
    AVCodecContext* c = NULL;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    struct Totals t = {0, 0.0, 0};
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    if (!fmt || fmtSize < 18 || !data || !table || tableSize < 4 || le16(fmt) != 0x161) {
        fprintf(stderr, "%s: no WMA 2 format, data or packet table\n", path);
    } else if (!codec || !(c = avcodec_alloc_context3(codec)) || !packet || !frame) {
        fprintf(stderr, "%s: the WMA 2 decoder is missing from libavcodec\n", path);
    } else {
        int channels = le16(fmt + 2), align = le16(fmt + 12), extra = le16(fmt + 16);
        /* The codec data is cut to what the chunk holds: 22 bytes with 10 claimed leaves 4. */
        if (extra > (int)fmtSize - 18) extra = (int)fmtSize - 18;
        c->sample_rate = (int)le32(fmt + 4);
        av_channel_layout_default(&c->ch_layout, channels);
        c->block_align = align;
        /* The header gives bytes per second, the decoder wants bits. */
        c->bit_rate = (int64_t)le32(fmt + 8) * 8;
        if (extra > 0) {
            /* The decoder may read past the end of its extradata, hence the zeroed padding. The
               context frees this buffer. */
            c->extradata = av_mallocz((size_t)extra + AV_INPUT_BUFFER_PADDING_SIZE);
            memcpy(c->extradata, fmt + 18, (size_t)extra);
            c->extradata_size = extra;
        }
        /* A zero block size would keep the loop below from advancing, so it fails here. */
        int r = align > 0 ? avcodec_open2(c, codec, NULL) : -1;
        for (uint32_t at = 0; r >= 0 && at + (uint32_t)align <= dataSize; at += (uint32_t)align) {
            r = av_new_packet(packet, align);
            if (r < 0) break;
            memcpy(packet->data, data + at, (size_t)align);
            r = avcodec_send_packet(c, packet);
            av_packet_unref(packet);
            if (r >= 0) r = drain(c, frame, &t);
        }
        /* A null packet starts the flush; the drain after it collects the frames the decoder still
           held back. */
        if (r >= 0) r = avcodec_send_packet(c, NULL);
        if (r >= 0) r = drain(c, frame, &t);
        /* The table counts the bytes of 16-bit PCM decoded up to the end of each packet. */
        uint64_t promised = le32(table + tableSize / 4 * 4 - 4) / (2u * (unsigned)channels);
        double rms = t.frames ? sqrt(t.squares / (double)(t.frames * (uint64_t)channels)) : 0.0;
        /* Written as a negated comparison so that a NaN level fails too. */
        failed = r < 0 || t.broken || t.frames < promised || !(rms > 1e-4);
        printf("%s: %s: %llu frames of %llu promised, rms %.4f\n", failed ? "FAILED" : "ok", path,
               (unsigned long long)t.frames, (unsigned long long)promised, rms);
    }
    avcodec_free_context(&c);
    av_packet_free(&packet);
    av_frame_free(&frame);
    free(file);
    return failed;
}

int main(int argc, char** argv) {
    int failed = argc < 2;
    /* Every file is checked even after one has failed. */
    for (int i = 1; i < argc; ++i) failed |= check(argv[i]);
    return failed;
}
