// The SUPER NINTENDO runtime's pad layout in the settings file: one
// [GamepadMap] line of twelve tokens per player, and a [Controller.<GUID>]
// section per pad profile.
#ifndef PALVO_BINDS_SNES_CONFIG_H
#define PALVO_BINDS_SNES_CONFIG_H

#include <stddef.h>

#include <string>

enum { kSnesTokens = 12, kSnesTokenMax = 47 };

struct SnesTokens {
    std::string token[kSnesTokens]; // in the file's order
};

// The config position of each button in the UI order Up, Down, Left, Right,
// A, B, X, Y, L, R, Start, Select.
extern const int kSnesUiToGamepadConfig[kSnesTokens];

// The player's (0..7) line over the default tokens.
SnesTokens snes_gamepad_read_config_order(int player_index);
void snes_gamepad_write_config_order(int player_index, const SnesTokens &tokens);
// The player's line as text, as a pad profile keeps it.
void snes_gamepad_write_line(int player_index, const char *text);
void snes_gamepad_reset_player(int player_index);
// The tokens joined as the file holds them.
std::string snes_gamepad_join(const SnesTokens &tokens);

// The token of a captured pad input (an InputPadKind); "" when the
// input has none.
const char *snes_gamepad_token(int kind, int code, int direction);
// The text shown for a token; "(unbound)" for an empty one.
void snes_gamepad_label(const std::string &token, char *out, size_t size);

// One key of the pad's [Controller.<GUID>] section; true when not empty.
bool snes_profile_get(const char *guid, const char *key, char *out, size_t size);
// Writes one key of the pad's section; false for a GUID that cannot name a
// section or a failed write.
bool snes_profile_set(const char *guid, const char *key, const char *value);

#endif
