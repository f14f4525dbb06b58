// Icon files for a game: a picture (a cover, or a save's 16 x 16 icon from a
// PlayStation memory card) fitted into a square and written as a four-size
// ICO file and a square PNG file. Pixels are 8-bit RGBA, top row first.
#ifndef LAUNCHER_ICON_H
#define LAUNCHER_ICON_H

#include <stdint.h>

#include <string>

// Fits the w x h source into an n x n square, centred, keeping its aspect;
// what the picture does not cover stays transparent (0, 0, 0, 0). nearest
// copies pixels (hard edges for tiny icons); otherwise a shrink averages the
// covered area and an enlargement interpolates. out holds n * n * 4 bytes;
// nothing happens when it is null or n <= 0.
void launcher_icon_square(const uint8_t *src, int w, int h, int n, int nearest, uint8_t *out);

// The ICO file's bytes (16, 32, 48 and 256 pixels, 32 bits with an AND mask;
// always 285,478 bytes) and a PNG of side n (1..1024; stored, uncompressed).
// 0 for a missing source or a size out of range.
int launcher_icon_encode_ico(const uint8_t *src, int w, int h, int nearest, std::string *out);
int launcher_icon_encode_png(const uint8_t *src, int w, int h, int n, int nearest, std::string *out);

// The encodings written to path through a temporary sibling and a rename; 1
// when the file is in place.
int launcher_icon_write_ico(const char *path, const uint8_t *src, int w, int h, int nearest);
int launcher_icon_write_png(const char *path, const uint8_t *src, int w, int h, int n, int nearest);

// Looks for a save of one of the serials on a PlayStation memory card file
// and gives its first icon frame as 16 x 16 RGBA pixels (out holds 1,024
// bytes) and, when frame is given, the save's directory frame (1..15). 1 when
// one was found, else 0.
int launcher_icon_from_memcard(const char *card_path, const char *const *serials, int count, uint8_t *out,
                               int *frame);

#endif
