// The SAVES panel without a window: how its cells are laid out, how a card
// is named, and when it offers the memory card manager.
#include <gtest/gtest.h>

#include <memory>

#include "fake_card_service.h"
#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/cards/save_panel.h"

namespace {

// save_grid takes the width, the gap between cells and the number of cells. Two 300 wide columns
// need 300 + 8 + 300 = 608, so 620 gives two while 250 and 290 give one column as wide as the
// panel. The cell count limits the columns as well: at 1000 wide, two cells still get two columns,
// and one cell at 700 gets one.
TEST(SavePanel, CellsAndNames) {
    const struct {
        float width;
        int cells;
        float cell_width;
        int columns;
    } grids[] = {{250, 2, 250, 1}, {620, 2, 300, 2}, {620, 3, 300, 2}, {1000, 2, 300, 2}, {290, 1, 290, 1},
                 {700, 1, 300, 1}};
    for (const auto &g : grids) {
        const SaveGrid grid = save_grid(g.width, 8.0f, g.cells);
        EXPECT_FLOAT_EQ(grid.cell_width, g.cell_width) << g.width << " " << g.cells;
        EXPECT_EQ(grid.columns, g.columns) << g.width << " " << g.cells;
    }
    EXPECT_EQ(memcard_display_name("/cards/epsxe000.mcr", 0), "epsxe000.mcr");
    EXPECT_EQ(memcard_display_name("C:\\cards\\one.mcd", 0), "one.mcd");
    // With no file name left after the last separator, the name comes from the zero-based slot, so
    // slot 1 reads "Memory Card 2".
    EXPECT_EQ(memcard_display_name("/cards/", 1), "Memory Card 2");
    EXPECT_EQ(memcard_display_name("", 0), "Memory Card 1");
    // The literal is split because a hex escape takes every hex digit that follows it, and "feed"
    // consists of nothing else.
    EXPECT_EQ(memcard_display_name("/cards/line\nfeed.mcd", 0), "line\xEF\xBF\xBD" "feed.mcd");
}

class ManagerButton : public ::testing::Test {
  protected:
    // The manager's state is global and outlives the fixture, so it is closed here, while fake_
    // still exists.
    void TearDown() override { card_manager_ui::shutdown(); }
    // Draws the panel and clicks where its first item, the button, sits.
    void click_first_item(int version, bool running) {
        fake_.table.version = version;
        PalvoLauncherCGameDescriptor d{};
        d.console_name = "PLAYSTATION";
        d.card_service = &fake_.table;
        d.game_running = running ? 1 : 0;
        PalvoLauncherCSettings s{};
        launcher_model_init(model_.get(), &s, &d, nullptr);
        LauncherModel *m = model_.get();
        const ImGuiStyle &style = ImGui::GetStyle();
        ui_.click([m] { panel_save_draw(m, nullptr); },
                  ImVec2(style.WindowPadding.x + 20.0f, style.WindowPadding.y + ImGui::GetFrameHeight() * 0.5f));
    }
    HeadlessImGui ui_;
    FakeCardService fake_;
    std::unique_ptr<LauncherModel> model_ = std::make_unique<LauncherModel>();
};

TEST_F(ManagerButton, OpensTheManagerOnlyForAVersionOneServiceAndNotWhileTheGameRuns) {
    const struct {
        int version;
        bool running, opens;
    } cases[] = {{1, false, true}, {2, false, false}, {1, true, false}};
    for (const auto &c : cases) {
        // An open manager or an old "create" entry from the previous case would otherwise decide
        // this one.
        card_manager_ui::shutdown();
        fake_.log.clear();
        click_first_item(c.version, c.running);
        EXPECT_EQ(card_manager_ui::open, c.opens) << c.version << " " << c.running;
        EXPECT_EQ(!fake_.log.empty() && fake_.log[0] == "create", c.opens) << c.version << " " << c.running;
    }
}

}  // namespace
