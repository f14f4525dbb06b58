// The background job worker against a scripted host: progress as the UI
// thread sees it frame by frame, polls that never wait, chained jobs, the
// results each kind leaves in the model, and content import.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gates_fixture.h"
#include "media/palvoui_checksum.h"
#include "model/model_gates.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"
#include "scripted_jobs.h"

namespace {

// Shorthand for the one ScriptedJobs instance that all the tests share. Its static functions are
// the host callbacks placed in the descriptor, and the scripts they play are queued here with
// push().
ScriptedJobs &host() { return ScriptedJobs::get(); }

// Polls as the frame loop does until the job is taken; false when it does not
// end within ten seconds.
bool run_until_idle(LauncherModel *m, int *frames = nullptr) {
    // The deadline turns a worker that never finishes into a failed ASSERT in the caller instead
    // of a hung test run. The steady clock keeps the limit unaffected by changes to the system
    // time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int n = 0;
    while (m->job_busy && std::chrono::steady_clock::now() < until) {
        launcher_model_poll_prepare_disc(m);
        ++n;
        // The sleep stands in for the gap between two frames and is skipped once the job has been
        // taken, so the caller returns without an extra wait.
        if (m->job_busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (frames) *frames = n;
    return !m->job_busy;
}

// One frame's view of the job. The status is copied into a string because later polls overwrite
// the model's text. Progress is compared exactly, which holds because the transcript values -1,
// 0.25 and 0.75 have exact float representations and are passed through without arithmetic.
struct Seen {
    float progress;
    std::string status;
    bool operator==(const Seen &o) const { return progress == o.progress && status == o.status; }
};

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Seen. Without it a failed transcript comparison would print raw bytes.
void PrintTo(const Seen &s, std::ostream *os) { *os << "{" << s.progress << ", \"" << s.status << "\"}"; }

Seen seen(const LauncherModel *m) { return {m->job_progress, m->status_text}; }

// Shared ground for the job tests: a PlayStation bench whose descriptor can prepare discs and
// rebuild, and a small existing file as the selected game. Tests add to b.d before calling
// b.init(), because the model takes its settings and callbacks from the descriptor there. A later
// change has to be made on the model itself or followed by another init().
struct Jobs : ::testing::Test {
    ModelBench b{"PLAYSTATION"};
    std::string game;

    Jobs() {
        // The host outlives each test, so scripts, recorded calls and releases left by the
        // previous one must go before this one queues its own.
        host().reset();
        b.d.setup_enabled = 1;
        b.d.prepare_disc_progress = ScriptedJobs::prepare_disc;
        b.d.rebuild = ScriptedJobs::rebuild;
        game = b.file("game.cue");
    }
    // The destructor body runs before the members are destroyed, so a test that stopped early at
    // an ASSERT still has its worker finished and taken while the model and the temporary folder
    // exist. The 64 releases are far more than a script here needs: a gated one takes one per step
    // and one more to return, at most four.
    ~Jobs() override {
        // Never leave a worker waiting on its script.
        for (int i = 0; i < 64; ++i) host().release();
        run_until_idle(b.m.get());
    }
};

// Steps a gated host through three reports and records what the model shows after each. The last
// field of the script, true, makes the host wait for a release before each step and before
// returning, so the test decides exactly when anything can change.
TEST_F(Jobs, ProgressTranscriptIsWhatTheHostReported) {
    std::string prepared = b.file("prepared.bin");
    host().push({{{0.25f, "Reading tracks", 0}, {-1.0f, "Checking subchannels", 0}, {0.75f, "", 0}}, 1, prepared, "",
                 true});
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_prepare_disc(m, game.c_str());
    ASSERT_EQ(m->job_busy, 1);
    EXPECT_STREQ(m->job_title, "");

    // The first entry is taken before the host has reported anything: the bar is indeterminate at
    // -1 and the text is the one set when the job started.
    std::vector<Seen> transcript{seen(m)};
    for (int step = 1; step <= 3; ++step) {
        // The worker now waits inside the host: polls return at once and
        // change nothing.
        for (int i = 0; i < 100; ++i) launcher_model_poll_prepare_disc(m);
        EXPECT_EQ(m->job_busy, 1);
        EXPECT_EQ(seen(m), transcript.back());
        host().release();
        // Waiting for the host to get past this step guarantees that its report has been made
        // before the poll below. Without it the poll could run first and record the previous state
        // again.
        ASSERT_TRUE(host().wait_reached(step));
        launcher_model_poll_prepare_disc(m);
        transcript.push_back(seen(m));
    }
    // A negative progress changes only the text, and an empty text changes only the progress. Step
    // two reports -1 with "Checking subchannels", so 0.25 stays; step three reports 0.75 with an
    // empty text, so "Checking subchannels" stays.
    EXPECT_EQ(transcript, (std::vector<Seen>{{-1.0f, "Preparing disc image…"},
                                             {0.25f, "Reading tracks"},
                                             {0.25f, "Checking subchannels"},
                                             {0.75f, "Checking subchannels"}}));
    // Three releases let the three steps through; this fourth one lets the host return its result.
    host().release();
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(m->job_progress, -1.0f);
    EXPECT_STREQ(m->status_text, "Disc ready.");
    EXPECT_EQ(m->rom_path, prepared);
    EXPECT_EQ(m->media_prepared, 1);
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"prepare:" + game}));
}

