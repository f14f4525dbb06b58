// The wizard's file requests: the ready-made game-image, disc and system-file
// requests, drawn embedded when the built-in browser takes over, and the two
// requests of its own.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/pick_requests.h"
#include "ui/settings/setup_wizard.h"
#include "ui/settings/setup_wizard_parts.h"
#include "ui/settings/ui_pick.h"

void setup_toolchain_zip_chosen(LauncherModel *m, const char *path) {
    // The null path is the cancelled request; leaving here keeps both the earlier zip path and the
    // current error text.
    if (!m || !path) return;
    // A cut path would name another file for the install job.
    if (std::strlen(path) >= sizeof m->toolchain_zip_path) {
        // The limit shown is one less than the buffer because the terminating zero needs a byte: a
        // path exactly as long as the buffer is already refused. The path stored before stays in
        // place.
        snprintf(m->error_text, sizeof m->error_text, "The path is too long (at most %zu bytes).",
                 sizeof m->toolchain_zip_path - 1);
        return;
    }
    utf8_copy(m->toolchain_zip_path, sizeof m->toolchain_zip_path, path);
    // Clears whatever error was showing, including the length message of an earlier attempt.
    m->error_text[0] = '\0';
}

void setup_raw_dump_chosen(LauncherModel *m, const char *path) {
    if (m && path) launcher_model_start_prepare_disc(m, path);
}

void setup_pick_bios(LauncherModel *m, const char *title) { request_bios_picker(m, title, true); }

// The model's own patterns win, then those of the profile; with neither, the request goes out
// without patterns or a label.
void setup_pick_image(LauncherModel *m, const char *title) {
    if (m->rom_pattern_count > 0 && m->rom_patterns) {
        // The closing true asks for the embedded form, so the built-in browser is drawn inside the
        // wizard.
        request_rom_picker(m, title, m->rom_patterns, m->rom_pattern_count, m->rom_pattern_label, true);
    } else if (m->profile && m->profile->file_pattern_count > 0) {
        request_rom_picker(m, title, m->profile->file_patterns, m->profile->file_pattern_count,
                           m->profile->file_dialog_label, true);
    } else {
        request_rom_picker(m, title, nullptr, 0, nullptr, true);
    }
}

void setup_pick_disc(LauncherModel *m, int slot, const char *title) {
    request_disc_slot_picker(m, slot, title, kDiscPatterns, kDiscPatternCount, kDiscFilter, true);
}

void setup_pick_raw_dump(LauncherModel *m, bool playstation) {
    PickRequest r;
    r.embedded = true;
    if (playstation) {
        r.title = launcher_i18n_text("Select disc (.cue/.bin/.car)");
        r.patterns = {"*.cue", "*.bin", "*.car"};
        r.filter = launcher_i18n_text("PlayStation disc (.cue/.bin/.car)");
    } else {
        r.title = launcher_i18n_text("Select raw disc dump to convert");
        // The last pattern admits files of other extensions, which the PlayStation list does not.
        r.patterns = {"*.cue", "*.iso", "*.bin", "*.img", "*.car", "*.chd", "*.*"};
        r.filter = launcher_i18n_text("Disc dump");
    }
    // The callback holds the bare model pointer, so the model must outlive the request.
    r.on_done = [m](const char *path) { setup_raw_dump_chosen(m, path); };
    ui_pick(m, std::move(r));
}

void setup_pick_toolchain_zip(LauncherModel *m) {
    PickRequest r;
    r.title = launcher_i18n_text("Select cmake-clang-v1 toolchain zip");
    r.patterns = {"*.zip"};
    r.filter = launcher_i18n_text("Toolchain zip archives");
    // The zip chosen before serves as the starting point of the new request.
    r.start_dir = m->toolchain_zip_path;
    r.embedded = true;
    r.on_done = [m](const char *path) { setup_toolchain_zip_chosen(m, path); };
    ui_pick(m, std::move(r));
}

// Both flags count: a browser opened without the embedded flag leaves the wizard's pages in place.
bool setup_browser_embedded(void) { return g_picker.open && g_picker.embedded; }

void draw_setup_browser(LauncherModel *m, const LauncherTheme &th) { draw_builtin_rom_picker_contents(m, &th, false); }
