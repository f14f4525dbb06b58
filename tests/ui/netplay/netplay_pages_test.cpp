// The netplay pages drawn without a window: the mode page, sign-in, the
// lobby browser and its footer row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_mod_provider.h"
#include "netplay_fixture.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/root/launcher_footer_netplay.h"
#include "ui/shell/root/launcher_root_window.h"

namespace {

using Pages = NetplayUi;

// Whether `want` appears in `calls` in this order (other calls between).
bool in_order(const std::vector<std::string> &calls, const std::vector<std::string> &want) {
    // The search resumes just after the last match, so entries repeated in `want` need as many
    // separate entries in `calls`: "poll", "poll" is not met by one poll. An empty `want` holds
    // for any `calls`.
    auto it = calls.begin();
    for (const std::string &w : want) {
        it = std::find(it, calls.end(), w);
        if (it == calls.end()) return false;
        ++it;
    }
    return true;
}

// One card is built per state of the service, with the fake's fields changed in between, so
// np_online_card has to read the state afresh on each call. The two checking rows fix the limit:
// at 4.9 the card is still disabled, at 5.0 it offers the sign-in again, so a check that hangs
// cannot block the card for good.
TEST_F(Pages, OnlineCardFollowsTheSignInState) {
    init();
    struct Case {
        const char *what;
        int signin;
        int available;
        double checking;
        const char *text;
        bool enabled;
    } cases[] = {
        {"signed out", 0, 1, 0, "Find players on the lobby server. Sign in with Discord so your name is yours across "
                                "sessions.", true},
        {"checking", 1, 1, 4.9, "Checking your saved sign-in\xE2\x80\xA6", false},
        {"checking long", 1, 1, 5.0, "Find players on the lobby server. Sign in with Discord so your name is yours "
                                     "across sessions.", true},
        {"not offered", 0, 0, 0, "Online play requires Discord sign-in. Sign-in is currently unavailable.", true},
    };
    for (const Case &c : cases) {
        fake.signin = c.signin;
        fake.signin_available = c.available;
        const NetplayOnlineCard card = np_online_card(m.get(), c.checking);
        EXPECT_STREQ(card.text, c.text) << c.what;
        EXPECT_EQ(card.enabled, c.enabled) << c.what;
    }
    // The slots taken away here add up: connect_server goes while signin_state is already null.
    // Without a sign-in state the card explains itself, without a way to connect it is disabled,
    // and with netplay off its text changes whatever the slots hold.
    fake.table.signin_state = nullptr;
    EXPECT_STREQ(np_online_card(m.get(), 0).text,
                 "Online play requires Discord sign-in. Sign-in is currently unavailable.");
    fake.table.connect_server = nullptr;
    EXPECT_FALSE(np_online_card(m.get(), 0).enabled);
    m->netplay_on = 0;
    EXPECT_STREQ(np_online_card(m.get(), 0).text, "Online play is not available in this build.");
}

// A press takes two steps throughout: imgui_activate names the widget by its ID path, and the page
// reacts in the draw that follows. Checks on the view or the mode therefore come after that second
// draw.
TEST_F(Pages, ModeCardsLeadToTheBrowserOrToSignIn) {
    init();
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY_MODE);
    auto page = [&] { draw_netplay_mode_page(m.get(), &theme); };
    draw(page);
    EXPECT_EQ(fake.count("poll"), 1);
    // Seeded so that the empty message checked below can only come from the press clearing it.
    std::snprintf(m->np_lobby_message, sizeof m->np_lobby_message, "old");
    imgui_activate("test", {"lan", "##card"});
    draw(page);
    EXPECT_EQ(m->np_mode, 1);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_STREQ(m->np_lobby_message, "");

    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY_MODE);
    fake.signin = 1;  // checking a saved sign-in: the card waits
    draw(page);
    imgui_activate("test", {"online", "##card"});
    draw(page);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY_MODE);
    fake.signin = 0;
    // The card was last drawn as waiting, so it gets one frame in its usable state before it is
    // pressed.
    draw(page);
    imgui_activate("test", {"online", "##card"});
    draw(page);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_SIGNIN);

    // Signed in, the same card skips the sign-in view. Only the mode page is drawn here, never the
    // browser, so the connecting message must come from the press itself.
    fake.signin = 2;
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY_MODE);
    draw(page);
    imgui_activate("test", {"online", "##card"});
    draw(page);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_EQ(m->np_mode, 2);
    EXPECT_STREQ(m->np_lobby_message, "Connecting to lobby server\xE2\x80\xA6");
}

