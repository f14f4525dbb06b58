/* The blank PlayStation memory card image: 16 blocks of 64 frames of 128
 * bytes, a formatted header and fifteen free directory frames. */
#ifndef PALVOUI_MEMCARD_FORMAT_H
#define PALVOUI_MEMCARD_FORMAT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PALVOUI_MEMCARD_SIZE = 131072, PALVOUI_MEMCARD_FRAME = 128 };

/* Fills out (PALVOUI_MEMCARD_SIZE bytes) with a blank card. */
void palvoui_memcard_blank_image(uint8_t *out);

/* Writes a blank card to a new file at path; never replaces an existing
 * file. 0 on success, -1 on failure. A write that fails or is killed
 * part-way leaves no file at path. */
int palvoui_memcard_format_file(const char *path);

#ifdef __cplusplus
}
#endif

#endif
