// The system-file (BIOS) status and selection flows against a scripted
// inspector: missing, usable, provisional and rejected files, and the
// confirmation before switching.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gates_fixture.h"
#include "model/model_gates.h"

namespace {

// Drives the launcher model's BIOS requests against scripted inspector answers, then checks the
// stored path, message and flags. Tests put one Verdict per path into g_answers;
// scripted_inspector copies the matching report out and logs the path in g_asked. The fixture
// resets both globals, because they outlive each test's bench. Host settings in b.d are filled
// before init, while answers may change later and take effect at the next request or refresh.
struct Verdict {
    int ran;
    LauncherBiosReport report;
};

// What the inspector answers for each BIOS path ("" is the build's own).
std::map<std::string, Verdict> g_answers;
std::vector<std::string> g_asked;

// The return value says whether the inspection ran at all; the verdict itself travels in the
// report. The model must treat the two separately.
int32_t scripted_inspector(void *user, const char *bios_path, const char *, LauncherBiosReport *out) {
    EXPECT_EQ(user, &g_answers);
    EXPECT_EQ(out->usable, 0); // zeroed by the model
    g_asked.push_back(bios_path);
    auto it = g_answers.find(bios_path);
    // Returns before writing, so the report stays zeroed. Erasing an entry is how a test makes the
    // inspection fail for that path.
    if (it == g_answers.end()) return 0;
    *out = it->second.report;
    // The report is copied even when ran is 0, so a test can check that a failed run outweighs
    // whatever the report says.
    return it->second.ran;
}

// The empty braces zero the whole report, and ran starts at 1. A test wanting a failed inspection
// sets ran to 0 afterwards.
Verdict answer(int usable, int needs_rebuild, const char *message = "", int not_required = 0) {
    Verdict v{1, {}};
    v.report.usable = usable;
    v.report.needs_rebuild = needs_rebuild;
    v.report.not_required = not_required;
    safe_copy(v.report.message, sizeof v.report.message, message);
    return v;
}

// The model's own text for a BIOS that needs a rebuild, expected when the inspector leaves its
// message empty.
const char kRebuildText[] =
    "This retail BIOS is not compiled into the current build. Generate & rebuild to add it (or Use OpenBIOS).";

struct BiosFlow : ::testing::Test {
    ModelBench b{"PLAYSTATION"};
    std::string retail, junk, good;