TEST_F(Pages, SignInPageStartsTheSignInAndMovesOnBySelf) {
    init();
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_SIGNIN);
    auto page = [&] { draw_netplay_signin_page(m.get(), &theme); };
    draw(page);
    imgui_activate("test", {"Sign in with Discord"});
    draw(page);
    EXPECT_EQ(fake.count("signin_start"), 1);
    fake.signin = 1;
    draw(page);
    // ImGui measures time by adding up DeltaTime, so one frame of 11 seconds passes the wait
    // without the test sleeping. The normal step is put back before the next frame, or each later
    // draw would count as 11 seconds too.
    ImGui::GetIO().DeltaTime = 11.0f;  // ten seconds of waiting offer a retry
    draw(page);
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    imgui_activate("test", {"Retry Discord Sign In"});
    draw(page);
    // The count runs over the whole test: one start from the first button and one from the retry.
    EXPECT_EQ(fake.count("signin_start"), 2);
    imgui_activate("test", {"Back"});
    draw(page);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY_MODE);

    // The state is already signed in when the page is drawn, and nothing is pressed: one draw has
    // to move on to the browser in online mode. np_connect_and_list sets np_browser_active to 1,
    // so the 0 below shows that the page left connecting and listing to the browser.
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_SIGNIN);
    fake.signin = 2;
    draw(page);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_EQ(m->np_mode, 2);
    EXPECT_EQ(m->np_browser_active, 0);
}

TEST_F(Pages, BrowserOpensWithTheSavedSettingsThenListsEveryFrame) {
    init();
    m->np_mode = 1;
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    auto page = [&] { draw_netplay(m.get(), &theme); };
    // Two frames separate what happens once from what happens each time. The first one hands over
    // the settings, opens the browser, rescans and asks for lobbies; after that each frame adds a
    // poll and a rescan. Two frames thus give three rescans but a single refresh_lobbies.
    draw(page, 2);
    EXPECT_TRUE(in_order(fake.calls, {"network_settings_applied 1", "browser_opened 1", "lan_rescan 1",
                                      "refresh_lobbies", "poll", "lan_rescan 1", "poll", "lan_rescan 1"}));
    EXPECT_EQ(fake.count("set_lobby_url"), 0) << "the file held no URL";
    EXPECT_EQ(fake.count("refresh_lobbies"), 1);
    EXPECT_EQ(fake.count("browser_opened"), 1);
    EXPECT_EQ(m->np_name_modal, 0) << "the player has a name";
}

TEST_F(Pages, BrowserTakesTheStoredUrlAndAsksForANameOnce) {
    // The file and the empty player name are put in place before init, so the model and the
    // browser's first draw start from them.
    std::filesystem::create_directories(dir.file("saves/netplay"));
    testfs::write_file(dir.file(kNetplaySettingsPath), "lobby_url=wss://mine.example\n");
    settings.player_name[0] = '\0';
    init();
    fake.signin = 2;
    m->np_mode = 2;
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    auto page = [&] { draw_netplay(m.get(), &theme); };
    draw(page);
    // The stored URL has to be the very first call: set any later than connect_server, it would
    // come too late for the connection being made.
    EXPECT_EQ(fake.calls.front(), "set_lobby_url wss://mine.example");
    EXPECT_EQ(m->np_name_modal, 1);
    // Closing the dialog by hand leaves the name still empty, so the next draw would open it again
    // if the browser looked at the name alone.
    m->np_name_modal = 0;
    draw(page);
    EXPECT_EQ(m->np_name_modal, 0) << "asked once per run";
    EXPECT_EQ(fake.count("connect_server"), 1);
    EXPECT_GE(fake.count("lan_rescan 2"), 2);
}

