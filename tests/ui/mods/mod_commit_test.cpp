// The launch-time commit: the synchronous path, the background preparation
// with its worker, progress reports, cancellation and the texts of every
// failure. The frame loop's part is played by the test: it calls the launch
// step, starts the pending worker and checks for completion as the loop does.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "fake_mod_provider.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_preparation.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/root/launcher_backend_internal.h"

namespace {

// Plays the frame loop around one model and one preparation. play() runs the launch step, which
// either settles the launch at once or leaves a job pending in prep; run_job() then takes that job
// through start, wait and completion. Model and preparation persist across several use() calls in
// a test, so tests that loop over cases reset action, view or status themselves before checking
// them.
class ModLaunch : public ::testing::Test {
  protected:
    void SetUp() override {
        model = std::make_unique<LauncherModel>();
        std::snprintf(model->rom_path, sizeof model->rom_path, "%s", "/games/one.nds");
        model->rom_set = 1;
        prep = std::make_unique<LauncherModPreparation>();
        // The launch step finds the preparation through this global pointer. When it is null, a
        // background provider is committed synchronously instead.
        s_launch_commit = prep.get();
        platform = LauncherPlatform{};
    }
    void TearDown() override {
        // The global is cleared before its target goes. The explicit reset that follows matters
        // because fake is declared after prep: implicit destruction would free the provider first,
        // while a worker could still be calling it.
        s_launch_commit = nullptr;
        prep.reset();  // cancels and joins a worker still running
    }
    // Replaces the provider and frees the previous one, along with its recorded calls. No worker
    // may still be running on the old provider when this is called.
    void use(FakeModScenario scenario) {
        fake = std::make_unique<FakeModProvider>(std::move(scenario));
        model->mod_provider = &fake->table;
    }
    // PLAY as the frame loop carries it out once the launch is due.
    bool play() {
        // The result says that the launch is going ahead, not that it has happened. With a commit
        // left for the worker, play() returns true while action is still 0 and launch_state stays
        // 3; a refusal brings launch_state back to 0.
        model->launch_state = 3;
        const bool going = launch_play_now(model.get());
        launcher_model_launch_finish(model.get(), going);
        return going;
    }
    // Polls for at most 1000 x 5 ms, about five seconds, so a stuck worker fails the test instead
    // of blocking it in this loop.
    bool wait_done() {
        for (int i = 0; i < 1000 && !prep->job.done.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return prep->job.done.load();
    }
    // Starts the prepared worker, waits for it and lets the loop take the
    // outcome; true when the loop would end.
    bool run_job() {
        // The order is fixed: a pending job has no thread until it is started, and the completion
        // check takes the outcome only once done is set. Starting can also set prep->closing,
        // which is why that flag is read afterwards, in the last call.
        shell_start_pending_commit(prep.get(), &platform);
        EXPECT_TRUE(wait_done());
        return shell_commit_completion_check(prep.get(), model.get(), &platform, prep->closing);
    }
    std::unique_ptr<LauncherModel> model;
    std::unique_ptr<LauncherModPreparation> prep;
    std::unique_ptr<FakeModProvider> fake;
    LauncherPlatform platform;
};

TEST_F(ModLaunch, SynchronousCommitOnTheUiThread) {
    FakeModScenario s;
    // A provider that does not ask for background work is committed inside play(), on the calling
    // thread, and prep's job stays untouched.
    s.background = 0;
    use(s);
    std::snprintf(model->mod_status, sizeof model->mod_status, "%s", "old message");
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(model->mod_status[0], '\0');
    EXPECT_EQ(fake->count("commit"), 1);
    EXPECT_EQ(fake->thread_of("commit"), std::this_thread::get_id());
    EXPECT_EQ(fake->count("prepare"), 0);
    EXPECT_FALSE(prep->job.running);
}

TEST_F(ModLaunch, RefusedSynchronousCommitShowsTheProviderTextAndStays) {
    struct {
        const char *last_error;
        const char *expect;
    } cases[] = {{"Could not save QVDS mod settings.", "Could not save QVDS mod settings."},
                 {"", "The mod operation failed."}};
    // An empty provider text falls back to the general message. The view starts on the dashboard
    // so that ending on the mods page proves the failure switched it.
    for (const auto &c : cases) {
        FakeModScenario s;
        s.commit_result = 0;
        s.last_error = c.last_error;
        use(s);
        model->action = 0;
        model->view = LAUNCHER_VIEW_DASHBOARD;
        EXPECT_FALSE(play());
        EXPECT_EQ(model->action, 0);
        EXPECT_EQ(model->launch_state, 0);
        EXPECT_STREQ(model->mod_status, c.expect);
        EXPECT_EQ(model->view, LAUNCHER_VIEW_MODS);
    }
}

TEST_F(ModLaunch, ASynchronousCommitThatThrowsIsReportedNotFatal) {
    struct {
        FakeThrow throws;
        const char *expect;
    } cases[] = {{FakeThrow::Standard, "provider exploded"},
                 {FakeThrow::Other, "The mod operation raised an exception."}};
    for (const auto &c : cases) {
        FakeModScenario s;
        s.commit_throws = c.throws;
        use(s);
        EXPECT_FALSE(play());
        EXPECT_EQ(model->action, 0);
        EXPECT_STREQ(model->mod_status, c.expect);
        // The text is wiped so that the direct call has to write it again. This shows that
        // mod_commit_launch turns the exception into a status and a false result by itself,
        // without help from the launch step.
        model->mod_status[0] = '\0';
        EXPECT_FALSE(mod_commit_launch(model.get()));
        EXPECT_STREQ(model->mod_status, c.expect);
    }
}

TEST_F(ModLaunch, WithoutACommitSlotPlayLaunchesAndClearsTheStatus) {
    use({});
    fake->table.commit = nullptr;
    // Background work is requested on purpose: without a commit slot even that leads to no
    // provider call, neither prepare nor revision.
    fake->table.background_preparation = 1;
    std::snprintf(model->mod_status, sizeof model->mod_status, "%s", "old message");
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(model->mod_status[0], '\0');
    EXPECT_TRUE(fake->calls().empty());
}

TEST_F(ModLaunch, OverARunningGameTheCommitIsSynchronousEvenForBackgroundProviders) {
    FakeModScenario s;
    s.background = 1;
    use(s);
    // This flag alone takes the launch off the worker path. The commit then finishes within
    // play(), so action is already 1 when it returns.
    model->game_running = 1;
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(fake->count("commit"), 1);
    EXPECT_EQ(fake->count("prepare"), 0);
    EXPECT_EQ(fake->count("commit_with_progress"), 0);
}

TEST_F(ModLaunch, PreparationResultsAtPlay) {
    // Ready: launch without a commit.
    FakeModScenario ready;
    ready.background = 1;
    ready.prepare_result = 1;
    use(ready);
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(fake->count("prepare"), 1);
    EXPECT_EQ(fake->count("commit") + fake->count("commit_with_progress"), 0);

    // Neither 0 nor 1: failure with the provider's text.
    FakeModScenario broken;
    broken.background = 1;
    // 1 means ready and 0 means that a commit is needed, so 2 stands for any other answer. It is
    // treated as a failure and no job is started.
    broken.prepare_result = 2;
    broken.last_error = "Content is missing.";
    use(broken);
    model->action = 0;
    EXPECT_FALSE(play());
    EXPECT_EQ(model->action, 0);
    EXPECT_STREQ(model->mod_status, "Content is missing.");
    EXPECT_EQ(model->view, LAUNCHER_VIEW_MODS);
    EXPECT_FALSE(prep->job.running);
}

TEST_F(ModLaunch, ANeededCommitRunsOnTheWorkerAndLaunchesWhenItSucceeds) {
    FakeModScenario s;
    s.background = 1;
    // 0 asks for a commit, so play() only queues the job. The model keeps waiting in launch_state
    // 3 with action 0 until the completion check takes the worker's success and sets action to 1.
    s.prepare_result = 0;
    s.progress = {0.25f, 0.75f};
    use(s);
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 0);
    EXPECT_EQ(model->launch_state, 3);
    EXPECT_TRUE(prep->job.running && prep->job.start_pending && prep->launch);
    EXPECT_FALSE(shell_commit_completion_check(prep.get(), model.get(), &platform, false));  // not started yet

