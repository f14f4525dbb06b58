// Emoji in displayed text: each one seen becomes a sprite drawn as a
// private-use glyph of the main font.
#ifndef PALVO_EMOJI_DISPLAY_H
#define PALVO_EMOJI_DISPLAY_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

struct EmojiSprite {
    std::string text;
    uint32_t codepoint = 0;  // U+E000 + index
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA
    bool ready = false;
    int glyph = -1;  // custom rectangle in the font atlas, -1 none
};

extern std::vector<EmojiSprite> g_emoji_sprites;
// A new sprite waits for the font atlas.
extern bool g_emoji_atlas_dirty;

// Appends text for display to out (size bytes; the caller empties it
// first), cut at a whole character. Code points of the sprite range that
// arrive from outside become U+FFFD.
void emoji_display(const char *text, char *out, size_t size);

#endif