// The redirect comes before any work with the service: the frame that sends the player to sign-in
// does not poll.
TEST_F(Pages, BrowserSendsOnlinePlayersWithoutSignInToSignIn) {
    init();
    m->np_mode = 2;
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    draw([&] { draw_netplay(m.get(), &theme); });
    EXPECT_EQ(m->view, LAUNCHER_VIEW_SIGNIN);
    EXPECT_EQ(fake.count("poll"), 0);
}

TEST_F(Pages, BrowserReportsAnUnreachableServerAndStartsAMatchOnOffer) {
    init();
    fake.signin = 2;
    // The connection attempt stays pending instead of succeeding at once. The message can then be
    // followed from "connecting" to "could not reach", which appears when connecting drops to 0
    // while connected was never set.
    fake.connect_makes_connected = 0;
    m->np_mode = 2;
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    auto page = [&] { draw_netplay(m.get(), &theme); };
    draw(page);
    EXPECT_STREQ(m->np_lobby_message, "Connecting to lobby server\xE2\x80\xA6");
    fake.connecting = 0;
    draw(page);
    EXPECT_STREQ(m->np_lobby_message, "Could not reach lobby server.");
    fake.session_ready = 1;
    draw(page);
    EXPECT_EQ(fake.taken, 1) << "the offered session was taken up (and refused: no game)";
}

TEST_F(Pages, BrowserDrawsManyLobbiesAndPlayersWhateverTheirTexts) {
    init();
    fake.signin = 2;
    fake.connected = 1;
    m->np_mode = 2;
    for (int i = 0; i < 200; ++i) {
        // The remainders mix the cases within one list: every third lobby is locked, and the last
        // argument is -1 for rows 0, 5, 10 and so on, otherwise 30 + i, so 31 for row 1.
        PalvoLauncherCNetplayLobby l = FakeNetplay::lobby("id", "", i % 8, 8, i % 3 == 0, i % 5 ? 30 + i : -1);
        // Filling the whole array leaves no zero byte, so code that treats the field as a C string
        // would read on into the neighbouring fields. The page has to stop at the field's size.
        std::memset(l.name, 'n', sizeof l.name);  // no terminator anywhere
        std::memset(l.id, 'i', sizeof l.id);
        std::memset(l.country, 'Z', sizeof l.country);
        l.kind = i % 2;
        l.spectators_allowed = i % 4 == 0;
        l.spectator_max = 4;
        l.latency_estimated = i % 7 == 0;
        fake.lobbies.push_back(l);
        PalvoLauncherCNetplayOnlinePlayer p = FakeNetplay::player("", "", i % 2, i % 3 == 0, i == 0);
        std::memset(p.name, 'p', sizeof p.name);
        std::memset(p.account_id, 'a', sizeof p.account_id);
        std::memset(p.lobby_name, 'l', sizeof p.lobby_name);
        fake.online.push_back(p);
    }
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    draw([&] { draw_netplay(m.get(), &theme); }, 3);
    EXPECT_NE(HeadlessImGui::window_named("netplay_online"), nullptr);
    EXPECT_NE(HeadlessImGui::window_named("netplay_server_chat"), nullptr) << "connected, with chat slots";
    // The table is read again in each frame: with the send slot gone the chat window is no longer
    // drawn, though the connection is still up.
    fake.table.server_chat_send = nullptr;
    draw([&] { draw_netplay(m.get(), &theme); });
    EXPECT_EQ(HeadlessImGui::window_named("netplay_server_chat"), nullptr);
}

