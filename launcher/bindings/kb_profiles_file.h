// The generic keyboard profile file as text, for consoles whose store has no
// profile format of its own.
#ifndef PALVO_KB_PROFILES_FILE_H
#define PALVO_KB_PROFILES_FILE_H

#include <string>

#include "bindings/kb_profiles.h"

// The adapter has everything the engine needs.
bool kbp_usable(const ToxKbpAdapter *a);

// A header, "[player1]" and one line per button.
std::string kbp_generic_format(const ToxKbpAdapter *a, const int *keys);
// The keys the text gives the player: its own section, else player 1's,
// over the defaults of that section's player. False without such a section
// or when it names no key.
bool kbp_generic_parse(const ToxKbpAdapter *a, int player, const std::string &text, int *keys);

// Key names as profile files spell them, and back.
const char *kbp_key_name(const ToxKbpAdapter *a, int code);
int kbp_scancode_of(const ToxKbpAdapter *a, const std::string &name);

#endif