    BiosFlow() {
        g_answers.clear();
        g_asked.clear();
        retail = b.file("retail.bin");
        junk = b.file("junk.bin");
        good = b.file("good.bin");
        // Starting answers: the build's BIOS and good are usable now, retail is usable but needs a
        // rebuild, and junk is rejected. Tests overwrite single entries from here.
        g_answers[""] = answer(1, 0);
        g_answers[retail] = answer(1, 1);
        g_answers[junk] = answer(0, 0);
        g_answers[good] = answer(1, 0, "Retail BIOS, compiled in.");
        b.d.bios_required = 1;
    }
    // Call this after the test's own changes to b.d, since it runs init. The user pointer is the
    // map's address, which the inspector compares on each call.
    LauncherModel *init_with_inspector() {
        b.d.bios_inspect_ex = scripted_inspector;
        b.d.bios_inspect_user = &g_answers;
        return b.init(b.file("game.bin").c_str());
    }
};

// With no inspector, existence is the only criterion: an empty path means OpenBIOS and can launch,
// a missing file cannot.
TEST_F(BiosFlow, WithoutInspectorOpenBiosOrTheFileMustExist) {
    LauncherModel *m = b.init(b.file("game.bin").c_str());
    EXPECT_STREQ(m->bios_message, "Using OpenBIOS.");
    EXPECT_EQ(m->bios_usable, 1);
    EXPECT_EQ(launcher_model_can_launch(m), 1);

    // The missing path is stored all the same, and the status reports the problem. With an
    // inspector, a rejected file would leave the setting untouched.
    launcher_model_request_bios_path(m, "/missing/bios.bin");
    EXPECT_STREQ(m->settings.bios_path, "/missing/bios.bin");
    EXPECT_STREQ(m->bios_message, "BIOS file not found.");
    EXPECT_EQ(launcher_model_bios_missing(m), 1);
    EXPECT_EQ(launcher_model_can_launch(m), 0);
    EXPECT_EQ(launcher_model_bios_blocks_play(m), 1);

    launcher_model_bios_play_prompt(m);
    EXPECT_EQ(m->bios_play_prompt_open, 1);
    // One call closes the prompt and empties the path, which makes the game launchable again.
    launcher_model_bios_play_use_openbios(m);
    EXPECT_EQ(m->bios_play_prompt_open, 0);
    EXPECT_STREQ(m->settings.bios_path, "");
    EXPECT_EQ(launcher_model_can_launch(m), 1);
}

TEST_F(BiosFlow, StatusFromTheInspector) {
    g_answers[""] = answer(0, 0, "OpenBIOS cannot run this game.");
    LauncherModel *m = init_with_inspector();
    EXPECT_EQ(m->builtin_bios_offered, 0);
    EXPECT_EQ(m->bios_usable, 0);
    EXPECT_STREQ(m->bios_message, "OpenBIOS cannot run this game.");
    EXPECT_EQ(launcher_model_setup_bios_blocks_generate(m), 1);

    // The fourth argument sets not_required, which outweighs usable being 0: the BIOS no longer
    // applies and the status turns usable.
    g_answers[""] = answer(0, 0, "", 1);
    launcher_model_refresh_bios_status(m);
    EXPECT_EQ(launcher_model_bios_applies(m), 0);
    EXPECT_EQ(m->bios_usable, 1);
    EXPECT_STREQ(m->bios_message, "Using OpenBIOS.");

    // A message that fills its whole field arrives whole and terminated.
    g_answers[""] = answer(1, 0);
    // This overwrites the terminator too, so the model has to stop at the field's size. All 160
    // characters must arrive, which takes 161 bytes on the model's side.
    memset(g_answers[""].report.message, 'm', sizeof g_answers[""].report.message);
    launcher_model_refresh_bios_status(m);
    EXPECT_EQ(std::string(m->bios_message), std::string(160, 'm'));

    // Without an entry the inspector returns 0, so the model shows its own failure text instead of
    // treating the silence as a verdict.
    g_answers.erase("");
    launcher_model_refresh_bios_status(m);
    EXPECT_STREQ(m->bios_message, "BIOS verification failed.");
    EXPECT_EQ(m->bios_usable, 0);
}

TEST_F(BiosFlow, UsableFileIsStoredRejectedFileIsRefused) {
    LauncherModel *m = init_with_inspector();
    EXPECT_STREQ(m->bios_message, "Using OpenBIOS.");

    // A refusal keeps the stored path, here the empty one, and only raises bios_rejected and a
    // message. The fallback text appears because junk's answer has none.
    launcher_model_request_bios_path(m, junk.c_str());
    EXPECT_STREQ(m->settings.bios_path, "");
    EXPECT_EQ(m->bios_rejected, 1);
    EXPECT_STREQ(m->bios_message, "That file is not a usable BIOS.");
    g_answers[junk] = answer(0, 0, "This is a save file, not a BIOS.");
    launcher_model_request_bios_path(m, junk.c_str());
    EXPECT_STREQ(m->bios_message, "This is a save file, not a BIOS.");

    launcher_model_request_bios_path(m, good.c_str());
    EXPECT_EQ(m->settings.bios_path, good);
    // An accepted file must also clear the flag left by the refused junk file.
    EXPECT_EQ(m->bios_rejected, 0);
    EXPECT_EQ(m->bios_usable, 1);
    EXPECT_STREQ(m->bios_message, "Retail BIOS, compiled in.");

    // The same path again is not even inspected; another letter case is
    // another file here.
    g_asked.clear();
    launcher_model_request_bios_path(m, good.c_str());
    EXPECT_TRUE(g_asked.empty());
    std::string upper = b.dir.file("GOOD.BIN");
    launcher_model_request_bios_path(m, upper.c_str());
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // inspected.
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked.front(), upper);
    EXPECT_EQ(m->settings.bios_path, good); // refused: the inspector does not know it

