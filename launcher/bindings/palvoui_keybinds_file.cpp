/*
 * Turns the text of "keybinds.ini" into a table of codes and back, without touching the disk
 * itself. One table of buttons ties each name in the file to a struct field and a default code,
 * and reading, writing and defaults all go through it. Parsing also notes which of the later
 * players had a section, and formatting takes that note back so their sections survive a rewrite.
 */
#include "bindings/palvoui_keybinds_file.h"

#include <stdio.h>

#include "bindings/binds_file.h"
#include "bindings/binds_key_names.h"

namespace {

// The member pointer lets a button number reach a named field of the player struct, so loops need
// no switch over the fields.
struct Button {
    const char *name;
    int PalvoKeybindsPlayer::*field;
    int default_code;
};

// The position here is the button number that callers pass and that the bit table of
// palvoui_keybinds_read_player uses, so reordering rows would change which key each number means.
// Names must be lower case, because the parser lowers a key before it compares.
const Button s_buttons[PALVOUI_KEYBINDS_BUTTONS] = {
    {"a", &PalvoKeybindsPlayer::a, 27},          {"b", &PalvoKeybindsPlayer::b, 29},
    {"x", &PalvoKeybindsPlayer::x, 22},          {"y", &PalvoKeybindsPlayer::y, 4},
    {"l", &PalvoKeybindsPlayer::l, 6},           {"r", &PalvoKeybindsPlayer::r, 25},
    {"start", &PalvoKeybindsPlayer::start, 40},  {"select", &PalvoKeybindsPlayer::select, 229},
    {"up", &PalvoKeybindsPlayer::up, 82},        {"down", &PalvoKeybindsPlayer::down, 81},
    {"left", &PalvoKeybindsPlayer::left, 80},    {"right", &PalvoKeybindsPlayer::right, 79},
    {"l2", &PalvoKeybindsPlayer::l2, 20},        {"r2", &PalvoKeybindsPlayer::r2, 8},
    {"l3", &PalvoKeybindsPlayer::l3, 0},         {"r3", &PalvoKeybindsPlayer::r3, 0},
};

// Extra spellings accepted on reading; several may share a code, as "enter" and "return" both give
// 40.
const BindsKeyAlias kAliases[] = {
    {"mouse1", 513}, {"mouse2", 514},    {"mouse3", 515}, {"mouse4", 516}, {"mouse5", 517},
    {"enter", 40},   {"return", 40},     {"tab", 43},     {"space", 44},   {"lshift", 225},
    {"rshift", 229}, {"lctrl", 224},     {"rctrl", 228},  {"backslash", 49}, {"escape", 41},
    {"esc", 41},     {"backspace", 42},
};

const char kHeader[] =
    "# Controller Keybinds\n"
    "# Edit values to customize. Restart the game to apply.\n"
    "# Use SDL key names. Common: A B C ... Z, 0-9, F1-F12, Up Down Left Right,\n"
    "# Return, Tab, Space, Left Shift, Right Shift, Left Ctrl, Right Ctrl,\n"
    "# Backspace, Escape, Backslash. Use \"None\" to leave a button unbound.\n"
    "#\n"
    "# l2/r2/l3/r3 are only used by systems with a deeper button set than\n"
    "# SNES (e.g. PSX L2/R2 shoulders, L3/R3 stick clicks); harmless if unused.\n"
    "#\n"
    "# Both players default to the same keys. Only a player whose Input\n"
    "# source is Keyboard reads them, so this is not a conflict unless you\n"
    "# put BOTH players on the keyboard -- rebind one if you do.\n"
    "\n";

// The player (0..7) a "[playerN]" line selects; -1 for any other section.
int section_player(const std::string &line) {
    // For "[player3]" the bracket is at 8, so seven characters from position 1 give "player3" and
    // the result is 2. Without a closing bracket the rest of the line is taken as the name.
    size_t close = line.find(']');
    std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (name.size() == 7 && name.compare(0, 6, "player") == 0 && name[6] >= '1' && name[6] <= '8')
        return name[6] - '1';
    return -1;
}

int button_index(const std::string &key) {
    for (int i = 0; i < PALVOUI_KEYBINDS_BUTTONS; ++i)
        if (key == s_buttons[i].name) return i;
    return -1;
}

bool any_bound(const PalvoKeybindsPlayer &p) {
    for (int b = 0; b < PALVOUI_KEYBINDS_BUTTONS; ++b)
        if (keybinds_button(p, b) != 0) return true;
    return false;
}

} // namespace

// No range check: button must be 0..15, or the lookup runs past the table. Callers with outside
// numbers test them first.
int &keybinds_button(PalvoKeybindsPlayer &player, int button) { return player.*s_buttons[button].field; }
int keybinds_button(const PalvoKeybindsPlayer &player, int button) { return player.*s_buttons[button].field; }

const char *keybinds_button_name(int button) {
    return button >= 0 && button < PALVOUI_KEYBINDS_BUTTONS ? s_buttons[button].name : nullptr;
}

// Players 1 and 2 get the same default keys; players 3 to 8 start unbound, which keeps them out of
// a newly written file.
void keybinds_defaults(PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS]) {
    for (int p = 0; p < PALVOUI_KEYBINDS_PLAYERS; ++p)
        for (int b = 0; b < PALVOUI_KEYBINDS_BUTTONS; ++b)
            keybinds_button(players[p], b) = p < 2 ? s_buttons[b].default_code : 0;
}

void keybinds_parse(const std::string &text, PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS],
                    unsigned *extra_named) {
    *extra_named = 0;
    int player = -1;
    for (const std::string &line : binds_file_entries(text)) {
        if (line[0] == '[') {
            // An unknown section gives -1, so its lines are skipped until the next player section
            // instead of landing on the previous player.
            player = section_player(line);
            // Player 3 has index 2 and sets bit 0; player 8 sets bit 5.
            if (player >= 2) *extra_named |= 1u << (player - 2);
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || player < 0) continue;
        int button = button_index(binds_lower(binds_trim(line.substr(0, eq))));
        if (button < 0) continue;
        // Only the key is lowered; the value goes to the name lookup in the letter case the file
        // has.
        std::string value = binds_trim(line.substr(eq + 1));
        keybinds_button(players[player], button) =
            binds_key_from_name(value.c_str(), kAliases, sizeof kAliases / sizeof kAliases[0]);
    }
}

std::string keybinds_format(const PalvoKeybindsPlayer players[PALVOUI_KEYBINDS_PLAYERS], unsigned extra_named) {
    std::string out = kHeader;
    char line[96];
    for (int p = 0; p < PALVOUI_KEYBINDS_PLAYERS; ++p) {
        // With extra_named 4, bit 2 is set and player 5 (p is 4) is written even with nothing
        // bound. Without the flag, a section the player had emptied would vanish at the next save.
        if (p >= 2 && !(extra_named & (1u << (p - 2))) && !any_bound(players[p])) continue;
        snprintf(line, sizeof line, "[player%d]\n", p + 1);
        out += line;
        for (int b = 0; b < PALVOUI_KEYBINDS_BUTTONS; ++b) {
            snprintf(line, sizeof line, "%-7s = %s\n", s_buttons[b].name,
                     binds_key_name(keybinds_button(players[p], b)));
            out += line;
        }
        out += '\n';
    }
    return out;
}
