// SUPER NINTENDO: keys in the generic store, each player's pad layout in the
// [GamepadMap] line of the settings file.
#include "bindings/binds_console_generic.h"
#include "bindings/binds_internal.h"
#include "bindings/binds_snes_config.h"
#include "model/launcher_model.h"

namespace {

// The settings line keeps its tokens in its own order, so the label of UI button j comes from
// position kSnesUiToGamepadConfig[j].
void show_pad_labels(LauncherModel *m, int player) {
    const SnesTokens t = snes_gamepad_read_config_order(player - 1);
    for (int j = 0; j < kSnesTokens; ++j)
        snes_gamepad_label(t.token[kSnesUiToGamepadConfig[j]], m->bind_pad_text[player - 1][j],
                           sizeof m->bind_pad_text[player - 1][j]);
}

void show_player(LauncherModel *m, int player) {
    generic_show_player(m, player);
    show_pad_labels(m, player);
}

void set_pad(LauncherModel *m, int player, int button, int slot, const BindsPad &pad) {
    if (slot == 0) snes_gamepad_set_button(m, player - 1, button, pad.kind, pad.code, pad.direction);
}

// generic_reset_player already shows the keys again, so only the pad labels are left to do.
void reset_player(LauncherModel *m, int player) {
    generic_reset_player(m, player);
    snes_gamepad_reset_player(player - 1);
    show_pad_labels(m, player);
}

} // namespace

void snes_gamepad_set_button(LauncherModel *m, int player_index, int ui_button, int kind, int code, int direction) {
    // player_index counts from 0 to 7 here, unlike the 1-based player of the functions above.
    if (!m || !binds_console_is(m, "snes") || player_index < 0 || player_index > 7 || ui_button < 0 ||
        ui_button >= kSnesTokens)
        return;
    // INPUT_PAD_NONE gives an empty token, which clears the button. A real source that has no
    // token is refused on the next line, so the old binding stays.
    const char *token = kind == INPUT_PAD_NONE ? "" : snes_gamepad_token(kind, code, direction);
    if (kind != INPUT_PAD_NONE && !*token) return;
    // The line holds all of a player's buttons, so it is read, changed in one place and written
    // back whole; writing only the new token would lose the others.
    SnesTokens t = snes_gamepad_read_config_order(player_index);
    t.token[kSnesUiToGamepadConfig[ui_button]] = token;
    snes_gamepad_write_config_order(player_index, t);
    snes_gamepad_label(token, m->bind_pad_text[player_index][ui_button], sizeof m->bind_pad_text[player_index][ui_button]);
}

const BindsConsole kBindsSnes = {"snes", nullptr, generic_open, show_player, generic_set_key, false, set_pad,
                                 reset_player};
