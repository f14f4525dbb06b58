// Netplay starting values and the view switch with the host's lobby hook.
#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

#include "fake_netplay.h"
#include "model/launcher_model.h"

namespace {

// Answers handed out by the callbacks below. rollback_asked_with works the other way: it records
// the room size the model asked about, with -1 for not asked.
struct FakeService {
    const char *default_name = "Nadia";
    const char *lobby_url = "wss://lobby.example/qvds";
    int room_max = 12;
    int rollback_default = 0;
    int rollback_asked_with = -1;
    int in_room = 0;
    int rollback = 0;
    int input_delay = 1;
};

FakeService *fake(void *user) { return static_cast<FakeService *>(user); }

// The callbacks hold no state and reach the service through user_data, so a test can change svc
// after the table is built and the next init() sees the new answers. Entries not set here stay
// null.
PalvoLauncherCNetplayCallbacks make_table(FakeService *svc) {
    PalvoLauncherCNetplayCallbacks t;
    memset(&t, 0, sizeof t);
    t.user_data = svc;
    t.get_default_player_name = [](void *u) { return fake(u)->default_name; };
    t.get_lobby_url = [](void *u) { return fake(u)->lobby_url; };
    // LAN rooms answer 0, so a test that expects a size from room_max also proves that the model
    // asked about online rooms.
    t.room_max_players = [](void *u, int32_t lan) -> int32_t { return lan ? 0 : fake(u)->room_max; };
    t.rollback_default = [](void *u, int32_t size) -> int32_t {
        fake(u)->rollback_asked_with = size;
        return fake(u)->rollback_default;
    };
    t.in_room = [](void *u) -> int32_t { return fake(u)->in_room; };
    t.get_rollback = [](void *u) -> int32_t { return fake(u)->rollback; };
    t.get_input_delay = [](void *u) -> int32_t { return fake(u)->input_delay; };
    return t;
}

// The lobby hook has no user pointer, so its calls are collected in a global. The fixture's
// constructor clears it; init() does not, so calls add up over several starts within one test.
std::vector<int> g_hook_calls;

// The members point at each other: table refers to svc and d refers to table. svc is therefore
// declared before the table that is made from its address.
struct NetplayFixture : ::testing::Test {
    FakeService svc;
    PalvoLauncherCNetplayCallbacks table = make_table(&svc);
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    NetplayFixture() {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "SUPER NINTENDO";
        d.max_players = 4;
        d.netplay_enabled = 1;
        d.netplay = &table;
        d.lobby_hook = [](int32_t entered) { g_hook_calls.push_back(entered); };
        g_hook_calls.clear();
    }
    void init() { launcher_model_init(m.get(), &s, &d, ""); }
};

} // namespace

TEST_F(NetplayFixture, LobbyStartingValues) {
    init();
    EXPECT_EQ(m->netplay_on, 1);
    // The settings were zeroed, so the empty player name is filled from the service, and the lobby
    // name is then built from it.
    EXPECT_STREQ(m->settings.player_name, "Nadia");
    EXPECT_STREQ(m->np_player_name, "Nadia");
    EXPECT_STREQ(m->np_lobby_url, "wss://lobby.example/qvds");
    EXPECT_STREQ(m->np_host_lobby_name, "Nadia's Lobby");
    EXPECT_STREQ(m->np_host_port, "7777");
    EXPECT_STREQ(m->np_direct_port, "7777");
    EXPECT_STREQ(m->np_direct_host, "127.0.0.1");
    EXPECT_STREQ(m->np_host_ip, "Detecting...");
    EXPECT_EQ(m->np_selected_lobby, -1);
    EXPECT_EQ(m->np_input_delay, 6);
    EXPECT_EQ(m->np_input_prediction, 10);
    EXPECT_EQ(m->np_manual_input_delay, 0);
    EXPECT_EQ(m->np_manual_input_prediction, 0);
    EXPECT_EQ(m->np_room_size, 0);
    EXPECT_EQ(m->np_host_max_players, 8); // the service's 12, capped
    // The rollback question is put with the capped size 8, not the service's 12, so the cap has to
    // be applied before asking.
    EXPECT_EQ(svc.rollback_asked_with, 8);
    EXPECT_EQ(m->np_rollback, 0); // the service's default for that size
    EXPECT_EQ(m->view, 0);
    // Starting on view 0 is not a change of view, so the hook is not called.
    EXPECT_TRUE(g_hook_calls.empty());
}