// Every slot missing: each page and dialog draws what it shows without the
// service (the sanitizer build sees any call through a null slot).
TEST_F(Pages, AServiceWithoutAnySlotDrawsEveryPageAndDialog) {
    // The provider offers one feature, so the mods dialog has something to show. It is set in the
    // descriptor before init, which builds the model from it.
    FakeModProvider mods(FakeModScenario{});
    mods.scenario.features = {FakeModProvider::feature("pack", "turbo", "Turbo", 1)};
    descriptor.mod_provider = &mods.table;
    init();
    // The wipe comes after init and still takes effect, because the model goes on using this same
    // table. It clears user_data as well, which is put back so that only the function slots are
    // missing.
    std::memset(&fake.table, 0, sizeof fake.table);
    fake.table.user_data = &fake;
    auto frames = [&] {
        for (int i = 0; i < 3; ++i) gui.frame([&] { draw_ui(m.get(), &theme, 1100); }, ImVec2(-1, -1), false, true);
    };
    for (int mode : {1, 2}) {
        m->np_mode = mode;
        // Every dialog is asked for at once, so the frames below also cover flags that are set
        // while a view that does not belong to them is showing.
        m->np_name_modal = m->np_network_modal = m->np_host_modal = m->np_join_modal = 1;
        m->np_join_direct_modal = m->np_automatch_modal = m->np_moderation_modal = m->np_report_modal = 1;
        for (int view : {8, 9, 3}) {
            launcher_model_set_view(m.get(), view);
            frames();
        }
        // After the last view LAN mode stays in the browser, while online mode has been sent to
        // sign-in, since a missing signin_state counts as not signed in.
        EXPECT_EQ(m->view, mode == 1 ? LAUNCHER_VIEW_NETPLAY : LAUNCHER_VIEW_SIGNIN);
        footer_host_lobby(m.get());
        draw([&] { footer_browser_row(m.get(), theme, ImGui::GetCursorScreenPos(), 1000, 10); });

        // The room: without in_room the launcher's own LAN-room flag says the
        // player is in one. Its dialogs are drawn one after the other: the
        // settings, the request for the game (the player has none) and the
        // mods.
        m->np_name_modal = m->np_network_modal = m->np_host_modal = m->np_join_modal = 0;
        m->np_join_direct_modal = m->np_automatch_modal = m->np_moderation_modal = m->np_report_modal = 0;
        // This flag is not part of the model and outlives a round of the loop. Without the reset,
        // "Later" pressed in the first mode would keep the ROM dialog from opening in the second.
        s_lobby_rom_dismissed = false;
        m->np_lan_lobby = 1;
        std::snprintf(m->np_lan_host, sizeof m->np_lan_host, "10.0.0.2:7777");
        // Cleared so that each round asks for the public address anew. With no slot to answer, the
        // text has to settle on "Unavailable".
        m->np_public_ip_asked = 0;
        launcher_model_set_view(m.get(), LAUNCHER_VIEW_LOBBY);
        m->np_room_info_modal = 1;
        frames();
        EXPECT_EQ(m->view, LAUNCHER_VIEW_LOBBY);
        EXPECT_NE(HeadlessImGui::window_named("lobby_seats"), nullptr);
        EXPECT_TRUE(imgui_popup_open("Lobby Settings"));
        EXPECT_STREQ(m->np_public_ip, "Unavailable");
        m->np_room_info_modal = 0;
        // The mods dialog is requested now but has to wait its turn: the ROM request is shown
        // first, and pressing "Later" lets the mods dialog through.
        m->np_lobby_mods_modal = 1;
        frames();
        EXPECT_TRUE(imgui_popup_open("Game ROM needed"));
        imgui_activate("Game ROM needed", {"Later"});
        frames();
        EXPECT_TRUE(imgui_popup_open("Lobby Mods"));
        m->np_lobby_mods_modal = 0;
        // Dropping the LAN-room flag is enough to leave the room, and the view falls back to what
        // the mode allows: the browser for LAN, sign-in for online.
        m->np_lan_lobby = 0;
        frames();
        EXPECT_EQ(m->view, mode == 1 ? LAUNCHER_VIEW_NETPLAY : LAUNCHER_VIEW_SIGNIN) << "out of the room";
    }
    EXPECT_EQ(m->view, LAUNCHER_VIEW_SIGNIN) << "online play without a sign-in state asks for one";
    EXPECT_TRUE(fake.calls.empty());
}

