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

// Host inspections of a Transfer Pak port and a memory-card slot.
void lm_inspect_tpak(LauncherModel *m, int port);
void lm_inspect_memcard(LauncherModel *m, int slot);

// Bounded formatted copy that never leaves dst unterminated.
void lm_format(char *dst, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

template <typename T> inline T lm_clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

#endif