TEST_F(NetplayFixture, NamesAndRoomSizeFallbacks) {
    strcpy(s.player_name, "Ada");
    svc.room_max = 1;
    svc.rollback_default = -1;
    // The service keeps a bare pointer to this text, so the string has to live until the last
    // init() that reads it.
    std::string long_name(100, 'n');
    svc.default_name = long_name.c_str();
    init();
    EXPECT_STREQ(m->settings.player_name, "Ada"); // a set name stays
    EXPECT_STREQ(m->np_host_lobby_name, "Ada's Lobby");
    EXPECT_EQ(m->np_host_max_players, 2); // no answer above 1
    EXPECT_EQ(m->np_rollback, 1);         // a negative answer leaves it

    // With the name cleared, the service's 100 characters are taken and cut to 63. A game for one
    // player still gets a room of 2.
    s.player_name[0] = '\0';
    d.max_players = 1;
    init();
    EXPECT_EQ(strlen(m->settings.player_name), 63u);
    EXPECT_EQ(m->np_host_max_players, 2);

    // Without a name the lobby name stays empty too, instead of becoming "'s Lobby".
    svc.default_name = nullptr;
    init();
    EXPECT_STREQ(m->settings.player_name, "");
    EXPECT_STREQ(m->np_host_lobby_name, "");

    d.netplay_enabled = 0; // a given table is not asked
    svc.default_name = "Zed";
    init();
    EXPECT_EQ(m->netplay_on, 0);
    EXPECT_STREQ(m->settings.player_name, "");
}

// Opening at start goes straight to view 3 and tells the lobby hook once. The start target,
// rollback and input delay are taken over because the service says it is in a room.
TEST_F(NetplayFixture, OpenAtStartInRoom) {
    d.netplay_open_at_start = 1;
    d.netplay_start_target = "lan:192.168.1.20:7777";
    svc.in_room = 1;
    svc.rollback = 1;
    svc.input_delay = 1;
    init();
    EXPECT_EQ(m->view, 3);
    EXPECT_EQ(m->netplay_views_active, 1);
    EXPECT_EQ(m->np_browser_active, 1);
    EXPECT_EQ(g_hook_calls, std::vector<int>{1});
    EXPECT_STREQ(m->np_lan_host, "lan:192.168.1.20:7777");
    EXPECT_EQ(m->np_rollback, 1);
    EXPECT_EQ(m->np_input_delay, 2); // clamped to 2..20

    // Outside a room neither the start target nor the service's delay of 9 is used; the delay
    // keeps its starting value of 6.
    svc.input_delay = 9;
    svc.in_room = 0;
    init();
    EXPECT_STREQ(m->np_lan_host, "");
    EXPECT_EQ(m->np_input_delay, 6);

    // Back in a room, 9 lies within 2..20 and is taken unchanged.
    svc.in_room = 1;
    init();
    EXPECT_EQ(m->np_input_delay, 9);

    d.netplay = nullptr; // no table: netplay stays off
    init();
    EXPECT_EQ(m->view, 0);
    EXPECT_EQ(m->netplay_on, 0);
}

// The hook hears 1 on entering the netplay views and 0 on returning to view 0. Moves between
// netplay views, the visit to view 1, a repeated view and the invalid numbers add no call.
TEST_F(NetplayFixture, ViewSwitchTellsTheLobbyHook) {
    init();
    EXPECT_EQ(launcher_model_set_view(m.get(), 3), m.get());
    // The flag is set by hand so that the next switch away from view 3 has something to clear.
    m->np_browser_active = 1;
    launcher_model_set_view(m.get(), 8); // still inside the netplay views
    EXPECT_EQ(m->np_browser_active, 0);  // the browser was left
    launcher_model_set_view(m.get(), 3);
    m->np_browser_active = 1;
    launcher_model_set_view(m.get(), 1); // settings: no hook call
    EXPECT_EQ(m->view, 1);
    EXPECT_EQ(m->np_browser_active, 0);
    // View 1 does not end the netplay session, so the later return to view 0 is what sends the 0.
    EXPECT_EQ(m->netplay_views_active, 1);
    launcher_model_set_view(m.get(), 0);
    EXPECT_EQ(m->netplay_views_active, 0);
    launcher_model_set_view(m.get(), 0); // told once
    // 10 and -1 are out of range and leave the current view as it is.
    launcher_model_set_view(m.get(), 10);
    launcher_model_set_view(m.get(), -1);
    EXPECT_EQ(m->view, 0);
    EXPECT_EQ(g_hook_calls, (std::vector<int>{1, 0}));

    // With netplay off, view 7 can still be shown, but it neither marks the netplay views active
    // nor reaches the hook, so the log keeps its two entries.
    d.netplay_enabled = 0;
    init();
    launcher_model_set_view(m.get(), 7);
    EXPECT_EQ(m->view, 7);
    EXPECT_EQ(m->netplay_views_active, 0);
    EXPECT_EQ(g_hook_calls, (std::vector<int>{1, 0}));
}

