/* Draws the example runtime's overlay menu over a white frame and writes it
 * as a PNG: overlay_snapshot OUT.png WIDTH HEIGHT [--touch] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <stb_image_write.h>

#include "overlay_demo.h"

static int parse_side(const char *text, int32_t *out) {
    char *end = NULL;
    long v = strtol(text, &end, 10);
    /* end must reach the terminator, so "12px" fails; a number too large for long comes back as
       LONG_MAX and fails the upper bound. */
    if (!*text || *end || v < 1 || v > PALVO_FRAME_MAX_SIDE) return 0;
    *out = (int32_t)v;
    return 1;
}

int main(int argc, char **argv) {
    int32_t width = 0, height = 0;
    int touch = argc == 5 && strcmp(argv[4], "--touch") == 0;
    /* argc is tested first, so argv[2] and argv[3] are read only when present; five arguments with
       another last word also end here. */
    if ((argc != 4 && !touch) || !parse_side(argv[2], &width) || !parse_side(argv[3], &height)) {
        fprintf(stderr, "usage: overlay_snapshot OUT.png WIDTH HEIGHT [--touch] (sides 1 to %d)\n",
                PALVO_FRAME_MAX_SIDE);
        return 2;
    }
    size_t count = (size_t)width * (size_t)height;
    uint32_t *pixels = malloc(count * sizeof *pixels);
    unsigned char *rgba = malloc(count * 4);
    OverlayDemo demo;
    /* The test stops at the first null buffer and a failed init leaves no menu, so this branch has
       only the two buffers to free. */
    if (!pixels || !rgba || !overlay_demo_init(&demo, touch ? PALVO_RUNTIME_UI_LAYOUT_TOUCH : 0)) {
        fprintf(stderr, "overlay_snapshot: out of memory\n");
        free(pixels);
        free(rgba);
        return 1;
    }
    for (size_t i = 0; i < count; ++i) pixels[i] = 0xFFFFFFFFu;
    overlay_demo_show(&demo);
    palvo_runtime_ui_render_argb8888(demo.ui, pixels, width, height, width * 4);
    overlay_demo_free(&demo);
    for (size_t i = 0; i < count; ++i) {
        /* Shifts pick the channels by value, whatever the machine's byte order: 0xFF102030 is
           written as the bytes 10 20 30 FF. */
        rgba[4 * i + 0] = (unsigned char)(pixels[i] >> 16);
        rgba[4 * i + 1] = (unsigned char)(pixels[i] >> 8);
        rgba[4 * i + 2] = (unsigned char)pixels[i];
        rgba[4 * i + 3] = (unsigned char)(pixels[i] >> 24);
    }
    int ok = stbi_write_png(argv[1], width, height, 4, rgba, width * 4);
    free(pixels);
    free(rgba);
    if (!ok) {
        fprintf(stderr, "overlay_snapshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
