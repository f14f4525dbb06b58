// The overlay's built-in 5 x 7 pixel font for the characters 32 to 95.
#ifndef PALVO_RUNTIME_FONT5X7_H
#define PALVO_RUNTIME_FONT5X7_H

#include <cstdint>

// Row r (0 at the top) sits in bits 5r to 5r + 4; bit 4 of a row is its
// leftmost pixel.
extern const uint64_t kRuntimeFont5x7[64];

// The glyph drawn for a byte below 128: lower case as upper case, anything
// the font lacks as '?'.
uint64_t runtime_glyph(unsigned char c);

#endif
