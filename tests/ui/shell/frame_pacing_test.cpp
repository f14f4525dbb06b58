// When the frame loop draws: rest once the picture has settled, the pacing
// rate while something moves, one frame for a page's timer; and what pages
// report about themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/launcher_corner_tools.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// One frame that starts at now.
void frame(FramePacer &p, double now, bool changed, bool keep_going = false) {
    frame_pacer_begin_frame(&p, now);
    frame_pacer_end_frame(&p, changed, keep_going);
}

TEST(FramePacer, RestsOnceThePictureHasSettled) {
    FramePacer p;
    EXPECT_LE(frame_pacer_deadline(&p), 0.0) << "the first frame comes at once";
    frame(p, 10.0, true);
    EXPECT_DOUBLE_EQ(frame_pacer_deadline(&p), 10.0 + kPeriod);
    frame(p, 10.0 + kPeriod, false);
    EXPECT_GT(frame_pacer_deadline(&p), 0.0) << "one more frame shows that nothing moves";
    frame(p, 10.0 + 2 * kPeriod, false);
    EXPECT_LT(frame_pacer_deadline(&p), 0.0) << "at rest: wait for an event";

    // Input after a long rest: the next frame is due at once, and the
    // frames after it follow at the pacing rate until it settles again.
    frame_pacer_note_input(&p);
    EXPECT_LE(frame_pacer_deadline(&p), 50.0);
    frame(p, 50.0, false);
    EXPECT_DOUBLE_EQ(frame_pacer_deadline(&p), 50.0 + kPeriod);
    frame(p, 50.0 + kPeriod, true);  // the picture changed: two more frames
    frame(p, 50.0 + 2 * kPeriod, false);
    EXPECT_GT(frame_pacer_deadline(&p), 0.0);
    frame(p, 50.0 + 3 * kPeriod, false);
    EXPECT_LT(frame_pacer_deadline(&p), 0.0);
}

// While something moves, frames start on a grid of the pacing rate: a late
// start does not push every later frame back, and a stall restarts the grid.
TEST(FramePacer, AnimationKeepsThePacingRate) {
    FramePacer p;
    frame(p, 1.0, true, true);
    frame(p, 1.0 + kPeriod + 0.002, true, true);  // 2 ms late
    EXPECT_DOUBLE_EQ(frame_pacer_deadline(&p), 1.0 + 2 * kPeriod);
    frame(p, 3.0, false, true);  // after a stall
    EXPECT_DOUBLE_EQ(frame_pacer_deadline(&p), 3.0 + kPeriod);
    frame(p, 3.0 + kPeriod, false, false);
    frame(p, 3.0 + 2 * kPeriod, false, false);
    EXPECT_LT(frame_pacer_deadline(&p), 0.0) << "the animation ended";
}

// A page's timer brings one frame when it ends, on the pacer's own clock.
TEST(FramePacer, APageTimerBringsOneFrame) {
    FramePacer p;
    p.settle = 0;
    const double now = frame_pacer_now();
    frame_pacer_begin_frame(&p, now);
    shell_frame_wake_after(0.5);
    shell_frame_wake_after(2.0);  // the earliest timer counts
    frame_pacer_end_frame(&p, false, false);
    EXPECT_NEAR(frame_pacer_deadline(&p), now + 0.5, 0.05);
    frame(p, now + 0.6, false);
    EXPECT_LT(frame_pacer_deadline(&p), 0.0) << "the timer was used up";
}

// Pages without a window: an indeterminate bar moves and asks for frames, a
// bar with a fraction stands still and draws the same picture twice; a
// hover delay asks for a frame when it ends.
TEST(FramePacing, PagesSayWhetherTheirPictureMoves) {
    HeadlessImGui gui;
    FramePacer p;
    uint32_t hashes[2];
    for (uint32_t &hash : hashes) {
        frame_pacer_begin_frame(&p, frame_pacer_now());
        gui.frame([] { progress_bar(-1.0f, ImVec2(200, 12)); });
        frame_pacer_end_frame(&p, true, false);
        hash = frame_draw_data_hash(ImGui::GetDrawData());
    }
    EXPECT_TRUE(p.animating);
    EXPECT_NE(hashes[0], hashes[1]);

    for (uint32_t &hash : hashes) {
        frame_pacer_begin_frame(&p, frame_pacer_now());
        gui.frame([] { progress_bar(0.5f, ImVec2(200, 12)); });
        frame_pacer_end_frame(&p, false, false);
        hash = frame_draw_data_hash(ImGui::GetDrawData());
    }
    EXPECT_FALSE(p.animating);
    EXPECT_EQ(hashes[0], hashes[1]);

    p.wake_at = -1.0;
    frame_pacer_begin_frame(&p, frame_pacer_now());
    bool shown = true;
    gui.frame(
        [&] {
            ImGui::Button("Hover me", ImVec2(100, 30));
            shown = item_hovered_for(0.4f);
        },
        ImVec2(20, 20));
    frame_pacer_end_frame(&p, false, false);
    EXPECT_FALSE(shown);
    EXPECT_GT(p.wake_at, 0.0);
}

// The art's notice line goes by itself after a while: a resting window asks
// for the frame that takes it away.
TEST(FramePacing, TheArtNoticeAsksForTheFrameThatTakesItAway) {
    HeadlessImGui gui;
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    auto m = std::make_unique<LauncherModel>();
    std::memset(m.get(), 0, sizeof *m);
    FramePacer p;
    const double now = frame_pacer_now();
    frame_pacer_begin_frame(&p, now);
    gui.frame([&] {
        std::snprintf(g_cover_line, sizeof g_cover_line, "Cover saved.");
        g_cover_line_until = ImGui::GetTime() + 8.0;
        const ImVec2 start = ImGui::GetCursorScreenPos();
        ImGui::Dummy(ImVec2(300, 300));
        draw_corner_tools(m.get(), theme, start, 300.0f);
    });
    frame_pacer_end_frame(&p, false, false);
    g_cover_line[0] = '\0';
    EXPECT_FALSE(p.animating);
    EXPECT_NEAR(p.wake_at, now + 8.0, 0.5);
}

}  // namespace
