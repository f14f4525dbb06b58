// Colour emoji for chat text: finding emoji clusters in UTF-8 text, drawing
// one cluster into a bitmap (country flags from the bundled flag sheet,
// everything else from the system's colour emoji font), and the sheet.
#ifndef PALVO_EMOJI_H
#define PALVO_EMOJI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PalvoEmojiBitmap {
    int width;
    int height;
    uint8_t *pixels;  // width x height RGBA rows, straight alpha; free with palvo_emoji_free
} PalvoEmojiBitmap;

// The next emoji cluster at or after start in text[0..length): 1 with its
// byte offset and length, 0 when there is none or a pointer is null (the
// outputs are then untouched). The text need not end in a NUL.
int palvo_emoji_scan(const char *text, size_t length, size_t start, size_t *out_offset, size_t *out_length);

// 1 when out holds the cluster drawn pixel_height pixels high.
int palvo_emoji_render(const char *utf8, int bytes, int pixel_height, PalvoEmojiBitmap *out);
void palvo_emoji_free(PalvoEmojiBitmap *bitmap);
// "freetype" when the system's colour emoji font can be drawn, else "none".
const char *palvo_emoji_backend_name(void);
int palvo_emoji_backend_available(void);

// The system back end: the colour emoji font through FreeType, shaped with
// HarfBuzz so that flags and joined sequences become one glyph.
int palvo_emoji_render_freetype(const char *utf8, int bytes, int pixel_height, PalvoEmojiBitmap *out);
const char *palvo_emoji_freetype_name(void);
// 1 when the font opens and draws one emoji's colour bitmap. Shaping is left
// out, so asking costs neither HarfBuzz nor its memory.
int palvo_emoji_freetype_probe(void);

// The flag sheet: a PNG grid of 26 x 26 cells, row by the first letter of a
// country code and column by the second; an empty cell has no flag.
int palvo_emoji_flags_load(const char *path);
int palvo_emoji_flags_available(void);
int palvo_emoji_flags_has(char first, char second);
// 1 when the text is exactly one pair of regional indicators.
int palvo_emoji_flags_code(const char *utf8, int bytes, char *first, char *second);
int palvo_emoji_flags_render(char first, char second, int pixel_height, PalvoEmojiBitmap *out);

#ifdef __cplusplus
}
#endif

#endif
