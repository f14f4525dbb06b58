// Colour emoji and country-flag bitmaps for chat text.
#ifndef PALVO_EMOJI_H
#define PALVO_EMOJI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PalvoEmojiBitmap {
    int width;
    int height;
    uint8_t *pixels;  // RGBA, owned by the emoji module
} PalvoEmojiBitmap;

// 0 when the flag atlas cannot be loaded.
int palvo_emoji_flags_load(const char *path);
int palvo_emoji_flags_available(void);
const char *palvo_emoji_backend_name(void);
// Non-zero when an RGBA bitmap of the text at the pixel height was produced.
int palvo_emoji_render(const char *utf8, int bytes, int pixel_height, PalvoEmojiBitmap *out);
void palvo_emoji_free(PalvoEmojiBitmap *bitmap);

#ifdef __cplusplus
}
#endif

#endif