    EXPECT_TRUE(run_job());
    EXPECT_EQ(model->action, 1);
    EXPECT_FALSE(prep->job.running);
    ASSERT_EQ(fake->count("commit_with_progress"), 1);
    EXPECT_NE(fake->thread_of("commit_with_progress"), std::this_thread::get_id());
    EXPECT_EQ(fake->count("commit"), 0);
    // The report callback fills progress and status from the worker, so they are read under the
    // job's mutex. The last report, 0.75 after 0.25, is still there once the job has ended.
    std::lock_guard<std::mutex> lock(prep->job.mutex);
    EXPECT_FLOAT_EQ(prep->job.progress, 0.75f);
    EXPECT_STREQ(prep->job.status, "Fake step");
}

TEST_F(ModLaunch, OutOfRangeReportsFromTheProviderShowAsIndeterminate) {
    for (const float last : {1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()}) {
        FakeModScenario s;
        s.background = 1;
        // The valid 0.5 comes first, so the expected -1 has to come from the bad report replacing
        // it and cannot be a value left from before.
        s.progress = {0.5f, last};
        use(s);
        model->action = 0;
        ASSERT_TRUE(play());
        EXPECT_TRUE(run_job());
        std::lock_guard<std::mutex> lock(prep->job.mutex);
        EXPECT_EQ(prep->job.progress, -1.0f) << last;
    }
}

TEST_F(ModLaunch, WithoutPrepareOrRevisionTheJobStartsDirectly) {
    FakeModScenario s;
    s.background = 1;
    // The commit then goes through the plain commit slot, still on the worker thread. With prepare
    // removed as well, the job is queued without asking for a revision.
    s.with_progress = false;
    use(s);
    fake->table.prepare = nullptr;
    EXPECT_TRUE(play());
    EXPECT_TRUE(prep->job.running);
    EXPECT_TRUE(run_job());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(fake->count("commit"), 1);
    EXPECT_NE(fake->thread_of("commit"), std::this_thread::get_id());
    EXPECT_EQ(fake->count("revision"), 0);
}

TEST_F(ModLaunch, WorkerFailuresBecomeTexts) {
    struct {
        int result;
        FakeThrow throws;
        bool with_progress;
        const char *last_error;
        const char *expect;
    } cases[] = {
        {0, FakeThrow::None, true, "Out of space.", "Out of space."},
        {0, FakeThrow::None, false, "", "The mod operation failed."},
        {1, FakeThrow::Standard, true, "ignored", "provider exploded"},
        {1, FakeThrow::Other, false, "ignored", "The mod operation raised an exception."},
    };
    // One preparation serves the four cases, so each failed job must leave it ready to accept the
    // next. The "ignored" rows show that the exception's message, or the general exception text,
    // wins over the provider's last error.
    for (const auto &c : cases) {
        FakeModScenario s;
        s.background = 1;
        s.commit_result = c.result;
        s.commit_throws = c.throws;
        s.with_progress = c.with_progress;
        s.last_error = c.last_error;
        use(s);
        model->action = 0;
        model->view = LAUNCHER_VIEW_DASHBOARD;
        ASSERT_TRUE(play());
        // False keeps the loop running, so the player stays in the launcher with the reason shown
        // on the mods page.
        EXPECT_FALSE(run_job());
        EXPECT_EQ(model->action, 0);
        EXPECT_EQ(model->launch_state, 0);
        EXPECT_STREQ(model->mod_status, c.expect);
        EXPECT_EQ(model->view, LAUNCHER_VIEW_MODS);
    }
}

TEST_F(ModLaunch, CancelStopsTheLaunch) {
    FakeModScenario s;
    s.background = 1;
    s.progress = {0.5f};
    s.hold = true;
    use(s);
    ASSERT_TRUE(play());
    shell_start_pending_commit(prep.get(), &platform);
    // Waits up to 400 x 5 ms, two seconds, for the first answered report, so that the cancel
    // reaches a commit already under way.
    for (int i = 0; i < 400 && fake->report_answers().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Setting the flag does not interrupt the worker. The commit learns of it when its next report
    // is answered with 0, as the last recorded answer confirms, so the test still has to wait for
    // done.
    prep->job.cancel.store(true);
    ASSERT_TRUE(wait_done());
    EXPECT_FALSE(shell_commit_completion_check(prep.get(), model.get(), &platform, false));
    EXPECT_STREQ(model->mod_status, "Preparation canceled.");
    EXPECT_EQ(model->launch_state, 0);
    EXPECT_EQ(model->view, LAUNCHER_VIEW_MODS);
    EXPECT_EQ(model->action, 0);
    const std::vector<int> answers = fake->report_answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), 0);
}