// Here the host is not gated but sleeps between its reports, so the frame loop and the worker
// really run side by side. The test can therefore check only the order and range of what it sees,
// not an exact transcript.
TEST_F(Jobs, SleepingHostWhileFramesGoOn) {
    std::string prepared = b.file("prepared.bin");
    JobScript script{{}, 1, prepared, "", false};
    // Five steps at 0.2, 0.4, 0.6, 0.8 and 1.0, each with its own delay. A poll may miss some of
    // them, which the checks below allow.
    for (int i = 1; i <= 5; ++i) script.steps.push_back({0.2f * static_cast<float>(i), "step " + std::to_string(i), 20});
    host().push(script);
    b.d.prepare_status_text = "Preparing your disc";
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_prepare_disc(m, game.c_str());
    EXPECT_STREQ(m->status_text, "Preparing your disc");

    std::vector<float> progress;
    float spinner_before = m->job_spinner;
    int frames = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m->job_busy && std::chrono::steady_clock::now() < until) {
        launcher_model_poll_prepare_disc(m);
        ++frames;
        // Progress is recorded only while the job is busy, because the poll that takes the result
        // sets it back to -1, which would break the rising order checked below. Repeated values
        // are dropped so that a strict comparison is possible; the -1 from before the first report
        // may still come first.
        if (m->job_busy && (progress.empty() || progress.back() != m->job_progress)) progress.push_back(m->job_progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(m->job_busy, 0);
    EXPECT_GT(frames, 5); // the UI went on drawing while the host slept
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // The spinner moves with the polls even when no new progress arrives, and stays within 0 to 1.
    EXPECT_NE(m->job_spinner, spinner_before);
    EXPECT_GE(m->job_spinner, 0.0f);
    EXPECT_LE(m->job_spinner, 1.0f);
    EXPECT_STREQ(m->status_text, "Disc ready.");
}

// With rebuild_after_prepare set, a successful preparation hands its output straight to the
// rebuild. The preparation is ungated and ends by itself, while the gated rebuild stays put so
// that the state between the two jobs can be examined.
TEST_F(Jobs, PreparationChainsIntoRebuildThatRelaunches) {
    b.d.rebuild_after_prepare = 1;
    b.d.relaunch_after_build = 1;
    std::string prepared = b.file("prepared.bin");
    host().push({{}, 1, prepared, "", false});
    host().push({{{0.5f, "Compiling", 0}}, 1, "/build/quorvel", "", true});
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_prepare_disc(m, game.c_str());

    // The poll that takes the prepared disc starts the rebuild at once.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop ends when the host has been called a second time. The busy check after each poll
    // proves that the handover happens inside a single poll: a frame in which job_busy fell to 0
    // between the jobs would let the user start something else.
    while (host().calls().size() < 2 && std::chrono::steady_clock::now() < until) {
        launcher_model_poll_prepare_disc(m);
        EXPECT_EQ(m->job_busy, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m->rom_path, prepared);
    EXPECT_STREQ(m->status_text, "Building game…");
    // The disc is prepared and already selected, but media_prepared stays 0 until the rebuild that
    // uses it has succeeded.
    EXPECT_EQ(m->media_prepared, 0);
    // One release for the "Compiling" step and one for the return. Until the first, the status is
    // still the rebuild's start text, which is what the check above relies on.
    host().release();
    host().release();
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"prepare:" + game, "rebuild:" + prepared}));
    EXPECT_STREQ(m->relaunch_path, "/build/quorvel");
    // relaunch_after_build is what sets the action.
    // NoProgressLeavesTheBarIndeterminateAndTheStartText gets the same output path without that
    // flag, and there the action stays 0.
    EXPECT_EQ(m->action, 3);
    EXPECT_STREQ(m->status_text, "Build complete — restarting…");
    EXPECT_STREQ(m->error_text, "");
    EXPECT_EQ(m->media_prepared, 1);
}

// One failing job: the kind selects which call starts it, the script is the host's answer, and
// error is the text the model must end up showing.
struct FailureCase {
    const char *name;
    int kind;
    JobScript script;
    const char *error;
};

