#include "bindings/tox_gb_binds.h"

#include <string>

#include "bindings/tox_gb_binds_file.h"
#include "bindings/binds_file.h"

namespace {

GbBinds s_gb_binds;
int s_gb_binds_init;

bool has_path(const char *path) { return path && *path; }

bool in_range(int action, int slot) { return action >= 0 && action < kGbActions && slot >= 0 && slot < kGbSlots; }

void ensure_loaded(const char *path) {
    if (!s_gb_binds_init) tox_gb_binds_init(path);
}

void write_prefs(const char *path) {
    if (!has_path(path)) return;
    std::string text;
    if (binds_file_read(path, &text) == BINDS_READ_FAILED) return;
    binds_file_write(path, gb_write_prefs(text, s_gb_binds));
}

} // namespace

void tox_gb_binds_init(const char *path) {
    gb_binds_defaults(&s_gb_binds);
    std::string text;
    if (has_path(path) && binds_file_read(path, &text) == BINDS_READ_OK)
        gb_load_prefs(text, &s_gb_binds);
    gb_resolve_duplicates(&s_gb_binds);
    s_gb_binds_init = 1;
}

int tox_gb_binds_get_slot(const char *path, int action, int slot) {
    if (!in_range(action, slot)) return 0;
    ensure_loaded(path);
    return s_gb_binds.keys[action][slot];
}

int tox_gb_binds_get(const char *path, int action) { return tox_gb_binds_get_slot(path, action, 0); }

void tox_gb_binds_set_slot(const char *path, int action, int slot, int code) {
    if (!in_range(action, slot) || !gb_key_valid(code)) return;
    ensure_loaded(path);
    if (code)
        for (int a = 0; a < kGbActions; ++a)
            for (int s = 0; s < kGbSlots; ++s)
                if (s_gb_binds.keys[a][s] == code) s_gb_binds.keys[a][s] = 0;
    s_gb_binds.keys[action][slot] = code;
    write_prefs(path);
}

void tox_gb_binds_set(const char *path, int action, int code) { tox_gb_binds_set_slot(path, action, 0, code); }

int tox_gb_binds_default(int action, int slot) { return in_range(action, slot) ? kGbDefaults[action][slot] : 0; }

void tox_gb_binds_reset(const char *path) {
    ensure_loaded(path);
    gb_binds_defaults(&s_gb_binds);
    write_prefs(path);
}