TEST_F(ModLaunch, ClosingWhileTheJobRunsEndsTheLoopWithoutLaunching) {
    FakeModScenario s;
    s.background = 1;
    use(s);
    ASSERT_TRUE(play());
    // The quit request is there before the job starts, and starting the job is what turns it into
    // prep->closing.
    platform.quit_requested = 1;
    shell_start_pending_commit(prep.get(), &platform);
    EXPECT_TRUE(prep->closing);
    ASSERT_TRUE(wait_done());
    // True means here that the loop ends, not that the game launches. The commit may have
    // succeeded, yet action stays 0 because the player is closing the launcher.
    EXPECT_TRUE(shell_commit_completion_check(prep.get(), model.get(), &platform, true));
    EXPECT_EQ(model->action, 0);
}

TEST_F(ModLaunch, PlayDuringABackgroundPreparationLaunchesWhenItSucceeds) {
    FakeModScenario s;
    s.background = 1;
    use(s);
    // The idle check queues a job that is not meant to launch. play() then adopts that job:
    // prepare is still counted once, and completion now sets action to 1.
    shell_background_revision_check(prep.get(), model.get());
    ASSERT_TRUE(prep->job.running);
    EXPECT_FALSE(prep->launch);
    EXPECT_TRUE(play());
    EXPECT_EQ(fake->count("prepare"), 1);
    EXPECT_TRUE(run_job());
    EXPECT_EQ(model->action, 1);
}

