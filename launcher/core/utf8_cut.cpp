/*
 * Cuts UTF-8 text to a byte budget by stepping back from the cut to a character's first byte.
 */
#include "core/utf8_cut.h"

#include <cstring>

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

size_t utf8_fit(const char *text, size_t length, size_t max_bytes) {
    if (!text) return 0;
    if (length <= max_bytes) return length;
    size_t n = max_bytes;
    while (n > 0 && continuation(text[n])) --n;
    return n;
}

void utf8_copy(char *dst, size_t size, const char *text) {
    if (!dst || size == 0) return;
    if (!text) text = "";
    // Looking at size bytes, one more than fits, tells text that must be cut from text that just
    // fits.
    const size_t n = utf8_fit(text, strnlen(text, size), size - 1);
    std::memmove(dst, text, n);
    dst[n] = '\0';
}