    // The build's own BIOS is taken whatever the inspector says about it.
    g_answers[""] = answer(0, 0);
    // Null stands for the empty path. A file with this same unusable answer would be refused.
    launcher_model_request_bios_path(m, nullptr);
    EXPECT_STREQ(m->settings.bios_path, "");
}

TEST_F(BiosFlow, RetailBiosOutsideTheWizardAsksBeforeSwitching) {
    LauncherModel *m = init_with_inspector();
    // setup_open is not set here, so a file needing a rebuild waits in bios_pending_path and the
    // settings stay as they were until the user answers.
    launcher_model_request_bios_path(m, retail.c_str());
    EXPECT_EQ(m->bios_confirm_open, 1);
    EXPECT_STREQ(m->settings.bios_path, "");
    EXPECT_EQ(m->bios_pending_path, retail);
    EXPECT_STREQ(m->bios_message, kRebuildText);

    // Cancelling also has to recompute the status, or the rebuild text would stay on screen for a
    // BIOS that was never selected.
    launcher_model_bios_confirm_cancel(m);
    EXPECT_EQ(m->bios_confirm_open, 0);
    EXPECT_STREQ(m->bios_pending_path, "");
    EXPECT_STREQ(m->settings.bios_path, "");
    EXPECT_STREQ(m->bios_message, "Using OpenBIOS.");

    // Accepting without a way to rebuild goes back to the previous BIOS.
    g_answers[retail] = answer(0, 1, "Needs the game rebuilt.");
    launcher_model_request_bios_path(m, retail.c_str());
    EXPECT_STREQ(m->bios_message, "Needs the game rebuilt.");
    // Neither prepare_disc nor bios_prepare is set by this test, so accepting cannot lead to a
    // rebuild and must not leave the retail path selected.
    launcher_model_bios_confirm_accept(m);
    EXPECT_EQ(m->bios_confirm_open, 0);
    EXPECT_STREQ(m->settings.bios_path, "");
    EXPECT_EQ(m->bios_revert_available, 0);

    // A file the inspector cannot read counts as needing a rebuild.
    g_answers[retail].ran = 0;
    // The report still carries its old message, but a run that returned 0 makes the model use its
    // own text. The question is asked anyway.
    launcher_model_request_bios_path(m, retail.c_str());
    EXPECT_EQ(m->bios_confirm_open, 1);
    EXPECT_STREQ(m->bios_message, "BIOS verification failed.");
}

TEST_F(BiosFlow, RetailBiosInsideTheWizardAppliesProvisionally) {
    b.d.setup_enabled = 1;
    LauncherModel *m = init_with_inspector();
    // The open wizard is what changes the outcome: the same retail file is now stored at once,
    // with a way back, instead of waiting for confirmation.
    m->setup_open = 1;
    g_answers[retail].report.message[0] = '\0';
    launcher_model_request_bios_path(m, retail.c_str());
    EXPECT_EQ(m->bios_confirm_open, 0);
    EXPECT_EQ(m->settings.bios_path, retail);
    EXPECT_EQ(m->bios_revert_available, 1);
    // An empty previous path means OpenBIOS, so bios_revert_available is needed to tell that apart
    // from having nothing to revert to.
    EXPECT_STREQ(m->bios_previous_path, "");
    EXPECT_EQ(m->bios_needs_rebuild, 1);
    EXPECT_STREQ(m->bios_message, kRebuildText);
    EXPECT_EQ(launcher_model_setup_needs_bios_regen(m), 1);
    EXPECT_EQ(launcher_model_bios_blocks_play(m), 1);

    // A second change keeps the path from before the first.
    std::string retail2 = b.file("retail2.bin");
    g_answers[retail2] = answer(1, 1, "Second retail BIOS.");
    launcher_model_request_bios_path(m, retail2.c_str());
    EXPECT_EQ(m->settings.bios_path, retail2);
    // Had the second change recorded retail here, reverting would land on another BIOS that still
    // needs a rebuild.
    EXPECT_STREQ(m->bios_previous_path, "");
    EXPECT_STREQ(m->bios_message, "Second retail BIOS.");
}

