// The pre-launch mod preparation: the record the frame loop keeps while it
// runs, with its commit worker.
#ifndef PALVO_MOD_PREPARATION_H
#define PALVO_MOD_PREPARATION_H

#include <stdint.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "ui/mods/palvo_mod_provider.h"

struct LauncherModel;

struct LauncherModCommitJob {
    std::thread thread;
    std::atomic<bool> done{false};    // set by the worker
    std::atomic<bool> cancel{false};  // set by the UI thread
    std::mutex mutex;                 // guards progress and status
    float progress = -1.0f;           // negative: indeterminate
    char status[1024] = {};
    bool running = false;
    bool start_pending = false;
    bool ok = false;
    int32_t (*commit)(void *user, const char *game_path) = nullptr;
    int32_t (*commit_with_progress)(void *user, const char *game_path, PalvoLauncherCModReportFn report,
                                    void *report_context) = nullptr;
    const char *(*last_error)(void *user) = nullptr;
    void *user_data = nullptr;
    std::string rom;
    char error[1024] = {};

    // The worker thread's body.
    static void start(LauncherModCommitJob *job);
};

struct LauncherModPreparation {
    LauncherModCommitJob job;
    const PalvoLauncherCModProvider *provider = nullptr;
    std::string rom;
    uint64_t revision = 0;
    bool observed = false;
    bool launch_when_done = false;
    bool revision_read_failed = false;
    char error[1024] = {};
    bool closing = false;

    static bool read_revision(void *user_data, uint64_t (*revision_fn)(void *), uint64_t *out);
    bool observe(const PalvoLauncherCModProvider *provider, const char *rom, uint64_t revision);
    // 1 nothing to prepare, 2 a preparation job was started, 3 an error.
    int request(const PalvoLauncherCModProvider *provider, const char *rom, bool launch);
};

// Commits the mods synchronously before an immediate launch; false stops the
// launch with the error in the status line.
bool mod_commit_launch(LauncherModel *model);

#endif
