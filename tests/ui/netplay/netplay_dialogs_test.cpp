// The netplay dialogs: player name, hosting, reports, the match offer, the
// ignore list and the join dialogs' passwords.
#include <gtest/gtest.h>

#include <string>

#include "drawn_text.h"
#include "held_udp_ports.h"
#include "netplay_fixture.h"
#include "netplay/udp_ports.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/launcher_root_parts.h"

namespace {

using Dialogs = NetplayUi;

TEST_F(Dialogs, PlayerNameRenamesTheLobbyThatFollowedIt) {
    init();
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    m->np_name_modal = 1;
    draw(modal);
    ASSERT_TRUE(imgui_popup_open("Player Name"));
    EXPECT_STREQ(m->np_host_lobby_name, "Ada's Lobby");
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Bea");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->settings.player_name, "Bea");
    EXPECT_STREQ(m->np_host_lobby_name, "Bea's Lobby");
    EXPECT_EQ(fake.last("set_player_name"), "Bea");
    EXPECT_EQ(m->np_name_modal, 0);

    std::snprintf(m->np_host_lobby_name, sizeof m->np_host_lobby_name, "Friday games");
    fake.rejected_names.push_back("Nope");
    m->np_name_modal = 1;
    draw(modal);
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Nope");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->np_name_error, "That name can't be used. Please pick another one.");
    EXPECT_STREQ(m->settings.player_name, "Bea");
    EXPECT_TRUE(imgui_popup_open("Player Name"));
    std::snprintf(m->np_name_edit, sizeof m->np_name_edit, "Cid");
    imgui_activate("Player Name", {"Save"});
    draw(modal);
    EXPECT_STREQ(m->np_host_lobby_name, "Friday games") << "a lobby name the player typed stays";
}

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

TEST_F(Dialogs, CancellingWithoutANameLeavesNetplay) {
    settings.player_name[0] = '\0';
    init();
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_NETPLAY);
    m->np_name_modal = 1;
    m->np_name_prompted = 1;
    auto modal = [&] { draw_netplay_player_modal(m.get(), &theme); };
    draw(modal);
    imgui_activate("Player Name", {"Cancel"});
    draw(modal);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_DASHBOARD);
    EXPECT_EQ(m->np_name_modal, 0);
    EXPECT_EQ(m->np_name_prompted, 0);
}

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
    void create(const std::string &port) {
        std::snprintf(m->np_host_port, sizeof m->np_host_port, "%s", port.c_str());
        imgui_activate("Host Lobby", {"Create Lobby"});
        draw(modal);
    }
    std::function<void()> modal = [this] { draw_netplay_host_modal(m.get(), &theme); };
};

TEST_F(Hosting, OnlineHostingMovesPastHeldPorts) {
    HeldUdpPorts held(3);
    ASSERT_NE(held.base(), 0);
    if (!held.next_is_free()) GTEST_SKIP() << "the port after the held ones is taken";
    open(2);
    const std::string p = std::to_string(held.base());
    create(p);
    const std::string advertised = std::to_string(held.base() + 3);
    EXPECT_EQ(fake.created_endpoint, "10.0.0.2:" + advertised);
    EXPECT_STREQ(m->np_host_port, advertised.c_str());
    EXPECT_EQ(fake.last("create_lobby"), "Ada's Lobby 10.0.0.2:" + advertised + " lan=0 max=4");
    auto at = [&](const std::string &c) {
        return std::find(fake.calls.begin(), fake.calls.end(), c) - fake.calls.begin();
    };
    EXPECT_LT(at("set_rollback 1"), at("set_prediction 10"));
    EXPECT_LT(at("set_prediction 10"), at("set_input_delay 6"));
    EXPECT_EQ(m->np_host_modal, 0);
    EXPECT_EQ(m->np_lan_lobby, 0) << "an online room on a connected server";
    EXPECT_STREQ(m->np_lan_host, ("10.0.0.2:" + advertised).c_str());
    EXPECT_EQ(m->np_room_size, 4);
    EXPECT_EQ(file(kNetplaySettingsPath),
              "lobby_url=wss://lobby.test/fake\npreferred_ip=10.0.0.2\npreferred_port=" + advertised + "\n");
}

TEST_F(Hosting, EveryHeldPortNearTheWantedOneIsReported) {
    HeldUdpPorts held(kNetplayPortSpan);
    ASSERT_NE(held.base(), 0);
    open(2);
    const std::string p = std::to_string(held.base());
    create(p);
    EXPECT_EQ(fake.count("create_lobby"), 0);
    EXPECT_EQ(std::string(np_host_create_error()), "No free UDP port near " + p + ". Try again.");
    EXPECT_TRUE(imgui_popup_open("Host Lobby"));
}

