// The netplay dialogs: player name and sign-out, hosting, network settings,
// reports, the match offer, the ignore list, the join dialogs, and what the
// online browser hides of ignored and blocked players.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "drawn_text.h"
#include "held_udp_ports.h"
#include "item_report.h"
#include "netplay_fixture.h"
#include "netplay/udp_ports.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/root/launcher_root_parts.h"

namespace {

// The tests here share one rhythm: set the dialog's np_*_modal flag in the model, draw a frame so
// that the popup opens, fill the edit buffers, call imgui_activate on a button, then draw again.
// The frame after imgui_activate is the one in which the dialog acts on the press, so a check
// placed before that draw would still see the old state.
class Dialogs : public NetplayUi {
  protected:
    // Defined further down, beside the tests that use it. It hands back the frame function, so a
    // test can go on drawing the dialog it opened.
    std::function<void()> ignored_and_blocked();
};

// A lobby name of the form "Ada's Lobby" is renamed along with the player, while any other name is
// left alone. The test covers both, with a refused name in between.
TEST_F(Dialogs, PlayerNameRenamesTheLobbyThatFollowedIt) {
    init();
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    m->np_name_modal = 1;
    draw(modal);
    ASSERT_TRUE(imgui_popup_open("Player Name"));
    EXPECT_STREQ(m->np_host_lobby_name, "Ada's Lobby");
    // Filled after the frame that opens the dialog, so nothing that opening does to the buffer can
    // replace the typed name.
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Bea");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->settings.player_name, "Bea");
    EXPECT_STREQ(m->np_host_lobby_name, "Bea's Lobby");
    EXPECT_EQ(fake.last("set_player_name"), "Bea");
    EXPECT_EQ(m->np_name_modal, 0);

    // This no longer matches "Bea's Lobby", the name that would follow the player, so the rename
    // to Cid below must not touch it.
    std::snprintf(m->np_host_lobby_name, sizeof m->np_host_lobby_name, "Friday games");
    fake.rejected_names.push_back("Nope");
    m->np_name_modal = 1;
    draw(modal);
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Nope");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    // A refusal leaves three things as they were: the saved name stays Bea, the dialog stays open,
    // and only the error text changes.
    EXPECT_STREQ(m->np_name_error, "That name can't be used. Please pick another one.");
    EXPECT_STREQ(m->settings.player_name, "Bea");
    EXPECT_TRUE(imgui_popup_open("Player Name"));
    // The dialog is still open after the refusal, so the next name goes straight into the buffer
    // without raising np_name_modal again.
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Cid");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->np_host_lobby_name, "Friday games") << "a lobby name the player typed stays";
}

// For a signed-in account the new name is sent to the service and the local settings keep theirs:
// "Ace" is sent while settings.player_name remains "Ada". Without an account, as in the test
// above, Save changes both.
TEST_F(Dialogs, PlayerNameOfASignedInAccountGoesToTheService) {
    init();
    fake.signin = 2;
    fake.account_name = "ada_discord";
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    m->np_name_modal = 1;
    draw(modal);
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Ace");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_EQ(fake.last("set_player_name"), "Ace");
    EXPECT_STREQ(m->settings.player_name, "Ada") << "the account's name is the service's";
}

// Signed in, the display name is checked by the account's own rule: with
// the plain name check absent, only that rule can refuse it, and it does not
// apply to a player who is not signed in.
TEST_F(Dialogs, DisplayNameRuleAppliesOnlyToASignedInAccount) {
    init();
    // Takes the plain check out of the service's function table. The caller has to cope with the
    // null entry, and "Taken" can now be refused only by the account's rule.
    fake.table.name_rejected = nullptr;
    fake.rejected_names.push_back("Taken");
    fake.signin = 2;
    fake.account_name = "ada_discord";
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    m->np_name_modal = 1;
    draw(modal);
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Taken");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->np_name_error, "That name can't be used. Please pick another one.");
    // The refusal comes before the call, so the service is not asked to rename anything.
    EXPECT_EQ(fake.count("set_player_name"), 0);
    EXPECT_TRUE(imgui_popup_open("Player Name"));
    // The error was stored by the frame that handled Save. One more frame makes sure it is on
    // screen before the drawn text is read.
    draw(modal);
    EXPECT_TRUE(drew("That name can't be used. Please pick another one.")) << drawn_text();

    // Signing out happens inside the open dialog: the error goes, the dialog stays, and the next
    // frame offers the sign-in again.
    imgui_activate("Player Name", {"Sign out"});
    draw(modal);
    EXPECT_EQ(fake.count("sign_out"), 1);
    EXPECT_STREQ(m->np_name_error, "") << "signing out clears the refusal";
    EXPECT_TRUE(imgui_popup_open("Player Name")) << "the dialog stays for a new name";
    draw(modal);
    EXPECT_TRUE(drew("Sign in with Discord")) << drawn_text();
    EXPECT_FALSE(drew("Signed in as")) << drawn_text();

    // The buffer still holds "Taken". The same text that was refused a moment ago is now accepted
    // and stored in the local settings, because no account is signed in.
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->settings.player_name, "Taken");
    EXPECT_EQ(fake.last("set_player_name"), "Taken");
    EXPECT_EQ(m->np_name_modal, 0);
}

TEST_F(Dialogs, CancellingWithoutANameLeavesNetplay) {
    // Emptied before init(), so that the model starts without a player name. That is the condition
    // under which Cancel leaves netplay.
    settings.player_name[0] = '\0';
    init();
    // Starts on the netplay view, so that ending on the dashboard proves that Cancel changed the
    // view.
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    m->np_name_modal = 1;
    // Cancel has to reset this flag as well as np_name_modal; both are checked at the end.
    m->np_name_prompted = 1;
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    draw(modal);
    imgui_activate("Player Name", {"Cancel"});
    draw(modal);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_DASHBOARD);
    EXPECT_EQ(m->np_name_modal, 0);
    EXPECT_EQ(m->np_name_prompted, 0);
}

