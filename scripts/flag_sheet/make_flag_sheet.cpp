// Draws the flag sheet assets/img/flags.png from the system's colour emoji
// font, through the launcher's own FreeType path: a grid of 26 x 26 cells of
// 48 x 36 pixels, row by the first letter of a country code and column by
// the second, each flag the font joins from two regional indicators centred
// in its cell. Pairs that name no flag, which the font draws as its one
// unknown-flag glyph (the pair "AA" is one of them), stay empty.
//
// Remake the sheet with scripts/make_flag_sheet.sh (it builds this tool and
// writes the PNG into assets/img/), then commit the PNG with the assets.
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "netplay/palvo_emoji.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <flags.png>\n", argv[0]);
        return 2;
    }
    const int cw = 48, ch = 36, w = 26 * cw, h = 26 * ch;
    std::vector<unsigned char> sheet(size_t(w) * size_t(h) * 4, 0);
    int flags = 0;
    PalvoEmojiBitmap unknown{0, 0, nullptr};
    palvo_emoji_render_freetype("\xF0\x9F\x87\xA6\xF0\x9F\x87\xA6", 8, ch, &unknown);
    auto same_as_unknown = [&](const PalvoEmojiBitmap &b) {
        return unknown.pixels && b.width == unknown.width && b.height == unknown.height &&
               std::memcmp(b.pixels, unknown.pixels, size_t(b.width) * size_t(b.height) * 4) == 0;
    };
    for (int a = 0; a < 26; ++a) {
        for (int b = 0; b < 26; ++b) {
            const char pair[] = {'\xF0', '\x9F', '\x87', char(0xA6 + a), '\xF0', '\x9F', '\x87', char(0xA6 + b)};
            PalvoEmojiBitmap bmp{0, 0, nullptr};
            if (!palvo_emoji_render_freetype(pair, 8, ch, &bmp)) continue;
            // Two separate indicator glyphs are twice as wide as a flag.
            if (bmp.width <= cw && bmp.height == ch && !same_as_unknown(bmp)) {
                const int x0 = b * cw + (cw - bmp.width) / 2, y0 = a * ch;
                for (int y = 0; y < bmp.height; ++y) {
                    std::memcpy(&sheet[(size_t(y0 + y) * size_t(w) + size_t(x0)) * 4],
                                bmp.pixels + size_t(y) * size_t(bmp.width) * 4, size_t(bmp.width) * 4);
                }
                ++flags;
            }
            palvo_emoji_free(&bmp);
        }
    }
    palvo_emoji_free(&unknown);
    if (flags == 0) {
        std::fprintf(stderr, "no flag could be drawn: is the colour emoji font installed?\n");
        return 1;
    }
    if (!stbi_write_png(argv[1], w, h, 4, sheet.data(), w * 4)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d flags in %s\n", flags, argv[1]);
    return 0;
}
