// Frame blend: every frame averaged with the one before, so that objects a
// game flickers on alternate frames show steady and half transparent.
#include <cstdlib>
#include <cstring>

#include "frame_history.h"
#include "runtime_ui_internal.h"

struct PalvoFrameBlend {
    FrameHistory history;
};

namespace {

typedef uint32_t U32x4 __attribute__((vector_size(16)));

// The floor of the mean of each byte pair, alpha included.
template <typename T>
T average(T a, T b) {
    return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

// Blends a row with the history; with `keep` set the history takes the
// frame's own pixels, else it stays as it is.
void blend_row(uint8_t *row, uint32_t *history, int32_t count, bool keep) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        U32x4 cur, prev;
        std::memcpy(&cur, row + 4 * i, 16);
        std::memcpy(&prev, history + i, 16);
        U32x4 out = average(cur, prev);
        std::memcpy(row + 4 * i, &out, 16);
        if (keep) std::memcpy(history + i, &cur, 16);
    }
    for (; i < count; ++i) {
        uint32_t cur;
        std::memcpy(&cur, row + 4 * i, 4);
        uint32_t out = average(cur, history[i]);
        std::memcpy(row + 4 * i, &out, 4);
        if (keep) history[i] = cur;
    }
}

void blend_frame(PalvoFrameBlend *blend, uint8_t *base, int64_t stride, bool keep) {
    const FrameHistory &h = blend->history;
    for (int32_t y = 0; y < h.height; ++y) blend_row(frame_row(base, stride, y), frame_history_row(&h, y), h.width, keep);
}

}  // namespace

extern "C" {

PalvoFrameBlend *palvo_frame_blend_create(void) {
    return static_cast<PalvoFrameBlend *>(std::calloc(1, sizeof(PalvoFrameBlend)));
}

void palvo_frame_blend_destroy(PalvoFrameBlend *blend) {
    if (!blend) return;
    std::free(blend->history.pixels);
    std::free(blend);
}

void palvo_frame_blend_reset(PalvoFrameBlend *blend) {
    if (blend) blend->history.valid = 0;
}

int palvo_frame_blend_apply(PalvoFrameBlend *blend, uint32_t *pixels, int32_t width, int32_t height, int32_t stride) {
    if (!blend || !runtime_frame_ok(pixels, width, height, stride)) return 0;
    auto *base = reinterpret_cast<uint8_t *>(pixels);
    FrameHistory &h = blend->history;
    if (frame_history_matches(&h, width, height) && h.valid) {
        blend_frame(blend, base, stride, true);
        return 1;
    }
    if (!frame_history_matches(&h, width, height) && !frame_history_resize(&h, width, height)) return 0;
    frame_history_take(&h, base, stride);
    return 0;
}

int palvo_frame_blend_apply_holding(PalvoFrameBlend *blend, uint32_t *pixels, int32_t width, int32_t height,
                                    int32_t stride) {
    if (!blend || !runtime_frame_ok(pixels, width, height, stride)) return 0;
    FrameHistory &h = blend->history;
    if (!frame_history_matches(&h, width, height)) {
        frame_history_resize(&h, width, height);
        return 0;
    }
    if (!h.valid) return 0;
    blend_frame(blend, reinterpret_cast<uint8_t *>(pixels), stride, false);
    return 1;
}

}  // extern "C"