// Drives the Host Lobby form: open() brings it up in a mode, choose() picks from its combos and
// create() presses its button. Mode 1 gives a LAN room and mode 2, with a connected server, an
// online one, which the tests read from lan=1 or lan=0 in the logged create_lobby call.
class Hosting : public NetplayUi {
  protected:
    void open(int mode) {
        init();
        m->np_mode = mode;
        fake.signin = 2;
        fake.connected = 1;
        fake.addresses.push_back(FakeNetplay::address("10.0.0.2", "Wired"));
        footer_host_lobby(m.get());
        ASSERT_EQ(m->np_host_modal, 1);
        draw(modal);
    }
    // The port is passed as text so that malformed values can be typed too. When the button is
    // disabled the press has no effect, and the tests see that as a missing create_lobby call.
    void create(const std::string &port) {
        std::snprintf(m->np_host_port, sizeof m->np_host_port, "%s", port.c_str());
        imgui_activate("Host Lobby", {"Create Lobby"});
        draw(modal);
    }
    // Opens a combo of the form and picks an entry of its list; false when
    // the list did not open.
    bool choose(std::initializer_list<ImguiIdPart> combo, std::initializer_list<ImguiIdPart> entry) {
        // The first press opens the list, which is a window of its own from the next frame on, so
        // the entry can only be addressed after that draw.
        imgui_activate("Host Lobby", combo);
        draw(modal);
        const ImGuiWindow *list = HeadlessImGui::window_named("##Combo_");
        if (!list) return false;
        // ImGui numbers its combo windows, so the full name is read from the window that was
        // found, and copied so that it does not depend on that window during the call below.
        const std::string name = list->Name;
        imgui_activate(name.c_str(), entry);
        draw(modal, 2);
        return true;
    }
    // Looks up m at each call, so it draws the model left by the latest init(), also when open()
    // runs several times in one test.
    std::function<void()> modal = [this] { draw_netplay_host_modal(m.get(), &theme); };
};

// Online hosting steps over ports that are in use. With 40000 as the base, 40000 to 40002 are held
// and the room is advertised on 40003, and the form, the call to the service and the saved file
// must all agree on that port.
TEST_F(Hosting, OnlineHostingMovesPastHeldPorts) {
    HeldUdpPorts held(3);
    // A base of 0 means that no run of ports could be held, and the expectations below would then
    // mean nothing.
    ASSERT_NE(held.base(), 0);
    // Another program may own the port that the search should end on. That says nothing about the
    // launcher, so the test is skipped.
    if (!held.next_is_free()) GTEST_SKIP() << "the port after the held ones is taken";
    open(2);
    const std::string p = std::to_string(held.base());
    create(p);
    const std::string advertised = std::to_string(held.base() + 3);
    EXPECT_EQ(fake.created_endpoint, "10.0.0.2:" + advertised);
    EXPECT_STREQ(m->np_host_port, advertised.c_str());
    EXPECT_EQ(fake.last("create_lobby"), "Ada's Lobby 10.0.0.2:" + advertised + " lan=0 max=4");
    // Position of the first logged call with exactly this text and arguments, or calls.size() when
    // there is none. It serves to compare the order in which the room's settings were sent.
    auto at = [&](const std::string &c) {
        return std::find(fake.calls.begin(), fake.calls.end(), c) - fake.calls.begin();
    };
    EXPECT_LT(at("set_rollback 1"), at("set_prediction 10"));
    EXPECT_LT(at("set_prediction 10"), at("set_input_delay 6"));
    EXPECT_EQ(m->np_host_modal, 0);
    EXPECT_EQ(m->np_lan_lobby, 0) << "an online room on a connected server";
    EXPECT_STREQ(m->np_lan_host, ("10.0.0.2:" + advertised).c_str());
    EXPECT_EQ(m->np_room_size, 4);
    // The file gets the port that was really used, not the one typed.
    EXPECT_EQ(file(kNetplaySettingsPath),
              "lobby_url=wss://lobby.test/fake\npreferred_ip=10.0.0.2\npreferred_port=" + advertised + "\n");
}

TEST_F(Hosting, EveryHeldPortNearTheWantedOneIsReported) {
    // Holds as many ports as the search tries, starting at the wanted one, so that no candidate is
    // left.
    HeldUdpPorts held(kNetplayPortSpan);
    ASSERT_NE(held.base(), 0);
    open(2);
    const std::string p = std::to_string(held.base());
    create(p);
    EXPECT_EQ(fake.count("create_lobby"), 0);
    // The message names the port the player typed, not the last one tried. The form stays open for
    // another attempt.
    EXPECT_EQ(std::string(np_host_create_error()), "No free UDP port near " + p + ". Try again.");
    EXPECT_TRUE(imgui_popup_open("Host Lobby"));
}

// A LAN room does not move to another port: a taken one is an error that asks the player to
// choose. The same form is then used for the service's failures and finally for a success.
TEST_F(Hosting, LanRoomsKeepTheirPortOrSayItIsTaken) {
    HeldUdpPorts held(1);
    ASSERT_NE(held.base(), 0);
    open(1);
    const std::string p = std::to_string(held.base());
    create(p);
    EXPECT_EQ(std::string(np_host_create_error()),
              "Port " + p + " is already in use. Choose a different port for this LAN lobby.");
    // Starts just after the held port, because the remaining attempts need one that passes the
    // launcher's own check and reaches the service.
    const int free_port = launcher_udp_find_free_port(held.base() + 1, 32);
    ASSERT_GT(free_port, 0);
    const std::string q = std::to_string(free_port);
    // The port is free here, yet the service answers -4. The player must read the same "already in
    // use" message as from the local check.
    fake.create_result = -4;
    create(q);
    EXPECT_EQ(std::string(np_host_create_error()),
              "Port " + q + " is already in use. Choose a different port for this LAN lobby.");
    // A positive result is a failure too. It has no message of its own, so the general one is
    // shown.
    fake.create_result = 3;
    create(q);
    EXPECT_STREQ(np_host_create_error(), "Could not create lobby.");
    fake.create_result = 0;
    fake.create_rewrites_endpoint = "192.168.1.4:" + q;
    create(q);
    EXPECT_EQ(m->np_lan_lobby, 1);
    EXPECT_STREQ(m->np_lan_host, ("192.168.1.4:" + q).c_str());
    EXPECT_EQ(m->np_room_size, 2);
    EXPECT_EQ(fake.last("create_lobby"), "Ada's Lobby 10.0.0.2:" + q + " lan=1 max=2");
}

