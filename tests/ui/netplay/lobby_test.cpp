// The lobby room over the fake service, without a window: the room as a
// frame reads it, what keeps the host's PLAY from starting, the match start
// behind PLAY and the take-over of a starting match, the footer's other
// buttons, the seat tables of a linked room and the room chat's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "netplay/emoji_display.h"
#include "netplay/palvo_emoji.h"
#include "netplay_fixture.h"
#include "ui/netplay/lobby_footer.h"
#include "ui/netplay/lobby_snapshot.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// Drives the lobby code through a fake service and a launcher model held by the fixture: each test
// fills in the fake's room, then calls the lobby functions or draws a piece of the interface, and
// checks the recorded service calls and the model's fields. The model is initialised before the
// room is filled in or anything is drawn. Drawn tests follow one pattern: draw once, activate an
// item by its ImGui id, then draw again so that the press is handled.
class Lobby : public NetplayUi {
  protected:
    // A model whose game image is a readable file, so it can launch.
    void init_with_game() {
        testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
        launcher_model_init(m.get(), &settings, &descriptor, dir.file("game.nds").c_str());
        // Calls recorded while the model was set up are dropped, so a test that compares the whole
        // list sees just its own.
        fake.calls.clear();
    }
    // Replaces the whole member list, so it also undoes what an earlier case added. Ada hosts in
    // seat 0 and Bo is the guest in seat 1. A guest_latency of -1 stands for an unknown latency.
    void two_players(int guest_latency, bool guest_ready = true) {
        fake.in_room = 1;
        fake.local_host = 1;
        fake.members = {FakeNetplay::seated("Ada", 0, -1, true, true),
                        FakeNetplay::seated("Bo", 1, guest_latency, false, false, guest_ready)};
    }
    // Reads the fake's room afresh at each call, so a test changes the fake and calls this again.
    // It is not a pure read: the room size is also stored in the model's np_room_size.
    LobbySnapshot snapshot() {
        LobbySnapshot s;
        np_lobby_snapshot(m.get(), &fake.table, &s);
        return s;
    }
    // The calls after the first of `slot`.
    std::vector<std::string> calls_from(const std::string &slot) const {
        // Recorded calls carry their arguments, as in "set_rollback 1", so only the start of each
        // is compared. The matching call itself is element 0 of the result.
        for (size_t i = 0; i < fake.calls.size(); ++i) {
            if (fake.calls[i].compare(0, slot.size(), slot) == 0) {
                return std::vector<std::string>(fake.calls.begin() + long(i), fake.calls.end());
            }
        }
        // With no such call the result is empty, which fails a comparison with an expected list
        // instead of reading out of range.
        return {};
    }
};

TEST_F(Lobby, HostsPlaySendsTheMatchSettingsInOrderAndLaunches) {
    init_with_game();
    two_players(50);
    fake.members.push_back(FakeNetplay::seated("Cy", 8, 30, false, false, true, true));  // watching
    fake.room_size = 2;
    // Position and width are asked for inside the lambda because ImGui answers for the window
    // being built, which exists only while draw() runs it.
    auto footer = [&] {
        footer_lobby_row(m.get(), theme, ImGui::GetCursorScreenPos(), ImGui::GetContentRegionAvail().x, 800);
    };
    draw(footer);
    // An immediate-mode button reports its press only while it is being drawn, so the footer has
    // to be drawn again after the activation; without those frames nothing would start.
    imgui_activate("test", {"##lobby_play"});
    draw(footer, 2);
    // Whatever drawing called before set_rollback is ignored, but from there on order and number
    // must match exactly. The settings come before start_match.
    EXPECT_EQ(calls_from("set_rollback"),
              (std::vector<std::string>{"set_rollback 1", "set_input_delay 5", "set_prediction 9", "set_mods_ready 1",
                                        "start_match"}));
    EXPECT_EQ(m->np_input_delay, 5);
    EXPECT_EQ(m->np_input_prediction, 9);
    // The service had the session ready at once: it is taken and launched.
    EXPECT_EQ(fake.taken, 1);
    EXPECT_EQ(m->action, 1);
    // The bytes of the whole struct are compared, so the settings must hold the very session the
    // service handed out.
    EXPECT_EQ(std::memcmp(&m->settings.netplay_session, &fake.session, sizeof fake.session), 0);
}