TEST_F(ModLaunch, BackgroundCheckPreparesOncePerRevisionAndPath) {
    FakeModScenario s;
    s.background = 1;
    s.prepare_result = 1;
    use(s);
    for (int frame = 0; frame < 5; ++frame) shell_background_revision_check(prep.get(), model.get());
    EXPECT_EQ(fake->count("prepare"), 1);
    // The scenario is changed in place because use() would start a new call record. The count goes
    // from 1 to 2 for the new revision and to 3 for the new path, while repeated frames with
    // neither changed add nothing.
    fake->scenario.revision = 2;
    for (int frame = 0; frame < 5; ++frame) shell_background_revision_check(prep.get(), model.get());
    EXPECT_EQ(fake->count("prepare"), 2);
    std::snprintf(model->rom_path, sizeof model->rom_path, "%s", "/games/two.nds");
    shell_background_revision_check(prep.get(), model.get());
    EXPECT_EQ(fake->count("prepare"), 3);
    EXPECT_FALSE(prep->job.running);

    // A background job prepared by the check does not launch by itself.
    fake->scenario.prepare_result = 0;
    fake->scenario.revision = 3;
    shell_background_revision_check(prep.get(), model.get());
    ASSERT_TRUE(prep->job.running);
    // The commit succeeds, but nobody pressed PLAY, so the check returns false and the loop goes
    // on.
    EXPECT_FALSE(run_job());
    EXPECT_EQ(model->action, 0);
    EXPECT_EQ(fake->count("commit_with_progress"), 1);
}

