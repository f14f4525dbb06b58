/* Small text helpers shared by the model, the pages and the host. */
#ifndef PALVO_LAUNCHER_TEXT_H
#define PALVO_LAUNCHER_TEXT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when both texts are equal ignoring the case of ASCII letters, else 0
 * (also when either is null). */
int lps_streq_ci(const char *a, const char *b);

/* Copies at most size - 1 bytes of text into dst and terminates it; a null
 * text copies "". Does nothing without a destination or room. */
void safe_copy(char *dst, size_t size, const char *text);

#ifdef __cplusplus
}
#endif

#endif
