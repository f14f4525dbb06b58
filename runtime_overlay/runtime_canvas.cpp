// Clipped rectangles, outlines and 5 x 7 text on a canvas, and the fill of
// the runtime's ARGB8888 frame.
#include "runtime_canvas.h"

#include <cstring>

#include "runtime_font5x7.h"

namespace {

// Four pixels at a time; the compiler maps these onto the machine's vector unit.
typedef uint8_t U8x16 __attribute__((vector_size(16)));
// The 16-bit lanes hold sums up to 255 x 255 = 65025, and the division below adds at most 255
// more, so no lane wraps.
typedef uint16_t U16x16 __attribute__((vector_size(32)));
typedef uint32_t U32x4 __attribute__((vector_size(16)));

// memcpy makes the stores independent of the alignment of row; the second loop writes the 0 to 3
// pixels left over.
void fill_opaque_row(uint8_t *row, int count, uint32_t pixel) {
    U32x4 four = {pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(row + 4 * i, &four, 16);
    for (; i < count; ++i) std::memcpy(row + 4 * i, &pixel, 4);
}

// Does no clipping: canvas_rect has already cut the rectangle to the frame.
void argb_fill(void *target, int x, int y, int w, int h, uint32_t rgb, int alpha) {
    auto *frame = static_cast<ArgbFrame *>(target);
    for (int r = 0; r < h; ++r) {
        // Widened to 64 bits before multiplying, so a far row of a large frame does not overflow
        // int.
        uint8_t *row = frame->base + int64_t(y + r) * frame->stride + int64_t(x) * 4;
        if (alpha >= 255)
            fill_opaque_row(row, w, 0xFF000000u | rgb);
        else
            runtime_blend_row(row, w, rgb, alpha);
    }
}

}  // namespace

void runtime_blend_row(uint8_t *row, int count, uint32_t rgb, int alpha) {
    const uint16_t a = uint16_t(alpha), ia = uint16_t(255 - alpha);
    // The products are the same for the whole row, so they are computed once. The two weights add
    // up to 255.
    const uint16_t sb = uint16_t((rgb & 0xFF) * a), sg = uint16_t(((rgb >> 8) & 0xFF) * a),
                   sr = uint16_t(((rgb >> 16) & 0xFF) * a);
    // x / 255 for x up to 65025 is exactly (x + 1 + (x >> 8)) >> 8.
    const U16x16 src = {sb, sg, sr, 0, sb, sg, sr, 0, sb, sg, sr, 0, sb, sg, sr, 0};
    // Byte 3 of a pixel is alpha; the OR forces it to 255 whatever the blend left there.
    const U8x16 opaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        U8x16 d;
        std::memcpy(&d, row + 4 * i, 16);
        // Source 200 at alpha 128 over 100 gives 25600 + 12700 = 38300; then (38300 + 1 + 149) >>
        // 8 = 150, the same as 38300 / 255.
        U16x16 x = __builtin_convertvector(d, U16x16) * ia + src;
        x = (x + 1 + (x >> 8)) >> 8;
        U8x16 out = __builtin_convertvector(x, U8x16) | opaque;
        std::memcpy(row + 4 * i, &out, 16);
    }
    // The last 0 to 3 pixels, with a plain division that gives the same bytes as the vector path.
    for (; i < count; ++i) {
        uint8_t *p = row + 4 * i;
        p[0] = uint8_t((sb + p[0] * ia) / 255);
        p[1] = uint8_t((sg + p[1] * ia) / 255);
        p[2] = uint8_t((sr + p[2] * ia) / 255);
        p[3] = 255;
    }
}

// The canvas keeps the pointer, so the frame must outlive it.
RuntimeCanvas runtime_argb_canvas(ArgbFrame *frame) {
    return RuntimeCanvas{frame, frame->width, frame->height, argb_fill};
}

// Cuts the rectangle to the canvas and drops it when nothing remains, as fill functions rely on.
// With x = -3 and w = 10 the fill starts at 0 and is 7 wide.
void canvas_rect(const RuntimeCanvas &c, int x, int y, int w, int h, uint32_t rgb, int alpha) {
    int x0 = x > 0 ? x : 0, y0 = y > 0 ? y : 0;
    int x1 = x + w < c.width ? x + w : c.width, y1 = y + h < c.height ? y + h : c.height;
    if (x1 <= x0 || y1 <= y0) return;
    c.fill(c.target, x0, y0, x1 - x0, y1 - y0, rgb, alpha);
}

// The corners are painted twice, which does not show because the colour is opaque.
void canvas_outline(const RuntimeCanvas &c, int x, int y, int w, int h, int thickness, uint32_t rgb) {
    canvas_rect(c, x, y, w, thickness, rgb, 255);
    canvas_rect(c, x, y + h - thickness, w, thickness, rgb, 255);
    canvas_rect(c, x, y, thickness, h, rgb, 255);
    canvas_rect(c, x + w - thickness, y, thickness, h, rgb, 255);
}

void canvas_text(const RuntimeCanvas &c, int x, int y, int scale, uint32_t rgb, const char *text, size_t len,
                 int right) {
    for (size_t i = 0; i < len; ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        // A skipped byte takes no width, so a multi-byte UTF-8 character leaves no gap.
        if (b >= 128) continue;
        if (x + 5 * scale > right) break;
        uint64_t g = runtime_glyph(b);
        for (int r = 0; r < 7; ++r) {
            // For the row bits 01110, col stops at 1, runs on to 4, and one rectangle 3 squares
            // wide is drawn.
            unsigned bits = unsigned(g >> (5 * r)) & 31u;
            // Runs of set pixels in a row become one rectangle.
            for (int col = 0; col < 5;) {
                if (!(bits & (16u >> col))) {
                    ++col;
                    continue;
                }
                int start = col;
                while (col < 5 && (bits & (16u >> col))) ++col;
                canvas_rect(c, x + start * scale, y + r * scale, (col - start) * scale, scale, rgb, 255);
            }
        }
        // Five columns and one blank one.
        x += 6 * scale;
    }
}
