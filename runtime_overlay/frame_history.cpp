/*
 * Keeps one frame between calls: a resize leaves it invalid until a take fills it, so callers test
 * valid as well as the size.
 */
#include "frame_history.h"

#include <cstdlib>
#include <cstring>

bool frame_history_resize(FrameHistory *h, int32_t width, int32_t height) {
    uint64_t needed = uint64_t(width) * uint64_t(height);
    // The buffer never shrinks: going from 240 x 160 (38400 pixels) to 160 x 144 (23040) reuses
    // it.
    if (!h->pixels || h->capacity < needed) {
        auto *grown = static_cast<uint32_t *>(std::malloc(size_t(needed) * sizeof(uint32_t)));
        if (!grown) return false;
        std::free(h->pixels);
        h->pixels = grown;
        h->capacity = needed;
    }
    h->width = width;
    h->height = height;
    // Old pixels were laid out for the former width, so they no longer form a frame.
    h->valid = 0;
    return true;
}

bool frame_history_matches(const FrameHistory *h, int32_t width, int32_t height) {
    return h->pixels && h->width == width && h->height == height;
}

uint32_t *frame_history_row(const FrameHistory *h, int32_t y) { return h->pixels + uint64_t(y) * uint64_t(h->width); }

void frame_history_take(FrameHistory *h, const uint8_t *base, int64_t stride) {
    for (int32_t y = 0; y < h->height; ++y)
        std::memcpy(frame_history_row(h, y), base + int64_t(y) * stride, size_t(h->width) * 4);
    h->valid = 1;
}
