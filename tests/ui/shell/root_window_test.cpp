// The root window drawn without a window system: header buttons and the
// views they open, the lobby's room state, the joins and the dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/root/launcher_root_parts.h"
#include "ui/shell/root/launcher_root_window.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// A netplay service with a room flag, one lobby row and a scripted join.
struct RoomService {
    PalvoLauncherCNetplayCallbacks table;
    int in_room = 0;
    PalvoLauncherCNetplayLobby lobby;
    int join_result = 0;
    std::vector<std::string> joined;  // lobby ids asked for
    int refreshes = 0;                // lobby lists asked for

    // The callbacks find their state through user_data, which holds this object's address, so a
    // test must hand out the table of the original: a copy would still answer from the first
    // object. Callbacks not set here stay null from the memset.
    RoomService() {
        std::memset(&table, 0, sizeof table);
        std::memset(&lobby, 0, sizeof lobby);
        table.user_data = this;
        table.in_room = [](void *u) -> int32_t { return static_cast<RoomService *>(u)->in_room; };
        table.refresh_lobbies = [](void *u) { static_cast<RoomService *>(u)->refreshes++; };
        table.lobby_get = [](void *u, int32_t index, PalvoLauncherCNetplayLobby *out) -> int32_t {
            // Only index 0 exists; for another index the caller's row is left untouched.
            if (index != 0) return 0;
            *out = static_cast<RoomService *>(u)->lobby;
            return 1;
        };
        table.join_lobby = [](void *u, const char *id, const char *, const char *bind) -> int32_t {
            RoomService *s = static_cast<RoomService *>(u);
            // Logged before the scripted result is returned, so refused joins count as asked for
            // too. The password argument is not recorded.
            s->joined.push_back(std::string(id) + " from " + bind);
            return s->join_result;
        };
    }
};

// A mod provider whose features are all listed; `enabled` of them are on.
struct Features {
    PalvoLauncherCModProvider provider;
    int count = 0;
    int enabled = 0;
    Features() {
        std::memset(&provider, 0, sizeof provider);
        provider.user_data = this;
        provider.feature_count = [](void *u) -> int32_t { return static_cast<Features *>(u)->count; };
        provider.feature_get = [](void *u, int32_t i, PalvoLauncherCModFeature *f) -> int32_t {
            const Features *s = static_cast<Features *>(u);
            if (i < 0 || i >= s->count) return 0;
            std::snprintf(f->title, sizeof f->title, "Feature %d", i);
            // The enabled features come first: with count 4 and enabled 2, features 0 and 1 are
            // on, 2 and 3 off.
            f->enabled = i < s->enabled;
            return 1;
        };
    }
};

class RootWindow : public ::testing::Test {
protected:
    // Sets up the theme, the style and a zeroed model, but leaves the model uninitialised so that
    // a test can still fill in the descriptor before calling init(). GetStyle() needs a live ImGui
    // context, so gui_ has to be constructed before this body runs.
    RootWindow() {
        launcher_theme_for_game(&theme_, "nds");
        g_th = &theme_;
        shell_style_from_theme(&theme_, &ImGui::GetStyle());
        std::memset(&settings_, 0, sizeof settings_);
        std::memset(&descriptor_, 0, sizeof descriptor_);
        descriptor_.title = "Root Test";
        descriptor_.console_name = "NINTENDO DS";
        descriptor_.console_key = "nds";
        std::memset(m_.get(), 0, sizeof *m_);
    }
    // g_th points into this fixture, so it must not outlive it.
    ~RootWindow() override { g_th = nullptr; }

    void init() { launcher_model_init(m_.get(), &settings_, &descriptor_, ""); }
    // The 1100 here and in click() has to match the width kRight is derived from, or the clicks
    // miss their buttons.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) gui_.frame([&] { draw_ui(m_.get(), &theme_, 1100); }, ImVec2(-1, -1), false, true);
    }
    void click(float x, float y) {
        gui_.click([&] { draw_ui(m_.get(), &theme_, 1100); }, ImVec2(x, y), true);
    }
    // Window stays null until an opened popup is first drawn, so a popup counts as open only after
    // a frame has submitted it. The title must match in full.
    bool popup_open(const char *title) {
        for (const ImGuiPopupData &p : GImGui->OpenPopupStack) {
            if (p.Window && std::strcmp(p.Window->Name, title) == 0) return true;
        }
        return false;
    }

    HeadlessImGui gui_;
    LauncherTheme theme_;
    PalvoLauncherCSettings settings_;
    PalvoLauncherCGameDescriptor descriptor_;
    std::unique_ptr<LauncherModel> m_ = std::make_unique<LauncherModel>();
};

// The header's buttons are 110 x 34 with 6 between them, right-aligned at
// the content edge (1100 - 24) and 6 below the window padding (24).
const float kRight = 1076, kRowY = 24 + 6 + 17;

