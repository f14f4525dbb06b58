// The generic keyboard store as the glue uses it, shared with the consoles
// that add a gamepad mapping to it.
#ifndef PALVO_BINDS_CONSOLE_GENERIC_H
#define PALVO_BINDS_CONSOLE_GENERIC_H

#include "bindings/binds_internal.h"

// The store button behind each UI button of the console.
struct GenericButtonRow {
    const int *store_button;
    int count;
};
GenericButtonRow generic_button_row(const LauncherModel *m);
void generic_open(LauncherModel *m);
void generic_show_player(LauncherModel *m, int player);
void generic_set_key(LauncherModel *m, int player, int button, int slot, int code);
void generic_reset_player(LauncherModel *m, int player);

#endif
