// Emoji in displayed text. The UI font cannot draw colour emoji, so each
// distinct emoji cluster is rendered once into a sprite that the frame loop
// adds to the font as the glyph of a private-use code point (U+E000 +
// index). Text shown with emoji passes through emoji_display; text the
// player typed passes back through emoji_restore before it is sent.
#ifndef PALVO_EMOJI_DISPLAY_H
#define PALVO_EMOJI_DISPLAY_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <unordered_map>
#include <vector>

const uint32_t kEmojiSpriteBase = 0xE000;
const int kEmojiSpriteMax = 1024;
const long long kEmojiSpriteBytesMax = 0x7FFFFF;

struct EmojiSprite {
    std::string text;             // the cluster's UTF-8 bytes
    uint32_t codepoint = 0;       // kEmojiSpriteBase + index
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, straight alpha
    bool ready = false;           // rendered; a failed render is not retried
    int glyph = -1;               // custom rectangle in the font atlas, -1 none
};

extern std::vector<EmojiSprite> g_emoji_sprites;
extern std::unordered_map<std::string, int> g_emoji_lookup;
// Pixel height sprites are rendered at; 0 leaves emoji as text.
extern int g_emoji_px;
extern long long g_emoji_sprite_bytes;
// A new sprite waits for the font atlas.
extern bool g_emoji_atlas_dirty;
// Renders made so far: each distinct emoji is rendered once per size.
extern long g_emoji_render_count;

// Copies text into out (capacity bytes, always terminated), replacing each
// rendered emoji cluster by its sprite's code point; returns the
// terminator. Outside text is made safe on the way: a malformed, overlong
// or surrogate sequence and any code point of the sprite range become
// U+FFFD, and copying ends at a whole character.
char *emoji_display(const char *text, char *out, size_t capacity);

// Outside text made safe as emoji_display makes it, for a place that shows
// text but no sprites (an input field): at most `length` bytes of it are
// read, and emoji stay as they are.
char *emoji_plain_text(const char *text, size_t length, char *out, size_t capacity);

// The reverse for text to send: every sprite code point becomes its
// cluster again. out has room for 1024 bytes.
void emoji_restore(const char *text, char *out);

// Renders every sprite again at a new pixel height (the UI font's) and
// marks the atlas dirty.
void emoji_sprites_resize(int pixel_height);

#endif
