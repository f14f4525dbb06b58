// Game Boy and Game Boy Color: player 1's two keys per action in the
// runtime's runtime_prefs.ini.
#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/tox_gb_binds.h"
#include "model/launcher_model.h"

namespace {

enum { kGbActions = 8 };

const char *gb_file() { return binds_keyboard_file("runtime_prefs.ini"); }

void open(LauncherModel *) { tox_gb_binds_init(gb_file()); }

// The store's conflict rule may move a key between slots and actions, so an
// edit shows the whole player again.
void show_player(LauncherModel *m, int player) {
    if (player != 1) return;
    for (int action = 0; action < kGbActions; ++action) {
        binds_key_label(tox_gb_binds_get_slot(gb_file(), action, 0), m->bind_key_text[0][action], sizeof m->bind_key_text[0][action]);
        binds_key_label(tox_gb_binds_get_slot(gb_file(), action, 1), m->bind_key_alt_text[0][action],
                        sizeof m->bind_key_alt_text[0][action]);
    }
}

void set_key(LauncherModel *m, int player, int action, int slot, int code) {
    if (player != 1 || action < 0 || action >= kGbActions) return;
    tox_gb_binds_set_slot(gb_file(), action, slot, code);
    show_player(m, 1);
}

void reset_player(LauncherModel *m, int player) {
    if (player != 1) return;
    tox_gb_binds_reset(gb_file());
    show_player(m, 1);
}

} // namespace

const BindsConsole kBindsGb = {"gb", "gbc", open, show_player, set_key, true, nullptr, reset_player};
