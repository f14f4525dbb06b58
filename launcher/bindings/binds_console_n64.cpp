// Nintendo 64: the keyboard and the shared controller in input.cfg, each
// gamepad's own layout in the "input.ini" beside it. The keyboard entries
// are shared by every player, so each edit shows all players again.
#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/launcher_binds.h"
#include "bindings/tox_n64_binds.h"
#include "bindings/tox_n64_binds_file.h"
#include "bindings/tox_pad_wrappers.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_seats.h"

namespace {


const char *n64_file() { return binds_keyboard_file("input.cfg"); }

// The pad file's path is derived from the path of input.cfg, so both follow the same folder.
struct PadFile : BindsPadFile {
    PadFile() : BindsPadFile(n64_file()) {}
};

bool on_gamepad(const LauncherModel *m, int player) {
    return m->settings.source[player - 1] == LAUNCHER_SRC_GAMEPAD;
}

// The pad store is opened only when its path could be formed; the keyboard store works without it.
void open(LauncherModel *) {
    tox_n64_binds_init(n64_file());
    const PadFile pads;
    if (pads.ok()) tox_n64_pad_binds_init(pads.path);
}

// The key entries are read without a player number, so each player gets the same key texts; only
// the pad texts depend on the player's GUID. Without a usable pad path the pad texts stay as they
// were.
void show_player(LauncherModel *m, int player) {
    const PadFile pads;
    for (int input = 0; input < kN64Inputs; ++input) {
        int kind = 0, value = -1;
        tox_n64_binds_get(n64_file(), kN64Keyboard, input, 0, &kind, &value);
        tox_n64_binds_label(kind, value, m->bind_key_text[player - 1][input], sizeof m->bind_key_text[player - 1][input]);
        if (pads.ok())
            tox_n64_pad_binds_source(pads.path, m->settings.gamepad_guid[player - 1], input,
                                     m->bind_pad_text[player - 1][input], sizeof m->bind_pad_text[player - 1][input]);
    }
}

// The player is ignored because the key entry is shared, hence the full refresh instead of one
// label.
void set_key(LauncherModel *m, int, int input, int, int code) {
    if (input < 0 || input >= kN64Inputs) return;
    tox_n64_binds_set(n64_file(), kN64Keyboard, input, 0, kN64Key, code);
    launcher_binds_refresh(m);
}

// The source also goes to the shared controller entry the runtime reads
// when a pad has no layout of its own.
void mirror_pad(int input, const BindsPad &pad) {
    if (pad.kind == INPUT_PAD_BUTTON) {
        tox_n64_binds_set(n64_file(), kN64Controller, input, 0, kN64Button, pad.code);
    } else if (pad.kind == INPUT_PAD_AXIS) {
        // An axis is stored as one of two kinds by its sign; a direction of 0 counts as positive.
        const int kind = pad.direction < 0 ? kN64AxisNeg : kN64AxisPos;
        tox_n64_binds_set(n64_file(), kN64Controller, input, 0, kind, pad.code);
    } else {
        // Any other kind clears the shared entry, so unbinding a pad input unbinds it there too.
        tox_n64_binds_set(n64_file(), kN64Controller, input, 0, kN64None, -1);
    }
}

// Needs a GUID, since the pad's layout is filed under it. The layout is written first, then the
// pad's name, then the shared entry; only this input's label is shown again, because the key texts
// did not change.
void set_pad(LauncherModel *m, int player, int input, int slot, const BindsPad &pad) {
    const char *guid = m->settings.gamepad_guid[player - 1];
    const PadFile pads;
    if (slot != 0 || input < 0 || input >= kN64Inputs || !guid[0] || !pads.ok()) return;
    tox_n64_pad_binds_set(pads.path, guid, input, pad.kind, pad.code, pad.direction);
    tox_n64_pad_binds_remember(pads.path, guid, m->pad_name[player - 1], -1);
    // The shared entry has no GUID, so the last edit made on any pad is the one it holds.
    mirror_pad(input, pad);
    tox_n64_pad_binds_source(pads.path, guid, input, m->bind_pad_text[player - 1][input],
                             sizeof m->bind_pad_text[player - 1][input]);
}

// A player on a gamepad with a GUID resets that pad's layout and the shared controller, the latter
// even when the pad file has no usable path. Otherwise the keyboard is reset, also for a gamepad
// player without a GUID, and that changes the keys of all players.
void reset_player(LauncherModel *m, int player) {
    const char *guid = m->settings.gamepad_guid[player - 1];
    if (on_gamepad(m, player) && guid[0]) {
        const PadFile pads;
        if (pads.ok()) tox_n64_pad_binds_reset(pads.path, guid);
        tox_n64_binds_reset_device(n64_file(), kN64Controller);
    } else {
        tox_n64_binds_reset_device(n64_file(), kN64Keyboard);
    }
    launcher_binds_refresh(m);
}

} // namespace

