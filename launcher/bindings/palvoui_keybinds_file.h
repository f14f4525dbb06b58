// The generic "keybinds.ini" as text: reading it over a table and writing a table.
// Usage: keybinds_parse(text, players, &extra); text = keybinds_format(players, extra);
#ifndef PALVO_PALVOUI_KEYBINDS_FILE_H
#define PALVO_PALVOUI_KEYBINDS_FILE_H

#include <string>

#include "bindings/palvoui_keybinds.h"

// The player's code for a button 0..15.
int &keybinds_button(PalvoKeybindsPlayer &player, int button);
int keybinds_button(const PalvoKeybindsPlayer &player, int button);
const char *keybinds_button_name(int button); // null outside 0..15

void keybinds_defaults(PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS]);

// Reads the lines of a file over players: buttons without a line keep their
// codes. extra_named gets bit n for each section of player n + 3 seen.
void keybinds_parse(const std::string &text, PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS],
                    unsigned *extra_named);

// The whole file: header, players 1 and 2, then players 3..8 that were named
// in the last file read or have a key bound.
std::string keybinds_format(const PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS], unsigned extra_named);

#endif
