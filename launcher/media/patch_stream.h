/* ROM patches applied as a stream: the source is read where it lies (a buffer
 * or an open file) and the patched image goes to a sink a window at a time,
 * so neither the source nor the image has to be held whole. What a patch
 * makes, and which patches are refused, is exactly as for rom_patch_apply. */
#ifndef PALVO_PATCH_STREAM_H
#define PALVO_PATCH_STREAM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The source image: the whole of it in memory, or read from an open file
 * (from offset 0, by position, so the descriptor's own offset is kept). */
typedef struct PalvoPatchSource {
    const uint8_t *bytes; /* null: read from fd */
    int fd;
    uint64_t size;
} PalvoPatchSource;

/* Where the patched image goes, in order. Each function returns 1, or 0 to
 * stop the patch. */
typedef struct PalvoPatchSink {
    void *context;
    /* Once, before any bytes, with the size of the whole image (may be null). */
    int (*begin)(void *context, uint64_t size);
    /* The next `size` bytes of the image. */
    int (*write)(void *context, const uint8_t *bytes, size_t size);
    /* Copies the `size` bytes the image has at `offset`; all of them were
     * written before. Only BPS patches ask for these. */
    int (*read_back)(void *context, uint64_t offset, uint8_t *out, size_t size);
} PalvoPatchSink;

enum {
    PALVO_PATCH_STREAM_OK = 1,
    PALVO_PATCH_STREAM_REFUSED = 0,        /* malformed, for another source, a checksum failed, too large */
    PALVO_PATCH_STREAM_SOURCE_FAILED = -1, /* the source file could not be read */
    PALVO_PATCH_STREAM_SINK_FAILED = -2    /* the sink stopped it */
};

/* Applies an IPS, IPS32 or BPS patch, chosen by its magic, with the output
 * cap of the *_capped functions. Returns one of the codes above. On any
 * failure the sink may have taken part of an image that must not be used. */
int rom_patch_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size,
                     const PalvoPatchSink *sink, size_t max_output);
int ips_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size, const PalvoPatchSink *sink,
               size_t max_output);
int bps_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size, const PalvoPatchSink *sink,
               size_t max_output);

#ifdef __cplusplus
}
#endif

#endif
