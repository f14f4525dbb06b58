// The decisions between the player and PLAY: the launch gate and launch
// states, the first-run setup state, the system-file (BIOS) status with its
// selection, confirmation and PLAY-prompt flows, and the small gates other
// views ask each frame. UI thread only; a null model gives 0 or null.
#ifndef PALVO_MODEL_GATES_H
#define PALVO_MODEL_GATES_H

struct LauncherModel;

// Launch.
int launcher_model_can_launch(const LauncherModel *model);
void launcher_model_launch_request(LauncherModel *model);
int launcher_model_launch_announced(const LauncherModel *model);
// Called once per frame before the frame is built: 1 -> 2; 2 -> 3 when no
// action is pending, answering 1 exactly once per launch.
int launcher_model_launch_due(LauncherModel *model);
// Keeps the launch due when ok, else back to idle.
void launcher_model_launch_finish(LauncherModel *model, bool ok);

// System-file status.
void launcher_model_refresh_bios_status(LauncherModel *model);
int launcher_model_bios_applies(const LauncherModel *model);
int launcher_model_bundled_bios_offered(const LauncherModel *model);
int launcher_model_bios_missing(const LauncherModel *model);
int launcher_model_setup_bios_blocks_generate(const LauncherModel *model);
int launcher_model_bios_blocks_play(const LauncherModel *model);

// System-file selection; an empty or null path means the build's own BIOS.
void launcher_model_set_bios_path(LauncherModel *model, const char *path);
void launcher_model_request_bios_path(LauncherModel *model, const char *path);
void launcher_model_bios_confirm_accept(LauncherModel *model);
void launcher_model_bios_confirm_cancel(LauncherModel *model);
void launcher_model_bios_play_prompt(LauncherModel *model);
void launcher_model_bios_play_use_openbios(LauncherModel *model);
void launcher_model_bios_play_cancel(LauncherModel *model);
void launcher_model_bios_play_generate(LauncherModel *model);

// Setup wizard.
int launcher_model_setup_media_confirm_only(const LauncherModel *model);
int launcher_model_setup_needs_bios_regen(const LauncherModel *model);
int launcher_model_bios_prepare_available(const LauncherModel *model);
const char *launcher_model_bios_prepare_title(const LauncherModel *model);
const char *launcher_model_bios_prepare_note(const LauncherModel *model);
const char *launcher_model_bios_prepare_button(const LauncherModel *model);
// Why a BIOS regeneration cannot start, or null.
const char *launcher_model_setup_bios_regen_blocker(const LauncherModel *model);
int launcher_model_can_start_bios_regen(const LauncherModel *model);
void launcher_model_setup_start_bios_regen(LauncherModel *model);
int launcher_model_can_finish_setup(const LauncherModel *model);
void launcher_model_finish_setup(LauncherModel *model);
int launcher_model_disc_refused_by_setup(const LauncherModel *model);
// 1 on the two consecutive calls that first see a new error text.
int launcher_model_setup_error_reveal(LauncherModel *model);

// Gates of other views.
int launcher_model_can_open_mods(const LauncherModel *model);
int launcher_model_netplay_disc_ok(const LauncherModel *model);
// 2..8 players.
int launcher_model_netplay_room_max_players(const LauncherModel *model, int lan);
// Player-facing text for a relay error code, or null.
const char *launcher_model_relay_error_text(const char *code, bool relayed);

#endif
