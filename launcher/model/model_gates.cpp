// System-file status and the setup state decided at start.
#include <stdio.h>
#include <string.h>

#include "model/model_internal.h"

namespace {

// Decides whether the system file lets the game start and whether, and on which page, the setup
// wizard opens. launcher_model_refresh_bios_status resets the status fields, then fills them from
// the host's inspector or, without one, from a test that the file opens. lm_setup_required_test
// reads those fields together with the toolchain flags and the image's size label, so these must
// be settled before it runs.
const char *game_path_for_inspection(const LauncherModel *m) { return m->rom_set ? m->rom_path : ""; }

// Runs the host's BIOS inspector; false when there is none or it did not run.
bool inspect_bios(const LauncherModel *m, const char *bios_path, LauncherBiosReport *report, bool *have_inspector) {
    // Fields the inspector does not write then read as 0 and the message as empty.
    memset(report, 0, sizeof *report);
    if (m->bios_inspect_ex) {
        *have_inspector = true;
        return m->bios_inspect_ex(m->bios_inspect_user, bios_path, game_path_for_inspection(m), report) != 0;
    }
    if (m->bios_inspect) {
        *have_inspector = true;
        return m->bios_inspect(bios_path, report) != 0;
    }
    *have_inspector = false;
    return false;
}

void take_message(LauncherModel *m, const LauncherBiosReport &r) {
    // One byte longer than the report's array, so a message that fills it without a terminator
    // still ends properly.
    char text[sizeof r.message + 1];
    memcpy(text, r.message, sizeof r.message);
    text[sizeof r.message] = '\0';
    safe_copy(m->bios_message, sizeof m->bios_message, text);
}

// Relies on the caller having set bios_usable to 0: a failed open just adds the message. The
// file's content is not examined.
void refresh_without_inspector(LauncherModel *m) {
    const char *path = m->settings.bios_path;
    if (!path[0]) {
        m->bios_usable = 1;
        safe_copy(m->bios_message, sizeof m->bios_message, "Using OpenBIOS.");
        return;
    }
    FILE *f = fopen(path, "rb");
    if (f) {
        fclose(f);
        m->bios_usable = 1;
    } else {
        safe_copy(m->bios_message, sizeof m->bios_message, "BIOS file not found.");
    }
}

} // namespace

void launcher_model_refresh_bios_status(LauncherModel *m) {
    if (!m) return;
    m->bios_message[0] = '\0';
    m->bios_usable = 0;
    m->bios_warning = 0;
    m->bios_needs_rebuild = 0;
    // Stays 1 unless an inspection of the empty path runs and says otherwise.
    m->builtin_bios_offered = 1;
    m->bios_not_required = 0;
    m->bios_rejected = 0;
    if (!m->bios_required) {
        m->bios_usable = 1;
        return;
    }
    LauncherBiosReport r;
    bool have_inspector = false;
    // The empty path asks about the build's own BIOS. This happens even when a file is chosen,
    // because builtin_bios_offered depends on this answer and not on the chosen file's.
    bool ran = inspect_bios(m, "", &r, &have_inspector);
    if (!have_inspector) {
        refresh_without_inspector(m);
        return;
    }
    if (ran) m->builtin_bios_offered = r.usable || r.not_required;
    if (!m->settings.bios_path[0]) {
        if (!ran) {
            safe_copy(m->bios_message, sizeof m->bios_message, "BIOS verification failed.");
            return;
        }
        m->bios_usable = r.usable || r.not_required;
        m->bios_not_required = r.not_required ? 1 : 0;
        m->bios_warning = r.warning ? 1 : 0;
        take_message(m, r);
        // The stock text appears just when the inspector gave no message and the host names no
        // system file of its own.
        if (!m->bios_message[0] && m->bios_usable && !(m->system_file_name && m->system_file_name[0])) {
            safe_copy(m->bios_message, sizeof m->bios_message, "Using OpenBIOS.");
        }
        return;
    }
    // Reuses r, which inspect_bios zeroes again, so nothing from the first answer leaks into the
    // chosen file's status.
    if (!inspect_bios(m, m->settings.bios_path, &r, &have_inspector)) {
        safe_copy(m->bios_message, sizeof m->bios_message, "BIOS verification failed.");
        return;
    }
    m->bios_not_required = r.not_required ? 1 : 0;
    m->bios_usable = r.usable || r.not_required;
    m->bios_warning = r.warning ? 1 : 0;
    m->bios_needs_rebuild = r.needs_rebuild ? 1 : 0;
    take_message(m, r);
}

void lm_toolchain_init_state(LauncherModel *m) {
    if (!m->toolchain_required) return;
    // The probe can raise toolchain_ready but does not clear it.
    if (m->toolchain_probe && m->toolchain_probe()) m->toolchain_ready = 1;
    if (m->toolchain_versions) {
        m->toolchain_update_available =
            m->toolchain_versions(m->toolchain_current_version, sizeof m->toolchain_current_version,
                                  m->toolchain_latest_version, sizeof m->toolchain_latest_version)
                ? 1
                : 0;
    }
}

void lm_setup_required_test(LauncherModel *m) {
    if (!m->setup_enabled) return;
    // A selected image whose size label is "--" counts as no image.
    bool no_image = !m->rom_set || strcmp(m->rom_size_label, "--") == 0;
    // A BIOS that needs a rebuild does not open the wizard by itself, though it may not be usable
    // yet.
    bool bios_blocks = m->bios_required && !m->bios_usable && !m->bios_needs_rebuild;
    if (no_image || bios_blocks || m->setup_required) m->setup_open = 1;
    m->setup_page = 1;
    // Page 0 comes first while the toolchain is missing or has an update the player has not
    // skipped. With a ready toolchain and a skipped update the wizard opens on page 1.
    bool toolchain_pending = !m->toolchain_ready || (m->toolchain_update_available && !m->toolchain_update_skipped);
    if (m->setup_open && m->needs_generation && toolchain_pending) m->setup_page = 0;
}
