// Frame blend and the flash guard over small frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "palvo_runtime_overlay.h"

namespace {

constexpr int kW = 8, kH = 4;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kPad = 0x12345678u;

// A frame of one colour, each row padded by two pixels that no filter may touch.
struct Frame {
    std::vector<uint32_t> px;
    explicit Frame(uint32_t c, int w = kW, int h = kH) : px(size_t(w + 2) * h, kPad), w(w), h(h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * (w + 2) + x] = c;
    }
    int w, h;
    int32_t stride() const { return (w + 2) * 4; }
    uint32_t at(int x, int y) const { return px[size_t(y) * (w + 2) + x]; }
    bool all(uint32_t c) const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w + 2; ++x)
                if (px[size_t(y) * (w + 2) + x] != (x < w ? c : kPad)) return false;
        return true;
    }
};

int blend(PalvoFrameBlend *b, Frame &f) { return palvo_frame_blend_apply(b, f.px.data(), f.w, f.h, f.stride()); }
int hold(PalvoFrameBlend *b, Frame &f) { return palvo_frame_blend_apply_holding(b, f.px.data(), f.w, f.h, f.stride()); }
int guard(PalvoFlashGuard *g, Frame &f) { return palvo_flash_guard_apply(g, f.px.data(), f.w, f.h, f.stride()); }

uint32_t grey(int v) { return 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

}  // namespace

TEST(FrameBlend, AveragesEachFrameWithTheOneBefore) {
    PalvoFrameBlend *b = palvo_frame_blend_create();
    Frame hold_first(kWhite);
    EXPECT_EQ(hold(b, hold_first), 0);  // nothing held yet
    EXPECT_TRUE(hold_first.all(kWhite));

    Frame white(kWhite), black(kBlack);
    EXPECT_EQ(blend(b, white), 0);
    EXPECT_TRUE(white.all(kWhite));
    EXPECT_EQ(blend(b, black), 1);
    EXPECT_TRUE(black.all(0xFF7F7F7Fu));
    for (int i = 0; i < 4; ++i) {  // the history keeps the unblended frames
        Frame f(i % 2 ? kBlack : kWhite);
        EXPECT_EQ(blend(b, f), 1);
        EXPECT_TRUE(f.all(0xFF7F7F7Fu));
    }
    Frame held(kWhite);  // the last frame was black: held, the history stays
    EXPECT_EQ(hold(b, held), 1);
    EXPECT_TRUE(held.all(0xFF7F7F7Fu));
    Frame again(kWhite);
    EXPECT_EQ(hold(b, again), 1);
    EXPECT_TRUE(again.all(0xFF7F7F7Fu));

    Frame mixed(0x00FF0080u);  // alpha is averaged too
    EXPECT_EQ(blend(b, mixed), 1);
    EXPECT_EQ(mixed.at(3, 2), 0x7F7F0040u);

    Frame other_size(kWhite, 5, 3);  // a new size primes the history again
    EXPECT_EQ(blend(b, other_size), 0);
    EXPECT_TRUE(other_size.all(kWhite));
    palvo_frame_blend_reset(b);
    Frame after_reset(kBlack, 5, 3);
    EXPECT_EQ(blend(b, after_reset), 0);
    EXPECT_TRUE(after_reset.all(kBlack));
    palvo_frame_blend_destroy(b);
}

TEST(FrameFilters, RefuseFramesTheyCannotAddress) {
    PalvoFrameBlend *b = palvo_frame_blend_create();
    PalvoFlashGuard *g = palvo_flash_guard_create();
    uint32_t px[16] = {};
    struct Bad {
        int32_t w, h, stride;
    };
    const Bad cases[] = {{0, 1, 4}, {1, 0, 4}, {4, 1, 12}, {-4, 1, 16}, {PALVO_FRAME_MAX_SIDE + 1, 1, INT32_MAX},
                         {1, PALVO_FRAME_MAX_SIDE + 1, 4}, {65536, 65536, INT32_MAX}};
    for (const Bad &c : cases) {
        EXPECT_EQ(palvo_frame_blend_apply(b, px, c.w, c.h, c.stride), 0);
        EXPECT_EQ(palvo_frame_blend_apply_holding(b, px, c.w, c.h, c.stride), 0);
        EXPECT_EQ(palvo_flash_guard_apply(g, px, c.w, c.h, c.stride), 0);
    }
    EXPECT_EQ(palvo_frame_blend_apply(nullptr, px, 1, 1, 4), 0);
    EXPECT_EQ(palvo_frame_blend_apply(b, nullptr, 1, 1, 4), 0);
    PalvoFlashGuardStats stats;
    palvo_flash_guard_get_stats(g, &stats);
    EXPECT_EQ(stats.frames_seen, 0u);
    palvo_flash_guard_get_stats(nullptr, &stats);
    EXPECT_EQ(palvo_flash_guard_get_limit(nullptr), 0);
    palvo_frame_blend_destroy(b);
    palvo_flash_guard_destroy(g);
}

