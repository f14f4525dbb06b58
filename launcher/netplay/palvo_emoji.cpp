// The least of the emoji module: no renderer and no flag sheet yet, so chat
// text shows emoji as text.
#include "netplay/palvo_emoji.h"

int palvo_emoji_flags_load(const char *) { return 0; }

int palvo_emoji_flags_available(void) { return 0; }

const char *palvo_emoji_backend_name(void) { return "freetype"; }

int palvo_emoji_render(const char *, int, int, PalvoEmojiBitmap *out) {
    if (out) *out = PalvoEmojiBitmap{0, 0, nullptr};
    return 0;
}

void palvo_emoji_free(PalvoEmojiBitmap *bitmap) {
    if (bitmap) *bitmap = PalvoEmojiBitmap{0, 0, nullptr};
}
