/*
 * Puts emoji sprites into the font atlas in two passes around its build. The first stores each
 * reserved rectangle's index in the shared sprite list, with -1 for none; the second uses that
 * index to find where the packer placed it. Sprites must not be resized in between.
 */
#include "ui/netplay/emoji_glyphs.h"

#include <imgui.h>

#include <cstring>

#include "netplay/emoji_display.h"

bool emoji_glyphs_reserve(ImFontAtlas *atlas, ImFont *font, float px) {
    emoji_sprites_resize(int(px + 0.5f));
    bool any = false;
    for (EmojiSprite &s : g_emoji_sprites) {
        s.glyph = -1;
        if (!s.ready || !font || !atlas) continue;
        // The offset centres the sprite: at 18 px a sprite 16 high is moved down by 1. One extra
        // pixel of advance separates neighbours.
        s.glyph = atlas->AddCustomRectFontGlyph(font, ImWchar(s.codepoint), s.width, s.height, float(s.width + 1),
                                                ImVec2(0.0f, (px - float(s.height)) * 0.5f));
        any = true;
    }
    g_emoji_atlas_dirty = false;
    return any;
}

void emoji_glyphs_fill(ImFontAtlas *atlas) {
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    if (!atlas) return;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels) return;
    for (const EmojiSprite &s : g_emoji_sprites) {
        if (!s.ready || s.glyph < 0) continue;
        const ImFontAtlasCustomRect *rect = atlas->GetCustomRectByIndex(s.glyph);
        if (!rect || !rect->IsPacked()) continue;
        const int rows = rect->Height < s.height ? rect->Height : s.height;
        const int cols = rect->Width < s.width ? rect->Width : s.width;
        for (int y = 0; y < rows; ++y) {
            // Copied row by row, since an atlas row is wider than a sprite row; four bytes per
            // pixel on both sides.
            unsigned char *dst = pixels + (size_t(rect->Y + y) * size_t(width) + rect->X) * 4;
            std::memcpy(dst, s.pixels.data() + size_t(y) * size_t(s.width) * 4, size_t(cols) * 4);
        }
    }
}