TEST(FlashGuard, LimitsJumpsOfTheMeanColour) {
    // Each case: the limit, then the grey level of each frame; expected: which
    // frames were limited, the last frame's level, reversals and hold.
    struct GuardCase {
        const char *what;
        int32_t limit;
        std::vector<int> levels;
        std::vector<int> limited;
        int last_level;
        uint64_t reversals;
        int hold_active;
    };
    const GuardCase cases[] = {
        {"the first frame passes", 12, {200}, {0}, 200, 0, 0},
        {"a jump of 200 moves 15/256 of the way", 12, {0, 200}, {0, 1}, 11, 0, 0},
        {"two limited frames in a row, the third passes", 12, {0, 200, 200, 200}, {0, 1, 1, 0}, 200, 0, 0},
        {"small steps pass", 12, {100, 108, 116, 124}, {0, 0, 0, 0}, 124, 0, 0},
        // The white frame after a limited black one is within the limit of
        // the output (243), so the picture flickers by 12 levels at most.
        {"alternation stays within the limit", 12, {255, 0, 255, 0, 255, 0}, {0, 1, 0, 1, 0, 1}, 243, 1, 1},
        {"a reversal starts a hold that limits beyond two frames", 12, {255, 0, 255, 0, 0, 0}, {0, 1, 0, 1, 1, 1},
         219, 1, 1},
        {"limit 0 switches the guard off", 0, {0, 255, 0}, {0, 0, 0}, 0, 0, 0},
    };
    for (const GuardCase &c : cases) {
        PalvoFlashGuard *g = palvo_flash_guard_create();
        EXPECT_EQ(palvo_flash_guard_get_limit(g), 12);
        palvo_flash_guard_set_limit(g, c.limit);
        std::vector<int> limited;
        Frame f(0);
        for (int level : c.levels) {
            f = Frame(grey(level));
            limited.push_back(guard(g, f));
        }
        EXPECT_EQ(limited, c.limited) << c.what;
        EXPECT_TRUE(f.all(grey(c.last_level))) << c.what << ": " << std::hex << f.at(0, 0);
        PalvoFlashGuardStats stats;
        palvo_flash_guard_get_stats(g, &stats);
        EXPECT_EQ(stats.reversals, c.reversals) << c.what;
        EXPECT_EQ(stats.hold_active, c.hold_active) << c.what;
        EXPECT_EQ(stats.frames_seen, c.limit ? c.levels.size() : 0u) << c.what;
        palvo_flash_guard_destroy(g);
    }
}

TEST(FlashGuard, HoldLastsFortyFourFramesAndStatsSurviveReset) {
    PalvoFlashGuard *g = palvo_flash_guard_create();
    Frame f(grey(255));
    guard(g, f);
    f = Frame(grey(0));
    guard(g, f);  // a big change down
    f = Frame(grey(255));
    guard(g, f);  // reversed: the hold starts with 44 frames left
    int frames = 0;
    PalvoFlashGuardStats stats;
    do {
        f = Frame(grey(255));
        guard(g, f);
        palvo_flash_guard_get_stats(g, &stats);
        ++frames;
    } while (stats.hold_active && frames < 100);
    EXPECT_EQ(frames, 44);
    EXPECT_EQ(stats.reversals, 1u);
    EXPECT_EQ(stats.largest_change, 255);
    palvo_flash_guard_reset(g);
    palvo_flash_guard_get_stats(g, &stats);
    EXPECT_EQ(stats.frames_seen, 47u);
    f = Frame(grey(0));
    EXPECT_EQ(guard(g, f), 0);  // the first frame after a reset passes
    palvo_flash_guard_set_limit(g, 999);
    EXPECT_EQ(palvo_flash_guard_get_limit(g), 255);
    palvo_flash_guard_set_limit(g, -5);
    EXPECT_EQ(palvo_flash_guard_get_limit(g), 0);
    palvo_flash_guard_destroy(g);
}

TEST(FlashGuard, OpposedChannelsAreNoBigChange) {
    // Red up by 30 and blue down by 30: the mean's sum does not move.
    PalvoFlashGuard *g = palvo_flash_guard_create();
    Frame f(0xFF404040u);
    guard(g, f);
    f = Frame(0xFF5E4022u);
    EXPECT_EQ(guard(g, f), 1);  // still limited towards the last output
    f = Frame(0xFF404040u);
    guard(g, f);
    PalvoFlashGuardStats stats;
    palvo_flash_guard_get_stats(g, &stats);
    EXPECT_EQ(stats.reversals, 0u);
    EXPECT_EQ(stats.hold_active, 0);
    EXPECT_EQ(stats.largest_change, 30);
    palvo_flash_guard_destroy(g);
}

TEST(FlashGuard, LimitingFollowsTheRuleOnEveryPixel) {
    // A dark frame, then a bright one: limited by f = limit x 256 / t2, each
    // colour byte moving ((cur - prev) x f) >> 8 with a floor, alpha taken
    // from the new frame. Seven pixels a row reach the tail of every row.
    std::mt19937 random(11);
    Frame dark(0, 7, 5), bright(0, 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            dark.px[size_t(y) * 9 + x] = uint32_t(random()) & 0x7F7F7F7Fu;
            bright.px[size_t(y) * 9 + x] = uint32_t(random()) | 0x00404040u;  // some bytes fall
        }
    auto mean = [](const Frame &f, int shift) {  // every fourth pixel of every second row
        int sum = 0, n = 0;
        for (int y = 0; y < f.h; y += 2)
            for (int x = 0; x < f.w; x += 4, ++n) sum += int(f.at(x, y) >> shift & 0xFF);
        return sum / n;
    };
    int t2 = 0;
    for (int shift : {0, 8, 16}) t2 = std::max(t2, std::abs(mean(bright, shift) - mean(dark, shift)));
    const int f = std::min(255, 12 * 256 / t2);
    Frame expected = bright;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint32_t cur = bright.at(x, y), prev = dark.at(x, y), out = cur & 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                int c = int(cur >> shift & 0xFF), p = int(prev >> shift & 0xFF);
                out |= uint32_t(p + (((c - p) * f) >> 8)) << shift;
            }
            expected.px[size_t(y) * 9 + x] = out;
        }
    PalvoFlashGuard *g = palvo_flash_guard_create();
    guard(g, dark);
    EXPECT_EQ(guard(g, bright), 1);
    EXPECT_EQ(bright.px, expected.px);
    palvo_flash_guard_destroy(g);
}
