// The NES runtime's keybinds.ini as text: the launcher's part of it (player
// keys, Zapper switches, camera keys), read from and written to strings.
#ifndef PALVO_NES_BINDS_FILE_H
#define PALVO_NES_BINDS_FILE_H

#include <string>

constexpr int kNesPlayers = 4;
constexpr int kNesButtons = 8;
constexpr int kNesCameraActions = 12;

extern const char *const kNesKbKeyName[kNesButtons];
extern const char *const kNesCameraKeyName[kNesCameraActions];
extern const int kNesDefaultsP1[kNesButtons];
extern const int kNesDefaultsP2[kNesButtons];
extern const int kNesCameraDefaults[kNesCameraActions];

struct NesBinds {
    int keys[kNesPlayers][kNesButtons];
    int camera[kNesCameraActions];
    int camera_seen[kNesCameraActions];
    int zapper_mouse;
    int zapper_crosshair;
};

// Players 1 and 2 on their default rows, 3 and 4 unbound, default camera
// keys (none seen), both Zapper switches on.
void nes_binds_defaults(NesBinds *b);

// Reads the file's text over b. The first line of a binding counts, and
// section names are matched without regard to case, as the one-key writer
// that updates the file matches them, so an update always lands on the line
// this reader takes.
void nes_kb_load_ini(const std::string &text, NesBinds *b);

// The complete file written when none exists.
std::string nes_binds_template(const NesBinds &b);

// The name a key is written as: its scancode name, or "None".
const char *nes_kb_key_name(int code);
// A key name read from the file; unknown names are 0.
int nes_kb_name_to_scancode(const std::string &name);
// A code this file can hold: 0 or a scancode with a name.
bool nes_kb_code_writable(int code);

#endif
