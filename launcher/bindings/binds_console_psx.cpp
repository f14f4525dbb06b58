// PlayStation and PlayStation 2: two keys per button in the PlayStation
// keybinds.ini, each gamepad's own layout in the "input.ini" beside it.
#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "bindings/tox_pad_wrappers.h"
#include "bindings/tox_psx_binds.h"
#include "model/launcher_model.h"

namespace {

enum { kPsxButtons = 24 };

const char *psx_file() { return binds_psx_keyboard_file(); }

using PadFile = BindsPsxPadFile;

void open(LauncherModel *m) {
    tox_psx_binds_init(psx_file());
    const PadFile pads;
    if (pads.ok()) tox_psx_pad_binds_init(pads.path);
    // Runs last, after both stores have been set up.
    launcher_binds_hydrate_psx_pad_names(m);
}

// Without a usable pad path the old text stays. The caller passes its PadFile in, so that showing
// a whole player forms the path only once.
void show_pad(LauncherModel *m, int player, int button, const PadFile &pads) {
    if (!pads.ok()) return;
    tox_psx_pad_binds_label(pads.path, m->settings.gamepad_guid[player - 1], button, m->bind_pad_text[player - 1][button],
                            sizeof m->bind_pad_text[player - 1][button]);
}

void show_player(LauncherModel *m, int player) {
    const PadFile pads;
    // References to the exact array type: if the model's 24 buttons or 32-byte texts change, this
    // stops compiling instead of running past a row.
    char(&keys)[24][32] = m->bind_key_text[player - 1];
    char(&alternates)[24][32] = m->bind_key_alt_text[player - 1];
    for (int button = 0; button < kPsxButtons; ++button) {
        binds_key_label(tox_psx_binds_get_slot(psx_file(), player - 1, button, 0), keys[button], sizeof keys[button]);
        binds_key_label(tox_psx_binds_get_slot(psx_file(), player - 1, button, 1), alternates[button],
                        sizeof alternates[button]);
        show_pad(m, player, button, pads);
    }
}

// The store clears the other slot that already holds the key, so the whole
// player is shown again.
void set_key(LauncherModel *m, int player, int button, int slot, int code) {
    // button indexes the 24 rows of the model's texts, so it is checked before the store is
    // changed.
    if (button < 0 || button >= kPsxButtons) return;
    tox_psx_binds_set_slot(psx_file(), player - 1, button, slot, code);
    show_player(m, player);
}

void set_pad(LauncherModel *m, int player, int button, int slot, const BindsPad &pad) {
    const char *guid = m->settings.gamepad_guid[player - 1];
    const PadFile pads;
    // Keys have two slots but a pad source only one, so a pad edit of slot 1 is dropped. Without a
    // GUID there is no layout to file it under.
    if (slot != 0 || button < 0 || button >= kPsxButtons || !guid[0] || !pads.ok()) return;
    tox_psx_pad_binds_set(pads.path, guid, button, pad.kind, pad.code, pad.direction);
    tox_psx_pad_binds_remember(pads.path, guid, m->pad_name[player - 1], -1);
    // One label is enough here, unlike in set_key, which shows the whole player.
    show_pad(m, player, button, pads);
}

// A player with a pad resets the pad's layout only; its keys stay.
void reset_player(LauncherModel *m, int player) {
    const char *guid = m->settings.gamepad_guid[player - 1];
    // The GUID alone decides, not the player's current source: a player who has switched to the
    // keyboard but still has a GUID resets the pad. If the pad path is unusable, nothing is reset.
    if (guid[0]) {
        const PadFile pads;
        if (pads.ok()) tox_psx_pad_binds_reset(pads.path, guid);
    } else {
        tox_psx_binds_reset(psx_file(), player - 1);
    }
    show_player(m, player);
}

} // namespace

const char *binds_psx_keyboard_file(void) { return binds_keyboard_file("keybinds.ini"); }

// One table serves both console names, so PlayStation 2 shares the key file and the 24 buttons.
const BindsConsole kBindsPsx = {"psx", "ps2", open, show_player, set_key, true, set_pad, reset_player};
