// The drawing surface of the software renderer: a frame and one fill
// function, so that the same menu drawing can target the runtime's ARGB8888
// frame or another rasteriser.
#ifndef PALVO_RUNTIME_CANVAS_H
#define PALVO_RUNTIME_CANVAS_H

#include <cstddef>
#include <cstdint>

#include "runtime_ui_internal.h"

struct RuntimeCanvas {
    void *target;
    int width;
    int height;
    // Fills a rectangle inside the canvas (w, h >= 1) with a 24-bit colour:
    // opaque at alpha 255, else blended; the written alpha byte is 255.
    void (*fill)(void *target, int x, int y, int w, int h, uint32_t rgb, int alpha);
};

// A frame of 32-bit pixels with rows stride bytes apart.
struct ArgbFrame {
    uint8_t *base;
    int width;
    int height;
    int64_t stride;
};

RuntimeCanvas runtime_argb_canvas(ArgbFrame *frame);

// Blends one row of pixels with a colour at alpha 0..254: each of red, green
// and blue becomes (source x alpha + destination x (255 - alpha)) / 255.
void runtime_blend_row(uint8_t *row, int count, uint32_t rgb, int alpha);

void canvas_rect(const RuntimeCanvas &c, int x, int y, int w, int h, uint32_t rgb, int alpha);
void canvas_outline(const RuntimeCanvas &c, int x, int y, int w, int h, int thickness, uint32_t rgb);
// Draws the ASCII bytes of text[0..len) in the 5 x 7 font, each pixel a
// scale x scale square, stopping before a glyph that would pass `right`.
void canvas_text(const RuntimeCanvas &c, int x, int y, int scale, uint32_t rgb, const char *text, size_t len,
                 int right);

// The open menu and then the toast; the status timer counts one frame down.
void runtime_render_menu(PalvoRuntimeUi *ui, const RuntimeCanvas &c);
void runtime_render_toast(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, int unit);

#endif