// The service changes its state without any event reaching the window, so
// every netplay view keeps frames coming while it shows, and the window
// rests again once none shows.
TEST_F(Pages, NetplayViewsKeepFramesComingForTheService) {
    init();
    // Each measurement uses a fresh pacer around exactly one frame, with the pointer outside and
    // no button down. Nothing left from an earlier frame or from input can then set `animating`;
    // only what was drawn can.
    auto frame_asks_for_next = [&] {
        FramePacer pacer;
        frame_pacer_begin_frame(&pacer, 0.0);
        gui.frame([&] { draw_ui(m.get(), &theme, 1100); }, ImVec2(-1, -1), false, true);
        frame_pacer_end_frame(&pacer, false, false);
        return pacer.animating;
    };
    // Signed in, the browser has no reason to send the player away. The sign-in view moves on by
    // itself in this state, and its frame still has to poll and ask for the next one.
    fake.signin = 2;
    for (int view : {LAUNCHER_VIEW_NETPLAY_MODE, LAUNCHER_VIEW_SIGNIN, LAUNCHER_VIEW_NETPLAY}) {
        launcher_model_set_view(m.get(), view);
        // Cleared for each view, so the poll counted below belongs to that view's own frame.
        fake.calls.clear();
        EXPECT_TRUE(frame_asks_for_next()) << "view " << view;
        EXPECT_GE(fake.count("poll"), 1) << "view " << view;
    }
    fake.in_room = 1;
    draw([&] { draw_ui(m.get(), &theme, 1100); });
    ASSERT_EQ(m->view, LAUNCHER_VIEW_LOBBY);
    EXPECT_TRUE(frame_asks_for_next()) << "the lobby room";

    // One frame takes in that the player has left the room before the dashboard is chosen, so the
    // quiet frame measured next is the dashboard's.
    fake.in_room = 0;
    draw([&] { draw_ui(m.get(), &theme, 1100); });
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_DASHBOARD);
    fake.calls.clear();
    EXPECT_FALSE(frame_asks_for_next()) << "the dashboard does not poll the service";
    EXPECT_EQ(fake.count("poll"), 0);
}

// Draws the footer row alone in the test window. Tests call row once so that the widgets exist,
// then press, which activates one and draws the row again to let it react.
class FooterRow : public NetplayUi {
  protected:
    // The row is placed relative to the cursor, 20 pixels deep. The width decides the layout: at
    // 1000 the buttons stand side by side, at 600 they fold into a menu, so press must be given
    // the same width as the row before it.
    void row(float width = 1000.0f) {
        draw([&] {
            const ImVec2 p0 = ImGui::GetCursorScreenPos();
            footer_browser_row(m.get(), theme, p0, width, p0.y + 20.0f);
        });
    }
    void press(const char *id, float width = 1000.0f) {
        imgui_activate("test", {id});
        row(width);
    }
};

TEST_F(FooterRow, RefreshAndJoinDirectInLanMode) {
    init();
    m->np_mode = 1;
    // A selection and a leftover password are seeded so that the resets checked below are visible:
    // Refresh drops the selection to -1, and Join Direct empties the password before its dialog
    // opens.
    m->np_selected_lobby = 4;
    std::snprintf(m->np_join_password, sizeof m->np_join_password, "old");
    row();
    press("Refresh");
    // The exact list also shows what is absent: in LAN mode a refresh makes no connect_server
    // call.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"lan_rescan 1", "refresh_lobbies"}));
    EXPECT_EQ(m->np_selected_lobby, -1);
    EXPECT_EQ(m->np_browser_active, 1);
    press("Join Direct");
    EXPECT_EQ(m->np_join_direct_modal, 1);
    EXPECT_STREQ(m->np_join_password, "");
    press("Network Settings");
    EXPECT_EQ(m->np_network_modal, 1);
    // The edit field is filled with the URL in use when the dialog opens, so the player edits the
    // current value and not an empty line.
    EXPECT_STREQ(m->np_lobby_url_edit, "wss://lobby.test/fake");
    press("##np_host");
    EXPECT_EQ(m->np_host_modal, 1);
    // The host dialog is prefilled from the state: np_mode 1 makes it a LAN lobby, and the
    // suggested name is built from the player's name, Ada.
    EXPECT_EQ(m->np_host_as_lan, 1);
    EXPECT_STREQ(m->np_host_lobby_name, "Ada's Lobby");
}

