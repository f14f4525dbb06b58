// The launch gate over each of its conditions, the launch states frame by
// frame, the setup finish test and the small gates of other views.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gates_fixture.h"
#include "model/model_discs.h"
#include "model/model_gates.h"

namespace {

// One row of the launch table. before_init edits the bench's descriptor before the model is built
// from it, and after_init edits the finished model, so a row can combine a host setting with a
// later state. can_launch is compared as an exact number, so the gate has to answer 0 or 1, not
// just nonzero.
struct GateCase {
    const char *name;
    const char *console;
    std::function<void(ModelBench &)> before_init;
    std::function<void(LauncherModel *)> after_init;
    int can_launch;
};

// The fifth field is 1 here and 0 in the next dump, which is what the two known-dump rows turn on.
// Both live at namespace scope because the descriptor is given only their address.
const LauncherKnownDump kSupportedDump = {"Good dump", nullptr, "00", nullptr, 1, nullptr};
const LauncherKnownDump kOtherDump = {"Other dump", nullptr, "11", nullptr, 0, nullptr};

TEST(LaunchGate, EachConditionInTurn) {
    // Fillers for rows that change nothing on one side. The loop calls both functions without
    // testing them, and calling an empty std::function would throw.
    auto none = [](ModelBench &) {};
    auto keep = [](LauncherModel *) {};
    const std::vector<GateCase> cases = {
        {"readable cartridge, nothing expected", "NINTENDO DS", none, keep, 1},
        {"any verdict without expectation", "NINTENDO DS", none, [](LauncherModel *m) { m->rom_verdict = 4; }, 1},
        {"no image", "NINTENDO DS", none, [](LauncherModel *m) { launcher_model_set_rom(m, ""); }, 0},
        {"unreadable image", "NINTENDO DS", none,
         [](LauncherModel *m) { launcher_model_set_rom(m, "/missing/game.nds"); }, 0},
        {"size label -- with a verdict", "NINTENDO DS", none,
         [](LauncherModel *m) {
             // The verdict is set to 1 as well, so the "--" label alone has to close the gate.
             safe_copy(m->rom_size_label, sizeof m->rom_size_label, "--");
             m->rom_verdict = 1;
         },
         0},
        {"patching on without a patch", "NINTENDO DS", [](ModelBench &b) { b.d.offers_rom_patch = 1; },
         [](LauncherModel *m) { m->settings.rom_patch_enabled = 1; }, 0},
        {"patching on with a patch", "NINTENDO DS", [](ModelBench &b) { b.d.offers_rom_patch = 1; },
         [](LauncherModel *m) {
             // The row above sets only the switch and expects 0. Adding a path is what turns the
             // answer to 1.
             m->settings.rom_patch_enabled = 1;
             safe_copy(m->settings.rom_patch_path, sizeof m->settings.rom_patch_path, "/p/fix.ips");
         },
         1},
        {"patching off ignores the path", "NINTENDO DS", [](ModelBench &b) { b.d.offers_rom_patch = 1; },
         [](LauncherModel *m) { m->settings.rom_patch_enabled = 0; }, 1},
        {"patch switch without the offer", "NINTENDO DS", none,
         [](LauncherModel *m) { m->settings.rom_patch_enabled = 1; }, 1},
        {"pinned CRC, not verified", "NINTENDO DS", [](ModelBench &b) { b.d.rom_crc32_pinned = 1; },
         [](LauncherModel *m) { m->rom_verdict = 4; }, 0},
        {"pinned CRC, verified", "NINTENDO DS", [](ModelBench &b) { b.d.rom_crc32_pinned = 1; },
         [](LauncherModel *m) { m->rom_verdict = 1; }, 1},
        {"pinned SHA-1, not recognized", "NINTENDO DS",
         [](ModelBench &b) {
             // Static, because the descriptor keeps only the pointer and init reads it after this
             // lambda has returned.
             static const char *const sha1[] = {"00"};
             b.d.rom_sha1 = sha1;
             b.d.rom_sha1_count = 1;
         },
         [](LauncherModel *m) { m->rom_verdict = 2; }, 0},
        {"supported known dump, wrong dump", "NINTENDO DS",
         [](ModelBench &b) {
             // A single dump passed by address acts as an array of one, so the count must be 1.
             b.d.known_dumps = &kSupportedDump;
             b.d.known_dump_count = 1;
         },
         [](LauncherModel *m) { m->rom_verdict = 3; }, 0},
        {"only unsupported known dumps", "NINTENDO DS",
         [](ModelBench &b) {
             // Verdict 4 passes here, while the same verdict under a pinned CRC gives 0. An
             // unsupported dump in the list therefore doesn't make the gate demand a match.
             b.d.known_dumps = &kOtherDump;
             b.d.known_dump_count = 1;
         },
         [](LauncherModel *m) { m->rom_verdict = 4; }, 1},
        {"disc verified with warnings", "PLAYSTATION", none, [](LauncherModel *m) { m->disc_check.verdict = 2; },
         1},
        {"disc not checked", "PLAYSTATION", none, [](LauncherModel *m) { m->disc_check.verdict = 0; }, 0},
        {"disc failed", "PLAYSTATION", none, [](LauncherModel *m) { m->disc_check.verdict = 3; }, 0},
        {"disc ignores the cartridge verdict", "PLAYSTATION", [](ModelBench &b) { b.d.rom_crc32_pinned = 1; },
         [](LauncherModel *m) { m->rom_verdict = 4; }, 1},
        {"BIOS required and usable", "NINTENDO DS", [](ModelBench &b) { b.d.bios_required = 1; }, keep, 1},
        {"BIOS required, file missing", "NINTENDO DS", [](ModelBench &b) { b.d.bios_required = 1; },
         [](LauncherModel *m) { launcher_model_set_bios_path(m, "/missing/bios.bin"); }, 0},
        {"a job runs", "NINTENDO DS", none, [](LauncherModel *m) { m->job_busy = 1; }, 0},
    };
    for (const GateCase &c : cases) {
        // A new bench for each row keeps one row's descriptor and model changes out of the next.
        ModelBench b(c.console);
        c.before_init(b);
        // Each row begins with game.img as its image. The rows about a missing or unreadable image
        // replace it afterwards through launcher_model_set_rom.
        LauncherModel *m = b.init(b.file("game.img").c_str());
        c.after_init(m);
        // All rows share this line, so the name is what identifies a failed one. EXPECT doesn't
        // stop the loop, and the remaining rows still run.
        EXPECT_EQ(launcher_model_can_launch(m), c.can_launch) << c.name;
    }
    EXPECT_EQ(launcher_model_can_launch(nullptr), 0);
}

// What one pass of the frame loop saw, in the order it was read. For example {1, 0, 2, 1} means
// the state was 1, no launch was due, the state moved to 2 and the launch was announced.
struct Frame {
    int state_before;
    int due;
    int state_after;
    int announced;
};

// Runs the frame loop's per-frame launch step for n frames; the launch step
// succeeds with `ok` and sets the action as the shell does.
std::vector<Frame> run_frames(LauncherModel *m, int n, bool ok) {
    std::vector<Frame> frames;
    for (int i = 0; i < n; ++i) {
        // The state has to be saved before launcher_model_launch_due, because that call itself
        // advances it: in {1, 0, 2, 1} finish never runs, yet 1 becomes 2.
        Frame f{m->launch_state, 0, 0, 0};
        f.due = launcher_model_launch_due(m);
        if (f.due) {
            // The action stays set after this frame, so a test that wants another launch from the
            // same model has to clear it first.
            if (ok) m->action = 1;
            launcher_model_launch_finish(m, ok);
        }
        f.state_after = m->launch_state;
        f.announced = launcher_model_launch_announced(m);
        frames.push_back(f);
    }
    return frames;
}

// EXPECT_EQ on two vectors compares their elements with this operator.
bool operator==(const Frame &a, const Frame &b) {
    return a.state_before == b.state_before && a.due == b.due && a.state_after == b.state_after &&
           a.announced == b.announced;
}

// GoogleTest finds this function through the namespace of Frame and uses it in failure messages.
// The fields print in the order of the braces in the expected lists, so the two can be compared
// directly.
void PrintTo(const Frame &f, std::ostream *os) {
    *os << "{" << f.state_before << "," << f.due << "," << f.state_after << "," << f.announced << "}";
}

// One model runs through all the steps, so each block starts from the state and action left by the
// one before.
TEST(LaunchStates, FrameByFrame) {
    ModelBench b;
    LauncherModel *m = b.init();
    EXPECT_EQ(run_frames(m, 2, true), (std::vector<Frame>{{0, 0, 0, 0}, {0, 0, 0, 0}}));

    launcher_model_launch_request(m);
    EXPECT_EQ(m->launch_state, 1);
    // requested -> announced (one frame drawn) -> due once -> stays due.
    EXPECT_EQ(run_frames(m, 4, true),
              (std::vector<Frame>{{1, 0, 2, 1}, {2, 1, 3, 1}, {3, 0, 3, 1}, {3, 0, 3, 1}}));
    launcher_model_launch_request(m); // a further press restarts nothing
    EXPECT_EQ(m->launch_state, 3);

    // A failed launch step goes back to idle.
    m->action = 0;
    // The successful run left state 3 and an action. A request in state 3 changes nothing, as just
    // shown, so both are reset by hand.
    m->launch_state = 0;
    launcher_model_launch_request(m);
    // The failed step drops the state from 2 to 0 and ends the announcement in the same frame. The
    // third frame stays idle, so nothing is retried.
    EXPECT_EQ(run_frames(m, 3, false), (std::vector<Frame>{{1, 0, 2, 1}, {2, 1, 0, 0}, {0, 0, 0, 0}}));

    // While an action is already pending the launch never becomes due.
    m->action = 2;
    // The failure above left the state at 0, so this request is accepted. It then waits in state
    // 2, still announced, for as long as the action is set.
    launcher_model_launch_request(m);
    EXPECT_EQ(run_frames(m, 3, true), (std::vector<Frame>{{1, 0, 2, 1}, {2, 0, 2, 1}, {2, 0, 2, 1}}));

    // The two calls after this one return nothing to compare. They pass by coming back from a null
    // model.
    EXPECT_EQ(launcher_model_launch_due(nullptr), 0);
    launcher_model_launch_request(nullptr);
    launcher_model_launch_finish(nullptr, true);
}

TEST(SetupState, OpensAtStartAndFinishesWhenEverythingIsReady) {
    ModelBench b("PLAYSTATION");
    b.d.setup_enabled = 1;
    b.d.needs_generation = 1;
    b.d.toolchain_required = 1;
    LauncherModel *m = b.init();
    EXPECT_EQ(m->setup_open, 1); // no image
    EXPECT_EQ(m->setup_page, 0); // the toolchain is not ready
    EXPECT_EQ(launcher_model_can_finish_setup(m), 0);

    launcher_model_set_rom(m, b.file("game.bin").c_str());
    EXPECT_EQ(m->disc_check.verdict, 1);
    EXPECT_EQ(launcher_model_can_finish_setup(m), 0); // not generated yet
    // Set by hand in place of a real generation run; it is the last condition still open.
    m->media_prepared = 1;
    // Old texts in both fields let the end of the test show that a successful finish clears them.
    // They don't hold the finish back.
    safe_copy(m->error_text, sizeof m->error_text, "old");
    safe_copy(m->status_text, sizeof m->status_text, "old");
    EXPECT_EQ(launcher_model_can_finish_setup(m), 1);
    m->job_busy = 1;
    EXPECT_EQ(launcher_model_can_finish_setup(m), 0);
    // Finishing checks the condition itself: with a job running the call leaves the setup open,
    // whatever the caller tested before.
    launcher_model_finish_setup(m);
    EXPECT_EQ(m->setup_open, 1);
    m->job_busy = 0;
    launcher_model_finish_setup(m);
    EXPECT_EQ(m->setup_open, 0);
    EXPECT_STREQ(m->error_text, "");
    EXPECT_STREQ(m->status_text, "");

    ModelBench plain;
    EXPECT_EQ(plain.init()->setup_open, 0); // setup not enabled
}

TEST(SetupState, NetplayNeedsConfirmedTracksAndEveryDiscOfTheSet) {
    ModelBench b("PLAYSTATION");
    PalvoLauncherCNetplayCallbacks netplay;
    // The callbacks stay null, since this test only needs netplay to be present.
    memset(&netplay, 0, sizeof netplay);
    b.d.setup_enabled = 1;
    b.d.netplay_enabled = 1;
    b.d.netplay = &netplay;
    // Kept in a named string because the disc row stores its character pointer until the end of
    // the test.
    std::string one = b.file("One.bin");
    LauncherDiscRow rows[2] = {{0, nullptr, one.c_str()}, {0, nullptr, "/missing/Two.bin"}};
    b.d.disc_set = rows;
    b.d.disc_set_count = 2;
    LauncherModel *m = b.init(one.c_str());
    EXPECT_EQ(launcher_model_can_finish_setup(m), 0);
    std::string two = b.file("Two.bin");
    // Disc indexes count from zero, so 1 replaces the missing second row.
    launcher_model_set_disc_path(m, 1, two.c_str());
    EXPECT_EQ(launcher_model_can_finish_setup(m), 0); // tracks not confirmed
    m->disc_check.tracks_flag = 1;
    EXPECT_EQ(launcher_model_can_finish_setup(m), 1);
}

TEST(OtherGates, ModsNetplayAndRoomSize) {
    ModelBench cart;
    LauncherModel *m = cart.init();
    EXPECT_EQ(launcher_model_can_open_mods(m), 1);
    EXPECT_EQ(launcher_model_netplay_disc_ok(m), 0); // netplay off
    EXPECT_EQ(launcher_model_netplay_room_max_players(m, 0), 2);
    m->job_busy = 1;
    EXPECT_EQ(launcher_model_can_open_mods(m), 0);

    ModelBench disc("PLAYSTATION");
    // Static, so that the captureless lambda below can read it; a lambda with captures wouldn't
    // convert to a plain function pointer.
    static int32_t room_answer;
    PalvoLauncherCNetplayCallbacks netplay;
    memset(&netplay, 0, sizeof netplay);
    // Adding lan to the answer shows that the second argument reaches the callback.
    netplay.room_max_players = [](void *, int32_t lan) -> int32_t { return room_answer + lan; };
    disc.d.netplay_enabled = 1;
    disc.d.netplay = &netplay;
    disc.d.max_players = 4;
    room_answer = 0;
    m = disc.init(disc.file("game.bin").c_str());
    EXPECT_EQ(launcher_model_can_open_mods(m), 1);
    EXPECT_EQ(launcher_model_netplay_disc_ok(m), 0); // no title, tracks unconfirmed
    m->disc_check.tracks_flag = 1;
    safe_copy(m->disc_check.title, sizeof m->disc_check.title, "Quorvel");
    EXPECT_EQ(launcher_model_netplay_disc_ok(m), 1);
    // Verdict 2 is enough to launch a disc, as the table above shows, but not to open mods or to
    // play online.
    m->disc_check.verdict = 2;
    EXPECT_EQ(launcher_model_can_open_mods(m), 0);
    EXPECT_EQ(launcher_model_netplay_disc_ok(m), 0);
    m->disc_check.verdict = 1;
    // The verdict is back at 1, so the abort flag alone closes the mods gate.
    m->verifier_abort = 1;
    EXPECT_EQ(launcher_model_can_open_mods(m), 0);

    // Room size: the service's answer above 1, capped at 8, else the game's.
    EXPECT_EQ(launcher_model_netplay_room_max_players(m, 0), 4); // answer 0: the game's count
    EXPECT_EQ(launcher_model_netplay_room_max_players(m, 1), 4); // answer 1
    // The callback returns 5 + 1 = 6, which lies between 1 and the cap and is used as it is.
    room_answer = 5;
    EXPECT_EQ(launcher_model_netplay_room_max_players(m, 1), 6);
    room_answer = 40;
    EXPECT_EQ(launcher_model_netplay_room_max_players(m, 0), 8);
    EXPECT_EQ(launcher_model_netplay_room_max_players(nullptr, 0), 2);
}

TEST(OtherGates, RelayErrorTexts) {
    // No text is reported as a null pointer, not as an empty string, for null, empty and unknown
    // codes alike.
    EXPECT_EQ(launcher_model_relay_error_text(nullptr, false), nullptr);
    EXPECT_EQ(launcher_model_relay_error_text("", true), nullptr);
    EXPECT_EQ(launcher_model_relay_error_text("something_else", true), nullptr);
    EXPECT_STREQ(launcher_model_relay_error_text("host_relay_spectators", false),
                 "A match carried by the host can't include spectators. Remove them and press Play again.");
    // The flag chooses between two texts for the same code, so both values are checked.
    EXPECT_STREQ(launcher_model_relay_error_text("relay_unavailable", true),
                 "Couldn't start through the host. A guest has no connection to you yet. Wait for each seat to "
                 "show connected and remove any spectators.");
    EXPECT_STREQ(launcher_model_relay_error_text("relay_unavailable", false),
                 "Couldn't start through the host. A guest can't reach your port, or no public endpoint was found. "
                 "Check port forwarding/UPnP and remove any spectators.");
    EXPECT_NE(launcher_model_relay_error_text("ice_not_connected", false), nullptr);
    EXPECT_NE(launcher_model_relay_error_text("host_relay_unproven", false), nullptr);
}

TEST(OtherGates, NewErrorIsRevealedOnTwoCalls) {
    ModelBench b;
    LauncherModel *m = b.init();
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 0);
    safe_copy(m->error_text, sizeof m->error_text, "Rebuild failed.");
    // The same error answers 1 twice and then 0. A different text starts the count again.
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 1);
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 1);
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 0);
    safe_copy(m->error_text, sizeof m->error_text, "Disc prepare failed.");
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 1);
    // Only one of the second error's two reveals has been used. Clearing the text still ends it at
    // once and empties the remembered copy.
    m->error_text[0] = '\0';
    EXPECT_EQ(launcher_model_setup_error_reveal(m), 0);
    EXPECT_STREQ(m->revealed_error, "");
}

} // namespace