TEST_F(Hosting, LanRoomsKeepTheirPortOrSayItIsTaken) {
    HeldUdpPorts held(1);
    ASSERT_NE(held.base(), 0);
    open(1);
    const std::string p = std::to_string(held.base());
    create(p);
    EXPECT_EQ(std::string(np_host_create_error()),
              "Port " + p + " is already in use. Choose a different port for this LAN lobby.");
    const int free_port = launcher_udp_find_free_port(held.base() + 1, 32);
    ASSERT_GT(free_port, 0);
    const std::string q = std::to_string(free_port);
    fake.create_result = -4;
    create(q);
    EXPECT_EQ(std::string(np_host_create_error()),
              "Port " + q + " is already in use. Choose a different port for this LAN lobby.");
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
    for (const char *port : {"0", "65536", "77a7", ""}) create(port);
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "Unavailable");
    create("7777");
    EXPECT_EQ(fake.count("create_lobby"), 0);
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "10.0.0.2");
    fake.rejected_names.push_back("Ada's Lobby");
    create("7777");
    EXPECT_EQ(fake.count("create_lobby"), 0);
    EXPECT_STREQ(m->np_lobby_name_error, "That lobby name can't be used. Please rename the lobby.");
}

TEST_F(Dialogs, ReportSendsTheReasonAndTheNote) {
    init();
    m->np_report_modal = 1;
    std::snprintf(m->np_report_message_id, sizeof m->np_report_message_id, "msg-9");
    std::snprintf(m->np_report_name, sizeof m->np_report_name, "Mal");
    std::snprintf(m->np_report_note, sizeof m->np_report_note, "spam links");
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
    EXPECT_EQ(fake.last("report_messages"), "msg-9 spam spam links");
    EXPECT_EQ(m->np_report_modal, 0);
    EXPECT_STREQ(m->np_lobby_message, "Report sent to the moderation queue.");
}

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
    fake.queues.push_back(FakeNetplay::queue("ranked", "", "Best of three"));
    m->np_automatch_modal = 1;
    auto modal = [&] { draw_netplay_automatch_modal(m.get(), &theme); };
    draw(modal);
    imgui_activate("Automatch", {1, "##queue"});
    draw(modal);
    EXPECT_EQ(fake.last("automatch_join"), "ranked");
    EXPECT_EQ(m->np_automatch_modal, 0);
}

TEST_F(Dialogs, JoinDialogsOpenWithAnEmptyPassword) {
    init();
    for (uint8_t LauncherModel::*flag : {&LauncherModel::np_join_modal, &LauncherModel::np_join_direct_modal}) {
        std::snprintf(m->np_join_password, sizeof m->np_join_password, "typed before");
        (*m).*flag = 1;
        draw([&] {
            root_draw_join_lobby(m.get(), theme);
            root_draw_join_direct(m.get(), theme);
        });
        EXPECT_STREQ(m->np_join_password, "");
        (*m).*flag = 0;
    }
}

TEST_F(Dialogs, RemovingAnIgnoredOrBlockedPlayerRewritesTheListAndItsRows) {
    init();
    palvo_moderation_set("acc-a", "Ann", 1);
    palvo_moderation_set("acc-b", "Bea", 2);
    palvo_moderation_set("acc-c", "Cid", 1);
    m->np_moderation_modal = 1;
    auto dialog = [&] { root_draw_moderation(m.get(), theme); };
    draw(dialog, 2);
    ASSERT_TRUE(imgui_popup_open("Ignored & Blocked"));
    EXPECT_NE(drawn_text().find("AnnIgnoredRemoveBeaBlockedRemoveCidIgnoredRemove"), std::string::npos)
        << drawn_text();

    imgui_activate("Ignored & Blocked", {"##mod_list", 0, "Remove"});
    draw(dialog, 2);
    EXPECT_EQ(palvo_moderation_level("acc-a"), 0);
    EXPECT_EQ(palvo_moderation_count(), 2);
    const std::string saved = file("moderation.ini");
    EXPECT_EQ(saved.find("acc-a"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\n[ignored]\nacc-c = Cid\n\n[blocked]\nacc-b = Bea\n"), std::string::npos) << saved;
    const std::string rows = drawn_text();
    EXPECT_EQ(rows.find("Ann"), std::string::npos) << rows;
    EXPECT_NE(rows.find("CidIgnoredRemoveBeaBlockedRemove"), std::string::npos)
        << "the last entry takes the removed one's place\n" << rows;

    imgui_activate("Ignored & Blocked", {"##mod_list", 1, "Remove"});
    draw(dialog, 2);
    imgui_activate("Ignored & Blocked", {"##mod_list", 0, "Remove"});
    draw(dialog, 2);
    EXPECT_EQ(palvo_moderation_count(), 0);
    EXPECT_EQ(file("moderation.ini").find("\n["), std::string::npos) << "only the header is left";
    EXPECT_NE(unspaced(drawn_text()).find("Nobodyisignoredorblocked."), std::string::npos);
    imgui_activate("Ignored & Blocked", {"Close"});
    draw(dialog, 2);
    EXPECT_EQ(m->np_moderation_modal, 0);
}

}  // namespace
