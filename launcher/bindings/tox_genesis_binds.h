// Genesis binding store: each player's keyboard key and gamepad source per button, in the runtime's settings.ini.
// Usage: tox_genesis_binds_init(path) at start; tox_genesis_binds_get_key/set_key(path, player 0..5, button 0..11[, code]).
#ifndef PALVO_GENESIS_BINDS_H
#define PALVO_GENESIS_BINDS_H

// Each operation works on the bindings of the file it names
// (binds_store_files.h); a null or empty path keeps them in memory only.
// Out-of-range players and buttons do nothing and answer 0. A change rewrites
// only the changed player's lines of the file; a file that exists but cannot be
// read is never overwritten.

void tox_genesis_binds_init(const char *path);
int tox_genesis_binds_get_key(const char *path, int player, int button);
// kind an InputPadKind (input_code_names.h); returns the direction.
int tox_genesis_binds_get_pad(const char *path, int player, int button, int *kind, int *code, int *direction);
// A code that is not a scancode (1..511) or a mouse button (513..517) is refused.
void tox_genesis_binds_set_key(const char *path, int player, int button, int code);
// A button or axis number outside SDL's gamepad range is refused.
void tox_genesis_binds_set_pad(const char *path, int player, int button, int kind, int code, int direction);
int tox_genesis_binds_default_key(int player, int button);
void tox_genesis_binds_reset(const char *path, int player);

#endif
