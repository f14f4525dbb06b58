// Emoji sprites as glyphs of the UI font, added whenever the font atlas is
// built.
#ifndef PALVO_EMOJI_GLYPHS_H
#define PALVO_EMOJI_GLYPHS_H

struct ImFont;
struct ImFontAtlas;

// Before the atlas is built: renders the sprites at the font's pixel size
// when it changed and reserves a glyph of `font` for each rendered one,
// advancing by its width and centred on a line of `pixel_size`. True when
// any glyph was reserved. Clears the atlas-dirty flag.
bool emoji_glyphs_reserve(ImFontAtlas *atlas, ImFont *font, float pixel_size);

// After the atlas is built: copies the sprites' pixels into their glyphs.
void emoji_glyphs_fill(ImFontAtlas *atlas);

#endif
