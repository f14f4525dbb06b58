/*
 * Keeps the PlayStation keyboard bindings in memory, one set of tables per file path, and in step
 * with their files. A call checks its player and input, fetches the tables through loaded, which
 * reads the file on first use, and a change is then written back by psx_kb_write_ini. Default rows
 * come from the host when it has supplied some and from kPsxDefaults otherwise; that same choice
 * decides whether a file is written whole or key by key. Profiles are separate one-player files,
 * copied into or compared with a player's row.
 */
#include "bindings/tox_psx_binds.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_store_files.h"
#include "bindings/tox_psx_binds_file.h"
#include "core/launcher_ini.h"

namespace {

// Tables by file path; each holds primary and alternate keys for the five players.
BindsStoreFiles<PsxKbTables> s_files;
int s_host_defaults[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
// Rows of s_host_defaults in use. 0, the starting value, means the host gave none.
int s_host_players;

// Functions that work on a whole row pass input 0 to check just the player. The check comes before
// loaded, so a bad argument touches no file.
bool valid(int player, int input) {
    return player >= 0 && player < TOX_PSX_PLAYERS && input >= 0 && input < TOX_PSX_INPUTS;
}

// Players from s_host_players on get the built-in row: with two host rows, players 2 to 4 do.
void default_rows(int rows[TOX_PSX_PLAYERS][TOX_PSX_INPUTS]) {
    // rows[p] is a whole array of 24 ints, not a pointer, so sizeof gives the full row.
    for (int p = 0; p < TOX_PSX_PLAYERS; ++p)
        memcpy(rows[p], p < s_host_players ? s_host_defaults[p] : kPsxDefaults, sizeof rows[p]);
}

const int *default_row(int player) { return player < s_host_players ? s_host_defaults[player] : kPsxDefaults; }

// A file without any input only this format has.
bool other_format(const std::string &text) {
    // Only the count of recognised lines matters; the scratch tables are thrown away.
    PsxKbTables scratch;
    unsigned mask = 0;
    return psx_kb_parse_ini(text, &scratch, &mask) == 0;
}

// Without host defaults the file is the launcher's and is written whole;
// with them only the host's players are set, key by key, and the rest of the
// file stays as it is.
void psx_kb_write_ini(const char *path, const PsxKbTables &psx) {
    if (s_host_players == 0) {
        // A file that exists but could not be read is the player's to keep.
        std::string old;
        // A missing file passes both tests below and is simply created.
        const BindsReadResult read = binds_file_read(path, &old);
        if (read == BINDS_READ_FAILED) return;
        // A file of another format is replaced only once its copy is kept.
        if (read == BINDS_READ_OK && other_format(old) && !binds_file_backup(path, old)) return;
        binds_file_write(path, psx_kb_format(psx));
        return;
    }
    char section[24];
    for (int p = 0; p < s_host_players; ++p) {
        // Sections count from 1 while players count from 0, so player 0 is [player1].
        snprintf(section, sizeof section, "player%d", p + 1);
        for (int i = 0; i < TOX_PSX_INPUTS; ++i) {
            // Primary and alternate share one value, so a change to either rewrites both.
            const std::string value = psx_kb_value(psx.primary[p][i], psx.alt[p][i]);
            launcher_ini_kv_write(path, section, kPsxKbKeyName[i], value.c_str());
        }
    }
}

// The store and the writer must both use this name, or a null path would be loaded from one place
// and saved to another.
const char *file_or_default(const char *path) { return path && *path ? path : "keybinds.ini"; }

// Fills the tables for a path. A missing file is created at once, so even a plain query can write
// to disk.
void load(PsxKbTables &psx, const char *path) {
    int defaults[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
    default_rows(defaults);
    std::string text;
    BindsReadResult read = binds_file_read(path, &text);
    if (read == BINDS_READ_FAILED) {
        // Never write over a file that could not be read.
        fprintf(stderr, "[psx_binds] cannot read %s\n", path);
        psx_kb_load(nullptr, defaults, s_host_players > 0, &psx);
    } else if (read == BINDS_READ_MISSING) {
        psx_kb_load(nullptr, defaults, s_host_players > 0, &psx);
        psx_kb_write_ini(path, psx);
    } else if (psx_kb_load(&text, defaults, s_host_players > 0, &psx)) {
        // A file of another format becomes this one; the write keeps its old form.
        psx_kb_write_ini(path, psx);
    }
}

// The tables of the file at path (null or empty: "keybinds.ini").
PsxKbTables &loaded(const char *path) { return binds_store_loaded(s_files, file_or_default(path), load); }

// The profile's row for the player: its own section, else [player1], over
// the default rows. false when there is neither or no input of this format.
bool psx_kb_read_profile_row(const char *profile_path, int player, int primary[TOX_PSX_INPUTS],
                             int alt[TOX_PSX_INPUTS]) {
    // Fills the outputs only on success, so a caller's row is untouched when the profile is
    // missing or unusable. The player must already be valid, since it is used as a shift count.
    if (!profile_path || !*profile_path) return false;
    std::string text;
    if (binds_file_read(profile_path, &text) != BINDS_READ_OK) return false;
    PsxKbTables t;
    int defaults[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
    default_rows(defaults);
    // Lays down default rows first, so inputs the profile leaves out keep a default key.
    psx_kb_load(nullptr, defaults, true, &t);
    unsigned mask = 0;
    if (psx_kb_parse_ini(text, &t, &mask) == 0) return false;
    // For player 2 the bit is 4: mask 5 picks row 2, mask 1 falls back to row 0, and mask 2 gives
    // -1.
    int row = (mask & (1u << player)) ? player : (mask & 1u) ? 0 : -1;
    if (row < 0) return false;
    memcpy(primary, t.primary[row], sizeof t.primary[row]);
    memcpy(alt, t.alt[row], sizeof t.alt[row]);
    return true;
}

} // namespace

// Optional before the other calls, which load the file themselves on first use.
extern "C" void tox_psx_binds_init(const char *path) { binds_store_read(s_files, file_or_default(path), load); }

extern "C" void tox_psx_binds_host_defaults(const int *rows, int count) {
    if (rows && count >= 1 && count <= TOX_PSX_PLAYERS) {
        for (int p = 0; p < count; ++p)
            for (int i = 0; i < TOX_PSX_INPUTS; ++i) {
                // Rows lie end to end: player 1, input 6 is rows[1 * 24 + 6], entry 30.
                int code = rows[p * TOX_PSX_INPUTS + i];
                // 0 means unbound, so codes such as -1 or 512 leave the input without a default
                // key.
                s_host_defaults[p][i] = code >= 1 && code <= 511 ? code : 0;
            }
        s_host_players = count;
    } else {
        s_host_players = 0;
    }
    // Comes last, once rows and count are both set, because tables already loaded were filled in
    // over the former defaults.
    binds_store_reload_all(s_files);
}

extern "C" int tox_psx_binds_get_slot(const char *path, int player, int input, int slot) {
    if (!valid(player, input)) return 0;
    const PsxKbTables &psx = loaded(path);
    // Any slot other than 1 reads the primary key.
    return slot == 1 ? psx.alt[player][input] : psx.primary[player][input];
}

extern "C" void tox_psx_binds_set_slot(const char *path, int player, int input, int slot, int code) {
    if (!valid(player, input)) return;
    PsxKbTables &psx = loaded(path);
    int &mine = slot == 1 ? psx.alt[player][input] : psx.primary[player][input];
    int &other = slot == 1 ? psx.primary[player][input] : psx.alt[player][input];
    // With 44 as primary, storing 44 as alternate leaves primary 0 and alternate 44. Other inputs
    // and players are not searched, so they may share the key.
    if (code != 0 && other == code) other = 0;
    mine = code;
    psx_kb_write_ini(file_or_default(path), psx);
}

extern "C" int tox_psx_binds_get(const char *path, int player, int input) {
    return tox_psx_binds_get_slot(path, player, input, 0);
}

extern "C" void tox_psx_binds_set(const char *path, int player, int input, int code) {
    tox_psx_binds_set_slot(path, player, input, 0, code);
}

// On first use loaded reads the file before anything is written, so the save carries the bindings
// already there.
extern "C" void tox_psx_binds_save(const char *path) {
    psx_kb_write_ini(file_or_default(path), loaded(path));
}

extern "C" int tox_psx_binds_default_key(int player, int input, int slot) {
    // Alternates have no defaults, so slot 1 answers 0.
    if (!valid(player, input) || slot == 1) return 0;
    return default_row(player)[input];
}

// An alternate key counts as a change, even when the primary keys all match the default row.
extern "C" int tox_psx_binds_is_default(const char *path, int player) {
    if (!valid(player, 0)) return 0;
    const PsxKbTables &psx = loaded(path);
    const int *row = default_row(player);
    for (int i = 0; i < TOX_PSX_INPUTS; ++i)
        if (psx.primary[player][i] != row[i] || psx.alt[player][i] != 0) return 0;
    return 1;
}

// Resets this player alone and clears the alternates, which leaves the row as
// tox_psx_binds_is_default expects it.
extern "C" void tox_psx_binds_reset(const char *path, int player) {
    if (!valid(player, 0)) return;
    PsxKbTables &psx = loaded(path);
    memcpy(psx.primary[player], default_row(player), sizeof psx.primary[player]);
    memset(psx.alt[player], 0, sizeof psx.alt[player]);
    psx_kb_write_ini(file_or_default(path), psx);
}

// Copies the player's row out without changing the store or its own file.
extern "C" int tox_psx_binds_save_profile(const char *path, int player, const char *profile_path) {
    if (!valid(player, 0) || !profile_path || !*profile_path) return 0;
    const PsxKbTables &psx = loaded(path);
    return binds_file_write(profile_path, psx_kb_format_profile(psx.primary[player], psx.alt[player]));
}

extern "C" int tox_psx_binds_load_profile(const char *path, int player, const char *profile_path) {
    if (!valid(player, 0)) return 0;
    PsxKbTables &psx = loaded(path);
    // The profile is read into local rows, so a failed read leaves the player's bindings as they
    // were.
    int primary[TOX_PSX_INPUTS], alt[TOX_PSX_INPUTS];
    if (!psx_kb_read_profile_row(profile_path, player, primary, alt)) return 0;
    memcpy(psx.primary[player], primary, sizeof primary);
    memcpy(psx.alt[player], alt, sizeof alt);
    psx_kb_write_ini(file_or_default(path), psx);
    return 1;
}

// Slots matter: the same two keys swapped between primary and alternate do not match. An
// unreadable profile also answers 0.
extern "C" int tox_psx_binds_matches_profile(const char *path, int player, const char *profile_path) {
    if (!valid(player, 0)) return 0;
    const PsxKbTables &psx = loaded(path);
    int primary[TOX_PSX_INPUTS], alt[TOX_PSX_INPUTS];
    if (!psx_kb_read_profile_row(profile_path, player, primary, alt)) return 0;
    return memcmp(primary, psx.primary[player], sizeof primary) == 0 &&
           memcmp(alt, psx.alt[player], sizeof alt) == 0;
}

// Tells whether the file on disk holds the primary keys now in memory; alternates are not
// compared.
extern "C" int tox_psx_binds_check_saved(const char *path) {
    const PsxKbTables &psx = loaded(path);
    std::string text;
    if (binds_file_read(file_or_default(path), &text) != BINDS_READ_OK) return 0;
    // Inputs missing from the file hold -1, which no stored key equals.
    PsxKbTables saved;
    // Filling each byte with 0xFF makes each int -1. An input absent from the file thus answers 0,
    // even where loading gave it a default.
    memset(&saved, 0xFF, sizeof saved);
    unsigned mask = 0;
    if (psx_kb_parse_ini(text, &saved, &mask) == 0) return 0;
    // With host defaults only the host's players are written, so only their rows can be expected
    // in the file.
    int players = s_host_players > 0 ? s_host_players : TOX_PSX_PLAYERS;
    for (int p = 0; p < players; ++p)
        if (memcmp(saved.primary[p], psx.primary[p], sizeof saved.primary[p]) != 0) return 0;
    return 1;
}
