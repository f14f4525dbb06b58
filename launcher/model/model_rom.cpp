// Game image selection. Placeholder until identification lands: it selects
// the path, measures the file and runs the disc steps, but computes no
// digests or verdict.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "model/model_internal.h"

void launcher_model_set_rom(LauncherModel *m, const char *path) {
    if (!m) return;
    if (m->lock_rom_path && !(path && strcmp(path, m->rom_path) == 0)) return;
    if (!path) path = "";
    m->error_text[0] = '\0';
    lm_disc_note_forget(m);
    bool keep_refused = m->disc_refused_by_setup && m->rom_set && strcmp(path, m->rom_path) == 0;
    m->rom_set = path[0] ? 1 : 0;
    safe_copy(m->rom_path, sizeof m->rom_path, path);
    const char *slash = strrchr(m->rom_path, '/');
    const char *backslash = strrchr(m->rom_path, '\\');
    const char *base = slash > backslash ? slash : backslash;
    safe_copy(m->rom_file_name, sizeof m->rom_file_name, !m->rom_set ? "(none)" : (base ? base + 1 : m->rom_path));
    m->rom_verdict = 0;
    m->rom_sha1_hex[0] = '\0';
    m->rom_size_label[0] = '\0';
    struct stat st;
    if (m->rom_set && stat(m->rom_path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        lm_format(m->rom_size_label, sizeof m->rom_size_label, "%.2f MB (%ld Mbit)",
                  static_cast<double>(st.st_size) / 1048576.0, static_cast<long>(st.st_size >> 17));
    }
    if (!m->rom_size_label[0]) safe_copy(m->rom_size_label, sizeof m->rom_size_label, "--");
    if (m->disc_set) lm_disc_slot_match(m);
    if (m->profile && m->profile->disc_based == 1) lm_disc_verify(m);
    m->disc_refused_by_setup = keep_refused && m->disc_check.verdict == 3 ? 1 : 0;
    if (m->bios_required && m->bios_inspect_ex) launcher_model_refresh_bios_status(m);
}