TEST_F(ModLaunch, AThrowingPreparationIsNotRetriedEveryFrame) {
    struct {
        FakeThrow prepare, revision;
        const char *expect;
    } cases[] = {
        {FakeThrow::Standard, FakeThrow::None, "provider exploded"},
        {FakeThrow::Other, FakeThrow::None, "The mod preparation callback raised an exception."},
        {FakeThrow::None, FakeThrow::Standard, "provider exploded"},
        {FakeThrow::None, FakeThrow::Other, "The mod preparation callback raised an exception."},
    };
    for (const auto &c : cases) {
        FakeModScenario s;
        s.background = 1;
        s.prepare_throws = c.prepare;
        s.revision_throws = c.revision;
        use(s);
        // A failure is remembered in the preparation, so each case needs a fresh one, and the
        // global pointer must follow it. The path is put back too, because the previous case ended
        // on the second image.
        prep = std::make_unique<LauncherModPreparation>();
        s_launch_commit = prep.get();
        std::snprintf(model->rom_path, sizeof model->rom_path, "%s", "/games/one.nds");
        model->mod_status[0] = '\0';
        for (int frame = 0; frame < 10; ++frame) shell_background_revision_check(prep.get(), model.get());
        // Only the slot that throws is counted. Ten frames on one path give one call, and changing
        // the path allows exactly one more.
        const char *slot = c.prepare != FakeThrow::None ? "prepare" : "revision";
        EXPECT_EQ(fake->count(slot), 1) << slot;
        EXPECT_STREQ(model->mod_status, c.expect);
        EXPECT_EQ(model->view, LAUNCHER_VIEW_MODS);
        EXPECT_TRUE(prep->failed);

        // Another game image is tried again.
        std::snprintf(model->rom_path, sizeof model->rom_path, "%s", "/games/two.nds");
        shell_background_revision_check(prep.get(), model.get());
        EXPECT_EQ(fake->count(slot), 2) << slot;
    }
}

TEST_F(ModLaunch, ThrowsAtPlayAreReportedToo) {
    FakeModScenario s;
    s.background = 1;
    s.prepare_throws = FakeThrow::Other;
    use(s);
    EXPECT_FALSE(play());
    EXPECT_STREQ(model->mod_status, "The mod preparation callback raised an exception.");
    EXPECT_EQ(model->action, 0);
    fake->scenario.prepare_throws = FakeThrow::None;
    fake->scenario.revision_throws = FakeThrow::Standard;
    // A second PLAY on the same path asks the provider again even though the first one failed,
    // which the new text from the revision slot shows. Only the per-frame check holds back from
    // retrying.
    EXPECT_FALSE(play());
    EXPECT_STREQ(model->mod_status, "provider exploded");
}

TEST_F(ModLaunch, WithoutTheLoopTheCommitIsSynchronous) {
    FakeModScenario s;
    s.background = 1;
    use(s);
    s_launch_commit = nullptr;
    EXPECT_TRUE(play());
    EXPECT_EQ(model->action, 1);
    EXPECT_EQ(fake->count("commit"), 1);
    EXPECT_EQ(fake->count("prepare"), 0);
}

// The refusal lies in usable and the message, not in the return value, which is 1. The message is
// what the player sees in the mod status.
int32_t unusable_bios(const char *, LauncherBiosReport *out) {
    std::snprintf(out->message, sizeof out->message, "%s", "The BIOS file is damaged.");
    out->usable = 0;
    return 1;
}

TEST_F(ModLaunch, SynchronousCommitChecksTheBiosAgain) {
    use({});
    EXPECT_TRUE(mod_commit_launch(model.get()));
    model->bios_required = 1;
    model->bios_inspect = unusable_bios;
    EXPECT_FALSE(mod_commit_launch(model.get()));
    EXPECT_STREQ(model->mod_status, "The BIOS file is damaged.");
    // The second commit was carried out before the BIOS was found unusable, so the check follows
    // the commit and a false result does not mean that the mods were left uncommitted.
    EXPECT_EQ(fake->count("commit"), 2);
    // Both steps would now fail. The provider's text is the one shown, since a refused commit ends
    // the launch before the BIOS check.
    fake->scenario.commit_result = 0;
    fake->scenario.last_error = "Refused.";
    EXPECT_FALSE(mod_commit_launch(model.get()));
    EXPECT_STREQ(model->mod_status, "Refused.");
    // Without a model there is nothing to commit, and that counts as success.
    EXPECT_TRUE(mod_commit_launch(nullptr));
}

