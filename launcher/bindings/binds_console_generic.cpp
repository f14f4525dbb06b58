// Consoles served by the generic keyboard store: the store's sixteen buttons
// shown as the console's row of UI buttons.
#include "bindings/binds_console_generic.h"

#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/palvoui_keybinds.h"
#include "model/launcher_model.h"

namespace {

// Store buttons: 0 a, 1 b, 2 x, 3 y, 4 l, 5 r, 6 start, 7 select, 8 up,
// 9 down, 10 left, 11 right.
const int kKbIndexSnes[12] = {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7};
// The 3DO row has no store button 3, so from UI button 7 on the two numberings differ: UI button 7
// is store button 4.
const int k3doKbIndex[11] = {8, 9, 10, 11, 0, 1, 2, 4, 5, 6, 7};
// Store buttons 2 and 3 are left out, so UI button 6 is store button 4.
const int kGbaKbIndex[10] = {8, 9, 10, 11, 0, 1, 4, 5, 6, 7};

// Does not check button against the row; callers must keep it below row.count. player counts from
// 1.
void show_key(LauncherModel *m, int player, int button) {
    const GenericButtonRow row = generic_button_row(m);
    binds_key_label(palvoui_keybinds_get_button(player, row.store_button[button]), m->bind_key_text[player - 1][button],
                    sizeof m->bind_key_text[player - 1][button]);
}

} // namespace

void generic_open(LauncherModel *) { palvoui_keybinds_init(nullptr); }

// The slot is ignored, as this store shows one key per button. Each edit is saved at once, and the
// label is read back from the store.
void generic_set_key(LauncherModel *m, int player, int button, int, int code) {
    const GenericButtonRow row = generic_button_row(m);
    if (button < 0 || button >= row.count) return;
    palvoui_keybinds_set_button(player, row.store_button[button], code);
    palvoui_keybinds_save();
    show_key(m, player, button);
}

void generic_reset_player(LauncherModel *m, int player) {
    palvoui_keybinds_reset_player(player);
    palvoui_keybinds_save();
    generic_show_player(m, player);
}

// The pointer refers to a static table, so the row may be kept. A console other than 3DO and GBA
// gets the twelve-button row.
GenericButtonRow generic_button_row(const LauncherModel *m) {
    if (binds_console_is(m, "3do")) return {k3doKbIndex, 11};
    if (binds_console_is(m, "gba")) return {kGbaKbIndex, 10};
    return {kKbIndexSnes, 12};
}

void generic_show_player(LauncherModel *m, int player) {
    const GenericButtonRow row = generic_button_row(m);
    for (int button = 0; button < row.count; ++button) show_key(m, player, button);
}

const BindsConsole kBindsGeneric = {"", nullptr, generic_open, generic_show_player, generic_set_key, false, nullptr,
                                   generic_reset_player};
