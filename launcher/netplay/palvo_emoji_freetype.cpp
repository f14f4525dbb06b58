// The system's colour emoji font drawn with FreeType: the text is shaped
// with HarfBuzz (flags and joined sequences become one glyph), each glyph's
// colour bitmap of the font's one strike is placed on a canvas, and the
// canvas is scaled to the wanted height by area averaging and handed out
// with straight alpha. HarfBuzz, and GLib under it, is loaded when the first
// emoji is drawn rather than with the launcher: a window that shows none
// stays about a megabyte smaller.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "netplay/palvo_emoji.h"
#include "platform/files/launcher_files.h"

namespace {

// The paths are tried in this order, and the first file that opens as a colour font with a
// selectable fixed size wins.
const char *const kFontPaths[] = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
    "/usr/share/fonts/noto-color-emoji/NotoColorEmoji.ttf",
};

// The HarfBuzz functions used here, from the library loaded on first use.
struct Shaping {
    // Set before the library is opened, so a failed load is not repeated for each emoji.
    bool tried = false;
    bool ready = false;
    // decltype takes only the type of each function, so these pointers match the HarfBuzz headers
    // without making the launcher link to the library.
    decltype(&hb_ft_font_create_referenced) font_create = nullptr;
    decltype(&hb_buffer_create) buffer_create = nullptr;
    decltype(&hb_buffer_add_utf8) add_utf8 = nullptr;
    decltype(&hb_buffer_guess_segment_properties) guess_properties = nullptr;
    decltype(&hb_shape) shape = nullptr;
    decltype(&hb_buffer_get_glyph_infos) glyph_infos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) glyph_positions = nullptr;
    decltype(&hb_buffer_destroy) buffer_destroy = nullptr;
};
Shaping g_hb;

template <typename Fn>
bool find(void *library, const char *name, Fn *out) {
    *out = reinterpret_cast<Fn>(dlsym(library, name));
    return *out != nullptr;
}

bool shaping_ready() {
    if (g_hb.tried) return g_hb.ready;
    g_hb.tried = true;
    // The handle is never closed, because the pointers in g_hb lead into the library for the rest
    // of the run.
    void *hb = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!hb) return false;
    // One missing symbol stops the chain and leaves ready false. Some pointers may then be set, so
    // callers must go by ready and not by a single pointer.
    g_hb.ready = find(hb, "hb_ft_font_create_referenced", &g_hb.font_create) &&
                 find(hb, "hb_buffer_create", &g_hb.buffer_create) && find(hb, "hb_buffer_add_utf8", &g_hb.add_utf8) &&
                 find(hb, "hb_buffer_guess_segment_properties", &g_hb.guess_properties) &&
                 find(hb, "hb_shape", &g_hb.shape) && find(hb, "hb_buffer_get_glyph_infos", &g_hb.glyph_infos) &&
                 find(hb, "hb_buffer_get_glyph_positions", &g_hb.glyph_positions) &&
                 find(hb, "hb_buffer_destroy", &g_hb.buffer_destroy);
    return g_hb.ready;
}

// Set up once; failure is kept for the run.
struct Font {
    bool tried = false;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Stays null while HarfBuzz is unavailable, even when the face itself is open.
    hb_font_t *shaper = nullptr;
};
Font g_font;

bool readable_file(const char *path) {
    FILE *f = launcher_file_open_read(path);
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The colour font's face, opened once.
bool face_ready() {
    if (g_font.tried) return g_font.face != nullptr;
    g_font.tried = true;
    if (FT_Init_FreeType(&g_font.library) != 0) return false;
    for (const char *path : kFontPaths) {
        if (!readable_file(path)) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(g_font.library, path, 0, &face) != 0) continue;
        // The face must carry colour and at least one fixed bitmap size. Selecting size 0 here
        // also fills the metrics that rendering reads later.
        if (!FT_HAS_COLOR(face) || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
            FT_Done_Face(face);
            continue;
        }
        g_font.face = face;
        return true;
    }
    return false;
}

// The face and its shaper, made on the first emoji drawn.
bool font_ready() {
    if (!face_ready()) return false;
    // The shaper is built from a face whose size is already selected, since it takes its scale
    // from that size. After a failed load, later calls end quickly at the tried flag.
    if (!g_font.shaper && shaping_ready()) g_font.shaper = g_hb.font_create(g_font.face);
    return g_font.shaper != nullptr;
}

