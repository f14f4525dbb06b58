// The Genesis runtime's settings.ini as text: the [input.pN] key and pad
// lines the launcher keeps, read from and written into the runtime's file.
#ifndef PALVO_GENESIS_BINDS_FILE_H
#define PALVO_GENESIS_BINDS_FILE_H

#include <string>

#include "bindings/input_code_names.h"

constexpr int kGenPlayers = 6;
constexpr int kGenButtons = 12;

extern const char *const kGenKeyName[kGenButtons];
extern const int kGenDefaultKeyP1[kGenButtons];
extern const int kGenDefaultKeyP2[kGenButtons];
extern const int kGenDefaultPad[kGenButtons];

// kind an InputPadKind; direction -1/+1 for an axis.
struct GenesisPad {
    int kind;
    int code;
    int direction;
};

struct GenesisBinds {
    int key[kGenPlayers][kGenButtons];
    GenesisPad pad[kGenPlayers][kGenButtons];
};

// Players 1 and 2 on their default keys, the others unbound; every player on
// the default pad row.
void genesis_binds_defaults(GenesisBinds *b);

// Reads the [input.p1] .. [input.p6] sections of the text over b. Keys and
// pad sources outside the valid codes read as unbound.
void genesis_binds_parse(const std::string &text, GenesisBinds *b);

// The text with the player's 24 lines set: each replaces the lines of its
// name in the player's sections, else is added to the first one; a missing
// section is added at the end. Every other line is kept.
std::string gen_write_player(const std::string &text, const GenesisBinds &b, int player);

// A keyboard code the file may hold: 0, a scancode or a mouse button.
bool genesis_key_valid(int code);
// The pad source as it is stored: out-of-range sources become none, the
// direction follows the kind. False when the source is not valid.
bool genesis_pad_normalize(int kind, int code, int direction, GenesisPad *out);

#endif
