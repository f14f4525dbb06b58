// One emoji cluster into a bitmap: a country flag the bundled sheet holds
// comes from the sheet, everything else from the system back end, which is
// probed once. The sheet is a PNG grid of 26 x 26 cells.
#include "netplay/palvo_emoji.h"

#include <cstdlib>
#include <cstring>

#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"

namespace {

// Set before the probe runs, so a back end that fails is not probed again.
bool g_probed = false;
bool g_backend = false;

// The loaded sheet is owned here and kept until another one replaces it.
uint8_t *g_sheet = nullptr;
int g_sheet_w = 0, g_cell_w = 0, g_cell_h = 0;
// Indexed by first letter times 26 plus second letter: "DE" is 3 * 26 + 4 = 82.
uint8_t g_present[26 * 26];

void clear(PalvoEmojiBitmap *out) {
    out->width = 0;
    out->height = 0;
    out->pixels = nullptr;
}

bool backend_works() {
    if (!g_probed) {
        g_probed = true;
        g_backend = palvo_emoji_freetype_probe() != 0;
    }
    return g_backend;
}

// 'A'..'Z' for an ASCII letter of either case, else 0.
char letter(char c) {
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? c : 0;
}

// A cell counts as holding a flag as soon as one of its pixels is not fully transparent.
bool cell_present(const uint8_t *pixels, int sheet_w, int row, int col, int cw, int ch) {
    for (int y = 0; y < ch; ++y) {
        const uint8_t *line = pixels + (size_t(row * ch + y) * size_t(sheet_w) + size_t(col * cw)) * 4;
        for (int x = 0; x < cw; ++x) {
            if (line[x * 4 + 3] != 0) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" {

// Bad arguments return before out is touched; after that it starts out empty. When the sheet has
// the flag, its result is final and the system back end is not tried.
int palvo_emoji_render(const char *text, int bytes, int px, PalvoEmojiBitmap *out) {
    if (!text || bytes <= 0 || px <= 0 || !out) return 0;
    clear(out);
    char a = 0, b = 0;
    if (palvo_emoji_flags_code(text, bytes, &a, &b) && palvo_emoji_flags_has(a, b)) {
        return palvo_emoji_flags_render(a, b, px, out);
    }
    if (!backend_works()) return 0;
    return palvo_emoji_render_freetype(text, bytes, px, out);
}

// The pixels are released with std::free, so they must come from the malloc family. Clearing the
// bitmap afterwards makes a second call harmless.
void palvo_emoji_free(PalvoEmojiBitmap *bitmap) {
    if (!bitmap) return;
    std::free(bitmap->pixels);
    clear(bitmap);
}

const char *palvo_emoji_backend_name(void) { return backend_works() ? palvo_emoji_freetype_name() : "none"; }

int palvo_emoji_backend_available(void) { return backend_works() ? 1 : 0; }

int palvo_emoji_flags_load(const char *path) {
    if (!path || !path[0]) return 0;
    int w = 0, h = 0;
    // The new image is decoded and checked before the old one is released, so a failed load leaves
    // the current sheet in use.
    uint8_t *pixels = launcher_image_file_decode_rgba(path, kLauncherImageSideMax, &w, &h);
    if (!pixels) return 0;
    // The lower bound is needed because 0 would pass the remainder test. A sheet of 520 x 416
    // passes and has cells of 20 x 16.
    if (w <= 25 || h <= 25 || w % 26 != 0 || h % 26 != 0) {
        launcher_image_free(pixels);
        return 0;
    }
    launcher_image_free(g_sheet);
    g_sheet = pixels;
    g_sheet_w = w;
    g_cell_w = w / 26;
    g_cell_h = h / 26;
    for (int r = 0; r < 26; ++r) {
        for (int c = 0; c < 26; ++c) g_present[r * 26 + c] = cell_present(pixels, w, r, c, g_cell_w, g_cell_h);
    }
    return 1;
}

int palvo_emoji_flags_available(void) { return g_sheet ? 1 : 0; }

int palvo_emoji_flags_has(char first, char second) {
    const char a = letter(first), b = letter(second);
    if (!a || !b || !g_sheet) return 0;
    return g_present[(a - 'A') * 26 + (b - 'A')];
}

// A flag is two regional indicators of four bytes each, which differ only in the last byte, 0xA6
// for A to 0xBF for Z. Taking 0x65 away gives the ASCII letter: 0xA9 becomes 0x44, "D". The
// outputs are written only when both halves match.
int palvo_emoji_flags_code(const char *text, int bytes, char *first, char *second) {
    if (!text || bytes != 8 || !first || !second) return 0;
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    for (int i = 0; i < 8; i += 4) {
        if (s[i] != 0xF0 || s[i + 1] != 0x9F || s[i + 2] != 0x87 || s[i + 3] < 0xA6 || s[i + 3] > 0xBF) return 0;
    }
    *first = char(s[3] - 0x65);
    *second = char(s[7] - 0x65);
    return 1;
}

int palvo_emoji_flags_render(char first, char second, int px, PalvoEmojiBitmap *out) {
    const char a = letter(first), b = letter(second);
    if (!a || !b || !out) return 0;
    clear(out);
    if (!g_sheet || !g_present[(a - 'A') * 26 + (b - 'A')] || px <= 0) return 0;
    // The height is px and the width follows the cell's proportions, rounded: a 20 x 16 cell at 24
    // gives 30.
    const int n = int(float(g_cell_w) * float(px) / float(g_cell_h) + 0.5f);
    if (n <= 0) return 0;
    // Zeroed memory means fully transparent, so pixels skipped below need no writing. It is
    // released by palvo_emoji_free.
    uint8_t *pixels = static_cast<uint8_t *>(std::calloc(size_t(n) * size_t(px) * 4, 1));
    if (!pixels) return 0;
    const int row0 = (a - 'A') * g_cell_h, col0 = (b - 'A') * g_cell_w;
    for (int y = 0; y < px; ++y) {
        // Each output row averages the source rows from sy0 up to, not including, sy1. Shrinking
        // 16 rows to 8, row 3 takes rows 6 and 7.
        const int sy0 = int(long(y) * g_cell_h / px);
        int sy1 = int(long(y + 1) * g_cell_h / px);
        // When enlarging, the range can come out empty: 16 rows drawn as 24 give 0 to 0 for row 0.
        // It is widened to one row so that there is something to sample.
        if (sy1 < sy0 + 1) sy1 = sy0 + 1;
        if (sy1 > g_cell_h) sy1 = g_cell_h;
        for (int x = 0; x < n; ++x) {
            const int sx0 = int(long(x) * g_cell_w / n);
            int sx1 = int(long(x + 1) * g_cell_w / n);
            if (sx1 < sx0 + 1) sx1 = sx0 + 1;
            if (sx1 > g_cell_w) sx1 = g_cell_w;
            double r = 0, g = 0, bl = 0, wsum = 0;
            int count = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const uint8_t *line = g_sheet + (size_t(row0 + sy) * size_t(g_sheet_w) + size_t(col0)) * 4;
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t *p = line + sx * 4;
                    // Colours are weighted by alpha, so the hidden colour of transparent pixels
                    // does not bleed into the edges.
                    const double w = p[3] / 255.0;
                    r += w * p[0];
                    g += w * p[1];
                    bl += w * p[2];
                    wsum += w;
                    ++count;
                }
            }
            // With no visible pixel in the box, the division by wsum below would be by zero.
            if (count == 0 || wsum <= 0) continue;
            uint8_t *o = pixels + (size_t(y) * size_t(n) + size_t(x)) * 4;
            o[0] = uint8_t(r / wsum + 0.5);
            o[1] = uint8_t(g / wsum + 0.5);
            o[2] = uint8_t(bl / wsum + 0.5);
            // Alpha is averaged over every pixel in the box, colour only by weight: one opaque red
            // and one clear pixel give full red at alpha 128.
            o[3] = uint8_t(wsum / count * 255.0 + 0.5);
        }
    }
    out->width = n;
    out->height = px;
    out->pixels = pixels;
    return 1;
}

}  // extern "C"
