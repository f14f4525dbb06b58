// System-file (BIOS) status: what the host's inspector says about the chosen
// file and about the build's own BIOS, and the tests the pages read from it.
#include <stdio.h>
#include <string.h>

#include "model/model_gates.h"
#include "model/model_internal.h"

namespace {

void set_message(LauncherModel *m, const char *text) { safe_copy(m->bios_message, sizeof m->bios_message, text); }

// Relies on the caller having set bios_usable to 0 and emptied the message: a file that does not
// open only gets a message, and one that opens is usable without any text.
void refresh_without_inspector(LauncherModel *m) {
    const char *path = m->settings.bios_path;
    if (!path[0]) {
        m->bios_usable = 1;
        set_message(m, "Using OpenBIOS.");
    } else if (lm_file_opens(path)) {
        m->bios_usable = 1;
    } else {
        set_message(m, "BIOS file not found.");
    }
}

bool names_system_file(const LauncherModel *m) { return m->system_file_name && m->system_file_name[0]; }

} // namespace

bool lm_bios_has_inspector(const LauncherModel *m) { return m->bios_inspect_ex || m->bios_inspect; }

bool lm_inspect_bios(const LauncherModel *m, const char *bios_path, LauncherBiosReport *report) {
    // Zeroed first, so that fields a callback does not fill, or a model with no inspector, give 0
    // rather than stale values.
    memset(report, 0, sizeof *report);
    const char *game = m->rom_set ? m->rom_path : "";
    // bios_inspect_ex is preferred, as it also receives the game image; that argument is an empty
    // string until a ROM is set.
    if (m->bios_inspect_ex) return m->bios_inspect_ex(m->bios_inspect_user, bios_path, game, report) != 0;
    if (m->bios_inspect) return m->bios_inspect(bios_path, report) != 0;
    return false;
}

void lm_bios_report_message(const LauncherBiosReport &r, char *out, size_t size) {
    // The report's message may lack a terminator, so the scan is bounded by the field. For a
    // 256-byte buffer at most 255 bytes are copied, which keeps room for the terminator; size must
    // be at least 1.
    size_t n = strnlen(r.message, sizeof r.message);
    if (n >= size) n = size - 1;
    memcpy(out, r.message, n);
    out[n] = '\0';
}

void launcher_model_refresh_bios_status(LauncherModel *m) {
    if (!m) return;
    // Reset up front so that an early return leaves no verdict from a previous path behind.
    m->bios_message[0] = '\0';
    m->bios_usable = 0;
    m->bios_warning = 0;
    m->bios_needs_rebuild = 0;
    m->builtin_bios_offered = 1;
    m->bios_not_required = 0;
    m->bios_rejected = 0;
    if (!m->bios_required) {
        m->bios_usable = 1;
        return;
    }
    if (!lm_bios_has_inspector(m)) {
        refresh_without_inspector(m);
        return;
    }
    LauncherBiosReport r;
    // The empty path asks about the build's own BIOS, even when a file is chosen, because that
    // answer decides builtin_bios_offered. If the inspection fails, the offer stays at 1.
    bool ran = lm_inspect_bios(m, "", &r);
    if (ran) m->builtin_bios_offered = r.usable || r.not_required;
    if (!m->settings.bios_path[0]) {
        if (!ran) {
            set_message(m, "BIOS verification failed.");
            return;
        }
        m->bios_usable = r.usable || r.not_required;
        m->bios_not_required = r.not_required ? 1 : 0;
        m->bios_warning = r.warning ? 1 : 0;
        lm_bios_report_message(r, m->bios_message, sizeof m->bios_message);
        // The OpenBIOS text fills in only when the report had no message and the host names no
        // system file of its own.
        if (!m->bios_message[0] && m->builtin_bios_offered && !names_system_file(m)) set_message(m, "Using OpenBIOS.");
        return;
    }
    // r is reused here; lm_inspect_bios zeroes it, so nothing of the built-in verdict carries
    // over.
    if (!lm_inspect_bios(m, m->settings.bios_path, &r)) {
        set_message(m, "BIOS verification failed.");
        return;
    }
    m->bios_not_required = r.not_required ? 1 : 0;
    m->bios_usable = r.usable || r.not_required;
    m->bios_warning = r.warning ? 1 : 0;
    m->bios_needs_rebuild = r.needs_rebuild ? 1 : 0;
    lm_bios_report_message(r, m->bios_message, sizeof m->bios_message);
}

int launcher_model_bios_applies(const LauncherModel *m) { return m && m->bios_required && !m->bios_not_required; }

int launcher_model_bundled_bios_offered(const LauncherModel *m) { return m && m->builtin_bios_offered ? 1 : 0; }

int launcher_model_bios_missing(const LauncherModel *m) {
    return m && m->bios_required && !m->bios_not_required && !m->bios_usable ? 1 : 0;
}

// A BIOS that needs a rebuild does not block, as generating is what adds it to the build; an
// offered built-in BIOS does not block either.
int launcher_model_setup_bios_blocks_generate(const LauncherModel *m) {
    return m && m->bios_required && !m->builtin_bios_offered && !m->bios_usable && !m->bios_needs_rebuild ? 1 : 0;
}

int launcher_model_bios_prepare_available(const LauncherModel *m) {
    return m && m->setup_enabled && m->bios_prepare ? 1 : 0;
}

// A null model, a null text and an empty text all give the default.
const char *launcher_model_bios_prepare_title(const LauncherModel *m) {
    return m && m->bios_prepare_title && m->bios_prepare_title[0] ? m->bios_prepare_title : "Prepare this BIOS";
}

const char *launcher_model_bios_prepare_note(const LauncherModel *m) {
    if (m && m->bios_prepare_note && m->bios_prepare_note[0]) return m->bios_prepare_note;
    return "This BIOS is not part of the build yet. Preparing it compiles a backend from your own image on this "
           "machine, once; no disc or rebuild is needed. Or switch back to OpenBIOS to play now.";
}

const char *launcher_model_bios_prepare_button(const LauncherModel *m) {
    return m && m->bios_prepare_button && m->bios_prepare_button[0] ? m->bios_prepare_button : "Prepare BIOS";
}
