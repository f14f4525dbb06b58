/*
 * Keeps Game Boy key bindings in memory per file path and writes them through to that file on each
 * accepted change. Reads and edits both fetch the bindings through loaded(), which hands the load
 * function to the shared store helper, while the text itself is handled by the gb_ functions.
 */
#include "bindings/tox_gb_binds.h"

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_store_files.h"
#include "bindings/tox_gb_binds_file.h"

namespace {

BindsStoreFiles<GbBinds> s_files;

bool has_path(const char *path) { return path && *path; }

bool in_range(int action, int slot) { return action >= 0 && action < kGbActions && slot >= 0 && slot < kGbSlots; }

// The defaults go in first, so actions the file does not mention keep theirs; duplicates are
// resolved last, because a key from the file may equal a default left elsewhere.
void load(GbBinds &gb, const char *path) {
    gb_binds_defaults(&gb);
    std::string text;
    if (has_path(path) && binds_file_read(path, &text) == BINDS_READ_OK) gb_load_prefs(text, &gb);
    gb_resolve_duplicates(&gb);
}

GbBinds &loaded(const char *path) { return binds_store_loaded(s_files, path, load); }

void write_prefs(const char *path, const GbBinds &gb) {
    if (!has_path(path)) return;
    std::string text;
    // The file is read afresh so that its other lines survive. A missing file is not a failure and
    // gets created; after a failed read the change stays in memory only.
    if (binds_file_read(path, &text) == BINDS_READ_FAILED) return;
    binds_file_write(path, gb_write_prefs(text, gb));
}

} // namespace

void tox_gb_binds_init(const char *path) { binds_store_read(s_files, path, load); }

int tox_gb_binds_get_slot(const char *path, int action, int slot) {
    if (!in_range(action, slot)) return 0;
    return loaded(path).keys[action][slot];
}

int tox_gb_binds_get(const char *path, int action) { return tox_gb_binds_get_slot(path, action, 0); }

void tox_gb_binds_set_slot(const char *path, int action, int slot, int code) {
    if (!in_range(action, slot) || !gb_key_valid(code)) return;
    GbBinds &gb = loaded(path);
    // Zero is skipped because any number of slots may be unbound together.
    if (code)
        for (int a = 0; a < kGbActions; ++a)
            for (int s = 0; s < kGbSlots; ++s)
                if (gb.keys[a][s] == code) gb.keys[a][s] = 0;
    gb.keys[action][slot] = code;
    write_prefs(path, gb);
}

void tox_gb_binds_set(const char *path, int action, int code) { tox_gb_binds_set_slot(path, action, 0, code); }

int tox_gb_binds_default(int action, int slot) { return in_range(action, slot) ? kGbDefaults[action][slot] : 0; }

void tox_gb_binds_reset(const char *path) {
    GbBinds &gb = loaded(path);
    gb_binds_defaults(&gb);
    write_prefs(path, gb);
}
