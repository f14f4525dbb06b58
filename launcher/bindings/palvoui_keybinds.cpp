/*
 * Holds one process-wide table of key codes and moves it between memory and "keybinds.ini". Init
 * picks the file and reads it over the table; the getters and setters then work on memory alone,
 * so a changed button reaches the disk only through the save call. A second table, filled with the
 * defaults at construction, serves the resets.
 */
#include "bindings/palvoui_keybinds.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/palvoui_keybinds_file.h"
#include "core/launcher_save_notice.h"

namespace {

const char kFileName[] = "keybinds.ini";
const size_t kFolderMax = 498;

struct Store {
    PalvoKeybindsPlayer binds[PALVOUI_KEYBINDS_PLAYERS];
    PalvoKeybindsPlayer defaults[PALVOUI_KEYBINDS_PLAYERS];
    unsigned extra_named = 0;
    std::string ini_path;
    Store() {
        keybinds_defaults(binds);
        keybinds_defaults(defaults);
    }
};

// Built on the first call, so a getter used before init already sees the defaults.
Store &store() {
    static Store s;
    return s;
}

// The result can index the tables unchecked: 8 gives 7, while 0, 1 and 9 all give 0.
int player_index(int player) { return player >= 2 && player <= PALVOUI_KEYBINDS_PLAYERS ? player - 1 : 0; }
bool valid_button(int button) { return button >= 0 && button < PALVOUI_KEYBINDS_BUTTONS; }

// Only the folder of the given path counts: the file is always "keybinds.ini".
std::string choose_path(const char *path) {
    if (path) {
        std::string p = path;
        size_t sep = p.find_last_of("/\\");
        // The separator stays with the folder: "cfg/old.ini" has it at 3, so four characters are
        // kept and the result is "cfg/keybinds.ini". Without a folder, or with one over 498
        // characters, the file lands in the working directory.
        if (sep != std::string::npos && sep + 1 <= kFolderMax) return p.substr(0, sep + 1) + kFileName;
    }
    return kFileName;
}

void write_file(Store &s) {
    // Covers a save that comes before init has chosen a path.
    if (s.ini_path.empty()) s.ini_path = kFileName;
    // A file that exists but could not be read is the player's to keep.
    std::string old;
    if (binds_file_read(s.ini_path.c_str(), &old) == BINDS_READ_FAILED) {
        // Copied at once, because the fprintf below may change errno before the notice uses it.
        const int why = errno;
        fprintf(stderr, "[Keybinds] Cannot read %s; it stays as it is\n", s.ini_path.c_str());
        launcher_save_failed(s.ini_path.c_str(), why);
        return;
    }
    if (binds_file_write(s.ini_path.c_str(), keybinds_format(s.binds, s.extra_named)))
        printf("[Keybinds] Wrote %s\n", s.ini_path.c_str());
}

} // namespace

extern "C" void palvoui_keybinds_init(const char *path) {
    Store &s = store();
    s.ini_path = choose_path(path);
    // Cleared here because the missing-file branch writes without parsing, and flags from an
    // earlier file would add sections to the new one.
    s.extra_named = 0;
    std::string text;
    switch (binds_file_read(s.ini_path.c_str(), &text)) {
    // Creates the file from the current table, which gives the player something to edit.
    case BINDS_READ_MISSING: write_file(s); return;
    case BINDS_READ_FAILED:
        // Keep the player's file: writing defaults over it would lose it.
        fprintf(stderr, "[Keybinds] Cannot read %s\n", s.ini_path.c_str());
        return;
    case BINDS_READ_OK: break;
    }
    keybinds_parse(text, s.binds, &s.extra_named);
    printf("[Keybinds] Loaded %s\n", s.ini_path.c_str());
}

// Points into the live table, so later edits and resets show through it.
extern "C" const PalvoKeybindsPlayer *palvoui_keybinds_get(void) { return store().binds; }
extern "C" int palvoui_keybinds_button_count(void) { return PALVOUI_KEYBINDS_BUTTONS; }

extern "C" const char *palvoui_keybinds_button_name(int button) {
    const char *name = keybinds_button_name(button);
    return name ? name : "?";
}

extern "C" int palvoui_keybinds_get_button(int player, int button) {
    return valid_button(button) ? keybinds_button(store().binds[player_index(player)], button) : 0;
}

extern "C" void palvoui_keybinds_set_button(int player, int button, int code) {
    if (valid_button(button)) keybinds_button(store().binds[player_index(player)], button) = code;
}

extern "C" int palvoui_keybinds_default_button(int player, int button) {
    return valid_button(button) ? keybinds_button(store().defaults[player_index(player)], button) : 0;
}

extern "C" void palvoui_keybinds_reset_player(int player) {
    int p = player_index(player);
    store().binds[p] = store().defaults[p];
}

extern "C" void palvoui_keybinds_save(void) { write_file(store()); }

extern "C" uint32_t palvoui_keybinds_read_player(const uint8_t *keyboard_state, int player) {
    if (!keyboard_state) return 0;
    // Bit order of the runtimes' button mask.
    static const int kButtonOfBit[12] = {5, 4, 2, 0, 11, 10, 9, 8, 6, 7, 3, 1};
    const PalvoKeybindsPlayer &p = store().binds[player_index(player)];
    uint32_t mask = 0;
    // Bit 3 stands for button 0, so holding scancode 27, the default of "a", gives mask 8. Buttons
    // 12 to 15 have no bit, and mouse codes from 513 up are skipped because they lie outside the
    // keyboard state.
    for (int bit = 0; bit < 12; ++bit) {
        int code = keybinds_button(p, kButtonOfBit[bit]);
        if (code > 0 && code < 512 && keyboard_state[code]) mask |= 1u << bit;
    }
    return mask;
}