TEST_F(RootWindow, DashboardButtonsOpenTheirViewsAndBackReturns) {
    Features mods;
    descriptor_.mod_provider = &mods.provider;
    descriptor_.offers_assist_tools = 1;
    descriptor_.credits_text = "Made by the test.";
    init();
    const int expected[4] = {LAUNCHER_VIEW_SETTINGS, LAUNCHER_VIEW_MODS, LAUNCHER_VIEW_ASSIST_TOOLS,
                             LAUNCHER_VIEW_CREDITS};
    for (int i = 0; i < 4; ++i) {
        frames();
        // Centre of button i: the row is 458 wide and starts at 618, a step is 110 + 6 and half a
        // button is 55. Button 0 is hit at 673, button 3 at 1021.
        const float x = kRight - (4 * 110 + 3 * 6) + float(i) * 116 + 55;
        click(x, kRowY);
        EXPECT_EQ(m_->view, expected[i]) << "button " << i;
        frames();
        // The back button stands alone in its row, so it takes the rightmost place, where the last
        // dashboard button was.
        click(kRight - 55, kRowY);
        EXPECT_EQ(m_->view, LAUNCHER_VIEW_DASHBOARD) << "< Back from view " << expected[i];
    }
}

TEST_F(RootWindow, ModsStayClosedWhileTheGateSaysNo) {
    Features mods;
    descriptor_.mod_provider = &mods.provider;
    init();
    m_->verifier_abort = 1;
    frames();
    click(kRight - 55, kRowY);  // Settings at R - 226, Mods at R - 110
    EXPECT_EQ(m_->view, LAUNCHER_VIEW_DASHBOARD);
    // Settings still opens, which shows that the header reacts to clicks and that the Mods click
    // was refused rather than lost.
    click(kRight - 226 + 55, kRowY);
    EXPECT_EQ(m_->view, LAUNCHER_VIEW_SETTINGS);
}

TEST_F(RootWindow, BackLeadsToTheModePageFromBrowserAndSignInElseToTheDashboard) {
    init();
    const int views[] = {1, 2, 3, 4, 5, 6, 8, 9};
    for (int view : views) {
        launcher_model_set_view(m_.get(), view);
        frames();
        click(kRight - 55, kRowY);
        // The conditional binds looser than ||, so both 3 and 9 choose the mode page, while 5, for
        // example, expects the dashboard.
        const int expected = view == 3 || view == 9 ? LAUNCHER_VIEW_NETPLAY_MODE : LAUNCHER_VIEW_DASHBOARD;
        EXPECT_EQ(m_->view, expected) << "from view " << view;
    }
}

TEST_F(RootWindow, UnknownViewDrawsAnEmptyBody) {
    init();
    frames();
    // Proves that the name pattern finds the dashboard's windows; without it the empty result
    // below could come from a pattern that matches nothing.
    EXPECT_FALSE(HeadlessImGui::windows_named("/dash_").empty());
    m_->view = 42;
    frames();
    const ImGuiWindow *body = HeadlessImGui::window_named("##launcher/body_");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(HeadlessImGui::windows_named("/dash_").empty());
    EXPECT_EQ(body->DrawList->VtxBuffer.Size, 0) << "nothing is drawn in the body";
}

