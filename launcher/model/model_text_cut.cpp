// Bounded copies of texts shown to the player.
#include <string.h>

#include "model/model_internal.h"

void lm_copy_utf8(char *dst, size_t size, const char *text) {
    if (!dst || size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size);
    if (n >= size) {
        n = size - 1;
        // Back off over continuation bytes so the cut falls between characters.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    memcpy(dst, text, n);
    dst[n] = '\0';
}