TEST_F(Jobs, FailuresReportTheHostsMessageOrTheKindsText) {
    b.d.needs_generation = 1;
    b.d.pgo_optimize = ScriptedJobs::pgo;
    // Success needs both a result of 1 and an output path for preparation and rebuild: a 1 with an
    // empty path fails, and so does a 0 with "/x". A message from the host takes precedence; when
    // it is empty, the fixed text of that job kind is shown.
    const std::vector<FailureCase> cases = {
        {"prepare answered ok without output", kJobPrepareDisc, {{}, 1, "", "", false}, "Disc prepare failed."},
        {"prepare with a message", kJobPrepareDisc, {{}, 0, "", "Bad cue sheet.", false}, "Bad cue sheet."},
        {"rebuild", kJobRebuild, {{}, 0, "/x", "", false}, "Rebuild failed."},
        {"rebuild without output", kJobRebuild, {{}, 1, "", "", false}, "Rebuild failed."},
        {"pgo", kJobPgo, {{}, 0, "", "", false}, "FMV optimize failed."},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        host().reset();
        host().push(c.script);
        LauncherModel *m = b.init(game.c_str());
        // Setup is closed first, so that finding it open afterwards, on page 1, can only come from
        // the failure.
        m->setup_open = 0;
        if (c.kind == kJobPrepareDisc) launcher_model_start_prepare_disc(m, game.c_str());
        if (c.kind == kJobRebuild) launcher_model_start_rebuild(m);
        // The optimization goes through a confirmation: the request only opens it, and accepting
        // closes it and starts the job.
        if (c.kind == kJobPgo) {
            launcher_model_request_pgo_optimize(m);
            EXPECT_EQ(m->pgo_confirm_open, 1);
            launcher_model_pgo_confirm_accept(m);
            EXPECT_EQ(m->pgo_confirm_open, 0);
            EXPECT_STREQ(m->job_title, "Optimize FMV Playback");
        }
        ASSERT_EQ(m->job_busy, 1);
        ASSERT_TRUE(run_until_idle(m));
        EXPECT_STREQ(m->error_text, c.error);
        EXPECT_STREQ(m->status_text, "");
        EXPECT_EQ(m->setup_open, 1); // a build that must be generated reopens setup
        EXPECT_EQ(m->setup_page, 1);
        EXPECT_EQ(m->action, 0);
        EXPECT_EQ(launcher_model_setup_error_reveal(m), 1);
    }
}

// The rebuild reports no steps, so the bar stays at -1 and the descriptor's own start text remains
// until the end, when its own done text replaces it. The gate keeps the job running through all
// ten polls.
TEST_F(Jobs, NoProgressLeavesTheBarIndeterminateAndTheStartText) {
    host().push({{}, 1, "/build/quorvel", "", true});
    b.d.build_status_text = "Rebuilding Quorvel";
    b.d.build_done_text = "Quorvel rebuilt.";
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_rebuild(m);
    for (int i = 0; i < 10; ++i) launcher_model_poll_prepare_disc(m);
    EXPECT_EQ(m->job_progress, -1.0f);
    EXPECT_STREQ(m->status_text, "Rebuilding Quorvel");
    host().release();
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->status_text, "Quorvel rebuilt.");
    EXPECT_EQ(m->action, 0); // no relaunch asked
    EXPECT_STREQ(m->relaunch_path, "/build/quorvel");
}

// Texts are limited to 255 bytes, and a UTF-8 character that does not fit whole is dropped. The
// start text has 254 + 3 = 257 bytes, so the ellipsis goes and 254 remain. The progress text has
// 253 + 3 × 2 = 259, so the first é ends exactly at 255 and is kept while the other two go. The
// two texts reach the model by different routes, at the start and through a poll.
TEST_F(Jobs, LongHostTextsAreCutBetweenCharacters) {
    const std::string status = std::string(254, 's') + "…";     // the ellipsis would straddle byte 255
    const std::string progress = std::string(253, 'p') + "ééé"; // the second é would straddle it
    host().push({{{0.5f, progress, 0}}, 1, "/build/quorvel", "", true});
    b.d.build_status_text = status.c_str();
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_rebuild(m);
    EXPECT_EQ(std::string(m->status_text), std::string(254, 's'));
    host().release();
    ASSERT_TRUE(host().wait_reached(1));
    launcher_model_poll_prepare_disc(m);
    EXPECT_EQ(std::string(m->status_text), std::string(253, 'p') + "é");
    host().release();
    ASSERT_TRUE(run_until_idle(m));
}