const BindsConsole kBindsN64 = {"n64", nullptr, open, show_player, set_key, false, set_pad, reset_player};

void launcher_binds_set_field(LauncherModel *m, int player, int input, int slot, int kind, int value) {
    if (!m || !binds_console_is(m, "n64") || player < 1 || player > kBindsPlayers || input < 0 || input >= kN64Inputs)
        return;
    // A key goes to the keyboard entry whatever the player uses. Another kind goes to the
    // controller entry only if the player is on a gamepad: a button set by a keyboard player lands
    // in the keyboard entry.
    const int device = kind == kN64Key || !on_gamepad(m, player) ? kN64Keyboard : kN64Controller;
    tox_n64_binds_set(n64_file(), device, input, slot, kind, value);
    launcher_binds_refresh(m);
}

namespace {

// The index of an N64 player (1..8) with a pad GUID, else -1.
int n64_pad_player(const LauncherModel *m, int player) {
    // Turns the 1-based player into a 0-based index; the checks come first so that the GUID lookup
    // stays in range.
    if (!m || !binds_console_is(m, "n64") || player < 1 || player > kBindsPlayers) return -1;
    return m->settings.gamepad_guid[player - 1][0] ? player - 1 : -1;
}

} // namespace

void launcher_binds_save_n64_gamepad(LauncherModel *m, int player) {
    const int i = n64_pad_player(m, player);
    const PadFile pads;
    // Saving needs the player to be on the gamepad now; renaming and deleting below need only a
    // GUID.
    if (i < 0 || !on_gamepad(m, player) || !pads.ok()) return;
    const char *guid = m->settings.gamepad_guid[i];
    char name[64];
    // A text that does not count as a pad name is replaced by one generated from the GUID, so the
    // profile is not saved under it.
    if (binds_is_pad_name(m->pad_name[i])) {
        utf8_copy(name, sizeof name, m->pad_name[i]);
    } else {
        binds_generated_pad_name(guid, name, sizeof name);
    }
    const int deadzone = binds_clamp_deadzone(m->settings.deadzone[i]);
    // The custom-name mark is read from the file and handed back, so saving does not by itself
    // turn a generated name into a chosen one.
    tox_n64_pad_binds_save_profile(pads.path, guid, name, tox_n64_pad_binds_name_is_custom(pads.path, guid), deadzone);
    binds_set_pad_name(m, i, name);
    launcher_binds_refresh(m);
}

void launcher_binds_rename_n64_gamepad(LauncherModel *m, int player, const char *name) {
    const int i = n64_pad_player(m, player);
    const PadFile pads;
    // An empty name is refused, and the pad keeps the one it has.
    if (i < 0 || !name || !*name || !pads.ok()) return;
    tox_n64_pad_binds_rename(pads.path, m->settings.gamepad_guid[i], name);
    binds_set_pad_name(m, i, name);
}

void launcher_binds_delete_n64_gamepad(LauncherModel *m, int player) {
    const int i = n64_pad_player(m, player);
    const PadFile pads;
    if (i < 0 || !pads.ok()) return;
    char guid[40];
    // The loop below lets the model change players' sources, this player's included, so it
    // compares against a copy of the GUID.
    memcpy(guid, m->settings.gamepad_guid[i], sizeof guid);
    tox_n64_pad_binds_delete(pads.path, guid);
    // Several players can share one pad, so each one now on it moves to the keyboard. A player who
    // has the GUID but another source is left alone.
    for (int other = 0; other < kBindsPlayers; ++other)
        if (on_gamepad(m, other + 1) && strcmp(m->settings.gamepad_guid[other], guid) == 0)
            launcher_model_set_source(m, other, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    launcher_binds_refresh(m);
}
