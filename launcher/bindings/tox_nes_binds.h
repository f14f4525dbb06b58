// NES binding store: the keys of four players, the Zapper switches and the camera keys in keybinds.ini.
// Usage: tox_nes_binds_init(path) at start; tox_nes_binds_get/set(path, player 0..3, button 0..7[, code]).
#ifndef PALVO_NES_BINDS_H
#define PALVO_NES_BINDS_H

// Every operation below takes the file path and works on that file's own
// bindings (binds_store_files.h); a null or empty path keeps them in memory
// only. Out-of-range players, buttons and actions do nothing and answer 0. Each
// change is written to the file at once.

// Loads the store again from the file, creating the file from its template
// when it is missing and adding the camera keys an older file lacks.
void tox_nes_binds_init(const char *path);
int tox_nes_binds_get(const char *path, int player, int button);
// A code the file cannot name (a mouse button, an unknown scancode) is refused.
void tox_nes_binds_set(const char *path, int player, int button, int code);
int tox_nes_binds_default(int player, int button);
void tox_nes_binds_reset(const char *path, int player);

void tox_nes_zapper_get(const char *path, int *mouse, int *crosshair);
void tox_nes_zapper_set(const char *path, int mouse, int crosshair);

int tox_nes_camera_bind_get(const char *path, int action);
void tox_nes_camera_bind_set(const char *path, int action, int code);
void tox_nes_camera_bind_reset(const char *path);

#endif
