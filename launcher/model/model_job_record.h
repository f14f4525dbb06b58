// The one job record shared by the UI thread and the worker. The worker
// writes output, message and result without the lock before it sets done
// under the lock; the UI thread reads them only after seeing done. Progress
// and done are only touched under g_prep_lock.
#ifndef PALVO_MODEL_JOB_RECORD_H
#define PALVO_MODEL_JOB_RECORD_H

#include <mutex>
#include <stdint.h>
#include <stdio.h>

#include "media/palvoui_digests.h"
#include "model/launcher_model.h"
#include "model/rom_header.h"

// The host callbacks a job may call, taken from the model when it starts so
// the worker never reads the model.
struct PrepJobCallbacks {
    PalvoLauncherCJobFn prepare_disc_progress;
    int32_t (*prepare_disc)(const char *, char *, int32_t, char *, int32_t);
    PalvoLauncherCJobFn rebuild;
    PalvoLauncherCJobFn pgo_optimize;
    PalvoLauncherCJobFn fmv_timing_optimize;
    int32_t (*toolchain_ensure)(int32_t, const char *, char *, int32_t, PalvoLauncherCProgressFn, void *);
    int32_t (*bios_prepare)(const char *, char *, int32_t, PalvoLauncherCProgressFn, void *);
    const PalvoLauncherCModProvider *mod_provider;
};

// A game image hashed on the worker: the open file, handed over by the UI
// thread and closed by it when it takes the result, and what hashing found.
struct PrepJobIdentify {
    FILE *file;
    uint64_t size;
    uint8_t head[kLmRomHeadBytes];
    size_t head_len;
    uint64_t skip;
    PalvoDigests digests;
    int error;  // errno of a failed read; 0 when it succeeded or the file ended early
};

struct PrepJob {
    LauncherModel *owner;
    char source[512];
    char output[512];
    char message[640];
    char progress_text[256];
    char toolchain_text[512];
    char package_id[96];
    char feature_id[96];
    char resource_id[96];
    char resource_path[1024];
    float progress;
    int32_t kind; // 0 prepare disc, 1 rebuild, 2 toolchain, 3 PGO, 4 FMV timing, 5 BIOS prepare, 6 content import,
                  // 7 identify the selected game image
    int32_t argument;
    int32_t result;
    int32_t import_pending;
    int32_t done;
    int32_t progress_updated;
    PrepJobCallbacks callbacks;
    PrepJobIdentify identify;
};

enum {
    kJobPrepareDisc = 0,
    kJobRebuild = 1,
    kJobToolchain = 2,
    kJobPgo = 3,
    kJobFmvTiming = 4,
    kJobBiosPrepare = 5,
    kJobContentImport = 6,
    kJobIdentify = 7
};

extern PrepJob g_prep_job;
extern std::mutex g_prep_lock;

void prep_thread_main(PrepJob *job);
void prep_progress_cb(void *job, float fraction, const char *text);

// True while a worker runs or a finished job waits to be taken by another
// model; no new job may reuse the record then.
bool lm_job_record_in_use(const LauncherModel *m);
// True while the record holds an identification for this model, running or
// waiting to be taken; with a path, only one of that image.
bool lm_job_identifying(const LauncherModel *m);
bool lm_job_identifying_path(const LauncherModel *m, const char *path);
// Zeroes the record and fills the common part of a start for kind on source.
void lm_job_prepare(LauncherModel *m, int kind, const char *source);
// Marks the model busy with the given heading and status line.
void lm_job_mark_busy(LauncherModel *m, const char *title, const char *status);
// Starts the worker on the prepared record; on failure reports it and
// clears job_busy. False when the thread could not be created.
bool lm_job_launch_thread(LauncherModel *m);
// lm_job_prepare + lm_job_mark_busy + lm_job_launch_thread.
void lm_job_start(LauncherModel *m, int kind, const char *source, const char *title, const char *status);

// Starts prep_thread_main(job) detached; false when no thread could be made.
// Replaceable so tests can refuse the thread.
using PrepThreadStarter = bool (*)(PrepJob *job);
PrepThreadStarter lm_job_set_thread_starter(PrepThreadStarter starter);

#endif