// A gated rebuild holds the job slot while every other kind is tried. The callbacks and a BIOS
// path are all provided, so that the running job is what holds them back. The status text and the
// single recorded call show that the attempts left no trace.
TEST_F(Jobs, NothingStartsWhileAJobRuns) {
    host().push({{}, 1, "/build/quorvel", "", true});
    b.d.pgo_optimize = ScriptedJobs::pgo;
    b.d.bios_prepare = ScriptedJobs::bios_prepare;
    b.d.toolchain_required = 1;
    b.d.toolchain_ensure = ScriptedJobs::toolchain;
    LauncherModel *m = b.init(game.c_str());
    launcher_model_start_rebuild(m);
    ASSERT_EQ(m->job_busy, 1);
    safe_copy(m->settings.bios_path, sizeof m->settings.bios_path, "/bios.bin");
    launcher_model_start_rebuild(m);
    launcher_model_start_prepare_disc(m, game.c_str());
    launcher_model_request_pgo_optimize(m);
    EXPECT_EQ(m->pgo_confirm_open, 0);
    // Accepting without an open confirmation must not start the job either, so a refused request
    // cannot be slipped past by the second half of the pair.
    launcher_model_pgo_confirm_accept(m);
    launcher_model_begin_bios_prepare(m);
    launcher_model_start_ensure_toolchain(m);
    EXPECT_EQ(launcher_model_can_advance_toolchain(m), 0);
    EXPECT_STREQ(m->status_text, "Building game…");
    host().release();
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"rebuild:" + game}));
}

TEST_F(Jobs, ThreadThatCannotStart) {
    LauncherModel *m = b.init(game.c_str());
    // The starter is set without naming a model, so it would apply to later jobs as well. It is
    // put back right after the one call and before the checks, so that a failing check cannot
    // leave it in place.
    PrepThreadStarter previous = lm_job_set_thread_starter([](PrepJob *) { return false; });
    launcher_model_start_rebuild(m);
    lm_job_set_thread_starter(previous);
    EXPECT_EQ(m->job_busy, 0);
    EXPECT_STREQ(m->error_text, "Failed to start prepare thread.");
    EXPECT_STREQ(m->status_text, "");

    // The refused start must leave the model usable: the same call now runs a job to its end. The
    // script is queued only here, because the first attempt never reached the host.
    host().push({{}, 1, "/build/quorvel", "", false});
    launcher_model_start_rebuild(m);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->status_text, "Build complete.");
}

// Without a selected image neither the rebuild nor the FMV timing job may start, and each names
// its own missing step. For FMV timing the check comes on acceptance, so the confirmation still
// opens and then closes with the error.
TEST_F(Jobs, RebuildNeedsAnImage) {
    LauncherModel *m = b.init("");
    launcher_model_start_rebuild(m);
    EXPECT_STREQ(m->error_text, "Select a ROM before rebuilding.");
    b.d.fmv_timing_optimize = ScriptedJobs::pgo;
    // The callback was added to the descriptor after the first init, so the model is built again
    // to pick it up.
    m = b.init("");
    launcher_model_request_fmv_timing_optimize(m);
    EXPECT_EQ(m->fmv_timing_confirm_open, 1);
    launcher_model_fmv_timing_confirm_accept(m);
    EXPECT_EQ(m->fmv_timing_confirm_open, 0);
    EXPECT_EQ(m->job_busy, 0);
    EXPECT_STREQ(m->error_text, "Select a disc image before applying FMV timing.");
    launcher_model_request_fmv_timing_optimize(m);
    launcher_model_fmv_timing_confirm_cancel(m);
    EXPECT_EQ(m->fmv_timing_confirm_open, 0);
    // A progress report without a job must be ignored; the test passes by getting past this call.
    prep_progress_cb(nullptr, 0.5f, "ignored");
}