// Each row starts the match directly, without drawing. In the rows where both are worked out,
// prediction under rollback is the delay plus 4: 50 ms gives delay 5 and prediction 9, an unknown
// latency gives 4 and 8. Delay-sync leaves prediction alone and does not send it; its delay runs
// from 4 at 0 ms to 20 at 529 ms and stays there up to the largest int32.
TEST_F(Lobby, MatchStartWorksOutDelayAndPredictionFromLatency) {
    init_with_game();
    // A manual flag means that value is neither recomputed nor sent. The expected delay and
    // prediction are what the model holds afterwards, which can differ from what was sent when a
    // slot is missing.
    struct Case {
        const char *what;
        bool rollback, manual_delay, manual_prediction;
        int latency, plan_missing;
        std::vector<std::string> want;
        int delay, prediction;
        // Defaulted, so that only the rows about a missing service function need to name them.
        bool no_delay_slot = false, no_prediction_slot = false;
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
        {"delay-sync at the largest round trip", false, false, false, INT32_MAX, 0,
         {"set_rollback 0", "set_input_delay 20", "set_mods_ready 1", "start_match"}, 20, 10},
        // The delay worked out is stored even when the service cannot be
        // told, and the prediction follows it.
        {"rollback at 130 ms, no delay slot", true, false, false, 130, 0,
         {"set_rollback 1", "set_prediction 12", "set_mods_ready 1", "start_match"}, 8, 12, true},
        {"delay-sync at 200 ms, no delay slot", false, false, false, 200, 0,
         {"set_rollback 0", "set_mods_ready 1", "start_match"}, 10, 10, true},
        {"rollback at 50 ms, no prediction slot", true, false, false, 50, 0,
         {"set_rollback 1", "set_input_delay 5", "set_mods_ready 1", "start_match"}, 5, 9, false, true},
    };
    // Kept so that each row can put the functions back: the row after one with a null slot would
    // otherwise inherit the null.
    const auto set_input_delay = fake.table.set_input_delay;
    const auto set_prediction = fake.table.set_prediction;
    for (const Case &c : cases) {
        two_players(c.latency);
        m->np_rollback = c.rollback;
        m->np_manual_input_delay = c.manual_delay;
        m->np_manual_input_prediction = c.manual_prediction;
        // Set again for each row, since a start writes its results into these fields. The 7 also
        // feeds the manual delay row: it stays as it is, and the prediction becomes 7 + 4 = 11.
        m->np_input_delay = 7;
        m->np_input_prediction = 10;
        // With 2 mods missing the host reports set_mods_ready 0, yet start_match still follows:
        // np_lobby_start_match does not hold the start back for it.
        fake.plan_missing = c.plan_missing;
        // No session appears after the start, so the model keeps the "Starting match" message and
        // its action stays 0. The launch itself is covered by the test of PLAY above.
        fake.start_makes_session = 0;
        fake.table.set_input_delay = c.no_delay_slot ? nullptr : set_input_delay;
        fake.table.set_prediction = c.no_prediction_slot ? nullptr : set_prediction;
        fake.calls.clear();
        np_lobby_start_match(m.get());
        EXPECT_EQ(fake.calls, c.want) << c.what;
        EXPECT_EQ(m->np_input_delay, c.delay) << c.what;
        EXPECT_EQ(m->np_input_prediction, c.prediction) << c.what;
        EXPECT_STREQ(m->np_lobby_message, "Starting match\xE2\x80\xA6") << c.what;
        EXPECT_EQ(m->action, 0) << c.what;
    }
    // A non-zero answer to start_match replaces the "Starting match" text with the refusal.
    fake.start_result = 3;
    np_lobby_start_match(m.get());
    EXPECT_STREQ(m->np_lobby_message,
                 "Could not start lobby (need at least two players, or server rejected start).");
}

