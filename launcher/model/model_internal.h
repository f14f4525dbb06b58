// Helpers the model's source files share; not for pages.
#ifndef PALVO_MODEL_INTERNAL_H
#define PALVO_MODEL_INTERNAL_H

#include <stddef.h>

#include "model/launcher_model.h"

// Initialisation steps, in the order launcher_model_init runs them.
void lm_copy_host_values(LauncherModel *m, const PalvoLauncherCGameDescriptor *d);
void lm_normalize_settings(LauncherModel *m, const PalvoLauncherCGameDescriptor *d);
void lm_lobby_starting_values(LauncherModel *m);
void lm_take_defaults(LauncherModel *m, const PalvoLauncherCGameDescriptor *d);
void lm_choose_profile(LauncherModel *m, const PalvoLauncherCGameDescriptor *d);
void lm_init_players(LauncherModel *m);
void lm_normalize_pad_modes(LauncherModel *m);
void lm_normalize_display(LauncherModel *m);
void lm_netplay_at_start(LauncherModel *m);
void lm_init_binding_texts(LauncherModel *m);

// Rewind depth and interval rules shared by init and restore defaults.
void lm_normalize_rewind(PalvoLauncherCSettings *s);

// Game path cache: writes the path to select at start into out (the given
// path, a remembered one, or the given path unchanged when nothing better).
void lm_start_rom_choice(const LauncherModel *m, const char *game_path, char *out, size_t size);
// Records the verified cartridge path in the game path cache.
void lm_persist_cart_rom(LauncherModel *m);

// Setup state decided at start: toolchain state and the setup-required test.
void lm_toolchain_init_state(LauncherModel *m);
void lm_setup_required_test(LauncherModel *m);

// Steps of selecting a game image (launcher_model_set_rom) that belong to the
// disc set: forget the revealed disc note; pick the disc the image belongs to
// (or store the image in the selected disc's slot) and set the settings'
// disc number; check the selected disc (disc-based profiles).
void lm_disc_note_forget(LauncherModel *m);
void lm_disc_slot_match(LauncherModel *m);
void lm_disc_verify(LauncherModel *m);

// Facts the gates share.
bool lm_disc_based(const LauncherModel *m);
bool lm_disc_verdict_ok(const LauncherModel *m); // the disc check's verdict is neither 0 nor 3
bool lm_image_readable(const LauncherModel *m);  // an image is set and its size label is not "--"

// The host's BIOS inspector: the extended one when present. False when there
// is none or it did not run; the report is zeroed first.
bool lm_bios_has_inspector(const LauncherModel *m);
bool lm_inspect_bios(const LauncherModel *m, const char *bios_path, LauncherBiosReport *report);
void lm_bios_report_message(const LauncherBiosReport &report, char *out, size_t size);
// After a job: keep a provisionally applied BIOS, or go back to the previous.
void lm_bios_keep(LauncherModel *m);
void lm_bios_revert(LauncherModel *m);

// Starts the rebuild that follows a prepared disc, keeping the job title.
void lm_job_start_chained_rebuild(LauncherModel *m, const char *image);

// Writes the setup sidecar files and tells the host.
void lm_persist_setup_sidecars(LauncherModel *m);

bool lm_file_opens(const char *path);
// The part of path after its last '/' or '\'.
const char *lm_file_part(const char *path);
// True when path fits a buffer of capacity bytes; otherwise error_text says so.
bool lm_path_fits(LauncherModel *m, const char *path, size_t capacity);

// Host inspections of a Transfer Pak port and a memory-card slot.
void lm_inspect_tpak(LauncherModel *m, int port);
void lm_inspect_memcard(LauncherModel *m, int slot);

// Seats: the profile test, a seat argument clamped to 0..7, clearing a seat's
// pad fields, the pad mode a seat gets when its source changes, and the
// exchange of seats 1 and 2 (their bindings stay).
bool lm_profile_is(const LauncherModel *m, const char *id);
int lm_seat(int seat);
void lm_clear_pad_fields(LauncherModel *m, int seat);
void lm_pad_mode_default(LauncherModel *m, int seat);
void lm_swap_seats_0_1(LauncherModel *m);

// Bounded formatted copy that never leaves dst unterminated.
void lm_format(char *dst, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

template <typename T> inline T lm_clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

#endif