// One glyph's colour bitmap, premultiplied BGRA as the font stores it.
struct Placed {
    // Position and size in whole pixels, with y growing downwards. x and y may be negative until
    // the bounding box is subtracted.
    int x, y, w, h;
    std::vector<uint8_t> bgra;
};

// Area average of the premultiplied canvas into w x h straight RGBA.
uint8_t *scale_down(const std::vector<uint8_t> &canvas, int cw, int ch, int w, int h) {
    // Zeroed memory lets fully transparent pixels be skipped below. The caller takes over the
    // block.
    uint8_t *out = static_cast<uint8_t *>(std::calloc(size_t(w) * size_t(h) * 4, 1));
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const int y0 = int(long(y) * ch / h);
        // Each output row covers source rows y0 up to but not including y1. With ch 128 and h 32,
        // row 1 averages rows 4 to 7. When enlarging, the outer max still gives one row, so n is
        // never zero.
        const int y1 = std::max(y0 + 1, std::min(ch, int(long(y + 1) * ch / h)));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(long(x) * cw / w);
            const int x1 = std::max(x0 + 1, std::min(cw, int(long(x + 1) * cw / w)));
            unsigned long sum[4] = {0, 0, 0, 0};
            unsigned long n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t *p = canvas.data() + (size_t(sy) * size_t(cw) + size_t(x0)) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4, ++n) {
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            }
            // Adding n / 2 rounds the average to the nearest value.
            const unsigned a = unsigned((sum[3] + n / 2) / n);
            uint8_t *o = out + (size_t(y) * size_t(w) + size_t(x)) * 4;
            o[3] = uint8_t(a);
            // Leaves the colour at zero and avoids dividing by a zero alpha.
            if (a == 0) continue;
            // Premultiplied BGRA to straight RGBA.
            const unsigned b = unsigned((sum[0] + n / 2) / n), g = unsigned((sum[1] + n / 2) / n),
                           r = unsigned((sum[2] + n / 2) / n);
            if (a == 255) {
                o[0] = uint8_t(r);
                o[1] = uint8_t(g);
                o[2] = uint8_t(b);
            } else {
                // Dividing by alpha undoes the premultiplication: r 64 at alpha 128 gives 127. The
                // cap covers a colour value larger than its alpha.
                o[0] = uint8_t(std::min(255u, r * 255u / a));
                o[1] = uint8_t(std::min(255u, g * 255u / a));
                o[2] = uint8_t(std::min(255u, b * 255u / a));
            }
        }
    }
    return out;
}

}  // namespace

extern "C" const char *palvo_emoji_freetype_name(void) { return "freetype"; }

extern "C" int palvo_emoji_freetype_probe(void) {
    if (!face_ready()) return 0;
    const FT_UInt glyph = FT_Get_Char_Index(g_font.face, 0x1F600);  // grinning face
    if (glyph == 0 || FT_Load_Glyph(g_font.face, glyph, FT_LOAD_COLOR) != 0) return 0;
    const FT_Bitmap &bm = g_font.face->glyph->bitmap;
    // FT_LOAD_COLOR does not guarantee a colour image, so the pixel mode has to be checked as
    // well.
    return bm.pixel_mode == FT_PIXEL_MODE_BGRA && bm.width > 0 && bm.rows > 0 ? 1 : 0;
}