TEST_F(FooterRow, AutomatchQueuesPicksOrLeaves) {
    init();
    m->np_mode = 2;
    row();
    press("##np_automatch");
    EXPECT_EQ(fake.last("automatch_join"), "") << "one queue or none: the default queue";
    EXPECT_EQ(fake.count("automatch_join"), 1);
    press("##np_automatch");
    EXPECT_EQ(fake.count("automatch_leave"), 1) << "queued: a press leaves";
    // The queue was left by the press before, so with two queues to choose from this press opens
    // the picker instead of joining one at once.
    fake.queues.push_back(FakeNetplay::queue("casual", "Casual", ""));
    fake.queues.push_back(FakeNetplay::queue("ranked", "Ranked", ""));
    press("##np_automatch");
    EXPECT_EQ(m->np_automatch_modal, 1);
    fake.automatch_state = 2;
    // Cleared so that the empty list below speaks for the last press alone.
    fake.calls.clear();
    press("##np_automatch");
    EXPECT_TRUE(fake.calls.empty()) << "disabled while a match offer waits";
}

TEST_F(FooterRow, ANarrowWindowKeepsTheActionsInAMenu) {
    init();
    m->np_mode = 1;
    row(600.0f);
    press("Actions##np_footer", 600.0f);
    // The menu is looked up by ID, computed from the same window and label as the row uses, and
    // then searched for in ImGui's stack of open popups. A change of the label in the footer has
    // to be made here too.
    const ImGuiID menu = imgui_item_id("test", {"##netplay_footer_menu"});
    bool open = false;
    for (const ImGuiPopupData &p : GImGui->OpenPopupStack) open = open || p.PopupId == menu;
    EXPECT_TRUE(open);
}

// A row's Join button and the row's selectable lie over each other: each
// click goes to the one under the pointer, the first time, wherever the
// pointer was before.
TEST_F(Pages, RowsAndTheirJoinButtonsTakeTheFirstClick) {
    init();
    fake.signin = 2;
    fake.connected = 1;
    m->np_mode = 2;
    // Only row 4 is locked, so a click on its Join button shows itself by opening the password
    // dialog instead of joining.
    for (int i = 0; i < 40; ++i) fake.lobbies.push_back(FakeNetplay::lobby("id", "Room", 1, 4, i == 4));
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    auto page = [&] { draw_ui(m.get(), &theme, 1100); };
    for (int i = 0; i < 3; ++i) gui.frame(page, ImVec2(-1, -1), false, true);
    const ImGuiWindow *outer = HeadlessImGui::window_named("/netplay_lobbies_");
    ASSERT_NE(outer, nullptr);
    // ImGui derives a table's ID from its label with the enclosing window's ID as the seed.
    // Repeating that hash finds the table without any hook in the page.
    const ImGuiTable *table = ImGui::TableFindByID(ImHashStr("netplay_lobby_table", 0, imgui_scope_of(outer)));
    ASSERT_NE(table, nullptr);
    // The middle of row k, for rows 32 pixels high below the header: row 4 lies 4 * 32 + 16 = 144
    // pixels under it. This holds only while the list is not scrolled.
    auto row_y = [&](int k) { return table->InnerRect.Min.y + table->LastFirstRowHeight + float(k) * 32.0f + 16.0f; };
    const float join_x = (table->Columns[4].MinX + table->Columns[4].MaxX) * 0.5f;
    // A click is a frame with the button down and one with it up at the same spot, since ImGui
    // reports a button's press on release.
    auto click = [&](float x, float y) {
        gui.frame(page, ImVec2(x, y), true, true);
        gui.frame(page, ImVec2(x, y), false, true);
    };
    // ImGui settles which of two overlapping items is hovered with the help of the frame before.
    // The pointer therefore rests on another row's text first and then clicks Join with no
    // hovering frame in between, the case where a first click could go to the wrong item.
    for (int i = 0; i < 3; ++i) gui.frame(page, ImVec2(100, row_y(3)), false, true);
    click(join_x, row_y(4));
    EXPECT_EQ(m->np_selected_lobby, 4);
    EXPECT_EQ(m->np_join_modal, 1) << "the locked row asks for its password";
    m->np_join_modal = 0;
    // An open dialog would block the table, so the popup is closed as well as its flag before the
    // reverse case: resting on a Join button, then clicking a row's text.
    ImGui::ClosePopupsOverWindow(nullptr, false);
    for (int i = 0; i < 3; ++i) gui.frame(page, ImVec2(join_x, row_y(2)), false, true);
    click(100, row_y(6));
    EXPECT_EQ(m->np_selected_lobby, 6);
}

