// The packed copy of the last frame that frame blend and the flash guard keep.
#ifndef PALVO_FRAME_HISTORY_H
#define PALVO_FRAME_HISTORY_H

#include <cstdint>

struct FrameHistory {
    uint32_t *pixels;  // rows packed without stride
    uint64_t capacity;  // in pixels
    int32_t width;
    int32_t height;
    int32_t valid;  // 1 when the pixels hold a usable frame
};

// Takes a new frame size, growing the pixels when they are too few; false
// (and nothing changed) when that allocation fails.
bool frame_history_resize(FrameHistory *h, int32_t width, int32_t height);
bool frame_history_matches(const FrameHistory *h, int32_t width, int32_t height);
// Copies the frame into the history and marks it valid.
void frame_history_take(FrameHistory *h, const uint8_t *base, int64_t stride);
uint32_t *frame_history_row(const FrameHistory *h, int32_t y);
inline uint8_t *frame_row(uint8_t *base, int64_t stride, int32_t y) { return base + int64_t(y) * stride; }

#endif