extern "C" int palvo_emoji_render_freetype(const char *text, int bytes, int px, PalvoEmojiBitmap *out) {
    if (!out) return 0;
    // Cleared before the other checks, so any later failure leaves an empty bitmap.
    out->width = out->height = 0;
    out->pixels = nullptr;
    // font_ready comes last, so bad arguments never cause the font or HarfBuzz to be loaded.
    if (!text || bytes <= 0 || px <= 0 || px > 1024 || !font_ready()) return 0;
    FT_Face face = g_font.face;
    hb_buffer_t *buffer = g_hb.buffer_create();
    g_hb.add_utf8(buffer, text, bytes, 0, bytes);
    // Fills in direction and script, which the buffer has not been given and shaping needs.
    g_hb.guess_properties(buffer);
    g_hb.shape(g_font.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *info = g_hb.glyph_infos(buffer, &count);
    const hb_glyph_position_t *pos = g_hb.glyph_positions(buffer, &count);
    std::vector<Placed> glyphs;
    bool missing = count == 0;
    long pen = 0;
    // FreeType metrics are in 1/64 pixel, hence the shift by 6. The baseline moves all glyphs
    // alike, so it cancels out when the canvas is cropped to their bounding box.
    const long baseline = face->size->metrics.ascender >> 6;
    for (unsigned i = 0; i < count && !missing; ++i) {
        // After shaping, codepoint holds a glyph index rather than a Unicode value, and index 0 is
        // the font's missing glyph.
        if (info[i].codepoint == 0) {
            missing = true;  // the font lacks part of the cluster: leave it as text
            break;
        }
        // A glyph that fails to load is dropped and does not move the pen, while one without a
        // usable colour bitmap still does.
        if (FT_Load_Glyph(face, info[i].codepoint, FT_LOAD_COLOR) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap &bm = slot->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_BGRA && bm.width > 0 && bm.rows > 0 && bm.width <= 4096 &&
            bm.rows <= 4096) {
            Placed p;
            p.x = int(pen + (pos[i].x_offset >> 6) + slot->bitmap_left);
            // bitmap_top counts upwards from the baseline, so it is subtracted: baseline 100 and
            // top 90 put the first row at y 10.
            p.y = int(baseline - slot->bitmap_top - (pos[i].y_offset >> 6));
            p.w = int(bm.width);
            p.h = int(bm.rows);
            p.bgra.resize(size_t(p.w) * size_t(p.h) * 4);
            for (int row = 0; row < p.h; ++row) {
                const long stride = bm.pitch;
                // A negative pitch means the bottom row is stored first. With 3 rows and pitch -8,
                // row 0 is read from byte 16.
                const uint8_t *src = bm.buffer + (stride >= 0 ? row * stride : (p.h - 1 - row) * -stride);
                // The pixels are copied because the next FT_Load_Glyph reuses the face's single
                // glyph slot.
                std::memcpy(p.bgra.data() + size_t(row) * size_t(p.w) * 4, src, size_t(p.w) * 4);
            }
            glyphs.push_back(std::move(p));
        }
        const long advance = pos[i].x_advance ? pos[i].x_advance >> 6 : slot->advance.x >> 6;
        pen += advance;
    }
    // info and pos point into the buffer and must not be used after this.
    g_hb.buffer_destroy(buffer);
    if (missing || glyphs.empty()) return 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Placed &p : glyphs) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x + p.w);
        bottom = std::max(bottom, p.y + p.h);
    }
    const int cw = right - left, ch = bottom - top;
    // These limits keep the canvas to at most 256 MiB.
    if (cw <= 0 || ch <= 0 || cw > 16384 || ch > 4096) return 0;
    std::vector<uint8_t> canvas(size_t(cw) * size_t(ch) * 4, 0);
    for (const Placed &p : glyphs) {
        for (int row = 0; row < p.h; ++row) {
            uint8_t *dst = canvas.data() + (size_t(p.y - top + row) * size_t(cw) + size_t(p.x - left)) * 4;
            const uint8_t *src = p.bgra.data() + size_t(row) * size_t(p.w) * 4;
            for (int x = 0; x < p.w; ++x, dst += 4, src += 4) {
                // Source over, both premultiplied.
                const unsigned keep = 255u - src[3];
                // An opaque source replaces the pixel and a fully clear one leaves it unchanged;
                // adding 127 rounds the division.
                for (int k = 0; k < 4; ++k) dst[k] = uint8_t(src[k] + (dst[k] * keep + 127u) / 255u);
            }
        }
    }
    const int h = px;
    // Keeps the proportions, rounded to the nearest pixel: a 100 x 128 canvas at height 24 becomes
    // 19 wide.
    const int w = int((long(cw) * px + ch / 2) / ch);
    if (w < 1 || w > 1024) return 0;
    uint8_t *pixels = scale_down(canvas, cw, ch, w, h);
    if (!pixels) return 0;
    out->width = w;
    out->height = h;
    out->pixels = pixels;
    return 1;
}
