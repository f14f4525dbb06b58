// The flash guard: limits sudden changes of the picture's mean colour, and
// after a flash has reversed direction keeps limiting for a while, so that
// rapid bright flashing reaches the player softened.
#include <cstdlib>
#include <cstring>

#include "frame_history.h"
#include "runtime_ui_internal.h"

struct PalvoFlashGuard {
    FrameHistory history;  // the last frame as it was output
    int32_t limit;
    int32_t out_mean[3];  // blue, green, red of the last output frame
    int32_t in_mean[3];   // of the last input frame
    int32_t consecutive;
    int32_t direction;
    int32_t hold;
    uint64_t frames_seen;
    uint64_t frames_limited;
    uint64_t reversals;
    int32_t largest_change;
};

namespace {

constexpr int32_t kDefaultLimit = 12;
constexpr int32_t kHoldFrames = 45;

// Mean blue, green and red over every fourth pixel of every second row.
void measure(const uint8_t *base, int64_t stride, int32_t width, int32_t height, int32_t mean[3]) {
    uint64_t sum[3] = {0, 0, 0};
    uint64_t samples = 0;
    for (int32_t y = 0; y < height; y += 2) {
        const uint8_t *row = base + int64_t(y) * stride;
        for (int32_t x = 0; x < width; x += 4) {
            const uint8_t *p = row + 4 * int64_t(x);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++samples;
        }
    }
    if (samples == 0) samples = 1;
    for (int c = 0; c < 3; ++c) mean[c] = int32_t(sum[c] / samples);
}

int32_t largest_difference(const int32_t a[3], const int32_t b[3]) {
    int32_t t = 0;
    for (int c = 0; c < 3; ++c) {
        int32_t d = a[c] > b[c] ? a[c] - b[c] : b[c] - a[c];
        if (d > t) t = d;
    }
    return t;
}

void count_hold_down(PalvoFlashGuard *g) {
    if (g->hold > 0) --g->hold;
}

// Two pixels at a time in 16-bit lanes: eight lanes fit the vector unit of
// every machine, comparisons included.
typedef uint8_t U8x8 __attribute__((vector_size(8)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef int16_t I16x8 __attribute__((vector_size(16)));

uint32_t limit_pixel(uint32_t cur, uint32_t prev, int32_t f) {
    uint32_t out = cur & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int32_t c = int32_t((cur >> shift) & 0xFF), p = int32_t((prev >> shift) & 0xFF);
        out |= uint32_t(p + (((c - p) * f) >> 8)) << shift;
    }
    return out;
}

// Moves every pixel f/256 of the way from the last output towards the frame;
// alpha comes from the frame. In unsigned lanes the signed step
// (d x f) >> 8 is + (|d| x f) >> 8 upwards and - ((|d| x f + 255) >> 8)
// downwards; |d| x f + 255 stays below 65536.
void limit_frame(PalvoFlashGuard *g, uint8_t *base, int64_t stride, int32_t f) {
    const FrameHistory &h = g->history;
    const U16x8 alpha = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    const uint16_t factor = uint16_t(f);
    for (int32_t y = 0; y < h.height; ++y) {
        uint8_t *row = frame_row(base, stride, y);
        uint32_t *prev_row = frame_history_row(&h, y);
        int32_t x = 0;
        for (; x + 2 <= h.width; x += 2) {
            U8x8 cur8, prev8;
            std::memcpy(&cur8, row + 4 * int64_t(x), 8);
            std::memcpy(&prev8, prev_row + x, 8);
            U16x8 cur = __builtin_convertvector(cur8, U16x8), prev = __builtin_convertvector(prev8, U16x8);
            U16x8 down = (U16x8)((I16x8)prev > (I16x8)cur);
            U16x8 product = (((cur - prev) & ~down) | ((prev - cur) & down)) * factor;
            U16x8 out = ((prev + (product >> 8)) & ~down) | ((prev - ((product + 255) >> 8)) & down);
            out = (out & ~alpha) | (cur & alpha);
            U8x8 out8 = __builtin_convertvector(out, U8x8);
            std::memcpy(row + 4 * int64_t(x), &out8, 8);
            std::memcpy(prev_row + x, &out8, 8);
        }
        for (; x < h.width; ++x) {
            uint32_t cur;
            std::memcpy(&cur, row + 4 * int64_t(x), 4);
            uint32_t out = limit_pixel(cur, prev_row[x], f);
            std::memcpy(row + 4 * int64_t(x), &out, 4);
            prev_row[x] = out;
        }
    }
}

}  // namespace

extern "C" {

PalvoFlashGuard *palvo_flash_guard_create(void) {
    auto *g = static_cast<PalvoFlashGuard *>(std::calloc(1, sizeof(PalvoFlashGuard)));
    if (g) g->limit = kDefaultLimit;
    return g;
}

void palvo_flash_guard_destroy(PalvoFlashGuard *guard) {
    if (!guard) return;
    std::free(guard->history.pixels);
    std::free(guard);
}

void palvo_flash_guard_set_limit(PalvoFlashGuard *guard, int32_t limit) {
    if (guard) guard->limit = limit < 0 ? 0 : limit > 255 ? 255 : limit;
}

int32_t palvo_flash_guard_get_limit(const PalvoFlashGuard *guard) { return guard ? guard->limit : 0; }

void palvo_flash_guard_reset(PalvoFlashGuard *guard) {
    if (!guard) return;
    guard->history.valid = 0;
    guard->consecutive = 0;
    guard->direction = 0;
    guard->hold = 0;
}

int palvo_flash_guard_apply(PalvoFlashGuard *guard, uint32_t *pixels, int32_t width, int32_t height, int32_t stride) {
    if (!guard || !runtime_frame_ok(pixels, width, height, stride) || guard->limit < 1) return 0;
    PalvoFlashGuard &g = *guard;
    FrameHistory &h = g.history;
    if (!frame_history_matches(&h, width, height)) {
        if (!frame_history_resize(&h, width, height)) return 0;
        g.consecutive = 0;
        g.direction = 0;
        g.hold = 0;
    }
    ++g.frames_seen;
    auto *base = reinterpret_cast<uint8_t *>(pixels);
    int32_t mean[3];
    measure(base, stride, width, height, mean);

    if (!h.valid) {
        count_hold_down(&g);
        std::memcpy(g.in_mean, mean, sizeof mean);
        std::memcpy(g.out_mean, mean, sizeof mean);
        frame_history_take(&h, base, stride);
        g.consecutive = 0;
        return 0;
    }

    int32_t t = largest_difference(mean, g.in_mean);
    int32_t s = (mean[0] - g.in_mean[0]) + (mean[1] - g.in_mean[1]) + (mean[2] - g.in_mean[2]);
    if (t > g.largest_change) g.largest_change = t;
    if (t >= g.limit && s != 0) {
        int32_t direction = s > 0 ? 1 : -1;
        if (g.direction != 0 && direction != g.direction) {
            if (g.hold == 0) ++g.reversals;
            g.direction = direction;
            g.hold = kHoldFrames;
            --g.hold;
        } else {
            g.direction = direction;
            count_hold_down(&g);
        }
    } else {
        count_hold_down(&g);
    }
    std::memcpy(g.in_mean, mean, sizeof mean);

    int32_t t2 = largest_difference(mean, g.out_mean);
    if (t2 > g.limit && (g.consecutive < 2 || g.hold > 0)) {
        int32_t f = g.limit * 256 / t2;
        f = f > 255 ? 255 : f < 1 ? 1 : f;
        limit_frame(&g, base, stride, f);
        measure(base, stride, width, height, g.out_mean);
        ++g.consecutive;
        ++g.frames_limited;
        return 1;
    }
    g.consecutive = 0;
    frame_history_take(&h, base, stride);
    std::memcpy(g.out_mean, mean, sizeof mean);
    return 0;
}

void palvo_flash_guard_get_stats(const PalvoFlashGuard *guard, PalvoFlashGuardStats *out) {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    if (!guard) return;
    out->frames_seen = guard->frames_seen;
    out->frames_limited = guard->frames_limited;
    out->reversals = guard->reversals;
    out->largest_change = guard->largest_change;
    out->hold_active = guard->hold > 0 ? 1 : 0;
}

}  // extern "C"
