/*
 * Null-tolerant C string helpers: an equality test that folds only ASCII letters, and a copy cut
 * to the size of its destination.
 */
#include "core/api/launcher_text.h"

#include <string.h>

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

int lps_streq_ci(const char *a, const char *b) {
    if (!a || !b) return 0;
    for (; *a && *b; ++a, ++b) {
        if (ascii_lower(*a) != ascii_lower(*b)) return 0;
    }
    // Equal only when both ended together: "ab" against "abc" gives 0.
    return *a == *b ? 1 : 0;
}

void safe_copy(char *dst, size_t size, const char *text) {
    if (!dst || size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size - 1);
    memcpy(dst, text, n);
    dst[n] = '\0';
}