TEST_F(Hosting, CreateWaitsForAUsablePortAddressAndName) {
    open(1);
    // The two numbers lie just outside the range 1 to 65535. "77a7" begins with digits but is not
    // a number, and the empty text is no port at all.
    for (const char *port : {"0", "65536", "77a7", ""}) create(port);
    // The form holds this word when there is no address to advertise. The port is valid from here
    // on, so only the address can stop the creation.
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "Unavailable");
    create("7777");
    EXPECT_EQ(fake.count("create_lobby"), 0);
    // Address and port are both usable now, which leaves the refused lobby name as the one
    // obstacle. Unlike the others, it is reported in np_lobby_name_error.
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "10.0.0.2");
    fake.rejected_names.push_back("Ada's Lobby");
    create("7777");
    EXPECT_EQ(fake.count("create_lobby"), 0);
    EXPECT_STREQ(m->np_lobby_name_error, "That lobby name can't be used. Please rename the lobby.");
}

// A disabled button says why in a muted line under its row, which keys and
// a pad see though the button takes no focus, and in its tooltip, which
// the pointer brings up over it; an enabled one says nothing.
TEST_F(Hosting, DisabledButtonsSayWhyUnderThemAndInTheirTooltips) {
    open(1);
    // Sets both fields each time, so a bad value from one case cannot carry over into the next.
    auto host = [&](const char *address, const char *port) {
        std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "%s", address);
        std::snprintf(m->np_host_port, sizeof m->np_host_port, "%s", port);
    };
    auto direct = [&](const char *address, const char *port) {
        std::snprintf(m->np_direct_host, sizeof m->np_direct_host, "%s", address);
        std::snprintf(m->np_direct_port, sizeof m->np_direct_port, "%s", port);
    };
    // Named objects, because the table's dialog member is a reference to a std::function and these
    // have to live as long as the table does.
    const std::function<void()> join_direct = [&] { root_draw_join_direct(m.get(), theme); };
    const std::function<void()> network = [&] { root_draw_network_settings(m.get(), theme); };
    const std::function<void()> name = [&] { draw_netplay_player_modal(m.get(), &theme); };
    const std::function<void()> report = [&] { draw_netplay_report_modal(m.get(), &theme); };
    // One row per state of a button. A null reason marks the enabled case, in which neither the
    // line nor the tooltip may appear.
    const struct {
        const char *what;
        std::function<void()> set;
        const std::function<void()> &dialog;
        const char *button;
        int drawing;  // of the button's label in the dialog (its title comes first)
        const char *reason;
    } cases[] = {
        {"no address", [&] { host("Unavailable", "7777"); }, modal, "Create Lobby", 0,
         "No network address to advertise. Connect to a network, then open Host Lobby again."},
        {"no port", [&] { host("10.0.0.2", "0"); }, modal, "Create Lobby", 0, "Enter a port from 1 to 65535."},
        {"ready", [&] { host("10.0.0.2", "7777"); }, modal, "Create Lobby", 0, nullptr},
        {"no host", [&] { direct("", "7777"); }, join_direct, "Join Direct", 1, "Enter the host's IP address."},
        {"bad port", [&] { direct("10.0.0.9", "70000"); }, join_direct, "Join Direct", 1,
         "Enter a port from 1 to 65535."},
        {"no url", [&] { m->np_lobby_url_edit[0] = '\0'; }, network, "Save", 0, "Enter the lobby server's URL first."},
        {"no name", [&] { m->np_name_edit[0] = '\0'; }, name, "Save", 0, "Enter a name first."},
        {"no message", [&] { m->np_report_message_id[0] = '\0'; }, report, "Send Report", 0,
         "This message cannot be reported from here."},
    };
    // Raises the flags of the four other dialogs at once. Each case draws only its own dialog, so
    // the flags do not get in each other's way, and the host form is already open from open(1).
    m->np_join_direct_modal = m->np_network_modal = m->np_name_modal = m->np_report_modal = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        draw(c.dialog, 2);
        // The centre of the label's first glyph. It serves as the pointer's target below and as
        // the height that the reason's line has to lie under. A negative x means the label was not
        // drawn.
        const ImVec2 at = drawn_at(unspaced(c.button), c.drawing);
        ASSERT_GE(at.x, 0.0f) << drawn_text();
        // Checked before the pointer moves there, so that the reason found next can only be the
        // line in the dialog and not the tooltip's copy.
        EXPECT_EQ(HeadlessImGui::window_named("##Tooltip_"), nullptr) << "no pointer over it";
        if (c.reason) {
            const ImVec2 line = drawn_at(c.reason);
            EXPECT_GT(line.y, at.y) << "under the button's row: " << drawn_text();
            EXPECT_EQ(drawn_color(c.reason), theme_u32(theme.text_muted));
        } else {
            // These are the reasons the host form gives for a bad port and a missing address; the
            // ready case must show neither.
            for (const char *reason : {"Enter a port from 1 to 65535.", "No network address to advertise."})
                EXPECT_FALSE(drew(reason)) << drawn_text();
        }
        for (int i = 0; i < 2; ++i) gui.frame(c.dialog, at);
        if (c.reason) {
            const ImGuiWindow *tip = HeadlessImGui::window_named("##Tooltip_");
            ASSERT_NE(tip, nullptr) << "the pointer's tooltip";
            // The search is limited to the tooltip's window, since the same words already stand in
            // the dialog.
            EXPECT_GE(drawn_at(c.reason, 0, tip->Name).x, 0.0f) << "the same reason: " << drawn_text();
        } else {
            EXPECT_EQ(HeadlessImGui::window_named("##Tooltip_"), nullptr) << "an enabled Create Lobby";
        }
        // A frame without the pointer over the button, so that the tooltip is gone before the next
        // case checks that there is none.
        draw(c.dialog);
    }
}

