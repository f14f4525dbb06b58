// Cutting UTF-8 text to a byte budget without splitting a character.
#ifndef LAUNCHER_UTF8_CUT_H
#define LAUNCHER_UTF8_CUT_H

#include <stddef.h>
#include <string.h>

// The length of the longest start of text (length bytes long) that fits in
// max_bytes and ends on a character boundary.
size_t utf8_fit(const char *text, size_t length, size_t max_bytes);

// Copies text into dst (size bytes), cut at a whole character when it does
// not fit; always terminated when size > 0. At most size bytes of text are
// read, so a fixed field that lacks its terminator is safe. A null text
// copies "".
void utf8_copy(char *dst, size_t size, const char *text);

// Ends a fixed text field that outside code filled: one without a NUL byte
// is cut at its last whole character that leaves room for the terminator.
template <size_t N>
void utf8_seal(char (&field)[N]) {
    if (!memchr(field, '\0', N)) field[utf8_fit(field, N, N - 1)] = '\0';
}

#endif
