/*
 * Passes binding edits and display refreshes from the model to the row of functions that serves
 * its console. An edit looks its row up from the model's profile id, with the generic store as
 * fallback, and then goes through that row's function pointers. The two file paths handed over at
 * load are shared state: until launcher_binds_load has run, the path functions have only their
 * fallbacks to give.
 */
#include "bindings/launcher_binds.h"

#include <stdio.h>
#include <string.h>

#include "bindings/binds_console_generic.h"
#include "bindings/binds_internal.h"
#include "bindings/tox_pad_binds.h"
#include "model/launcher_model.h"

namespace {

// The caller's texts, valid while its window runs.
const char *g_launcher_config_path;
const char *g_launcher_keybinds_path;

// Console rows by key; unknown keys fall back to the generic store.
const BindsConsole *const kConsoleRows[] = {&kBindsN64,     &kBindsPsx, &kBindsNes, &kBindsGenesis,
                                            &kBindsGb,      &kBindsGba, &kBindsSnes};

bool valid_player(int player) { return player >= 1 && player <= kBindsPlayers; }

} // namespace

void binds_show_player(LauncherModel *m, int player) {
    if (m && valid_player(player)) binds_console(m)->show_player(m, player);
}

const char *binds_console_key(const LauncherModel *m) { return m && m->profile ? m->profile->id : nullptr; }

// False when the model has no profile, so a caller can ask without checking for one first.
bool binds_console_is(const LauncherModel *m, const char *key) {
    const char *own = binds_console_key(m);
    return own && strcmp(own, key) == 0;
}

// A null and an empty path both count as not given; the fallback is a bare name, so it is found
// relative to the working directory.
const char *binds_config_file(void) {
    return (g_launcher_config_path && *g_launcher_config_path) ? g_launcher_config_path : "config.ini";
}

const char *binds_keyboard_file(const char *default_name) {
    return (g_launcher_keybinds_path && *g_launcher_keybinds_path) ? g_launcher_keybinds_path : default_name;
}

// Builds the path of "input.ini" in the folder of next_to. A path that does not fit is reported
// here and leaves ok() false, which the user of the object has to check.
BindsPadFile::BindsPadFile(const char *next_to) {
    tox_pad_binds_sibling_path(next_to, "input.ini", path, sizeof path);
    if (!ok()) fprintf(stderr, "[binds] the pad mapping file beside %s has too long a path\n", next_to);
}

// Matches the profile id against each row's key, then its alias. The result is never null, even
// for a null model, so callers test only the optional entries of a row.
const BindsConsole *binds_console(const LauncherModel *m) {
    const char *key = binds_console_key(m);
    if (key) {
        for (const BindsConsole *row : kConsoleRows) {
            if (strcmp(row->key, key) == 0 || (row->alias && strcmp(row->alias, key) == 0)) return row;
        }
    }
    return &kBindsGeneric;
}

void launcher_binds_load(LauncherModel *m, const char *settings_path, const char *binds_path) {
    // Stored ahead of the model check, so the path functions answer with them even when m is null.
    g_launcher_config_path = settings_path;
    g_launcher_keybinds_path = binds_path;
    if (!m) return;
    m->zapper_write = launcher_binds_set_zapper;
    binds_console(m)->open(m);
    // Comes after open, because the display is filled from the store that open has just prepared.
    launcher_binds_refresh(m);
    binds_hotkeys_load(m);
}

void launcher_binds_refresh(LauncherModel *m) {
    if (!m) return;
    for (int player = 1; player <= kBindsPlayers; ++player) binds_show_player(m, player);
}

void launcher_binds_set_button(LauncherModel *m, int player, int button, int code) {
    if (m && valid_player(player)) binds_console(m)->set_key(m, player, button, 0, code);
}

void launcher_binds_set_button_slot(LauncherModel *m, int player, int button, int slot, int code) {
    // Looking the row up before testing m is fine, since a null model yields the generic row.
    const BindsConsole *c = binds_console(m);
    if (m && c->key_slots && valid_player(player) && (slot == 0 || slot == 1)) c->set_key(m, player, button, slot, code);
}

void launcher_binds_set_pad_button(LauncherModel *m, int player, int button, int kind, int code, int direction) {
    launcher_binds_set_pad_button_slot(m, player, button, 0, kind, code, direction);
}

void launcher_binds_set_pad_button_slot(LauncherModel *m, int player, int button, int slot, int kind, int code,
                                        int direction) {
    const BindsConsole *c = binds_console(m);
    // A row without pad bindings has a null set_pad, and the edit is then dropped silently.
    if (m && c->set_pad && valid_player(player) && (slot == 0 || slot == 1))
        c->set_pad(m, player, button, slot, BindsPad{kind, code, direction});
}

void launcher_binds_reset_player(LauncherModel *m, int player) {
    if (m && valid_player(player)) binds_console(m)->reset_player(m, player);
}

// The consoles whose keys live in the generic keybinds.ini.
int launcher_binds_host_keys_in_file(const LauncherModel *m) {
    // Compares the function, not the console's key, so a row that shares generic_set_key counts as
    // well.
    return m && binds_console(m)->set_key == generic_set_key ? 1 : 0;
}

const char *launcher_binds_binds_path(void) { return g_launcher_keybinds_path; }