TEST_F(Lobby, PlayIsRefusedWithTheReasonWhileSomethingIsMissing) {
    init_with_game();
    // A null reason means that nothing blocks the start.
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
    // seated() takes no mod details, so they are written into the third row afterwards. Bo counts
    // as ready here; the missing files alone block the start.
    cases[2].members[1].mods_known = 1;
    cases[2].members[1].missing_files = 2;
    // The same file is listed twice and with its folder. The text for the host drops the folder
    // and the repetition, leaving "Bo (intro)".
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
    // A fixed position and width are enough here, as the button is found by its id and not by
    // where it lies.
    auto footer = [&] { footer_lobby_row(m.get(), theme, ImVec2(0, 0), 1100, 800); };
    draw(footer);
    imgui_activate("test", {"##lobby_play"});
    draw(footer, 2);
    EXPECT_EQ(fake.count("start_match"), 0);

    // Without a usable game image the host is told to select it first.
    init();
    // These members blocked nothing above, so the missing game image is the only reason left.
    fake.members = cases[3].members;
    EXPECT_STREQ(np_lobby_start_blocker(snapshot()), "Select your copy of the game first");
}

// The two refusals treat the session differently: without a game it is taken and dropped, while
// with mods that cannot be applied it is left with the service.
TEST_F(Lobby, AStartingMatchIsRefusedWithoutAGameOrItsMods) {
    init();
    fake.session_ready = 1;
    np_try_launch(m.get());
    EXPECT_STREQ(m->np_lobby_message, "Cannot start: select your ROM first.");
    EXPECT_EQ(fake.taken, 1) << "the refused session is consumed";
    EXPECT_EQ(m->action, 0);

    // The lobby's mods cannot be applied: the session stays pending.
    static const char *error = "The lobby's mods need version 2 of Big Pack.";
    // Zeroed first, so that callbacks not set below are null and not stray pointers.
    PalvoLauncherCModProvider mods;
    std::memset(&mods, 0, sizeof mods);
    // Answering 0 means that the mods were not applied; the text from last_error then follows
    // "Cannot start: ". Lambdas without captures convert to the plain function pointers of this C
    // table, which is why the error text is a static variable.
    mods.match_mods = [](void *, const char *) -> int32_t { return 0; };
    mods.last_error = [](void *) { return error; };
    descriptor.mod_provider = &mods;
    init_with_game();
    // The first refusal left this at 1. The session is still marked ready from above, so this
    // launch finds one waiting.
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
    // More seats than the lobby's tables hold: the snapshot stops at 8 seats while the model keeps
    // the 12 the service reported. The 7 spectator places are likewise cut to 4.
    fake.room_size = 12;
    fake.spectator_table = 1;
    fake.spectator_places = 7;
    fake.spectator_first = 8;
    // Bo and Late share seat 1, and Far has seat 9 as a player, outside the 8 seats, so two are
    // seated. Cy also has seat 9 but watches: 9 - 8 puts Cy at spectator place 1. Ada is not
    // ready, but hosts.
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
    // Seat numbers far from the base fit no place, whatever their sum.
    fake.spectator_first = -1052688063;
    // Place numbers come from comparing a seat with the base, and here the plain difference does
    // not fit: 1094819340 + 1052688063 is 2147507403, above the int32 limit of 2147483647.
    // Computed in 32 bits it would overflow.
    fake.members = {FakeNetplay::seated("Gus", 1094819340, 20, false, false, true, true),
                    FakeNetplay::seated("Ida", INT32_MIN, 20, false, false, true, true)};
    s = snapshot();
    EXPECT_EQ(s.spectator_places, 0);
    EXPECT_FALSE(s.spectator_used[0] || s.spectator_used[1] || s.spectator_used[2] || s.spectator_used[3]);
    // A valid base brings the spectator table back while Ida still sits at INT32_MIN, where
    // subtracting 5 would also leave the int32 range.
    fake.spectator_first = 5;
    EXPECT_FALSE(snapshot().spectator_used[0]) << "a seat below the base is at no place";
    // The last places are numbered up to the largest number, no further.
    fake.spectator_first = INT32_MAX - 1;
    // Starting at INT32_MAX - 1 leaves numbers for just two places, though 7 were asked for. Eve's
    // seat, INT32_MAX, is place 1.
    fake.members = {FakeNetplay::seated("Eve", INT32_MAX, 20, false, false, true, true)};
    s = snapshot();
    EXPECT_EQ(s.spectator_places, 2);
    EXPECT_STREQ(s.spectators[1].name, "Eve");
    // Four seats with linked play on offer make a linked room even though the lobby's type is 0.
    fake.room_size = 4;
    fake.lobby_type = 0;
    fake.linked_available = 1;
    EXPECT_TRUE(snapshot().linked);
    fake.room_size = 0;
    // Earlier snapshots stored their room size here. It is cleared along with the service's size
    // so that neither supplies one; with a LAN limit of 1 the room still has two seats.
    m->np_room_size = 0;
    fake.room_max_lan = 1;
    m->np_lan_lobby = 1;
    EXPECT_EQ(snapshot().room_seats, 2);
}

