// Genesis: a key and a gamepad source per button of players 1 and 2 in the
// runtime's settings.ini.
#include <stdio.h>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/input_code_names.h"
#include "bindings/tox_genesis_binds.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"

namespace {

enum { kGenesisButtons = 12, kGenesisEditablePlayers = 2 };

const char *genesis_file() { return binds_keyboard_file("settings.ini"); }

// Writes a button's name, or an axis name with its sign: an axis without a name and direction -1
// gives "axis-". A direction of 0 counts as "+". Another kind, or a button without a name, gives
// "(unbound)".
void genesis_pad_label(int kind, int code, int direction, char *out, size_t size) {
    const char *name = nullptr;
    if (kind == INPUT_PAD_BUTTON) {
        name = input_pad_button_name(code);
    } else if (kind == INPUT_PAD_AXIS) {
        const char *axis = input_pad_axis_name(code);
        char text[48];
        snprintf(text, sizeof text, "%s%c", axis ? axis : "axis", direction < 0 ? '-' : '+');
        utf8_copy(out, size, text);
        return;
    }
    utf8_copy(out, size, name && *name ? name : "(unbound)");
}

// Reads both the key and the pad source back from the store, so after an edit the window shows
// what the store holds. The store counts players from 0, the UI from 1.
void show_button(LauncherModel *m, int player, int button) {
    binds_key_label(tox_genesis_binds_get_key(genesis_file(), player - 1, button), m->bind_key_text[player - 1][button],
                    sizeof m->bind_key_text[player - 1][button]);
    int kind = 0, code = 0, direction = 0;
    tox_genesis_binds_get_pad(genesis_file(), player - 1, button, &kind, &code, &direction);
    genesis_pad_label(kind, code, direction, m->bind_pad_text[player - 1][button], sizeof m->bind_pad_text[player - 1][button]);
}

void open(LauncherModel *) { tox_genesis_binds_init(genesis_file()); }

void show_player(LauncherModel *m, int player) {
    for (int button = 0; button < kGenesisButtons; ++button) show_button(m, player, button);
}

// Checks only the upper limit of player; callers must pass 1 or more, since they index with player
// - 1.
bool editable(int player, int button) {
    return player <= kGenesisEditablePlayers && button >= 0 && button < kGenesisButtons;
}

// The slot is ignored: a button has a single key here.
void set_key(LauncherModel *m, int player, int button, int, int code) {
    if (!editable(player, button)) return;
    tox_genesis_binds_set_key(genesis_file(), player - 1, button, code);
    show_button(m, player, button);
}

void set_pad(LauncherModel *m, int player, int button, int slot, const BindsPad &pad) {
    // A button has one pad source, so an edit of another slot is dropped instead of overwriting
    // slot 0.
    if (slot != 0 || !editable(player, button)) return;
    tox_genesis_binds_set_pad(genesis_file(), player - 1, button, pad.kind, pad.code, pad.direction);
    show_button(m, player, button);
}

// Resets the key and pad store of this player through one call, then shows all twelve buttons
// again, as more than one may have changed.
void reset_player(LauncherModel *m, int player) {
    if (player > kGenesisEditablePlayers) return;
    tox_genesis_binds_reset(genesis_file(), player - 1);
    show_player(m, player);
}

} // namespace

const BindsConsole kBindsGenesis = {"genesis", nullptr, open, show_player, set_key, false, set_pad, reset_player};