// Each case opens the form anew, makes some choices and compares what the service was told with
// the table. For example, a LAN room with an online limit of 6 and a LAN limit of 3 must be
// created with max=3, and a two-console room with max=4 although the server allows 8.
TEST_F(Hosting, TheFormsChoicesReachTheNewRoom) {
    // A port known to be free, so that online hosting does not move on to another one and the
    // expected endpoint can be written down beforehand.
    const int free_port = launcher_udp_find_free_port(7777, kNetplayPortSpan);
    ASSERT_GT(free_port, 0);
    const std::string port = std::to_string(free_port);
    // The comparisons of c.type below compare addresses, not characters, so the table has to use
    // these very arrays. The escaped bytes are an em dash in UTF-8, as it stands in the list's
    // entries.
    static const char kTwoConsoles[] = "VOV-Oded \xE2\x80\x94 2 consoles, 4 players";
    static const char kOneConsole[] = "Standard \xE2\x80\x94 1 console, 2 players";
    struct Case {
        const char *what;
        int mode;
        int online_max, lan_max;
        int linked;                   // the service offers the two-console type
        const char *type;             // the type entry picked; nullptr: none
        const char *players;          // the Max Players entry picked; nullptr: none
        int rollback_answer;          // the service's rollback default for a picked size
        bool spectators;              // Allow Spectators is clicked
        const char *spectators_sent;  // nullptr: no call
        // What create_lobby and set_rollback must receive. The service's rollback default counts
        // only once a size is picked: with the answer 0, picking "3" sends 0, while the untouched
        // form sends 1. An answer of -1 leaves it at 1 as well.
        int lan, max, rollback;
    } cases[] = {
        {"online, three of six, spectators on", 2, 6, 2, 0, nullptr, "3", 0, true, "1", 0, 3, 0},
        {"online, untouched: the server's size", 2, 5, 2, 0, nullptr, nullptr, 0, false, nullptr, 0, 5, 1},
        {"LAN, untouched: capped to LAN rooms", 1, 6, 3, 0, nullptr, nullptr, -1, true, nullptr, 1, 3, 1},
        {"LAN, two of three", 1, 6, 3, 0, nullptr, "2", -1, false, nullptr, 1, 2, 1},
        {"two consoles seat four", 2, 8, 2, 1, kTwoConsoles, nullptr, -1, false, nullptr, 0, 4, 1},
        {"one console seats two", 2, 8, 2, 1, kOneConsole, nullptr, -1, false, nullptr, 0, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake.room_max_online = c.online_max;
        fake.room_max_lan = c.lan_max;
        fake.linked_available = c.linked;
        // Starts from the type that is not going to be picked, so that the pick is a real change.
        fake.lobby_type = c.type == kOneConsole ? 1 : 0;
        fake.spectators = 0;
        // The form opens with no rollback default from the service. The case's answer is set only
        // afterwards, so it can take effect through a pick in the form but not through opening it.
        fake.rollback_default = -1;
        open(c.mode);
        fake.rollback_default = c.rollback_answer;
        if (c.type) {
            ASSERT_TRUE(choose({"##host_lobby_kind"}, {c.type}));
            // The type is sent as soon as it is picked, before the room is created.
            EXPECT_EQ(fake.last("set_lobby_type"), c.type == kTwoConsoles ? "1" : "0");
        }
        if (c.players) {
            ASSERT_TRUE(choose({"##host_max_players"}, {c.players}));
        }
        if (c.spectators) {
            imgui_activate("Host Lobby", {"Allow Spectators"});
            draw(modal);
        }
        create(port);
        ASSERT_EQ(m->np_host_modal, 0) << np_host_create_error();
        EXPECT_EQ(fake.last("create_lobby"), "Ada's Lobby 10.0.0.2:" + port + " lan=" + std::to_string(c.lan) +
                                                 " max=" + std::to_string(c.max));
        EXPECT_EQ(m->np_room_size, c.max);
        EXPECT_EQ(fake.last("set_rollback"), std::to_string(c.rollback));
        if (c.spectators_sent) {
            EXPECT_EQ(fake.last("set_spectators_allowed"), c.spectators_sent);
        } else {
            // Covers the LAN case in which the box is clicked too: no call is made for it there.
            // The count is meaningful because the log starts afresh with each case, even though
            // the first case did send the call.
            EXPECT_EQ(fake.count("set_spectators_allowed"), 0);
        }
    }
}

TEST_F(Hosting, PickingAnotherAdvertisedAddressIsSavedAtOnce) {
    fake.addresses.push_back(FakeNetplay::address("192.168.7.5", "Wi-Fi"));
    open(1);
    ASSERT_STREQ(m->np_host_ip, "192.168.7.5");
    draw(modal);
    EXPECT_TRUE(drew("Wi-Fi (192.168.7.5)")) << drawn_text();
    ASSERT_TRUE(choose({"##host_lan_conn", "##host_ip"}, {ImguiIdPart::whole("10.0.0.2"), "##address"}));
    EXPECT_STREQ(m->np_host_ip, "10.0.0.2");
    EXPECT_STREQ(m->np_preferred_ip, "10.0.0.2");
    // Picking alone writes the file, with the port that stands in the form. No room has to be
    // created for the choice to last.
    EXPECT_EQ(file(kNetplaySettingsPath),
              "lobby_url=wss://lobby.test/fake\npreferred_ip=10.0.0.2\npreferred_port=7777\n");
    EXPECT_TRUE(imgui_popup_open("Host Lobby")) << "nothing is created yet";
    EXPECT_EQ(fake.count("create_lobby"), 0);
    EXPECT_TRUE(drew("Wired (10.0.0.2)")) << drawn_text();
}

// The log line reads message, reason, note. The first attempt fails and keeps the dialog with its
// fields, so the second press sends the same note with another reason.
TEST_F(Dialogs, ReportSendsTheReasonAndTheNote) {
    init();
    m->np_report_modal = 1;
    std::snprintf(m->np_report_message_id, sizeof m->np_report_message_id, "msg-9");
    std::snprintf(m->np_report_name, sizeof m->np_report_name, "Mal");
    std::snprintf(m->np_report_note, sizeof m->np_report_note, "spam links");
    // A value of 9 is sent as "harassment", and the 4 used below as "spam".
    m->np_report_reason = 9;
    auto modal = [&] { draw_netplay_report_modal(m.get(), &theme); };
    draw(modal);
    fake.report_result = 1;
    imgui_activate("Report Message", {"Send Report"});
    draw(modal);
    EXPECT_EQ(fake.last("report_messages"), "msg-9 harassment spam links");
    EXPECT_STREQ(m->np_report_error, "Could not send the report. Are you still connected?");
    fake.report_result = 0;
    m->np_report_reason = 4;
    imgui_activate("Report Message", {"Send Report"});
    draw(modal);
    // The first "spam" is the reason, the second is the start of the note.
    EXPECT_EQ(fake.last("report_messages"), "msg-9 spam spam links");
    EXPECT_EQ(m->np_report_modal, 0);
    EXPECT_STREQ(m->np_lobby_message, "Report sent to the moderation queue.");
}

// The dialog follows the service's state, not a flag set by the test. It opens when an offer
// arrives, stays after Accept while automatch_state is still 2, and closes when the state returns
// to 0.
TEST_F(Dialogs, MatchOfferOpensOnceAndClosesWithTheOffer) {
    init();
    auto modal = [&] { draw_netplay_automatch_modal(m.get(), &theme); };
    draw(modal);
    EXPECT_FALSE(imgui_popup_open("Match found"));
    fake.automatch_state = 2;
    fake.has_offer = 1;
    std::snprintf(fake.offer.name, sizeof fake.offer.name, "Rival");
    fake.offer.seconds_left = 9;
    draw(modal);
    EXPECT_TRUE(imgui_popup_open("Match found"));
    imgui_activate("Match found", {"Accept"});
    draw(modal);
    EXPECT_EQ(fake.last("automatch_answer"), "1");
    EXPECT_TRUE(imgui_popup_open("Match found")) << "waiting for the other player";
    fake.automatch_state = 0;
    draw(modal, 2);
    EXPECT_FALSE(imgui_popup_open("Match found"));
    EXPECT_EQ(m->np_match_offer_shown, 0);
}

TEST_F(Dialogs, AutomatchQueueListQueuesThePickedOne) {
    init();
    // A label from the server is text: "###" in it does not change the button.
    fake.queues.push_back(FakeNetplay::queue("casual", "Casual###x", "Best of one"));
    // A queue without a label can still be picked, because its button is identified by the queue's
    // key. That key, "ranked", is also what automatch_join receives.
    fake.queues.push_back(FakeNetplay::queue("ranked", "", "Best of three"));
    m->np_automatch_modal = 1;
    auto modal = [&] { draw_netplay_automatch_modal(m.get(), &theme); };
    draw(modal);
    imgui_activate("Automatch", {ImguiIdPart::whole("ranked"), "##queue"});
    draw(modal);
    EXPECT_EQ(fake.last("automatch_join"), "ranked");
    EXPECT_EQ(m->np_automatch_modal, 0);
}

TEST_F(Dialogs, JoinDialogsOpenWithAnEmptyPassword) {
    init();
    // Both dialogs use the same password buffer, so text typed in one would turn up in the other
    // unless opening cleared it. The loop raises one flag at a time through a pointer to the
    // member.
    for (uint8_t LauncherModel::*flag : {&LauncherModel::np_join_modal, &LauncherModel::np_join_direct_modal}) {
        std::snprintf(m->np_join_password, sizeof m->np_join_password, "typed before");
        (*m).*flag = 1;
        // Both are drawn in the same frame, and only the one whose flag is raised opens.
        draw([&] {
            root_draw_join_lobby(m.get(), theme);
            root_draw_join_direct(m.get(), theme);
        });
        EXPECT_STREQ(m->np_join_password, "");
        (*m).*flag = 0;
    }
}

// A field's label on its right stands as far from the field as a row's
// label stands from its control, clear of the field's focus ring. The
// library adds a field with its label as one item: its box is the field's
// width from the item's left.
TEST_F(Dialogs, JoinDialogLabelsStandASpacingRightOfTheirFields) {
    init();
    struct Field {
        const char *label;
        float width;
    };
    // The widths are those the fields are expected to have, in pixels. They are needed because the
    // item's box covers the label too and does not tell where the field ends.
    const struct {
        uint8_t LauncherModel::*flag;
        std::vector<Field> fields;
    } cases[] = {{&LauncherModel::np_join_modal, {{"Password", 320}}},
                 {&LauncherModel::np_join_direct_modal, {{"Host IP", 280}, {"Port", 160}, {"Password (optional)", 280}}}};
    for (const auto &c : cases) {
        (*m).*c.flag = 1;
        draw(
            [&] {
                root_draw_join_lobby(m.get(), theme);
                root_draw_join_direct(m.get(), theme);
            },
            3);
        for (const Field &f : c.fields) {
            SCOPED_TRACE(f.label);
            const ImVec2 at = drawn_at(f.label);
            ASSERT_GE(at.x, 0.0f) << drawn_text();
            const ImFontGlyph *glyph = ImGui::GetFont()->FindGlyph(f.label[0]);
            // drawn_at gives the glyph's centre, so half its width is taken off to reach the
            // label's left edge. A centre at 352 with a glyph 8 wide gives 348.
            const float left = at.x - (glyph->X1 - glyph->X0) * 0.5f;
            const AddedItem *field = nullptr;
            for (const AddedItem &item : frame_items()) {
                // The label's glyph lies inside the box of its own field, which is how the field
                // is found without knowing its ID.
                if (item.field && item.rect.Contains(at)) field = &item;
            }
            ASSERT_TRUE(field);
            // With the item starting at 20 and a field 320 wide, the field ends at 340. A label
            // starting at 348 then leaves a gap of 8, and that gap must be at least
            // theme.space_md.
            EXPECT_GE(left - (field->rect.Min.x + f.width), theme.space_md) << "the label crowds the field's ring";
        }
        (*m).*c.flag = 0;
    }
}

TEST_F(Dialogs, JoinDirectSaysWhyTheAddressGaveNoRoom) {
    init();
    std::snprintf(m->np_direct_host, sizeof m->np_direct_host, "192.168.1.9");
    std::snprintf(m->np_direct_port, sizeof m->np_direct_port, "7790");
    auto dialog = [&] { root_draw_join_direct(m.get(), theme); };
    // Results -3 and -2 have messages of their own; 5 stands for the other failures, which share
    // one.
    struct Case {
        int result;
        const char *message;
    } cases[] = {
        {-3, "No response from that IP:port. Check the host is in the LAN waiting room, UDP is forwarded, and the "
             "firewall allows the game port."},
        {-2, "Incorrect password."},
        {5, "Could not join (lobby full, already started, or game/version mismatch)."},
    };
    m->np_join_direct_modal = 1;
    draw(dialog);
    // The dialog stays open after each failure, so the next round can press the button again
    // without reopening it.
    for (const Case &c : cases) {
        fake.join_result = c.result;
        imgui_activate("Join Direct", {"Join Direct"});
        draw(dialog);
        EXPECT_STREQ(m->np_lobby_message, c.message) << c.result;
        // rfind with position 0 tests only the start of the text. The address must arrive with the
        // "lan:" prefix, and whatever follows the space is not compared.
        EXPECT_EQ(fake.last("join_lobby").rfind("lan:192.168.1.9:7790 ", 0), 0u) << fake.last("join_lobby");
        EXPECT_TRUE(imgui_popup_open("Join Direct")) << c.result;
        EXPECT_EQ(m->np_lan_lobby, 0);
    }
    draw(dialog);
    EXPECT_TRUE(drew(cases[2].message)) << drawn_text();

    // After the failures the same dialog succeeds: the last error is cleared and the model takes
    // on the room, with its size from the service's LAN limit of 3.
    fake.join_result = 0;
    fake.room_max_lan = 3;
    imgui_activate("Join Direct", {"Join Direct"});
    draw(dialog, 2);
    EXPECT_EQ(m->np_join_direct_modal, 0);
    EXPECT_STREQ(m->np_lobby_message, "");
    EXPECT_EQ(m->np_lan_lobby, 1);
    EXPECT_STREQ(m->np_lan_host, "192.168.1.9:7790");
    EXPECT_EQ(m->np_room_size, 3);
}

TEST_F(Dialogs, NetworkSettingsSaveWritesTheFileAndCancelKeepsIt) {
    init();
    // Save writes these two along with the URL, although the test does not change them in the
    // dialog. They must not be lost from the file.
    std::snprintf(m->np_host_port, sizeof m->np_host_port, "7790");
    std::snprintf(m->np_preferred_ip, sizeof m->np_preferred_ip, "10.0.0.9");
    auto dialog = [&] { root_draw_network_settings(m.get(), theme); };
    m->np_network_modal = 1;
    m->np_lobby_url_edit[0] = '\0';
    draw(dialog);
    imgui_activate("Network Settings", {"Save"});
    draw(dialog);
    EXPECT_FALSE(std::filesystem::exists(dir.file(kNetplaySettingsPath))) << "an empty address is not saved";
    EXPECT_TRUE(imgui_popup_open("Network Settings"));

    std::snprintf(m->np_lobby_url_edit, sizeof m->np_lobby_url_edit, "wss://mine.example/lobby");
    imgui_activate("Network Settings", {"Save"});
    draw(dialog, 2);
    // One expected text for both halves of the test: Save must produce it and Cancel must leave it
    // as it is.
    const std::string saved = "lobby_url=wss://mine.example/lobby\npreferred_ip=10.0.0.9\npreferred_port=7790\n";
    EXPECT_EQ(file(kNetplaySettingsPath), saved);
    EXPECT_EQ(fake.last("set_lobby_url"), "wss://mine.example/lobby");
    EXPECT_STREQ(m->np_lobby_url, "wss://mine.example/lobby");
    EXPECT_EQ(fake.count("connect_server"), 1) << "the new server is reached at once";
    EXPECT_EQ(m->np_network_modal, 0);
    EXPECT_FALSE(imgui_popup_open("Network Settings"));

    // Empties the log, so that the zero counts below speak only of the cancelled visit and not of
    // the Save before it.
    fake.calls.clear();
    m->np_network_modal = 1;
    draw(dialog);
    std::snprintf(m->np_lobby_url_edit, sizeof m->np_lobby_url_edit, "wss://typo.example");
    imgui_activate("Network Settings", {"Cancel"});
    draw(dialog, 2);
    EXPECT_EQ(file(kNetplaySettingsPath), saved);
    EXPECT_STREQ(m->np_lobby_url, "wss://mine.example/lobby");
    EXPECT_STREQ(m->np_lobby_url_edit, "wss://mine.example/lobby") << "the field shows the server's address again";
    EXPECT_EQ(fake.count("set_lobby_url"), 0);
    EXPECT_EQ(fake.count("connect_server"), 0);
    EXPECT_EQ(m->np_network_modal, 0);
}

// The players-online panel and the server chat of the online browser keep
// blocked players out and quiet ignored ones.
TEST_F(Dialogs, OnlineBrowserHidesBlockedPlayersAndIgnoredTalk) {
    init();
    // Level 1 is ignored and level 2 is blocked. The local player's own account is blocked as
    // well, to show that this does not hide the player from the list or the chat.
    palvo_moderation_set("acc-bram", "Bram", 2);
    palvo_moderation_set("acc-ivo", "Ivo", 1);
    palvo_moderation_set("acc-me", "Me", 2);
    fake.signin = 2;
    fake.connected = 1;
    m->np_mode = 2;
    fake.online = {FakeNetplay::player("Ada", "acc-me", 0, 0, 1), FakeNetplay::player("Bram", "acc-bram"),
                   FakeNetplay::player("Ivo", "acc-ivo"), FakeNetplay::player("Dora", "acc-dora")};
    // Builds a chat line and adds the sender's account, which is what the moderation list is keyed
    // by. The own flag marks a line of the local player.
    auto said = [](const char *name, const char *account, const char *text, uint32_t sequence, int own = 0) {
        PalvoLauncherCNetplayChatLine line = FakeNetplay::chat_line(name, text, sequence);
        std::snprintf(line.account_id, sizeof line.account_id, "%s", account);
        line.own = own;
        return line;
    };
    fake.server_chat = {said("Ivo", "acc-ivo", "psst", 1), said("Bram", "acc-bram", "spamspam", 2),
                        said("Dora", "acc-dora", "hello", 3), said("Ada", "acc-me", "mine", 4, 1)};
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    draw([&] { draw_netplay(m.get(), &theme); }, 3);
    ASSERT_NE(HeadlessImGui::window_named("netplay_online"), nullptr);
    ASSERT_NE(HeadlessImGui::window_named("netplay_server_chat"), nullptr);
    const std::string text = drawn_text();
    EXPECT_NE(text.find("Ada(you)"), std::string::npos) << "the local player is listed whatever its account\n" << text;
    // A blocked player is missing altogether, so the name may appear neither in the list nor in
    // the chat. An ignored one stays in the list with a note and loses only the chat line.
    EXPECT_EQ(text.find("Bram"), std::string::npos) << text;
    EXPECT_NE(text.find("Ivo(ignored)"), std::string::npos) << text;
    EXPECT_NE(text.find("Dora"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dora(ignored)"), std::string::npos) << text;
    EXPECT_EQ(text.find("psst"), std::string::npos) << text;
    EXPECT_EQ(text.find("spamspam"), std::string::npos) << text;
    // The drawn text comes without spaces, so a sender and the message run together: "Dora" and
    // "hello" are found as "Dorahello".
    EXPECT_NE(text.find("Dorahello"), std::string::npos) << text;
    EXPECT_NE(text.find("Adamine"), std::string::npos) << text;
}

// "Ignored & Blocked" open over Ann (ignored), Bea (blocked) and Cid
// (ignored), drawn; the dialog's frame.
std::function<void()> Dialogs::ignored_and_blocked() {
    init();
    palvo_moderation_set("acc-a", "Ann", 1);
    palvo_moderation_set("acc-b", "Bea", 2);
    palvo_moderation_set("acc-c", "Cid", 1);
    m->np_moderation_modal = 1;
    const std::function<void()> dialog = [this] { root_draw_moderation(m.get(), theme); };
    draw(dialog, 2);
    return dialog;
}

TEST_F(Dialogs, RemovingAnIgnoredOrBlockedPlayerRewritesTheListAndItsRows) {
    const auto dialog = ignored_and_blocked();
    ASSERT_TRUE(imgui_popup_open("Ignored & Blocked"));
    EXPECT_NE(drawn_text().find("AnnIgnoredRemoveBeaBlockedRemoveCidIgnoredRemove"), std::string::npos)
        << drawn_text();

    // The button is found through the account, since each row has a Remove and the label alone
    // would not tell them apart.
    imgui_activate("Ignored & Blocked", {"##mod_list", ImguiIdPart::whole("acc-a"), "Remove"});
    draw(dialog, 2);
    EXPECT_EQ(palvo_moderation_level("acc-a"), 0);
    EXPECT_EQ(palvo_moderation_count(), 2);
    const std::string saved = file("moderation.ini");
    EXPECT_EQ(saved.find("acc-a"), std::string::npos) << saved;
    // The file groups the entries by level, ignored before blocked, whatever their order on
    // screen. Here it agrees with the rows, because Cid has moved into Ann's place ahead of Bea.
    EXPECT_NE(saved.find("\n[ignored]\nacc-c = Cid\n\n[blocked]\nacc-b = Bea\n"), std::string::npos) << saved;
    const std::string rows = drawn_text();
    EXPECT_EQ(rows.find("Ann"), std::string::npos) << rows;
    EXPECT_NE(rows.find("CidIgnoredRemoveBeaBlockedRemove"), std::string::npos)
        << "the last entry takes the removed one's place\n" << rows;

    imgui_activate("Ignored & Blocked", {"##mod_list", ImguiIdPart::whole("acc-b"), "Remove"});
    draw(dialog, 2);
    imgui_activate("Ignored & Blocked", {"##mod_list", ImguiIdPart::whole("acc-c"), "Remove"});
    draw(dialog, 2);
    EXPECT_EQ(palvo_moderation_count(), 0);
    // A section heading is the one thing that puts a bracket at the start of a later line, so an
    // empty list must write neither heading.
    EXPECT_EQ(file("moderation.ini").find("\n["), std::string::npos) << "only the header is left";
    EXPECT_NE(unspaced(drawn_text()).find("Nobodyisignoredorblocked."), std::string::npos);
    imgui_activate("Ignored & Blocked", {"Close"});
    draw(dialog, 2);
    EXPECT_EQ(m->np_moderation_modal, 0);
}

// The rectangles of one colour the windows whose name holds part filled.
std::vector<ImRect> filled_rects(ImU32 col, const char *part) {
    std::vector<ImRect> found;
    const ImDrawData *data = ImGui::GetDrawData();
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        // Part of the name is enough, because a child window's name contains that of its parent
        // and the table's rows are drawn in a child of the dialog.
        if (!list->_OwnerName || !std::strstr(list->_OwnerName, part)) continue;
        const ImVector<ImDrawVert> &v = list->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            if (v[i].col != col || v[i + 1].col != col || v[i + 2].col != col || v[i + 3].col != col) continue;
            const ImVec2 a = v[i].pos, c = v[i + 2].pos;
            // The second and fourth vertices must complete the corners given by the first and
            // third, which rules out other shapes of the same colour.
            if (v[i + 1].pos.x != c.x || v[i + 1].pos.y != a.y || v[i + 3].pos.x != a.x || v[i + 3].pos.y != c.y) continue;
            found.push_back(ImRect(a, c));
            // Together with the loop's own step this skips the whole rectangle: after a match at 8
            // the search goes on at 12. Without a match it moves on by a single vertex, since
            // other shapes need not come in fours.
            i += 3;
        }
    }
    return found;
}

// The centre of the first glyph of text drawn inside the rectangle in the
// dialog; (-1, -1) when it was not.
ImVec2 drawn_within(const std::string &text, const ImRect &r) {
    std::string all;
    std::vector<ImVec2> at;
    for (const DrawnGlyph &g : drawn_glyphs("Ignored & Blocked")) {
        if (!r.Contains(g.centre)) continue;
        all += g.c;
        at.push_back(g.centre);
    }
    const size_t found = all.find(unspaced(text));
    return found == std::string::npos ? ImVec2(-1, -1) : at[found];
}

// Filled by the callback given to nav_watch_items, which captures nothing and so needs a place
// outside the test to store what it sees.
std::vector<std::pair<ImGuiID, ImRect>> s_items;

// Each row of the list is as tall as its Remove with the focus ring around
// it (2 pixels thick, 3 out): no ring reaches into the row beside. The
// name and the state stand on the line of the button's label.
TEST_F(Dialogs, EachIgnoredOrBlockedRowHoldsItsRemoveAndItsRingWithItsTextsOnTheButtonsLine) {
    // Every row drawn on a background of its own, to be measured.
    ImGuiStyle &style = ImGui::GetStyle();
    // Two colours that differ from each other, because the table alternates between them. Rows of
    // both are collected below and must come to three.
    style.Colors[ImGuiCol_TableRowBg] = ImVec4(0.1f, 0.2f, 0.3f, 1.0f);
    style.Colors[ImGuiCol_TableRowBgAlt] = ImVec4(0.3f, 0.2f, 0.1f, 1.0f);
    const auto dialog = ignored_and_blocked();
    // Emptied first, so that the list holds only the one frame drawn while the callback is set.
    // The callback is removed again right after that frame.
    s_items.clear();
    nav_watch_items([](const ImRect &rect, ImGuiID id, int) {
        if (id != 0) s_items.emplace_back(id, rect);
    });
    draw(dialog);
    nav_watch_items(nullptr);
    std::vector<ImRect> rows = filled_rects(ImGui::GetColorU32(ImGuiCol_TableRowBg), "Ignored & Blocked");
    for (const ImRect &r : filled_rects(ImGui::GetColorU32(ImGuiCol_TableRowBgAlt), "Ignored & Blocked"))
        rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char *account, *name, *state;
    } entries[] = {{"acc-a", "Ann", "Ignored"}, {"acc-b", "Bea", "Blocked"}, {"acc-c", "Cid", "Ignored"}};
    // The outline runs 3 pixels outside the button and is 2 thick, so half of its thickness adds
    // one more: 3 + 1 = 4.
    const float ring = 4.0f;
    for (const auto &e : entries) {
        SCOPED_TRACE(e.name);
        const ImGuiID id = imgui_item_id("Ignored & Blocked", {"##mod_list", ImguiIdPart::whole(e.account), "Remove"});
        // Stays empty when the ID is not among the items, and the height check after the loop then
        // stops the test.
        ImRect button;
        for (const auto &item : s_items)
            if (item.first == id) button = item.second;
        ASSERT_GT(button.GetHeight(), 0.0f);
        const ImRect around(button.Min.x - ring, button.Min.y - ring, button.Max.x + ring, button.Max.y + ring);
        for (const ImRect &row : rows) {
            // Each button is compared with all three rows. The one holding its centre must enclose
            // the ring, the others must lie clear of it. With a row from 100 to 140 and a button
            // from 106 to 134, the ring spans 102 to 138 and fits.
            const bool own = row.Contains(button.GetCenter());
            EXPECT_TRUE(own ? row.Min.y <= around.Min.y && around.Max.y <= row.Max.y
                            : around.Max.y <= row.Min.y || row.Max.y <= around.Min.y)
                << "the ring " << around.Min.y << ".." << around.Max.y << (own ? " in its row " : " and a row beside ")
                << row.Min.y << ".." << row.Max.y;
            if (!own) continue;
            const float label = drawn_within("Remove", row).y;
            // drawn_within gives -1 for a text that is not there, which this catches before the
            // heights are compared.
            ASSERT_GT(label, 0.0f);
            EXPECT_NEAR(drawn_within(e.name, row).y, label, 1.0f) << "the name on the button's line";
            EXPECT_NEAR(drawn_within(e.state, row).y, label, 1.0f) << "the state on the button's line";
        }
    }
}

