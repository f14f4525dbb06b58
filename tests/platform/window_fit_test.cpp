/*
 * Checks the window sizing arithmetic on plain numbers, without opening a window. It covers
 * shrinking a request to the usable area, reading that area from text, choosing a scale, turning
 * the scale into logical sizes, and placing the framed window. The expected values pin down the
 * rounding and the behaviour at each limit.
 */
#include <gtest/gtest.h>

#include "platform/launcher_platform.h"
#include "platform/launcher_window_fit.h"

namespace {

struct FitCase {
    int usable_w, usable_h, req_w, req_h, want_w, want_h;
};

TEST(WindowFit, ShrinksRequestsThatDoNotFitTheUsableArea) {
    // The usable area first loses 64 each way. In the last case 1336 x 836 remains, so the height
    // decides: 836 / 880 = 0.95 and 1100 becomes 1045. In the first, 1000 x 500 remains and
    // halving gives 800 x 500. The width rises to 820, but the height stays at 500, as no more is
    // available.
    const FitCase cases[] = {
        {1064, 564, 1600, 1000, 820, 500},   // narrow fit widens to 820
        {1064, 764, 2000, 1000, 1000, 600},  // short fit grows to 600
        {1920, 1080, 1100, 880, 1100, 880},  // fits: unchanged
        {60, 60, 1100, 880, 1100, 880},      // no usable area after the margin
        {1400, 900, 1100, 880, 1045, 836},   // plain proportional fit
    };
    for (const FitCase &c : cases) {
        int w = c.req_w, h = c.req_h;
        launcher_window_fit_before(c.usable_w, c.usable_h, &w, &h);
        EXPECT_EQ(w, c.want_w) << c.usable_w << "x" << c.usable_h << " " << c.req_w << "x" << c.req_h;
        EXPECT_EQ(h, c.want_h) << c.usable_w << "x" << c.usable_h << " " << c.req_w << "x" << c.req_h;
    }
}

TEST(WindowFit, UsableBoundsTextNeedsTwoPositiveNumbers) {
    int w = 0, h = 0;
    EXPECT_TRUE(launcher_parse_usable_bounds("1064x564", &w, &h));
    EXPECT_EQ(w, 1064);
    EXPECT_EQ(h, 564);
    EXPECT_FALSE(launcher_parse_usable_bounds("0x564", &w, &h));
    EXPECT_FALSE(launcher_parse_usable_bounds("1064", &w, &h));
    EXPECT_FALSE(launcher_parse_usable_bounds(nullptr, &w, &h));
    // A number that does not fit is refused, not wrapped into a small one.
    EXPECT_FALSE(launcher_parse_usable_bounds("4294968360x564", &w, &h));
    // Both oversized numbers are 2^32 plus a valid one, so cutting them to 32 bits would give 1064
    // and 564.
    EXPECT_FALSE(launcher_parse_usable_bounds("1064x4294967860", &w, &h));
    // Leading spaces and a plus sign are accepted, and text after the second number is ignored.
    EXPECT_TRUE(launcher_parse_usable_bounds(" +1064x 564 and more", &w, &h));
    EXPECT_EQ(w, 1064);
    EXPECT_EQ(h, 564);
}

TEST(WindowFit, ForcedScaleOnlyBetweenOneAndFour) {
    EXPECT_FLOAT_EQ(launcher_scale_candidate(1.0f, "2"), 2.0f);
    EXPECT_FLOAT_EQ(launcher_scale_candidate(1.0f, "4"), 4.0f);
    // The lower bound is exclusive, so "1.0" does not override a detected 1.5, while "4" above is
    // still accepted.
    for (const char *ignored : {"1.0", "0.5", "5", "", "abc"}) {
        EXPECT_FLOAT_EQ(launcher_scale_candidate(1.5f, ignored), 1.5f) << ignored;
    }
    // With nothing forced, a detected scale of 0 falls back to 1.
    EXPECT_FLOAT_EQ(launcher_scale_candidate(0.0f, nullptr), 1.0f);
}

TEST(WindowFit, DisplayDpiGivesTheScaleInQuarterStepsDown) {
    // The scale is dpi / 96 cut down to a quarter: 163 / 96 is about 1.70 and gives 1.5. A value
    // just short of a step counts as that step, so 191.9 gives 2. Results stay between 1 and 4.
    const struct {
        float dpi, scale;
    } cases[] = {{0.0f, 1.0f},   {-5.0f, 1.0f},   {72.0f, 1.0f},  {96.0f, 1.0f},   {109.0f, 1.0f}, {120.0f, 1.25f},
                 {144.0f, 1.5f}, {163.0f, 1.5f},  {191.9f, 2.0f}, {192.0f, 2.0f},  {282.0f, 2.75f},
                 {384.0f, 4.0f}, {1000.0f, 4.0f}};
    for (const auto &c : cases) EXPECT_FLOAT_EQ(launcher_scale_from_dpi(c.dpi), c.scale) << c.dpi;
}

TEST(WindowFit, ScaleOnAnUnscaledWindowHalvesTheLogicalSize) {
    LauncherPlatform p{};
    launcher_metrics_compute(&p, 1100, 880, 1100, 880, 2.0f);
    EXPECT_EQ(p.width, 550);
    EXPECT_EQ(p.height, 440);
    EXPECT_FLOAT_EQ(p.coord_scale, 2.0f);
    EXPECT_FLOAT_EQ(p.ui_scale, 2.0f);

    // A system that scaled the window itself reports window units already.
    launcher_metrics_compute(&p, 1100, 880, 2200, 1760, 2.0f);
    EXPECT_EQ(p.width, 1100);
    EXPECT_EQ(p.height, 880);
    EXPECT_FLOAT_EQ(p.coord_scale, 1.0f);

    // 1100 / 1.5 and 880 / 1.5 are cut to 733 and 586. The coordinate scale comes from the cut
    // width, so 733 logical units still span all 1100 window units.
    launcher_metrics_compute(&p, 1100, 880, 1100, 880, 1.5f);
    EXPECT_EQ(p.width, 733);
    EXPECT_EQ(p.height, 586);
    EXPECT_FLOAT_EQ(p.coord_scale, 1100.0f / 733.0f);
}

TEST(WindowFit, PlacementCentresAndMaximisesWhenTooLarge) {
    const LauncherRect bounds{0, 0, 1920, 1040};
    // The frame takes 30 above and 1 on each other side, so the outer size is 1102 x 911. That
    // outer box is centred, and the position returned is the content's: x = 1 + 409 = 410, y = 30
    // + 64 = 94.
    LauncherPlacement fits = launcher_window_place(1100, 880, bounds, 30, 1, 1, 1, 32);
    EXPECT_EQ(fits.w, 1100);
    EXPECT_EQ(fits.h, 880);
    EXPECT_FALSE(fits.maximize);
    EXPECT_EQ(fits.x, 1 + (1920 - 1102) / 2);
    EXPECT_EQ(fits.y, 30 + (1040 - 911) / 2);

    LauncherPlacement big = launcher_window_place(2200, 1760, bounds, 30, 1, 1, 1, 64);
    // Too large a window is cut to the bounds less the frame and the margin of 64, giving 1854 x
    // 945.
    EXPECT_EQ(big.w, 1920 - 2 - 64);
    EXPECT_EQ(big.h, 1040 - 31 - 64);
    EXPECT_TRUE(big.maximize);
    // The content must start inside the frame's left and top edges, or the title bar would lie
    // outside the bounds.
    EXPECT_GE(big.x, 1);
    EXPECT_GE(big.y, 30);
}

}  // namespace
