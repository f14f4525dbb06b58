/*
 * Rewrites text so that an emoji cluster with a sprite becomes one reserved code point, and turns
 * such text back. emoji_display cleans its input, scans it for clusters and asks sprite_for about
 * each; a sprite is rendered on first sight, and its code point is kEmojiSpriteBase plus its index
 * in g_emoji_sprites. emoji_restore goes back by that index, which works only while entries keep
 * their places. emoji_sprites_resize has to set a positive pixel size before a sprite can be made,
 * and a later size redraws the same entries.
 */
#include "netplay/emoji_display.h"

#include <cstring>
#include <vector>

#include "netplay/palvo_emoji.h"

std::vector<EmojiSprite> g_emoji_sprites;
std::unordered_map<std::string, int> g_emoji_lookup;
int g_emoji_px = 0;
long long g_emoji_sprite_bytes = 0;
// Set when sprite pixels change; nothing here clears it.
bool g_emoji_atlas_dirty = false;
long g_emoji_render_count = 0;

namespace {

bool continuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

// The length of the well-formed UTF-8 sequence at s (s[0..n)), with its
// code point; 0 when it is malformed, overlong, a surrogate, above
// U+10FFFF or cut short.
size_t strict_decode(const unsigned char *s, size_t n, uint32_t *out) {
    const unsigned char b = s[0];
    if (b < 0x80) {
        *out = b;
        return 1;
    }
    size_t len;
    uint32_t c, min;
    // Lead bytes C0 and C1 could only begin overlong forms, so two-byte sequences start at C2.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2, c = b & 0x1Fu, min = 0x80;
    } else if ((b & 0xF0u) == 0xE0u) {
        len = 3, c = b & 0x0Fu, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, c = b & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (n < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if (!continuation(s[i])) return 0;
        c = (c << 6) | (s[i] & 0x3Fu);
    }
    // min catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return len;
}

bool sprite_range(uint32_t c) { return c >= kEmojiSpriteBase && c < kEmojiSpriteBase + kEmojiSpriteMax; }

// Holds only for code points from U+0800 to U+FFFF, which take exactly three bytes, so the sprite
// range has to lie there.
void encode3(uint32_t c, char *out) {
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
}

// Writes into out[0..capacity - 1) and keeps the terminator's place.
struct Writer {
    char *out;
    size_t capacity;
    size_t used = 0;
    bool full = false;
    // Takes a unit whole or not at all, and after one refusal refuses all later ones, so the
    // output has no gaps and no cut character. capacity must be at least 1, or capacity - 1 wraps
    // around.
    bool put(const char *bytes, size_t n) {
        if (full || used + n > capacity - 1) {
            full = true;
            return false;
        }
        std::memcpy(out + used, bytes, n);
        used += n;
        return true;
    }
};

// Text without emoji, made safe character by character.
void copy_text(Writer *w, const unsigned char *s, size_t n) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    for (size_t at = 0; at < n && !w->full;) {
        uint32_t c = 0;
        const size_t k = strict_decode(s + at, n - at, &c);
        // Incoming sprite code points are replaced as well, since they would otherwise show a
        // sprite for an emoji the text never contained.
        if (k == 0 || sprite_range(c)) {
            w->put(kReplacement, 3);
            at += k == 0 ? 1 : k;
        } else {
            w->put(reinterpret_cast<const char *>(s + at), k);
            at += k;
        }
    }
}

bool render_into(EmojiSprite *s, int px) {
    PalvoEmojiBitmap bmp{0, 0, nullptr};
    ++g_emoji_render_count;
    const bool ok = palvo_emoji_render(s->text.data(), int(s->text.size()), px, &bmp) && bmp.pixels &&
                    bmp.width > 0 && bmp.height > 0;
    if (ok) {
        const size_t bytes = size_t(bmp.width) * size_t(bmp.height) * 4;
        s->pixels.assign(bmp.pixels, bmp.pixels + bytes);
        s->width = bmp.width;
        s->height = bmp.height;
        s->ready = true;
        g_emoji_sprite_bytes += (long long)bytes;
        g_emoji_atlas_dirty = true;
    }
    // The pixels were copied above, so the bitmap is released whether or not the render worked.
    palvo_emoji_free(&bmp);
    return ok;
}

// The cleaned text and the cluster looked up, kept between calls only to
// spare allocations: a frame that shows the same texts again allocates
// nothing.
thread_local std::vector<char> t_clean;
thread_local std::string t_cluster;