TEST(ModCommitReport, KeepsFractionsInRangeAndMarksOthersIndeterminate) {
    LauncherModCommitJob job;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, out;
    } cases[] = {{0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.5f, -1.0f}, {-0.2f, -1.0f}, {nan, -1.0f}, {inf, -1.0f}};
    // A bad fraction changes only what is stored, as -1, and never the answer: 1 tells the
    // provider to carry on. Both ends of the range, 0 and 1, are kept as they are.
    for (const auto &c : cases) {
        EXPECT_EQ(LauncherModCommitJob::report(&job, c.in, "step"), 1);
        EXPECT_EQ(job.progress, c.out) << c.in;
    }
    // An overlong text is cut to 1023 characters and stays terminated. A null text clears the
    // status rather than leaving the previous step on show.
    const std::string long_text(2000, 's');
    EXPECT_EQ(LauncherModCommitJob::report(&job, 0.5f, long_text.c_str()), 1);
    EXPECT_EQ(std::strlen(job.status), 1023u);
    EXPECT_EQ(LauncherModCommitJob::report(&job, 0.5f, nullptr), 1);
    EXPECT_STREQ(job.status, "");
}

TEST(ModCommitReport, AfterCancelItAnswersZeroAndChangesNothing) {
    LauncherModCommitJob job;
    ASSERT_EQ(LauncherModCommitJob::report(&job, 0.3f, "before"), 1);
    // From here on a report is refused as a whole: neither the fraction nor the text gets through,
    // so the last state before the cancel remains.
    job.cancel.store(true);
    EXPECT_EQ(LauncherModCommitJob::report(&job, 0.9f, "after"), 0);
    EXPECT_FLOAT_EQ(job.progress, 0.3f);
    EXPECT_STREQ(job.status, "before");
}

TEST(ModCommitJob, EndingThePreparationStopsAReportingCommit) {
    FakeModScenario s;
    s.hold = true;
    // Declared before prep so that it outlives it. If an assertion returns early, prep is still
    // destroyed first and its worker never sees a dead provider.
    FakeModProvider fake(s);
    auto prep = std::make_unique<LauncherModPreparation>();
    // The answer 2 means that a job was queued. The thread starts only with
    // shell_start_pending_commit.
    ASSERT_EQ(prep->prepare_job(&fake.table, "/games/one.nds", true), 2);
    LauncherPlatform platform{};
    shell_start_pending_commit(prep.get(), &platform);
    for (int i = 0; i < 400 && fake.report_answers().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    prep.reset();  // must not hang
    // The answers are kept by the provider, so they can be read after the preparation is gone. A
    // last answer of 0 shows that the commit was told to stop and did not simply run to its end.
    const std::vector<int> answers = fake.report_answers();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), 0);
}

TEST(ModCommitJob, ASecondJobIsRefusedWhileOneRuns) {
    FakeModProvider fake;
    LauncherModPreparation prep;
    ASSERT_EQ(prep.prepare_job(&fake.table, "/a.nds", false), 2);
    // 3 is the refusal while a job is held, even one that has not been started yet. The first
    // job's path must survive it, because that is the image the worker will commit.
    EXPECT_EQ(prep.prepare_job(&fake.table, "/b.nds", true), 3);
    EXPECT_EQ(prep.job.path, "/a.nds");
    // No thread exists for this job, so the flags are cleared by hand to leave prep idle before
    // its destructor runs.
    prep.job.running = false;  // never started
    prep.job.start_pending = false;
}

}  // namespace
