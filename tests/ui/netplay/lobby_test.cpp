// The lobby room over the fake service, without a window: the room as a
// frame reads it, what keeps the host's PLAY from starting, the match start
// behind PLAY and the take-over of a starting match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netplay_fixture.h"
#include "ui/netplay/lobby_footer.h"
#include "ui/netplay/lobby_snapshot.h"
#include "ui/netplay/netplay_launch.h"

namespace {

class Lobby : public NetplayUi {
  protected:
    // A model whose game image is a readable file, so it can launch.
    void init_with_game() {
        testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
        launcher_model_init(m.get(), &settings, &descriptor, dir.file("game.nds").c_str());
        fake.calls.clear();
    }
    void two_players(int guest_latency, bool guest_ready = true) {
        fake.in_room = 1;
        fake.local_host = 1;
        fake.members = {FakeNetplay::seated("Ada", 0, -1, true, true),
                        FakeNetplay::seated("Bo", 1, guest_latency, false, false, guest_ready)};
    }
    LobbySnapshot snapshot() {
        LobbySnapshot s;
        np_lobby_snapshot(m.get(), &fake.table, &s);
        return s;
    }
    // The calls after the first of `slot`.
    std::vector<std::string> calls_from(const std::string &slot) const {
        for (size_t i = 0; i < fake.calls.size(); ++i) {
            if (fake.calls[i].compare(0, slot.size(), slot) == 0) {
                return std::vector<std::string>(fake.calls.begin() + long(i), fake.calls.end());
            }
        }
        return {};
    }
};

TEST_F(Lobby, HostsPlaySendsTheMatchSettingsInOrderAndLaunches) {
    init_with_game();
    two_players(50);
    fake.members.push_back(FakeNetplay::seated("Cy", 8, 30, false, false, true, true));  // watching
    fake.room_size = 2;
    auto footer = [&] {
        footer_lobby_row(m.get(), theme, ImGui::GetCursorScreenPos(), ImGui::GetContentRegionAvail().x, 800);
    };
    draw(footer);
    imgui_activate("test", {"##lobby_play"});
    draw(footer, 2);
    EXPECT_EQ(calls_from("set_rollback"),
              (std::vector<std::string>{"set_rollback 1", "set_input_delay 5", "set_prediction 9", "set_mods_ready 1",
                                        "start_match"}));
    EXPECT_EQ(m->np_input_delay, 5);
    EXPECT_EQ(m->np_input_prediction, 9);
    // The service had the session ready at once: it is taken and launched.
    EXPECT_EQ(fake.taken, 1);
    EXPECT_EQ(m->action, 1);
    EXPECT_EQ(std::memcmp(&m->settings.netplay_session, &fake.session, sizeof fake.session), 0);
}

TEST_F(Lobby, MatchStartWorksOutDelayAndPredictionFromLatency) {
    init_with_game();
    struct Case {
        const char *what;
        bool rollback, manual_delay, manual_prediction;
        int latency, plan_missing;
        std::vector<std::string> want;
        int delay, prediction;
    } cases[] = {
        {"rollback at 50 ms", true, false, false, 50, 0,
         {"set_rollback 1", "set_input_delay 5", "set_prediction 9", "set_mods_ready 1", "start_match"}, 5, 9},
        {"rollback over 200 ms", true, false, false, 260, 0,
         {"set_rollback 1", "set_input_delay 10", "set_prediction 14", "set_mods_ready 1", "start_match"}, 10, 14},
        {"unknown latency", true, false, false, -1, 0,
         {"set_rollback 1", "set_input_delay 4", "set_prediction 8", "set_mods_ready 1", "start_match"}, 4, 8},
        {"delay-sync at 0 ms", false, false, false, 0, 0,
         {"set_rollback 0", "set_input_delay 4", "set_mods_ready 1", "start_match"}, 4, 10},
        {"delay-sync at 1 ms", false, false, false, 1, 0,
         {"set_rollback 0", "set_input_delay 4", "set_mods_ready 1", "start_match"}, 4, 10},
        {"delay-sync at 34 ms", false, false, false, 34, 0,
         {"set_rollback 0", "set_input_delay 5", "set_mods_ready 1", "start_match"}, 5, 10},
        {"delay-sync at 529 ms", false, false, false, 529, 0,
         {"set_rollback 0", "set_input_delay 20", "set_mods_ready 1", "start_match"}, 20, 10},
        {"delay-sync at 900 ms", false, false, false, 900, 0,
         {"set_rollback 0", "set_input_delay 20", "set_mods_ready 1", "start_match"}, 20, 10},
        {"manual delay", true, true, false, 150, 0,
         {"set_rollback 1", "set_prediction 11", "set_mods_ready 1", "start_match"}, 7, 11},
        {"both manual", true, true, true, 150, 0, {"set_rollback 1", "set_mods_ready 1", "start_match"}, 7, 10},
        {"a plan mod missing", true, false, false, 10, 2,
         {"set_rollback 1", "set_input_delay 4", "set_prediction 8", "set_mods_ready 0", "start_match"}, 4, 8},
    };
    for (const Case &c : cases) {
        two_players(c.latency);
        m->np_rollback = c.rollback;
        m->np_manual_input_delay = c.manual_delay;
        m->np_manual_input_prediction = c.manual_prediction;
        m->np_input_delay = 7;
        m->np_input_prediction = 10;
        fake.plan_missing = c.plan_missing;
        fake.start_makes_session = 0;
        fake.calls.clear();
        np_lobby_start_match(m.get());
        EXPECT_EQ(fake.calls, c.want) << c.what;
        EXPECT_EQ(m->np_input_delay, c.delay) << c.what;
        EXPECT_EQ(m->np_input_prediction, c.prediction) << c.what;
        EXPECT_STREQ(m->np_lobby_message, "Starting match\xE2\x80\xA6") << c.what;
        EXPECT_EQ(m->action, 0) << c.what;
    }
    fake.start_result = 3;
    np_lobby_start_match(m.get());
    EXPECT_STREQ(m->np_lobby_message,
                 "Could not start lobby (need at least two players, or server rejected start).");
}

TEST_F(Lobby, PlayIsRefusedWithTheReasonWhileSomethingIsMissing) {
    init_with_game();
    struct Case {
        const char *what;
        std::vector<PalvoLauncherCNetplayMember> members;
        const char *reason;
    } cases[] = {
        {"alone", {FakeNetplay::seated("Ada", 0, -1, true, true)}, "Waiting for another player to join"},
        {"a player without the game", {FakeNetplay::seated("Ada", 0, -1, true, true),
                                       FakeNetplay::seated("Bo", 1, 30, false, false, false)},
         "Waiting for every player to be ready (their copy of the game, or this lobby's mods)"},
        {"a player without a mod's file", {FakeNetplay::seated("Ada", 0, -1, true, true),
                                           FakeNetplay::seated("Bo", 1, 30, false, false)},
         "Waiting for every player to select the files this lobby's mods need"},
        {"everyone ready", {FakeNetplay::seated("Ada", 0, -1, true, true),
                            FakeNetplay::seated("Bo", 1, 30, false, false)},
         nullptr},
    };
    cases[2].members[1].mods_known = 1;
    cases[2].members[1].missing_files = 2;
    std::snprintf(cases[2].members[1].needed_files, sizeof cases[2].members[1].needed_files, "pack/intro;pack/intro");
    fake.in_room = 1;
    fake.local_host = 1;
    for (const Case &c : cases) {
        fake.members = c.members;
        const LobbySnapshot s = snapshot();
        const char *reason = np_lobby_start_blocker(s);
        EXPECT_STREQ(reason ? reason : "(none)", c.reason ? c.reason : "(none)") << c.what;
    }
    // The member who lacks only files is named with those files.
    fake.members = cases[2].members;
    EXPECT_STREQ(snapshot().need_files_text, "Bo (intro)");

    // A disabled PLAY starts nothing.
    fake.members = cases[1].members;
    auto footer = [&] { footer_lobby_row(m.get(), theme, ImVec2(0, 0), 1100, 800); };
    draw(footer);
    imgui_activate("test", {"##lobby_play"});
    draw(footer, 2);
    EXPECT_EQ(fake.count("start_match"), 0);

    // Without a usable game image the host is told to select it first.
    init();
    fake.members = cases[3].members;
    EXPECT_STREQ(np_lobby_start_blocker(snapshot()), "Select your copy of the game first");
}

TEST_F(Lobby, AStartingMatchIsRefusedWithoutAGameOrItsMods) {
    init();
    fake.session_ready = 1;
    np_try_launch(m.get());
    EXPECT_STREQ(m->np_lobby_message, "Cannot start: select your ROM first.");
    EXPECT_EQ(fake.taken, 1) << "the refused session is consumed";
    EXPECT_EQ(m->action, 0);

    // The lobby's mods cannot be applied: the session stays pending.
    static const char *error = "The lobby's mods need version 2 of Big Pack.";
    PalvoLauncherCModProvider mods;
    std::memset(&mods, 0, sizeof mods);
    mods.match_mods = [](void *, const char *) -> int32_t { return 0; };
    mods.last_error = [](void *) { return error; };
    descriptor.mod_provider = &mods;
    init_with_game();
    fake.taken = 0;
    np_try_launch(m.get());
    EXPECT_STREQ(m->np_lobby_message, "Cannot start: The lobby's mods need version 2 of Big Pack.");
    EXPECT_EQ(fake.taken, 0);
    EXPECT_EQ(m->action, 0);
    fake.pending_result = 1;
    fake.session.valid = 0;
    fake.error = nullptr;
    np_try_launch(m.get());
    EXPECT_EQ(fake.taken, 0) << "a session that is not valid starts nothing";
}

TEST_F(Lobby, SnapshotKeepsSeatsAndSpectatorsInBounds) {
    init();
    fake.in_room = 1;
    fake.room_size = 12;
    fake.spectator_table = 1;
    fake.spectator_places = 7;
    fake.spectator_first = 8;
    fake.members = {FakeNetplay::seated("Ada", 0, -1, true, true, false), FakeNetplay::seated("Bo", 1, 20, false, false),
                    FakeNetplay::seated("Late", 1, 20, false, false), FakeNetplay::seated("Far", 9, 20, false, false),
                    FakeNetplay::seated("Cy", 9, 20, false, false, true, true)};
    LobbySnapshot s = snapshot();
    EXPECT_EQ(s.room_seats, 8);
    EXPECT_EQ(m->np_room_size, 12);
    EXPECT_EQ(s.spectator_places, 4);
    EXPECT_STREQ(s.seats[1].name, "Late") << "a later member at the same seat wins";
    EXPECT_EQ(s.seated, 2) << "seat 9 is dropped";
    EXPECT_TRUE(s.spectator_used[1]);
    EXPECT_EQ(s.not_ready, 0) << "the host's own readiness does not count";
    EXPECT_TRUE(s.linked == false);

    fake.spectator_first = 0;
    EXPECT_EQ(snapshot().spectator_places, 0) << "no spectator table below place 1";
    fake.room_size = 4;
    fake.lobby_type = 0;
    fake.linked_available = 1;
    EXPECT_TRUE(snapshot().linked);
    fake.room_size = 0;
    m->np_room_size = 0;
    fake.room_max_lan = 1;
    m->np_lan_lobby = 1;
    EXPECT_EQ(snapshot().room_seats, 2);
}

}  // namespace