TEST_F(RootWindow, LobbyViewFollowsTheServicesRoomState) {
    RoomService service;
    init();
    m_->netplay = &service.table;
    m_->netplay_on = 1;
    m_->np_browser_active = 1;
    frames(1);
    EXPECT_EQ(m_->view, LAUNCHER_VIEW_DASHBOARD);
    service.in_room = 1;
    // Preset to the opposite value, so that finding it false shows that entering the room cleared
    // it.
    g_lobby_settings_synced = true;
    frames(1);
    EXPECT_EQ(m_->view, LAUNCHER_VIEW_LOBBY);
    EXPECT_FALSE(g_lobby_settings_synced);
    service.in_room = 0;
    // Also preset, to show that leaving the room closes the dialog. The view then goes to the
    // browser, not back to the dashboard it came from.
    m_->np_room_info_modal = 1;
    frames(1);
    EXPECT_EQ(m_->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_EQ(m_->np_room_info_modal, 0);
    // The count covers all three frames, so neither the idle frame nor the one entering the room
    // asked for a list.
    EXPECT_EQ(service.refreshes, 1) << "the browser asks for its list again";
}

TEST(LobbySummary, NamesTheFirstEnabledModAndCountsTheRest) {
    Features mods;
    static LauncherModel model;
    std::memset(&model, 0, sizeof model);
    LauncherModel *m = &model;
    char text[192];
    // Without a mod provider the summary is the plain heading.
    root_lobby_mod_summary(m, text, sizeof text);
    EXPECT_STREQ(text, "LOBBY");
    m->mod_provider = &mods.provider;
    // Four features with at most three enabled keep the total apart from the enabled count: three
    // on must read "+2 more", whatever the total.
    mods.count = 4;
    const char *expected[] = {"Mods: vanilla match", "Mods: Feature 0", "Mods: Feature 0 +1 more",
                              "Mods: Feature 0 +2 more"};
    for (int enabled = 0; enabled < 4; ++enabled) {
        mods.enabled = enabled;
        root_lobby_mod_summary(m, text, sizeof text);
        EXPECT_STREQ(text, expected[enabled]);
    }
}

TEST(DirectJoin, NeedsAHostAndAPortOneTo65535) {
    auto m = std::make_unique<LauncherModel>();
    std::memset(m.get(), 0, sizeof *m);
    // The port has to be a number as a whole, so 77a7 fails, and its value decides rather than its
    // length: 007777 passes as 7777. 99999999999 does not fit 32 bits and must not wrap into the
    // range.
    struct Case {
        const char *host, *port;
        bool ready;
    } cases[] = {{"", "7777", false},     {"10.0.0.2", "", false},      {"10.0.0.2", "77a7", false},
                 {"10.0.0.2", "0", false}, {"10.0.0.2", "65536", false}, {"10.0.0.2", "99999999999", false},
                 {"10.0.0.2", "1", true},  {"10.0.0.2", "65535", true},  {"host", "007777", true}};
    for (const Case &c : cases) {
        std::snprintf(m->np_direct_host, sizeof m->np_direct_host, "%s", c.host);
        std::snprintf(m->np_direct_port, sizeof m->np_direct_port, "%s", c.port);
        EXPECT_EQ(root_direct_join_ready(m.get()), c.ready) << c.host << ":" << c.port;
    }
}

TEST_F(RootWindow, JoinsReportRefusalsAndRememberTheLanRoom) {
    RoomService service;
    init();
    m_->netplay = &service.table;
    m_->netplay_on = 1;
    std::snprintf(m_->np_direct_host, sizeof m_->np_direct_host, "192.168.1.20");
    std::snprintf(m_->np_direct_port, sizeof m_->np_direct_port, "7777");
    service.join_result = -2;
    EXPECT_FALSE(root_join_direct(m_.get()));
    EXPECT_STREQ(m_->np_lobby_message, "Incorrect password.");
    ASSERT_EQ(service.joined.size(), 1u);
    // rfind with position 0 tests for a prefix. The port after the bind address is left open.
    EXPECT_EQ(service.joined[0].rfind("lan:192.168.1.20:7777 from 0.0.0.0:", 0), 0u) << service.joined[0];
    // A nonzero result without a message of its own gets the general text.
    service.join_result = 5;
    EXPECT_FALSE(root_join_direct(m_.get()));
    EXPECT_STREQ(m_->np_lobby_message, "Could not join (lobby full, already started, or game/version mismatch).");
    service.join_result = 0;
    EXPECT_TRUE(root_join_direct(m_.get()));
    EXPECT_EQ(m_->np_lan_lobby, 1);
    EXPECT_STREQ(m_->np_lan_host, "192.168.1.20:7777");
    EXPECT_GE(m_->np_room_size, 2);

    // Only the flag is reset. np_lan_host still holds the direct address, so the empty string
    // expected below shows that the lobby join cleared it.
    m_->np_lan_lobby = 0;
    m_->np_selected_lobby = 0;
    std::snprintf(service.lobby.id, sizeof service.lobby.id, "online-17");
    // The same id as in row 0, the only row the service lists; that row's max_players of 4 becomes
    // the room size.
    std::snprintf(m_->np_join_lobby_id, sizeof m_->np_join_lobby_id, "online-17");
    service.lobby.max_players = 4;
    service.join_result = -3;
    EXPECT_FALSE(root_join_selected(m_.get()));
    EXPECT_STREQ(m_->np_lobby_message, "No LAN/Direct IP lobby at that address.");
    service.join_result = 0;
    EXPECT_TRUE(root_join_selected(m_.get()));
    EXPECT_EQ(m_->np_lan_lobby, 0);
    EXPECT_STREQ(m_->np_lan_host, "");
    EXPECT_EQ(m_->np_room_size, 4);

    m_->netplay_on = 0;
    // Emptied so that a single new entry would betray a call. join_result is still 0, so a join
    // that reached the service would have succeeded.
    service.joined.clear();
    EXPECT_FALSE(root_join_selected(m_.get())) << "nothing is asked while netplay is off";
    EXPECT_TRUE(service.joined.empty());
}

TEST_F(RootWindow, ConfirmationsOpenWithTheirFlagAndCloseWhenTheModelClearsIt) {
    init();
    m_->bios_confirm_open = 1;
    frames();
    EXPECT_TRUE(popup_open("Switch BIOS?"));
    // Only the flag changes, with no click on the dialog, so the popup has to close by following
    // the model.
    m_->bios_confirm_open = 0;
    frames();
    EXPECT_FALSE(popup_open("Switch BIOS?"));

    m_->skip_confirm_open = 1;
    frames();
    EXPECT_TRUE(popup_open("Skip the launcher on boot?"));
}

}  // namespace