// A long lobby list: each frame reads and draws only the rows in view, so
// a thousand lobbies cost a frame what a screenful does; scrolled to its end
// the list shows its last lobby.
TEST_F(Pages, OnlyTheLobbiesInViewAreReadEachFrame) {
    init();
    fake.signin = 2;
    fake.connected = 1;
    m->np_mode = 2;
    for (int i = 0; i < 1000; ++i) fake.lobbies.push_back(FakeNetplay::lobby("id", "Room", 1, 4, false));
    // The slot is a plain function pointer, so the lambda below cannot capture anything; statics
    // are reachable without a capture. `lobbies` is pointed at this run's list before the slot is
    // used.
    static std::vector<int> read;
    static const std::vector<PalvoLauncherCNetplayLobby> *lobbies;
    lobbies = &fake.lobbies;
    fake.table.lobby_get = [](void *, int32_t i, PalvoLauncherCNetplayLobby *out) -> int32_t {
        read.push_back(i);
        if (i < 0 || size_t(i) >= lobbies->size()) return 0;
        *out = (*lobbies)[size_t(i)];
        return 1;
    };
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    auto page = [&] { draw_ui(m.get(), &theme, 1100); };
    // The first frames open the browser and let the layout settle. Their reads are then thrown
    // away, so the limits below apply to exactly one steady frame.
    for (int i = 0; i < 3; ++i) gui.frame(page);
    read.clear();
    gui.frame(page);
    EXPECT_GT(read.size(), 5u) << "the rows in view are read";
    EXPECT_LT(read.size(), 60u) << "rows outside the view are not";
    EXPECT_EQ(*std::min_element(read.begin(), read.end()), 0);

    const ImGuiWindow *outer = HeadlessImGui::window_named("/netplay_lobbies_");
    ASSERT_NE(outer, nullptr);
    const ImGuiTable *table = ImGui::TableFindByID(ImHashStr("netplay_lobby_table", 0, imgui_scope_of(outer)));
    ASSERT_NE(table, nullptr);
    // A scrolling table keeps its rows in an inner window of its own, so the scroll is set there.
    // ImGui applies it when the window next begins, which is why frames are drawn before the reads
    // are measured.
    ImGui::SetScrollY(table->InnerWindow, table->InnerWindow->ScrollMax.y);
    for (int i = 0; i < 2; ++i) gui.frame(page);
    read.clear();
    gui.frame(page);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(*std::max_element(read.begin(), read.end()), 999) << "the last lobby is in view at the end";
    EXPECT_LT(read.size(), 60u);
}

}  // namespace