// Follows one model through the toolchain states in order: nothing chosen, install from a zip, an
// update that fails, and the update skipped. Each part starts from what the previous one left
// behind.
TEST_F(Jobs, ToolchainInstallAndUpdate) {
    b.d.toolchain_required = 1;
    b.d.toolchain_ensure = ScriptedJobs::toolchain;
    b.d.needs_generation = 1;
    b.d.setup_required = 1;
    LauncherModel *m = b.init(game.c_str());
    EXPECT_EQ(m->setup_open, 1);
    EXPECT_EQ(m->setup_page, 0);
    EXPECT_EQ(launcher_model_can_advance_toolchain(m), 1); // automatic download is on

    // With the download off and no zip chosen there is nothing to install from, so the wizard
    // cannot advance and starting only sets an error.
    m->toolchain_auto_download = 0;
    EXPECT_EQ(launcher_model_can_advance_toolchain(m), 0);
    launcher_model_start_ensure_toolchain(m);
    EXPECT_STREQ(m->error_text, "Select a cmake-clang-v1 toolchain zip, or enable automatic download.");
    safe_copy(m->toolchain_zip_path, sizeof m->toolchain_zip_path, "/dl/tools.zip");
    host().push({{{0.5f, "Unpacking", 0}}, 1, "", "", false});
    launcher_model_start_ensure_toolchain(m);
    EXPECT_STREQ(m->job_title, "Installing build tools…");
    EXPECT_STREQ(m->status_text, "Installing toolchain from zip…");
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->status_text, "Build tools ready — continue with BIOS and disc.");
    EXPECT_STREQ(m->job_title, "");
    EXPECT_EQ(m->toolchain_ready, 1);
    EXPECT_EQ(m->setup_page, 1);

    // An offered update, downloaded, that fails.
    m->toolchain_auto_download = 1;
    m->toolchain_update_available = 1;
    host().push({{}, 0, "", "", false});
    launcher_model_start_ensure_toolchain(m);
    EXPECT_STREQ(m->job_title, "Updating build tools…");
    EXPECT_STREQ(m->status_text, "Downloading toolchain update…");
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->error_text, "Toolchain install failed.");
    // The zip path is still set in the model during the update, yet the host receives a null path:
    // automatic download takes precedence over a zip chosen earlier.
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"toolchain:0,/dl/tools.zip", "toolchain:2,(null)"}));

    launcher_model_skip_toolchain_update(m);
    EXPECT_EQ(m->toolchain_update_skipped, 1);
    EXPECT_STREQ(m->status_text, "Keeping current toolchain — continue with BIOS and disc.");
    // After the skip there is no job to run: the toolchain installed from the zip is still ready
    // even though the update failed, so the call only reports that it is being used.
    launcher_model_start_ensure_toolchain(m);
    EXPECT_STREQ(m->status_text, "Using existing portable toolchain.");
    EXPECT_EQ(m->job_busy, 0);
}

// If no toolchain is required, starting the install just marks it ready and moves on to page 1. If
// one is required, the probe finds none and there is no install callback, the result is an error
// and no job.
TEST_F(Jobs, ToolchainNotRequiredOrNotInstallable) {
    LauncherModel *m = b.init(game.c_str());
    m->setup_page = 0;
    launcher_model_start_ensure_toolchain(m);
    EXPECT_EQ(m->toolchain_ready, 1);
    EXPECT_EQ(m->setup_page, 1);
    EXPECT_EQ(m->job_busy, 0);

    b.d.toolchain_required = 1;
    b.d.toolchain_probe = []() -> int32_t { return 0; };
    m = b.init(game.c_str());
    launcher_model_start_ensure_toolchain(m);
    EXPECT_STREQ(m->error_text, "Toolchain install is not available in this build.");
}

// A BIOS that is not in the build, chosen three times inside the wizard, then
// prepared by the host.
struct BiosJobs : Jobs {
    std::string first = b.file("first.bin");
    std::vector<std::string> retail{b.file("r1.bin"), b.file("r2.bin"), b.file("r3.bin")};

    // Sets first.bin directly and then requests r1, r2 and r3, which the inspector marks as
    // needing a rebuild by the "/r" in their paths. With the wizard open each request applies at
    // once. The path to go back to stays first.bin and does not advance to r1 or r2, because none
    // of those was ever prepared.
    LauncherModel *choose_three() {
        b.d.bios_required = 1;
        b.d.bios_prepare = ScriptedJobs::bios_prepare;
        b.d.bios_inspect = [](const char *path, LauncherBiosReport *r) -> int32_t {
            r->usable = 1;
            r->needs_rebuild = strstr(path, "/r") != nullptr;
            return 1;
        };
        LauncherModel *m = b.init(game.c_str());
        launcher_model_set_bios_path(m, first.c_str());
        m->setup_open = 1;
        for (const std::string &p : retail) launcher_model_request_bios_path(m, p.c_str());
        EXPECT_EQ(m->settings.bios_path, retail[2]);
        EXPECT_EQ(m->bios_previous_path, first);
        return m;
    }
};

// The job closes the wizard and marks it as suspended, so that its end can bring it back. On
// failure the settings return to first.bin, not to r2.bin, which was merely the previous choice,
// and the offer to revert is withdrawn.
TEST_F(BiosJobs, FailedPreparationReturnsToTheBiosBeforeTheFirstChange) {
    LauncherModel *m = choose_three();
    host().push({{}, 0, "", "", false});
    launcher_model_setup_start_bios_regen(m);
    EXPECT_EQ(m->setup_suspended_for_bios, 1);
    EXPECT_EQ(m->setup_open, 0);
    EXPECT_STREQ(m->job_title, "Prepare this BIOS");
    EXPECT_STREQ(m->status_text, "Compiling your BIOS for this build…");
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"bios:" + retail[2]}));
    EXPECT_EQ(m->settings.bios_path, first);
    EXPECT_EQ(m->bios_revert_available, 0);
    EXPECT_STREQ(m->error_text, "BIOS prepare failed.");
    EXPECT_EQ(m->setup_open, 1); // the wizard comes back
    EXPECT_EQ(m->setup_suspended_for_bios, 0);
}

