// The panel registry, the availability tests it composes pages with, and the
// dashboard's column layouts, drawn without a window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "headless_imgui.h"
#include "imgui_items.h"
#include "model/launcher_model.h"
#include "model/model_pak_kinds.h"
#include "ui/settings/settings_panels.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Zeroing the whole object makes each field a test leaves alone read as 0 or null, which the tests
// count on as "not offered". This works only while LauncherModel stays plain data. The profile
// pointer is stored as given, so the profile must outlive the model.
std::unique_ptr<LauncherModel> zeroed_model(const LauncherSystemProfile *profile) {
    auto m = std::make_unique<LauncherModel>();
    std::memset(m.get(), 0, sizeof *m);
    m->profile = profile;
    m->max_players = 1;
    return m;
}

TEST(PanelRegistry, FindsRowsByIdAndComposesOnlyListedAvailablePanels) {
    int rows = 0;
    // The table ends at a row with a null id, which the count leaves out. Adding or removing a
    // panel means changing the 12 below.
    for (const LauncherPanel *p = launcher_panels_all(); p->id; ++p) ++rows;
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(launcher_panel_find(nullptr), nullptr);
    EXPECT_EQ(launcher_panel_find("nope"), nullptr);
    EXPECT_EQ(launcher_panel_available(nullptr, nullptr), 0);
    const LauncherPanel *config = launcher_panel_find("controller_config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->where, kPanelOwnView);
    EXPECT_EQ(launcher_panel_available(config, nullptr), 1) << "a row without a test is always available";

    auto m = zeroed_model(&kSystemProfileNds);
    // The list ends with a null pointer. "nope" is listed on purpose, so that an unknown id is
    // told apart from an unlisted one.
    const char *const list[] = {"game", "identity", "nope", nullptr};
    EXPECT_EQ(find_composed(nullptr, "game", m.get()), nullptr);
    EXPECT_EQ(find_composed(list, "controller", m.get()), nullptr) << "not in the list";
    EXPECT_EQ(find_composed(list, "nope", m.get()), nullptr) << "listed but unknown";
    EXPECT_EQ(find_composed(list, "identity", m.get()), nullptr) << "no player name offered";
    // Only this flag changes before the same lookup succeeds, so the null above came from the
    // availability test. The pointer comparison also shows that the result is the registry's own
    // row.
    m->offers_player_name = 1;
    EXPECT_EQ(find_composed(list, "identity", m.get()), launcher_panel_find("identity"));
    EXPECT_EQ(find_composed(list, "game", m.get()), launcher_panel_find("game"));
}

TEST(PanelRegistry, Ps2HostIsThePs2ProfileOnly) {
    EXPECT_FALSE(is_ps2_host(nullptr));
    EXPECT_FALSE(is_ps2_host(zeroed_model(nullptr).get()));
    EXPECT_FALSE(is_ps2_host(zeroed_model(&kSystemProfilePsx).get()));
    EXPECT_TRUE(is_ps2_host(zeroed_model(&kSystemProfilePs2).get()));
}

TEST(PanelAvailability, FollowsTheConsoleAndTheHostsOffers) {
    auto psx = zeroed_model(&kSystemProfilePsx);
    EXPECT_EQ(avail_save(psx.get()), 1) << "memory cards";
    EXPECT_EQ(avail_input(psx.get()), 0) << "one player: no multitap";
    psx->max_players = 4;
    EXPECT_EQ(avail_input(psx.get()), 1);

    auto nds = zeroed_model(&kSystemProfileNds);
    EXPECT_EQ(avail_input(nds.get()), 0);
    // max_players is still 1 here, so the stylus offer alone is enough to open the input panel.
    nds->offers_virtual_stylus = 1;
    EXPECT_EQ(avail_input(nds.get()), 1);
    EXPECT_EQ(avail_solar(nds.get()), 0);
    nds->offers_solar_sensor = 1;
    EXPECT_EQ(avail_solar(nds.get()), 1);
    EXPECT_EQ(avail_identity(nds.get()), 0);
    nds->offers_player_name = 1;
    EXPECT_EQ(avail_identity(nds.get()), 1);

    auto n64 = zeroed_model(&kSystemProfileN64);
    n64->pak_port_count = 4;
    n64->max_players = 2;
    n64->hide_player_tabs = 1;
    EXPECT_EQ(avail_tpak(n64.get()), 0) << "no Transfer Pak switched on";
    // The index is zero-based: a pak of kind 1 in the second port is enough, with the first port
    // still at 0.
    n64->settings.pak_kind[1] = 1;
    EXPECT_EQ(avail_tpak(n64.get()), 1);
    int32_t kinds[4] = {0, 2, 0, 0};
    palvo_launcher_set_n64_pak_options(3, kinds);
    EXPECT_EQ(avail_tpak(n64.get()), 0) << "the host's own choices decide";
    // No second call follows this write, yet the answer changes, so the setter keeps the pointer
    // and reads the array later. The array must live as long as it is registered.
    kinds[0] = 1;
    EXPECT_EQ(avail_tpak(n64.get()), 1);
    // The choices are held outside the model, so they are withdrawn before the local array goes
    // out of scope. pak_kind[1] is still 1, which leaves hide_player_tabs as the reason for the
    // last 0.
    palvo_launcher_set_n64_pak_options(0, nullptr);
    n64->hide_player_tabs = 0;
    EXPECT_EQ(avail_tpak(n64.get()), 0) << "shown in the player tabs instead";
}

class Dashboard : public ::testing::Test {
protected:
    explicit Dashboard(ImVec2 display = ImVec2(1100, 880)) : gui_(display) {
        launcher_theme_for_game(&theme_, "nds");
        g_th = &theme_;
    }
    // The destructor body runs before theme_ is destroyed, so g_th never points at a dead theme.
    ~Dashboard() override { g_th = nullptr; }

    // ImGui sizes some things from what it measured in the previous frame, so one frame is not
    // enough for a new layout to settle.
    void draw(LauncherModel *m, int width) {
        for (int i = 0; i < 3; ++i) gui_.frame([&] { draw_dashboard(m, &theme_, width); });
    }

    HeadlessImGui gui_;
    LauncherTheme theme_;
};

TEST_F(Dashboard, TwoColumnsFromWidth820OneBelow) {
    auto m = zeroed_model(&kSystemProfileNds);
    m->offers_player_name = 1;  // game, controller and identity are listed
    draw(m.get(), 820);
    const ImGuiWindow *left = HeadlessImGui::window_named("test/dash_l_");
    const ImGuiWindow *right = HeadlessImGui::window_named("test/dash_r_");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(left->Size.x, 400);
    EXPECT_FLOAT_EQ(right->Pos.x, left->Pos.x + 400 + theme_.space_md);
    // A child window's name contains its parent's name, so the path found here tells which column
    // the panel was drawn in.
    const ImGuiWindow *game_in_column = HeadlessImGui::window_named("/game_");
    ASSERT_NE(game_in_column, nullptr);
    EXPECT_NE(std::string(game_in_column->Name).find("/dash_l_"), std::string::npos) << game_in_column->Name;
    EXPECT_TRUE(g_game_fill_h) << "the game panel fills the left column";

    // The same model and ImGui context are drawn again one unit narrower. This also checks that
    // g_game_fill_h is cleared and not merely left over from the two-column pass.
    draw(m.get(), 819);
    EXPECT_TRUE(HeadlessImGui::windows_named("dash_").empty());
    EXPECT_FALSE(g_game_fill_h);
    const ImGuiWindow *game = HeadlessImGui::window_named("test/game_");
    ASSERT_NE(game, nullptr) << "the game panel stands in the single column";
    EXPECT_FLOAT_EQ(game->Pos.x, HeadlessImGui::window_named("test")->Pos.x + ImGui::GetStyle().WindowPadding.x);
}

class WideDashboard : public Dashboard {
protected:
    // The display size goes through the base constructor because gui_ is built from it before any
    // body runs.
    WideDashboard() : Dashboard(ImVec2(1700, 880)) {}
};

TEST_F(WideDashboard, StartFromStandsBesideTheRightColumnWhenThereIsRoomElseUnderIt) {
    // The PlayStation lists game, controller and save on a tabbed dashboard
    // and offers START FROM.
    auto m = zeroed_model(&kSystemProfilePsx);
    m->start_offered = 1;
    draw(m.get(), 1700);
    const ImGuiWindow *right = HeadlessImGui::window_named("test/dash_r_");
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->Size.x, 608);
    const ImGuiWindow *beside = HeadlessImGui::window_named("test/start_from_");
    ASSERT_NE(beside, nullptr);
    EXPECT_FLOAT_EQ(beside->Pos.x, right->Pos.x + 608 + theme_.space_md);

    // 1100 leaves less than 608 + gap + 300 beside the left column.
    ImGui::GetIO().DisplaySize = ImVec2(1100, 880);
    // With the 400 wide left column seen at 820, 700 less a gap remains, while both blocks side by
    // side need 908 plus a gap.
    draw(m.get(), 1100);
    EXPECT_EQ(HeadlessImGui::window_named("test/start_from_"), nullptr);
    const ImGuiWindow *stacked = HeadlessImGui::window_named("/dash_r_");
    ASSERT_NE(stacked, nullptr);
    const ImGuiWindow *under = HeadlessImGui::window_named("start_from_");
    ASSERT_NE(under, nullptr);
    EXPECT_NE(std::string(under->Name).find("/dash_r_"), std::string::npos) << under->Name;
    EXPECT_LE(under->Size.y, 330);
}

}  // namespace