TEST_F(BiosFlow, RelativePathsAreMadeAbsoluteAndLongOnesRefused) {
    LauncherModel *m = b.init(b.file("game.bin").c_str());
    // The path is joined to the working directory even though nothing here creates such a file.
    launcher_model_set_bios_path(m, "bios/scph.bin");
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(m->settings.bios_path), std::string(cwd) + "/bios/scph.bin");

    // 601 bytes exceed the 511 allowed, so the request fails before storing and the earlier path
    // survives.
    std::string too_long = "/" + std::string(600, 'b');
    launcher_model_request_bios_path(m, too_long.c_str());
    EXPECT_EQ(std::string(m->settings.bios_path), std::string(cwd) + "/bios/scph.bin");
    EXPECT_STREQ(m->error_text, "The path is too long (at most 511 bytes).");
}

// The blocker returns null when nothing stands in the way, otherwise one reason. The steps below
// pile up conditions to show which reason wins.
TEST_F(BiosFlow, RegenerationBlockers) {
    b.d.setup_enabled = 1;
    LauncherModel *m = init_with_inspector();
    EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr); // nothing to regenerate
    launcher_model_set_bios_path(m, retail.c_str());
    ASSERT_EQ(m->bios_needs_rebuild, 1);
    EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Generate is unavailable (project/SDK not found)");
    m->prepare_disc = [](const char *, char *, int32_t, char *, int32_t) -> int32_t { return 0; };
    EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr);
    EXPECT_EQ(launcher_model_can_start_bios_regen(m), 1);
    m->disc_check.verdict = 3;
    EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Disc image not accepted");
    launcher_model_set_rom(m, "");
    EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Select a disc image first");
    // The disc path is still empty, so this shows that a running job is reported ahead of a
    // missing disc.
    m->job_busy = 1;
    EXPECT_STREQ(launcher_model_setup_bios_regen_blocker(m), "Wait for the current job to finish");
    EXPECT_EQ(launcher_model_can_start_bios_regen(m), 0);
    m->job_busy = 0;
    // Still no disc is selected, yet the blocker disappears: with a bios_prepare callback the BIOS
    // can be prepared without one.
    m->bios_prepare = [](const char *, char *, int32_t, PalvoLauncherCProgressFn, void *) -> int32_t { return 0; };
    EXPECT_EQ(launcher_model_setup_bios_regen_blocker(m), nullptr);
    EXPECT_EQ(launcher_model_bios_prepare_available(m), 1);
    EXPECT_STREQ(launcher_model_bios_prepare_title(m), "Prepare this BIOS");
    EXPECT_STREQ(launcher_model_bios_prepare_button(m), "Prepare BIOS");
}

// With system_file_name set, a missing file leaves play open, whereas the unnamed BIOS in the
// first test blocks it.
TEST_F(BiosFlow, NamedSystemFileBlocksPlayOnlyWhenItNeedsARebuild) {
    b.d.system_file_name = "gba_bios.bin";
    LauncherModel *m = b.init(b.file("game.bin").c_str());
    launcher_model_set_bios_path(m, "/missing/gba_bios.bin");
    EXPECT_EQ(m->bios_usable, 0);
    EXPECT_EQ(launcher_model_bios_blocks_play(m), 0);
    // Set by hand, as there is no inspector here to report it. A busy job then lifts the block
    // even though the rebuild is still due.
    m->bios_needs_rebuild = 1;
    EXPECT_EQ(launcher_model_bios_blocks_play(m), 1);
    m->job_busy = 1;
    EXPECT_EQ(launcher_model_bios_blocks_play(m), 0);
}

} // namespace