TEST_F(BiosJobs, SuccessfulPreparationKeepsTheNewBios) {
    LauncherModel *m = choose_three();
    b.d.bios_ready_text = "Your BIOS is ready.";
    // choose_three() has already built the model, so the text is set there too; the descriptor
    // alone would come too late.
    m->bios_ready_text = b.d.bios_ready_text;
    host().push({{}, 1, "", "", false});
    launcher_model_setup_start_bios_regen(m);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(m->settings.bios_path, retail[2]);
    EXPECT_EQ(m->bios_revert_available, 0);
    EXPECT_STREQ(m->bios_pending_path, "");
    EXPECT_STREQ(m->status_text, "Your BIOS is ready.");
    EXPECT_STREQ(m->job_title, "");
    EXPECT_EQ(m->setup_open, 1);
}

TEST_F(BiosJobs, ConfirmationOutsideTheWizardStartsThePreparation) {
    LauncherModel *m = choose_three();
    // Makes first.bin the settled BIOS again, so the request below starts from there. With the
    // wizard closed that request only opens a confirmation: the settings keep first.bin until it
    // is accepted, and accepting both switches the path and starts the job.
    launcher_model_set_bios_path(m, first.c_str());
    m->setup_open = 0;
    launcher_model_request_bios_path(m, retail[0].c_str());
    EXPECT_EQ(m->bios_confirm_open, 1);
    EXPECT_EQ(m->settings.bios_path, first);
    host().push({{}, 1, "", "", false});
    launcher_model_bios_confirm_accept(m);
    EXPECT_EQ(m->job_busy, 1);
    EXPECT_EQ(m->settings.bios_path, retail[0]);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(m->settings.bios_path, retail[0]);
    EXPECT_EQ(m->setup_open, 0); // nothing suspended, no generation needed
}

// Walks the fallbacks for a model with no BIOS preparer, from nothing available, through a missing
// toolchain, to preparing the disc again. Callbacks and flags are changed on the model because it
// is already built.
TEST_F(BiosJobs, WithoutAPreparerTheDiscIsPreparedOrTheWizardComesBack) {
    b.d.prepare_disc_progress = nullptr;
    LauncherModel *m = choose_three();
    m->bios_prepare = nullptr;

    // Nothing can rebuild: back to the first BIOS, wizard on the media page.
    launcher_model_bios_play_generate(m);
    EXPECT_EQ(m->settings.bios_path, first);
    EXPECT_EQ(m->setup_open, 1);
    EXPECT_EQ(m->setup_page, 1);

    // A toolchain that is missing sends a generated build to its page.
    for (const std::string &p : retail) launcher_model_request_bios_path(m, p.c_str());
    m->toolchain_required = 1;
    m->needs_generation = 1;
    m->setup_open = 0;
    launcher_model_bios_play_generate(m);
    EXPECT_EQ(m->setup_open, 1);
    EXPECT_EQ(m->setup_page, 0);
    EXPECT_EQ(m->settings.bios_path, retail[2]); // still provisional
    EXPECT_EQ(m->job_busy, 0);

    // With the toolchain in place the selected disc is prepared again.
    m->toolchain_ready = 1;
    m->prepare_disc_progress = ScriptedJobs::prepare_disc;
    std::string prepared = b.file("prepared.bin");
    host().push({{}, 1, prepared, "", false});
    ASSERT_EQ(launcher_model_can_start_bios_regen(m), 1);
    launcher_model_setup_start_bios_regen(m);
    EXPECT_EQ(m->setup_open, 0);
    ASSERT_TRUE(run_until_idle(m));
    // The disc preparation stands in for the BIOS job, and its success settles the choice: r3.bin
    // stays and there is nothing left to revert to.
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"prepare:" + game}));
    EXPECT_EQ(m->settings.bios_path, retail[2]);
    EXPECT_EQ(m->bios_revert_available, 0);
    EXPECT_EQ(m->media_prepared, 1);
    EXPECT_STREQ(m->status_text, "Disc ready.");
}

