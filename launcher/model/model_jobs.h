// Background jobs: disc preparation, rebuild, toolchain install, the two
// optimisations, BIOS preparation, content import and the hashing of a large
// game image run one at a time on a worker thread. The UI thread starts
// them, polls once per frame and turns the result into model state; only the
// host's callbacks and the hashing run on the worker.
#ifndef PALVO_MODEL_JOBS_H
#define PALVO_MODEL_JOBS_H

struct LauncherModel;

void launcher_model_start_prepare_disc(LauncherModel *model, const char *path);
void launcher_model_start_rebuild(LauncherModel *model);
void launcher_model_start_ensure_toolchain(LauncherModel *model);
void launcher_model_request_pgo_optimize(LauncherModel *model);
void launcher_model_pgo_confirm_cancel(LauncherModel *model);
void launcher_model_pgo_confirm_accept(LauncherModel *model);
void launcher_model_request_fmv_timing_optimize(LauncherModel *model);
void launcher_model_fmv_timing_confirm_cancel(LauncherModel *model);
void launcher_model_fmv_timing_confirm_accept(LauncherModel *model);
void launcher_model_begin_bios_prepare(LauncherModel *model);
// Prepares a content import; the frame loop starts its thread at the end of
// the frame through launcher_model_start_pending_mod_import.
void launcher_model_import_mod_resource(LauncherModel *model, const char *package_id, const char *feature_id,
                                        const char *resource_id, const char *resource_path);
void launcher_model_start_pending_mod_import(LauncherModel *model);
int launcher_model_can_advance_toolchain(const LauncherModel *model);
void launcher_model_skip_toolchain_update(LauncherModel *model);
// Once per frame while a job runs: takes the progress and, once, the result.
void launcher_model_poll_prepare_disc(LauncherModel *model);
// While held, an identification on the worker waits before it reads the
// image (ten seconds at the most): a window that is opening holds it until
// its first frame is on screen, so hashing does not slow the start.
void launcher_model_hold_identify(bool hold);
// For callers without a frame loop: waits until an identification of the
// selected image running on the worker has ended and takes its verdict.
// Returns at once when none runs.
void launcher_model_finish_identify(LauncherModel *model);

#endif
