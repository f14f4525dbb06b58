// The emoji scanner and the display of peer text: every cluster found lies
// inside the text after the start offset, scanning moves forward, the text
// shown is well-formed UTF-8 whose private-use code points are sprites that
// exist, and restoring and showing again gives the same text. The renderer
// is a stand-in that draws a 1 x 1 sprite, so no font is needed.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "netplay/emoji_display.h"
#include "netplay/palvo_emoji.h"

extern "C" int palvo_emoji_render(const char *, int bytes, int px, PalvoEmojiBitmap *out) {
    if (bytes <= 0 || px <= 0 || !out) return 0;
    out->width = out->height = 1;
    out->pixels = static_cast<uint8_t *>(calloc(4, 1));
    return out->pixels != nullptr;
}

extern "C" void palvo_emoji_free(PalvoEmojiBitmap *bitmap) {
    if (!bitmap) return;
    free(bitmap->pixels);
    bitmap->pixels = nullptr;
    bitmap->width = bitmap->height = 0;
}

namespace {

// Checks strict UTF-8 and that every sprite code point names a sprite.
void check_shown(const char *s) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    while (*p) {
        uint32_t c = 0;
        size_t n = 0;
        if (p[0] < 0x80) {
            c = p[0], n = 1;
        } else if (p[0] >= 0xC2 && p[0] <= 0xDF) {
            c = p[0] & 0x1F, n = 2;
        } else if ((p[0] & 0xF0) == 0xE0) {
            c = p[0] & 0x0F, n = 3;
        } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
            c = p[0] & 0x07, n = 4;
        } else {
            abort();
        }
        for (size_t i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) abort();
            c = (c << 6) | (p[i] & 0x3F);
        }
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) abort();
        if (c >= kEmojiSpriteBase && c < kEmojiSpriteBase + kEmojiSpriteMax &&
            c - kEmojiSpriteBase >= g_emoji_sprites.size()) {
            abort();
        }
        p += n;
    }
}

// The length of shown with every sprite standing for its cluster again.
size_t restored_length(const char *shown) {
    size_t n = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(shown); *p;) {
        if ((p[0] & 0xF0) == 0xE0 && p[1] && p[2]) {
            const uint32_t c = (uint32_t(p[0] & 0x0F) << 12) | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c >= kEmojiSpriteBase && c - kEmojiSpriteBase < g_emoji_sprites.size()) {
                n += g_emoji_sprites[c - kEmojiSpriteBase].text.size();
                p += 3;
                continue;
            }
        }
        ++n;
        ++p;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *text = reinterpret_cast<const char *>(data);
    size_t at = size ? data[0] % (size + 1) : 0;
    size_t offset = 0, length = 0;
    while (palvo_emoji_scan(text, size, at, &offset, &length)) {
        if (offset < at || length == 0 || offset + length > size) abort();
        at = offset + length;
    }

    g_emoji_sprites.clear();
    g_emoji_lookup.clear();
    g_emoji_sprite_bytes = 0;
    g_emoji_px = size && (data[0] & 0x80) ? 0 : 16;
    const std::string input = size > 1 ? std::string(text + 1, strnlen(text + 1, size - 1)) : std::string();
    char shown[640], restored[1024], again[640];
    char *end = emoji_display(input.c_str(), shown, sizeof shown);
    if (*end != '\0' || size_t(end - shown) >= sizeof shown) abort();
    check_shown(shown);
    emoji_restore(shown, restored);
    emoji_display(restored, again, sizeof again);
    // Restoring can need more room than showing (a sprite stands for a whole
    // cluster); the round trip holds where neither was cut.
    if (end - shown < 600 && restored_length(shown) < sizeof restored && strcmp(shown, again) != 0) abort();
    return 0;
}