// A large cartridge image is hashed on the worker: the selection returns at
// once with the file measured and the job running; the verdict, the host's
// veto and Play follow when the hashing ends, the same as identified in
// place (which is what happens when no thread can start).
TEST_F(Jobs, LargeImagesAreHashedOnTheWorker) {
    ModelBench nds;
    std::string big(9 << 20, '\0');
    // i * 31 alone repeats every 256 bytes; adding i >> 9 shifts the pattern every 512, so a block
    // read twice or out of order would change the hash.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 + (i >> 9));
    const std::string path = nds.file("big.nds", big);
    uint8_t sha1[20];
    palvoui_sha1_compute(big.data(), big.size(), sha1);
    char sha1_hex[41];
    palvoui_sha1_hex(sha1, sha1_hex);
    // The row only points at sha1_hex, so the buffer must outlive the model's use of the table. It
    // holds 40 digits and a terminator.
    const LauncherKnownDump row = {"Big", nullptr, sha1_hex, nullptr, 1, nullptr};
    nds.d.known_dumps = &row;
    nds.d.known_dump_count = 1;
    // Static because the callback is a plain function pointer, and a lambda that captures a local
    // cannot be converted to one.
    static std::string accepted;
    nds.d.rom_accepted = [](const char *p) -> int32_t {
        accepted = p ? p : "null";
        return 1;
    };
    LauncherModel *m = nds.init();
    // Set after init, so that only the selection below can change it.
    accepted = "unset";
    launcher_model_set_rom(m, path.c_str());
    EXPECT_EQ(m->job_busy, 1);
    EXPECT_EQ(m->rom_verdict, 0);
    // 9 << 20 is 9437184 bytes, or 9 MB, and times 8 gives 72 Mbit. The size is known before any
    // hashing.
    EXPECT_STREQ(m->rom_size_label, "9.00 MB (72 Mbit)");
    EXPECT_STREQ(m->job_title, "Checking the ROM");
    EXPECT_STREQ(m->status_text, "Reading big.nds…");
    // The worker needs no hold for these checks: its result reaches the model through a poll, and
    // none has run yet.
    EXPECT_EQ(accepted, "unset");
    EXPECT_EQ(launcher_model_can_launch(m), 0);

    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(m->rom_verdict, 1);
    EXPECT_STREQ(m->rom_sha1_hex, sha1_hex);
    EXPECT_STREQ(m->rom_identified_as, "Big");
    EXPECT_STREQ(m->status_text, "");
    EXPECT_EQ(accepted, path);
    EXPECT_EQ(launcher_model_can_launch(m), 1);

    PrepThreadStarter previous = lm_job_set_thread_starter([](PrepJob *) { return false; });
    // Clearing the selection first drops the earlier verdict, so the 1 expected below must come
    // from this second identification, done inside set_rom without a single poll.
    launcher_model_set_rom(m, "");
    launcher_model_set_rom(m, path.c_str());
    lm_job_set_thread_starter(previous);
    EXPECT_EQ(m->job_busy, 0);
    EXPECT_EQ(m->rom_verdict, 1);
    EXPECT_STREQ(m->error_text, "");
    EXPECT_STREQ(m->job_title, "");
}

// The check of the chosen image is routine: while it runs the player may
// choose another image. A large one waits for the running check to end and
// is then checked in turn, without holding up the caller; a small one is
// identified at once. Only the image shown counts as being checked.
TEST_F(Jobs, AnImageChosenWhileACheckRunsIsCheckedNext) {
    ModelBench nds;
    // Writes an image and returns its path, with its SHA-1 in the last argument. The seed shifts
    // every byte, so the two images of equal size get different hashes and cannot be mistaken for
    // one another.
    auto image = [&](const char *name, size_t size, int seed, std::string *sha1) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 + (i >> 9) + seed);
        uint8_t digest[20];
        palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
        char hex[41];
        palvoui_sha1_hex(digest, hex);
        *sha1 = hex;
        return nds.file(name, bytes);
    };
    std::string first_sha1, second_sha1, small_sha1;
    const std::string first = image("first.nds", 9 << 20, 1, &first_sha1);
    const std::string second = image("second.nds", 9 << 20, 2, &second_sha1);
    const std::string small = image("small.nds", 4096, 3, &small_sha1);
    // Only the second image is listed, so a verdict of 1 can come from no other.
    const LauncherKnownDump row = {"Second", nullptr, second_sha1.c_str(), nullptr, 1, nullptr};
    nds.d.known_dumps = &row;
    nds.d.known_dump_count = 1;
    LauncherModel *m = nds.init();
    EXPECT_EQ(launcher_model_rom_checking(m), 0);

    launcher_model_hold_identify(true);  // the first check waits before it reads
    launcher_model_set_rom(m, first.c_str());
    EXPECT_EQ(launcher_model_rom_checking(m), 1);
    launcher_model_set_rom(m, second.c_str());
    EXPECT_EQ(m->rom_check_waiting, 1);
    EXPECT_EQ(launcher_model_rom_checking(m), 1);
    EXPECT_EQ(m->rom_verdict, 0);
    EXPECT_STREQ(m->rom_size_label, "9.00 MB (72 Mbit)");
    launcher_model_hold_identify(false);
    // run_until_idle stops at the first poll that leaves job_busy at 0. For the second verdict to
    // be there, the poll that takes the first check has to start the waiting one itself.
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(launcher_model_rom_checking(m), 0);
    EXPECT_EQ(m->rom_check_waiting, 0);
    EXPECT_STREQ(m->rom_path, second.c_str());
    EXPECT_STREQ(m->rom_sha1_hex, second_sha1.c_str());
    EXPECT_EQ(m->rom_verdict, 1);

    // The other order of events: the first image's check is still running when the small one has
    // already been identified. Its late result must be dropped, or the hash of first.nds would
    // appear beside the path of small.nds.
    launcher_model_hold_identify(true);
    launcher_model_set_rom(m, first.c_str());
    launcher_model_set_rom(m, small.c_str());
    EXPECT_EQ(launcher_model_rom_checking(m), 0) << "the small image is identified at once";
    EXPECT_STREQ(m->rom_sha1_hex, small_sha1.c_str());
    launcher_model_hold_identify(false);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->rom_path, small.c_str());
    EXPECT_STREQ(m->rom_sha1_hex, small_sha1.c_str());
}

