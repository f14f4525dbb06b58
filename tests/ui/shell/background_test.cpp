// The backgrounds drawn without a window: the scene's fixed column field,
// its frames, and which draw lists each look uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

#include "headless_imgui.h"
#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/kit/ps2_background.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

using ps2_background_detail::Column;
using ps2_background_detail::columns;

// Checks the backgrounds by the vertices they add to ImGui draw lists, without looking at pixels.
// The first test reads the scene's column table directly. The others use the Backgrounds fixture,
// which runs one headless frame per call: scene collects what the startup scene adds for a size
// and time, and foreground_vertices counts what is on the foreground list once the background is
// drawn with the theme set in the global g_th.
TEST(Ps2Scene, ColumnFieldIsNinetyCellsOfTheGridWithBoundedHeights) {
    std::set<std::pair<int, int>> cells;
    const Column *field = columns();
    for (int i = 0; i < ps2_background_detail::kColumnCount; ++i) {
        const Column &c = field[i];
        // Undoes the placement x = (col - 5.5) * 2.25 and z = (row - 4.5) * 1.72, so an x of
        // -12.375 gives column 0.
        const float col = c.x / 2.25f + 5.5f, row = c.z / 1.72f + 4.5f;
        ASSERT_NEAR(col, std::round(col), 1e-4) << i;
        ASSERT_NEAR(row, std::round(row), 1e-4) << i;
        const int cell = int(std::lround(row)) * 12 + int(std::lround(col));
        // Row 2, column 3 is cell 2 * 12 + 3 = 27, so its seed must be 27 * 47 + 809 = 2078.
        EXPECT_EQ(c.seed, uint32_t(cell) * 47u + 809u);
        EXPECT_GE(c.height, 3.3f);
        EXPECT_LE(c.height, 11.9f);
        cells.insert({int(std::lround(col)), int(std::lround(row))});
    }
    EXPECT_EQ(cells.size(), 90u) << "every column on its own cell";
    EXPECT_EQ(columns(), field) << "built once";
}

class Backgrounds : public ::testing::Test {
protected:
    // The vertices the scene adds to an empty draw list at time t.
    std::vector<ImDrawVert> scene(ImVec2 size, float t) {
        std::vector<ImDrawVert> out;
        gui_.frame(
            [&] {
                ImDrawList *dl = ImGui::GetBackgroundDrawList();
                // The list may already hold vertices, so only those past this count belong to the
                // scene.
                const int before = dl->VtxBuffer.Size;
                draw_ps2_startup_background(dl, ImVec2(0, 0), size, t);
                // Copied inside the frame, with Data read after the drawing, because the buffer
                // can move as it grows.
                out.assign(dl->VtxBuffer.Data + before, dl->VtxBuffer.Data + dl->VtxBuffer.Size);
            },
            ImVec2(-1, -1), false, true);
        return out;
    }
    static bool same(const std::vector<ImDrawVert> &a, const std::vector<ImDrawVert> &b) {
        // Compares raw bytes, so positions and colours must match exactly; checking the sizes
        // first keeps memcmp within both buffers.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ImDrawVert)) == 0;
    }
    // Vertices on the foreground list after the window background was drawn.
    int foreground_vertices(const LauncherTheme &theme) {
        int count = 0;
        g_th = &theme;
        gui_.frame(
            [&] {
                draw_crt_background(ImVec2(0, 0), ImVec2(600, 300));
                count = ImGui::GetForegroundDrawList()->VtxBuffer.Size;
            },
            ImVec2(-1, -1), false, true);
        // Cleared because the theme belongs to the caller and may be gone before the next use.
        g_th = nullptr;
        return count;
    }
    HeadlessImGui gui_;
};

TEST_F(Backgrounds, SceneDrawsNothingWithoutAreaAndTreatsABadTimeAsZero) {
    EXPECT_TRUE(scene(ImVec2(0, 400), 1.0f).empty());
    EXPECT_TRUE(scene(ImVec2(400, -1), 1.0f).empty());
    const std::vector<ImDrawVert> at_zero = scene(ImVec2(640, 400), 0.0f);
    EXPECT_FALSE(at_zero.empty());
    EXPECT_TRUE(same(scene(ImVec2(640, 400), std::numeric_limits<float>::quiet_NaN()), at_zero));
    EXPECT_TRUE(same(scene(ImVec2(640, 400), std::numeric_limits<float>::infinity()), at_zero));
    EXPECT_TRUE(same(scene(ImVec2(640, 400), 2.5f), scene(ImVec2(640, 400), 2.5f))) << "a frame depends on t only";
    EXPECT_FALSE(same(scene(ImVec2(640, 400), 2.5f), at_zero)) << "the scene moves";
}

TEST_F(Backgrounds, ScanlinesOnlyOverTheFlatLook) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "snes");  // default palette: flat look with scanlines
    ASSERT_EQ(theme.scanlines, 1);
    EXPECT_GT(foreground_vertices(theme), 0);
    // Only the style changes here and scanlines is still 1, so the style alone must suppress them.
    theme.background_style = 1;
    EXPECT_EQ(foreground_vertices(theme), 0) << "the scene draws no scanlines";
    launcher_theme_for_game(&theme, "nds");
    EXPECT_EQ(foreground_vertices(theme), 0);
}

}  // namespace