// What start-up asks of the service and what the model takes, from the
// service's call log: nothing at all with the switch off; the host's room
// size 2 unless the service answers more; the room's input delay clamped.
TEST(NetplayStart, WhatStartUpAsksAndTakes) {
    const std::vector<std::string> asked = {"get_lobby_url", "room_max_players 0"};
    // One start-up per row. room_max is the service's answer for online rooms, and host_max what
    // the model makes of it: 1 and 0 give 2, 3 stays 3 even for a game of 2 players, and 12 is
    // capped at 8. The delays 1, 25 and 9 become 2, 20 and 9.
    struct Case {
        const char *what;
        int enabled, game_players, room_max;
        const char *name;
        int in_room, delay;
        // The whole log in order, so an extra, missing or misplaced question fails the row.
        // rollback_default has to come after room_max_players because it is asked with the
        // resulting size.
        std::vector<std::string> calls;
        int host_max;
        const char *player_name, *lobby_url;
        int input_delay;
    } cases[] = {
        {"switch off", 0, 4, 6, "", 0, 9, {}, 2, "", "", 6},
        {"switch off in a room", 0, 4, 6, "", 1, 9, {}, 2, "", "", 6},
        {"a game of 4, no answer above 1", 1, 4, 1, "Ada", 0, 9,
         {"get_lobby_url", "room_max_players 0", "rollback_default 2"}, 2, "Ada", "wss://lobby.test/fake", 6},
        {"a game of 1, the service's 12", 1, 1, 12, "Ada", 0, 9,
         {"get_lobby_url", "room_max_players 0", "rollback_default 8"}, 8, "Ada", "wss://lobby.test/fake", 6},
        {"no name: the service's", 1, 2, 3, "", 0, 9,
         {"get_default_player_name", "get_lobby_url", "room_max_players 0", "rollback_default 3"}, 3, "Nadia",
         "wss://lobby.test/fake", 6},
        {"in a room with delay 1", 1, 2, 0, "Ada", 1, 1,
         {"get_lobby_url", "room_max_players 0", "rollback_default 2", "in_room", "get_rollback", "get_input_delay"}, 2,
         "Ada", "wss://lobby.test/fake", 2},
        {"in a room with delay 25", 1, 2, 0, "Ada", 1, 25,
         {"get_lobby_url", "room_max_players 0", "rollback_default 2", "in_room", "get_rollback", "get_input_delay"}, 2,
         "Ada", "wss://lobby.test/fake", 20},
        {"in a room with delay 9", 1, 2, 0, "Ada", 1, 9,
         {"get_lobby_url", "room_max_players 0", "rollback_default 2", "in_room", "get_rollback", "get_input_delay"}, 2,
         "Ada", "wss://lobby.test/fake", 9},
    };
    for (const Case &c : cases) {
        // A new service and a new model for each row keep the call logs and values apart.
        FakeNetplay fake;
        fake.note_reads = true;
        fake.default_name = "Nadia";
        fake.room_max_online = c.room_max;
        fake.in_room = c.in_room;
        fake.input_delay = c.delay;
        PalvoLauncherCGameDescriptor d;
        memset(&d, 0, sizeof d);
        d.console_name = "SUPER NINTENDO";
        d.max_players = c.game_players;
        d.netplay_enabled = c.enabled;
        d.netplay = &fake.table;
        // Being in a room and opening at start go together here, so the three room questions show
        // up in the enabled rows with in_room set and in no others.
        d.netplay_open_at_start = c.in_room;
        PalvoLauncherCSettings s;
        memset(&s, 0, sizeof s);
        snprintf(s.player_name, sizeof s.player_name, "%s", c.name);
        auto m = std::make_unique<LauncherModel>();
        launcher_model_init(m.get(), &s, &d, "");
        EXPECT_EQ(fake.calls, c.calls) << c.what;
        EXPECT_EQ(m->np_host_max_players, c.host_max) << c.what;
        EXPECT_STREQ(m->np_lobby_url, c.lobby_url) << c.what;
        EXPECT_EQ(m->np_input_delay, c.input_delay) << c.what;
        PalvoLauncherCSettings committed;
        // The name is read from the committed settings rather than from the model, which proves
        // that a name filled in from the service also gets back to the host.
        launcher_model_commit(m.get(), &committed);
        EXPECT_STREQ(committed.player_name, c.player_name) << c.what << ": the name handed back to the host";
    }
}
