// The pre-launch mod preparation: the record the frame loop keeps while it
// runs, with the one commit job that may run on a worker thread.
#ifndef PALVO_MOD_PREPARATION_H
#define PALVO_MOD_PREPARATION_H

#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;

// One commit on a worker. The worker writes ok, error and done (done last,
// with release ordering) and, under mutex, progress and status; the UI thread
// reads progress and status only under mutex, and ok and error only after it
// saw done and joined the thread.
struct LauncherModCommitJob {
    std::thread thread;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    float progress = -1.0f;  // 0..1, or -1 when the amount is unknown
    char status[1024] = {};
    bool running = false;        // prepared, outcome not consumed yet
    bool start_pending = false;  // the frame loop still has to start the thread
    bool ok = false;
    int32_t (*commit)(void *user, const char *game_path) = nullptr;
    int32_t (*commit_with_progress)(void *user, const char *game_path, PalvoLauncherCModReportFn report,
                                    void *report_context) = nullptr;
    const char *(*last_error)(void *user) = nullptr;
    void *user_data = nullptr;
    std::string path;
    char error[1024] = {};

    LauncherModCommitJob() = default;
    LauncherModCommitJob(const LauncherModCommitJob &) = delete;
    LauncherModCommitJob &operator=(const LauncherModCommitJob &) = delete;
    // Asks a reporting provider to stop, then waits for the worker.
    ~LauncherModCommitJob();

    // The report function handed to commit with progress (context is the
    // job): 1 to go on, 0 once cancelled.
    static int32_t report(void *context, float fraction, const char *text);
    // The worker thread's body.
    static void start(LauncherModCommitJob *job);
};

struct LauncherModPreparation {
    LauncherModCommitJob job;
    const PalvoLauncherCModProvider *provider = nullptr;  // of the last observation
    std::string path;                                     // of the last observation
    uint64_t revision = 0;                                // of the last observation
    bool observed = false;
    bool launch = false;  // the running job was started by PLAY
    bool failed = false;  // the last preparation for provider and path threw; not retried for them
    char error[1024] = {};
    bool closing = false;  // the window closes when the job ends

    // Reads the provider's revision; false (with error and failed set) when
    // it throws.
    bool read_revision(void *user_data, uint64_t (*revision_fn)(void *), uint64_t *out);
    // Records what was observed and clears failed.
    bool observe(const PalvoLauncherCModProvider *provider, const char *path, uint64_t revision);
    // Asks the provider to prepare path: 1 ready, 2 a job was prepared (the
    // frame loop starts it), 3 failure (text in error or the job's error).
    int request(const PalvoLauncherCModProvider *provider, const char *path, bool launch);
    // Prepares the commit job for path without asking prepare.
    int prepare_job(const PalvoLauncherCModProvider *provider, const char *path, bool launch);
};

// Calls the provider's commit on this thread. False when it refused or threw,
// with the provider's last error or the exception's text in error.
bool mod_commit_here(const PalvoLauncherCModProvider *provider, const char *path, char *error, size_t error_size);

// Commits the mods synchronously before an immediate launch and checks the
// BIOS again; false stops the launch with the error in the mods status line.
bool mod_commit_launch(LauncherModel *model);

#endif