TEST_F(Lobby, FooterLeavesTheRoomOrOpensItsDialogs) {
    // All callbacks are null: having a provider at all is enough for the Mods button to appear.
    PalvoLauncherCModProvider mods;
    std::memset(&mods, 0, sizeof mods);
    descriptor.mod_provider = &mods;
    init_with_game();
    two_players(40);
    fake.room_size = 4;
    auto footer = [&] { footer_lobby_row(m.get(), theme, ImVec2(0, 0), 1100, 800); };
    struct Case {
        bool host;
        const char *info, *mods;              // the labels this player sees
        const char *other_info, *other_mods;  // the other side's, which this player has not
    } cases[] = {{true, "Settings", "Mods", "Room Info", "View Mods"},
                 {false, "Room Info", "View Mods", "Settings", "Mods"}};
    // First as host, then as guest. The labels of the other side are activated too, to show that
    // they are absent and not merely hidden behind a different text.
    for (const Case &c : cases) {
        fake.local_host = c.host;
        fake.members[0].is_host = c.host;
        fake.members[1].is_host = !c.host;
        m->np_room_info_modal = m->np_lobby_mods_modal = 0;
        draw(footer);
        for (const char *label : {c.other_info, c.other_mods}) {
            // ImGui restarts the id hash at "###", so whatever is drawn before it on the button
            // does not affect the lookup.
            imgui_activate("test", {(std::string("###") + label).c_str()});
            draw(footer, 2);
            EXPECT_EQ(m->np_room_info_modal + m->np_lobby_mods_modal, 0) << label;
        }

        // The host's settings are read from the service again when the dialog opens.
        g_lobby_settings_synced = true;
        // The flag was raised just before so that its clearing can be seen; it is cleared for the
        // guest's Room Info as well as for the host's Settings.
        imgui_activate("test", {(std::string("###") + c.info).c_str()});
        draw(footer, 2);
        EXPECT_EQ(m->np_room_info_modal, 1) << c.info;
        EXPECT_EQ(m->np_lobby_mods_modal, 0) << c.info;
        EXPECT_FALSE(g_lobby_settings_synced) << c.info;
        m->np_room_info_modal = 0;
        imgui_activate("test", {(std::string("###") + c.mods).c_str()});
        draw(footer, 2);
        EXPECT_EQ(m->np_lobby_mods_modal, 1) << c.mods;
        EXPECT_EQ(m->np_room_info_modal, 0) << c.mods;
    }
    EXPECT_EQ(fake.count("leave_lobby"), 0);

    // Without a mod provider there is nothing to show under Mods.
    descriptor.mod_provider = nullptr;
    // Initialised again so that the model is built from the descriptor without a provider. This
    // also empties the call list, which the check on leaving relies on.
    init_with_game();
    fake.local_host = 1;
    m->np_lobby_mods_modal = 0;
    draw(footer);
    imgui_activate("test", {"###Mods"});
    draw(footer, 2);
    EXPECT_EQ(m->np_lobby_mods_modal, 0);

    // Leaving forgets the room and its dialogs, and the browser asks for its list again.
    launcher_model_set_view(m.get(), LAUNCHER_VIEW_LOBBY);
    // Each field that leaving should reset first gets a value other than its reset value;
    // otherwise the checks at the end would pass without any reset.
    m->np_lan_lobby = 1;
    m->np_room_info_modal = m->np_lobby_mods_modal = 1;
    m->np_browser_active = 1;
    s_lobby_rom_dismissed = true;
    draw(footer);
    // Drawing the footer read the room's size into the model, so the 0 expected after leaving is a
    // real change.
    EXPECT_EQ(m->np_room_size, 4);
    imgui_activate("test", {"###Leave Lobby"});
    // One frame only, so the checks see what the press left behind before another footer could
    // read the service again.
    draw(footer);
    EXPECT_EQ(fake.calls, std::vector<std::string>{"leave_lobby"});
    EXPECT_EQ(fake.in_room, 0);
    EXPECT_EQ(m->view, LAUNCHER_VIEW_NETPLAY);
    EXPECT_EQ(m->np_browser_active, 0);
    EXPECT_EQ(m->np_lan_lobby, 0);
    EXPECT_EQ(m->np_room_size, 0);
    EXPECT_EQ(m->np_room_info_modal, 0);
    EXPECT_EQ(m->np_lobby_mods_modal, 0);
    EXPECT_FALSE(s_lobby_rom_dismissed);
}

