// The least of emoji display: text is copied as it is, with the sprite
// range kept for sprites only; colour emoji are not turned into sprites yet.
#include <cstring>

#include "netplay/emoji_display.h"

namespace {

// Bytes of the UTF-8 sequence starting with lead, 1 for a stray byte.
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool sprite_code_point(const unsigned char *s) {
    if (s[0] != 0xEE) return false;  // U+E000..U+EFFF
    const unsigned cp = 0xE000u | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    return cp < 0xE000u + 1024u;
}

}  // namespace

void emoji_display(const char *text, char *out, size_t size) {
    if (!out || size == 0) return;
    size_t used = std::strlen(out);
    if (used >= size) return;
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text ? text : "");
    while (*s) {
        size_t n = sequence_length(*s);
        for (size_t i = 1; i < n; ++i) {
            if ((s[i] & 0xC0u) != 0x80u) {
                n = 1;  // broken sequence: pass the lead byte alone
                break;
            }
        }
        const char *piece = reinterpret_cast<const char *>(s);
        size_t piece_len = n;
        if (n == 3 && sprite_code_point(s)) {
            piece = "\xEF\xBF\xBD";
            piece_len = 3;
        }
        if (used + piece_len >= size) break;
        std::memcpy(out + used, piece, piece_len);
        used += piece_len;
        s += n;
    }
    out[used] = '\0';
}