// A keyboard or pad player who presses Live or Fixed keeps the focus on that
// button when its tick moves to it.
TEST_F(Dashboard, SolarSourceButtonsKeepTheFocusWhenTheirTickMoves) {
    auto m = zeroed_model(&kSystemProfileNds);
    m->offers_solar_sensor = 1;
    // Starting on the other source leaves Live without its tick, so pressing it has to change the
    // label.
    m->settings.solar_source = 1;
    auto panel = [&] { panel_solar_draw(m.get(), &theme_); };
    // The panel must be drawn once before its window can be looked up and the button's id worked
    // out from the window name.
    gui_.frame(panel);
    const ImGuiWindow *solar = HeadlessImGui::window_named("/solar");
    ASSERT_NE(solar, nullptr);
    const ImGuiID live = imgui_item_id(solar->Name, {"Live###live"});
    // Focus is set inside a frame, after the panel has been submitted, because ImGui's focus state
    // belongs to the frame in progress.
    gui_.frame([&] {
        panel();
        ImGui::SetFocusID(live, const_cast<ImGuiWindow *>(solar));
    });
    ASSERT_TRUE(imgui_activate(solar->Name, {"Live###live"}));
    gui_.frame(panel);
    gui_.frame(panel);
    EXPECT_EQ(m->settings.solar_source, 0);
    // ImGui hashes only from "###" onwards, so "Live" with and without the tick share one id.
    // Without that suffix the new label would be a different item and the focus would be lost.
    EXPECT_EQ(GImGui->NavId, imgui_item_id(solar->Name, {"Live \xE2\x9C\x93###live"}));
}