// A mod provider with only the import callback set; the braces leave everything else zero. The
// descriptor keeps a pointer to it, so it must live as long as the jobs that use it.
struct ImportHost {
    PalvoLauncherCModProvider provider{};
    ImportHost() { provider.resource_import = ScriptedJobs::import; }
};

TEST_F(Jobs, ContentImportStartsAtTheEndOfTheFrame) {
    ImportHost import;
    b.d.mod_provider = &import.provider;
    LauncherModel *m = b.init("");
    launcher_model_import_mod_resource(m, "pkg", "feat", "res", "/music/track.ogg");
    EXPECT_STREQ(m->mod_status, "Select your game image before importing content.");
    launcher_model_set_rom(m, game.c_str());

    // One slash and 1022 letters make 1023 characters, the longest path accepted. One more is
    // refused with a message instead of being cut, since a shortened path would name a different
    // file.
    std::string path_1023 = "/" + std::string(1022, 'p');
    launcher_model_import_mod_resource(m, "pkg", "feat", "res", (path_1023 + "p").c_str());
    EXPECT_STREQ(m->mod_status, "The selected resource path is too long or invalid.");
    EXPECT_EQ(m->job_busy, 0);
    launcher_model_import_mod_resource(m, "pkg", nullptr, "res", "/x");
    EXPECT_EQ(m->job_busy, 0);

    host().push({{{0.5f, "Converting", 0}}, 1, "", "", false});
    launcher_model_import_mod_resource(m, "pkg", "feat", "res", path_1023.c_str());
    // The job counts as busy from the request on, which keeps other jobs out, although its thread
    // starts only with launcher_model_start_pending_mod_import. Polls in between must cope with a
    // job that has no thread yet.
    EXPECT_EQ(m->job_busy, 1);
    EXPECT_STREQ(m->job_title, "Importing game content");
    EXPECT_STREQ(m->status_text, "Checking your files and preparing content...");
    for (int i = 0; i < 5; ++i) launcher_model_poll_prepare_disc(m);
    EXPECT_TRUE(host().calls().empty()); // no thread until the frame ends
    launcher_model_start_pending_mod_import(m);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_EQ(host().calls(), (std::vector<std::string>{"import:pkg,feat,res," + path_1023 + "," + game}));
    EXPECT_STREQ(m->mod_status, "Content imported. Changes apply on PLAY.");
    EXPECT_STREQ(m->status_text, "");
    EXPECT_STREQ(m->job_title, "");

    host().push({{}, 0, "", "The archive is damaged.", false});
    launcher_model_import_mod_resource(m, "pkg", "feat", "res", "/x");
    launcher_model_start_pending_mod_import(m);
    launcher_model_start_pending_mod_import(m); // a second call starts nothing more
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->mod_status, "The archive is damaged.");
    host().push({{}, 0, "", "", false});
    launcher_model_import_mod_resource(m, "pkg", "feat", "res", "/x");
    launcher_model_start_pending_mod_import(m);
    ASSERT_TRUE(run_until_idle(m));
    EXPECT_STREQ(m->mod_status, "Content import failed; previous selection retained.");
    // One successful import and two failed ones. The requests refused earlier and the repeated
    // start never reached the host.
    EXPECT_EQ(host().calls().size(), 3u);
}

} // namespace