// A row of the list is known by its account: the focus on Cid's Remove
// stays there when an entry above goes elsewhere (the player menu), which
// moves Cid's row up.
TEST_F(Dialogs, TheFocusStaysOnAnEntrysRemoveWhileTheListChangesUnderIt) {
    const auto dialog = ignored_and_blocked();
    // The ID is made from the account and not from the row's position. That is why it can be
    // computed once here and still hold after the row has moved.
    const ImGuiID cid = imgui_item_id("Ignored & Blocked", {"##mod_list", ImguiIdPart::whole("acc-c"), "Remove"});
    // The focus is set within a frame and after the dialog is drawn, so that the window it belongs
    // to exists and is part of that frame.
    gui.frame([&] {
        dialog();
        ImGui::SetFocusID(cid, ImGui::FindWindowByName("Ignored & Blocked"));
    });
    draw(dialog, 2);
    // Makes sure the focus really arrived before the list changes; otherwise the last check would
    // prove nothing.
    ASSERT_EQ(GImGui->NavId, cid);
    // Level 0 takes the entry out from outside the dialog. Cid, the last entry, moves to the first
    // row, so a focus tied to the row's number would end up on another player.
    palvo_moderation_set("acc-a", "Ann", 0);
    draw(dialog, 3);
    EXPECT_NE(drawn_text().find("CidIgnoredRemoveBeaBlockedRemove"), std::string::npos) << drawn_text();
    EXPECT_EQ(GImGui->NavId, cid) << "the focus stays on Cid's Remove";
}

}  // namespace