// The lobby page drawn over the fake service in a room hosted by Ada.
class LobbyPage : public Lobby {
  protected:
    // Can be called once per case: the model is built anew and the members are replaced. Other
    // fields of the fake, such as the lobby type, keep their values, so a case sets those itself.
    void enter(int room_size) {
        init_with_game();
        two_players(40);
        fake.room_size = room_size;
    }
    void page(int n = 1) { draw([&] { draw_lobby(m.get(), &theme); }, n); }
    // Whether the table `id` of the seats container was drawn in the last frame.
    static bool table_drawn(const char *id) {
        // The seats are drawn in a child window, whose full name has more in it than this part.
        // The table's id is hashed within that window's scope, so without the window there is no
        // table to look up.
        const ImGuiWindow *w = HeadlessImGui::window_named("/lobby_seats");
        const ImGuiTable *t = w ? ImGui::TableFindByID(ImHashStr(id, 0, imgui_scope_of(w))) : nullptr;
        // ImGui keeps a table's state after it stops being drawn. Without the frame check, a table
        // from an earlier case would still count as shown.
        return t && t->LastFrameActive == ImGui::GetFrameCount();
    }
};

TEST_F(LobbyPage, ALinkedRoomSeatsTwoPlayersOnEachConsole) {
    // Seats count from 0, so seat 2 is P3 and seat 4 is P5. Only P3 and P4 fill console B: with
    // Eve in seat 4 of an eight-seat room it still counts as empty, and the notice of a standard
    // race is shown.
    struct Case {
        const char *what;
        int room_size, lobby_type, linked_available;
        std::vector<int> more_seats;  // seats taken besides P1 and P2
        bool linked, console_b_empty;
    } cases[] = {
        {"four seats offering linked play", 4, 0, 1, {}, true, true},
        {"linked by type, eight seats", 8, 1, 0, {}, true, true},
        {"a player in P3", 4, 0, 1, {2}, true, false},
        {"a player in P4 only", 4, 1, 0, {3}, true, false},
        {"a player in P5 is not on console B", 8, 1, 0, {4}, true, true},
        {"three seats are never linked", 3, 1, 1, {}, false, false},
        {"four seats without linked play", 4, 0, 0, {}, false, false},
    };
    for (const Case &c : cases) {
        enter(c.room_size);
        fake.lobby_type = c.lobby_type;
        fake.linked_available = c.linked_available;
        const char *names[] = {"Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
        for (int seat : c.more_seats) {
            // Names begin at seat 2, since Ada and Bo already have seats 0 and 1; the six names
            // reach up to seat 7.
            fake.members.push_back(FakeNetplay::seated(names[seat - 2], seat, 30, false, false));
        }
        page(2);
        EXPECT_EQ(table_drawn("lobby_players_a"), c.linked) << c.what;
        EXPECT_EQ(table_drawn("lobby_players_b"), c.linked) << c.what;
        EXPECT_EQ(table_drawn("lobby_players"), !c.linked) << c.what;
        EXPECT_EQ(drew("the match will start as a standard 2-player race."), c.console_b_empty) << c.what;
        EXPECT_EQ(drew("Console B is empty"), c.console_b_empty) << c.what;
        if (!c.linked) {
            EXPECT_FALSE(drew("Console")) << c.what;
            continue;
        }
        // Console A holds P1 and P2; console B P3 and P4, whatever the room's size.
        const std::string text = drawn_text();
        // The drawn text is searched with the words run together, without the space between
        // "Console" and its letter.
        const size_t a = text.find("ConsoleA"), b = text.find("ConsoleB");
        ASSERT_NE(a, std::string::npos) << c.what << ": " << text;
        ASSERT_NE(b, std::string::npos) << c.what << ": " << text;
        // Relies on console A being drawn before console B. The other way round, b - a would wrap
        // to a huge length and P3 would turn up in A's part.
        const std::string console_a = text.substr(a, b - a), console_b = text.substr(b);
        // A text that is not found gives npos, the largest size_t, so a missing P1, Ada or P2
        // fails the comparison in which it stands on the left.
        EXPECT_LT(console_a.find("P1"), console_a.find("Ada")) << c.what << ": " << console_a;
        EXPECT_LT(console_a.find("Ada"), console_a.find("P2")) << c.what << ": " << console_a;
        EXPECT_LT(console_a.find("P2"), console_a.find("Bo")) << c.what << ": " << console_a;
        EXPECT_EQ(console_a.find("P3"), std::string::npos) << c.what << ": " << console_a;
        EXPECT_NE(console_b.find("P3"), std::string::npos) << c.what << ": " << console_b;
        EXPECT_NE(console_b.find("P4"), std::string::npos) << c.what << ": " << console_b;
        EXPECT_EQ(console_b.find("P5"), std::string::npos) << c.what << ": " << console_b;
    }
}

// The room chat's input and what reaches the service.
class LobbyChat : public LobbyPage {
  protected:
    // The sprite tables are globals shared by all tests in the process, so they are emptied both
    // before and after each chat test. The emoji tests set their own size after this.
    LobbyChat() { reset_sprites(); }
    ~LobbyChat() override { reset_sprites(); }
    static void reset_sprites() {
        g_emoji_sprites.clear();
        g_emoji_lookup.clear();
        g_emoji_px = 0;
        g_emoji_sprite_bytes = 0;
        g_emoji_atlas_dirty = false;
    }
    std::string input() const { return m->np_lobby_chat_input; }
    // Writes the field directly, without the keyboard or the emoji conversion. The "%s" keeps
    // percent signs in the text literal, and text too long for the field is cut.
    void set_input(const std::string &text) {
        std::snprintf(m->np_lobby_chat_input, sizeof m->np_lobby_chat_input, "%s", text.c_str());
    }
    static std::string side() {
        const ImGuiWindow *w = HeadlessImGui::window_named("/lobby_side");
        return w ? w->Name : "";
    }
    // The player clicks into the input and types: the text arrives as the
    // window's text event does, through the launcher's own glue.
    void type(const std::string &text) {
        page();
        // A failed ASSERT only leaves this helper; the test that called it is marked failed but
        // carries on.
        ASSERT_TRUE(imgui_activate(side().c_str(), {"lobby_chat", "##chat_edit"}));
        // Asks ImGui to open the field for typing when the activation is handled, so it must be
        // set before the next frame is drawn.
        GImGui->NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
        page();
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        event.type = SDL_TEXTINPUT;
        // Strictly less, because the terminating null is copied too. SDL's text event has a small
        // fixed buffer, so longer text would need several events.
        ASSERT_LT(text.size(), sizeof event.text.text);
        std::memcpy(event.text.text, text.c_str(), text.size() + 1);
        launcher_imgui_sdl_process_event(&event);
        page(2);
    }
    void press_enter() {
        ImGuiIO &io = ImGui::GetIO();
        io.KeyMap[ImGuiKey_Enter] = 13;
        // ImGui samples keys when a frame begins, so the key must be down across a whole frame to
        // count as pressed. It is released before the next frames so that it does not repeat.
        io.KeysDown[13] = true;
        page();
        io.KeysDown[13] = false;
        page(2);
    }
};

// The send button trims both ends and nothing else: "   gg wp  " goes out as "gg wp". On success
// the input is emptied; on refusal the trimmed text stays for another try and the status says why.
// Blank input does not reach the service.
TEST_F(LobbyChat, SendButtonSendsTheTrimmedLineAndKeepsItWhenRefused) {
    enter(2);
    struct Case {
        const char *what;
        const char *typed;
        int result;        // the service's answer
        const char *sent;  // nullptr: nothing is sent
        const char *left;  // the input afterwards; nullptr: not checked
        const char *status;
    } cases[] = {
        {"spaces around", "   gg wp  ", 0, "gg wp", "", ""},
        {"spaces inside stay", "a  b", 0, "a  b", "", ""},
        {"format characters", " 100% %s ", 0, "100% %s", "", ""},
        {"refused", "  hello  ", 1, "hello", "hello", "Chat is not available in this room."},
        {"empty", "", 0, nullptr, nullptr, ""},
        {"blank", "     ", 0, nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        fake.lobby_chat_result = c.result;
        fake.calls.clear();
        // The status outlives a send, so without this the refusal's text would still be there for
        // the empty row, which expects none.
        m->np_lobby_message[0] = '\0';
        set_input(c.typed);
        page();
        ASSERT_TRUE(imgui_activate(side().c_str(), {"lobby_chat", "Send"}));
        page(2);
        if (c.sent) {
            EXPECT_EQ(fake.count("lobby_chat_send"), 1) << c.what;
            EXPECT_EQ(fake.last("lobby_chat_send"), c.sent) << c.what;
        } else {
            EXPECT_EQ(fake.count("lobby_chat_send"), 0) << c.what;
        }
        if (c.left) {
            EXPECT_EQ(input(), c.left) << c.what;
        }
        EXPECT_STREQ(m->np_lobby_message, c.status) << c.what;
    }
}

TEST_F(LobbyChat, AnEmojiTypedShowsAsItsSpriteAndIsSentAsTyped) {
    if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
    g_emoji_px = 20;
    enter(2);
    // The heart is two code points, a base character and a variation selector. Both must come back
    // out of the single sprite for the sent text to match.
    const std::string check = "\xE2\x9C\x85", heart = "\xE2\x9D\xA4\xEF\xB8\x8F";  // U+2705; U+2764 U+FE0F
    const std::string typed = "  gg " + check + " wp " + heart + " ";
    type(typed);
    char shown[1024];
    emoji_display(typed.c_str(), shown, sizeof shown);
    // The expected field content comes from emoji_display itself, so this check makes sure that it
    // changed something; otherwise the next comparison could pass with plain text.
    ASSERT_NE(std::string(shown), typed) << "the emoji became sprites";
    EXPECT_EQ(input(), shown) << "the input holds the sprites";
    EXPECT_EQ(fake.count("lobby_chat_send"), 0) << "typing sends nothing";

    press_enter();
    EXPECT_EQ(fake.count("lobby_chat_send"), 1);
    EXPECT_EQ(fake.last("lobby_chat_send"), "gg " + check + " wp " + heart);
    EXPECT_EQ(input(), "");
    // The input keeps the keyboard, for the next line.
    EXPECT_EQ(ImGui::GetActiveID(), imgui_item_id(side().c_str(), {"lobby_chat", "##chat_edit"}));
    // The request to focus the field again is used up within the frames that press_enter draws,
    // not left standing.
    EXPECT_EQ(m->np_lobby_chat_refocus, 0);
}

// The field keeps 16-bit characters: emoji beyond U+FFFF come in as sprites
// and go out as typed.
TEST_F(LobbyChat, AnEmojiBeyondTheBasicPlaneTypedIsSentAsTyped) {
    if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
    g_emoji_px = 20;
    enter(2);
    // The thumb is one emoji of two code points, U+1F44D and U+1F3FD, eight bytes in UTF-8. With
    // 16-bit characters ImGui would store a replacement character for each, so the text has to
    // become sprites before it enters the field.
    const std::string grin = "\xF0\x9F\x98\x80", thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // thumb: medium tone
    type("gg " + grin + " " + thumb);
    press_enter();
    EXPECT_EQ(fake.last("lobby_chat_send"), "gg " + grin + " " + thumb);
}

}  // namespace