// The sprite of a cluster, made on first sight; null when there is none to
// show (no pixel size, table full, budget spent, render failed).
const EmojiSprite *sprite_for(const std::string &cluster) {
    if (g_emoji_px <= 0) return nullptr;
    auto found = g_emoji_lookup.find(cluster);
    if (found != g_emoji_lookup.end()) {
        const EmojiSprite &s = g_emoji_sprites[size_t(found->second)];
        return s.ready ? &s : nullptr;
    }
    // The budget is tested before rendering, so the last sprite made may go past it.
    if (int(g_emoji_sprites.size()) >= kEmojiSpriteMax || g_emoji_sprite_bytes > kEmojiSpriteBytesMax) return nullptr;
    const int index = int(g_emoji_sprites.size());
    EmojiSprite s;
    s.text = cluster;
    s.codepoint = kEmojiSpriteBase + uint32_t(index);
    render_into(&s, g_emoji_px);
    // Stored even when the render failed, which keeps index, code point and lookup in step and
    // stops a new attempt on every call.
    g_emoji_sprites.push_back(std::move(s));
    g_emoji_lookup.emplace(cluster, index);
    const EmojiSprite &made = g_emoji_sprites.back();
    return made.ready ? &made : nullptr;
}

}  // namespace

char *emoji_display(const char *text, char *out, size_t capacity) {
    if (!out || capacity == 0) return out;
    // Made safe before it is scanned, so that a cluster reads the same here
    // as in the restored text it becomes: showing that again gives this.
    const size_t raw = std::strlen(text ? text : "");
    std::vector<char> &clean = t_clean;
    // One bad byte can grow into the three-byte replacement, so the buffer has room for three
    // times the input plus the terminator.
    if (clean.size() < raw * 3 + 1) clean.resize(raw * 3 + 1);
    Writer cleaner{clean.data(), raw * 3 + 1};
    copy_text(&cleaner, reinterpret_cast<const unsigned char *>(text ? text : ""), raw);
    clean[cleaner.used] = '\0';
    text = clean.data();
    Writer w{out, capacity};
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    const size_t n = cleaner.used;
    size_t at = 0;
    while (at < n && !w.full) {
        size_t offset = 0, length = 0;
        if (!palvo_emoji_scan(text, n, at, &offset, &length)) break;
        copy_text(&w, s + at, offset - at);
        if (w.full) break;
        t_cluster.assign(text + offset, length);
        const EmojiSprite *sprite = sprite_for(t_cluster);
        if (sprite) {
            char glyph[3];
            encode3(sprite->codepoint, glyph);
            w.put(glyph, 3);
        } else {
            // Without a sprite the cluster stays as its own characters.
            copy_text(&w, s + offset, length);
        }
        at = offset + length;
    }
    if (at < n && !w.full) copy_text(&w, s + at, n - at);
    out[w.used] = '\0';
    return out + w.used;
}

// length is an upper limit; a zero byte before it ends the text.
char *emoji_plain_text(const char *text, size_t length, char *out, size_t capacity) {
    if (!out || capacity == 0) return out;
    const void *nul = text ? std::memchr(text, '\0', length) : nullptr;
    const size_t n = !text ? 0 : nul ? size_t(static_cast<const char *>(nul) - text) : length;
    Writer w{out, capacity};
    copy_text(&w, reinterpret_cast<const unsigned char *>(text), n);
    out[w.used] = '\0';
    return out + w.used;
}

// out needs room for 1024 bytes: up to 1023 of text and the terminator. The first character or
// cluster that would not fit ends the copy.
void emoji_restore(const char *text, char *out) {
    if (!out) return;
    const size_t room = 1023;
    size_t used = 0;
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text ? text : "");
    const size_t n = std::strlen(text ? text : "");
    for (size_t at = 0; at < n;) {
        uint32_t c = 0;
        size_t k = strict_decode(s + at, n - at, &c);
        const char *unit = reinterpret_cast<const char *>(s + at);
        size_t unit_len = k == 0 ? 1 : k;
        if (k != 0 && sprite_range(c) && c - kEmojiSpriteBase < g_emoji_sprites.size()) {
            const std::string &key = g_emoji_sprites[c - kEmojiSpriteBase].text;
            unit = key.data();
            unit_len = key.size();
        }
        if (used + unit_len > room) break;
        std::memcpy(out + used, unit, unit_len);
        used += unit_len;
        at += k == 0 ? 1 : k;
    }
    out[used] = '\0';
}

// Entries keep their code points, so text already converted stays valid. Redrawing follows table
// order and stops once the budget is passed; the sprites left over stay not ready, and sprite_for
// returns null for them until another resize.
void emoji_sprites_resize(int px) {
    if (px == g_emoji_px) return;
    g_emoji_px = px;
    g_emoji_sprite_bytes = 0;
    for (EmojiSprite &s : g_emoji_sprites) {
        s.pixels.clear();
        s.ready = false;
        s.width = s.height = 0;
    }
    if (px <= 0) return;
    for (EmojiSprite &s : g_emoji_sprites) {
        if (g_emoji_sprite_bytes > kEmojiSpriteBytesMax) break;
        render_into(&s, px);
    }
    if (!g_emoji_sprites.empty()) g_emoji_atlas_dirty = true;
}
