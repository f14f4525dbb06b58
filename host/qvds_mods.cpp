/*
 * Keeps the on/off state of two built-in mods, offers them to the launcher through a table of
 * callbacks and stores them in a two-line text file. qvds_mods_init must come first, since it
 * clears the state and sets defaults and path; qvds_mods_read then lays the file's values over the
 * defaults, and qvds_mods_fill_provider passes the state to the callbacks. A switch goes through
 * mod_feature_enable and keep_switch to store, and mod_commit calls store again. A failed read
 * sets unreadable, which blocks both ways of writing.
 */
#include "qvds_mods.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "core/api/palvo_launcher_api.h"
#include "platform/files/launcher_files.h"

namespace {

struct BuiltinFeature {
    const char *id, *package_id, *version, *title, *short_title, *author, *description, *category;
};

// The position is the feature index used by the callbacks. feature_flag, mod_feature_count and the
// bounds and loops below all assume exactly these two, in this order.
const BuiltinFeature kFeatures[2] = {
    {"adaptive-widescreen", "qvds-adaptive-widescreen", "0.1.0", "QVDS Adaptive Widescreen", "Adaptive Widescreen",
     "vavedoru",
     "Expands the top screen to 21:9 and keeps the HUD anchored to its appropriate corners. This mod forces "
     "Display > Screen layout to Separate windows; the bottom touchscreen remains native and clickable.",
     "Display enhancements"},
    {"diagnostics", "qvds-diagnostics", "1.0.0", "QVDS Gameplay Diagnostics", "Gameplay Diagnostics", "vavedoru",
     "Records gameplay performance and runtime diagnostics locally.", "Diagnostics"},
};

const char kFileName[] = "qvds_mods.ini";

// Takes the field's size from its array type, so text that is too long is cut and still ends in a
// null.
template <size_t N> void put(char (&field)[N], const char *text) { snprintf(field, N, "%s", text); }

uint8_t *feature_flag(ModState *s, int index) { return index == 0 ? &s->adaptive_widescreen : &s->diagnostics; }

// A failure naming the file and the system's reason: the full path when the
// sentence fits, else the file's name.
void set_error(ModState *s, const char *format, int err) {
    // The format must hold two %s, the file first and the reason second, as both snprintf calls
    // pass them in that order.
    const char *reason = launcher_file_error_text(err);
    const char *file = s->settings_path[0] ? s->settings_path : kFileName;
    int n = snprintf(s->last_error, sizeof s->last_error, format, file, reason);
    // snprintf returns the length the full sentence would have had, so a result of 256 or more
    // means last_error was cut and the short file name is tried instead.
    if (n < 0 || static_cast<size_t>(n) >= sizeof s->last_error)
        snprintf(s->last_error, sizeof s->last_error, format, kFileName, reason);
    fprintf(stderr, "[launcher] %s\n", s->last_error);
}

// Writes the file's two lines for the flags as they stand, unless the file
// holds them already: Play must work from a folder the player cannot write
// to as long as nothing changed. 0 with errno telling why the write failed.
int store(ModState *s) {
    // The longest text is 22 + 14 = 36 characters, so it fits with its null.
    char text[64];
    int n = snprintf(text, sizeof text, "adaptive_widescreen=%d\ndiagnostics=%d\n", s->adaptive_widescreen ? 1 : 0,
                     s->diagnostics ? 1 : 0);
    std::string current;
    // The comparison is exact: the same two settings in the other order, or with an extra line,
    // count as changed and the file is written anew.
    if (launcher_file_read_all(s->settings_path, &current, sizeof text) == LAUNCHER_READ_OK &&
        current == std::string(text, static_cast<size_t>(n)))
        return 1;
    // The path is empty when qvds_mods_init found it too long, so errno is set by hand to give
    // callers a reason to report.
    if (!s->settings_path[0]) {
        errno = ENAMETOOLONG;
        return 0;
    }
    return launcher_file_replace(s->settings_path, text, static_cast<size_t>(n));
}

// A switch is kept as soon as it is made, as the host's other choices are,
// so a window closed without Play keeps it. One that cannot be written is
// told in the window and stands until the window closes.
void keep_switch(ModState *s) {
    if (s->unreadable) {
        // Uses the reason saved at read time, because errno may have changed since then.
        palvo_launcher_report_save_failure(s->settings_path, s->read_error);
    } else if (!store(s)) {
        palvo_launcher_report_save_failure(s->settings_path, errno);
    }
}

} // namespace

int qvds_mods_init(ModState *state, const char *exe_dir) {
    memset(state, 0, sizeof *state);
    state->adaptive_widescreen = 1;
    state->diagnostics = 1;
    int n = snprintf(state->settings_path, sizeof state->settings_path, "%s/%s", exe_dir ? exe_dir : ".", kFileName);
    // The buffer has to hold the folder, 14 more characters and the null, so a folder of 1009
    // bytes is the longest that fits. Clearing the path keeps a cut-off name from being opened
    // later.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof state->settings_path) {
        state->settings_path[0] = '\0';
        return 0;
    }
    return 1;
}

void qvds_mods_read(ModState *state) {
    if (!state->settings_path[0]) return;
    FILE *f = launcher_file_open_read(state->settings_path);
    if (!f) {
        // A missing file is the normal first start and leaves the defaults. Other reasons mean
        // there may be choices in it that were not seen.
        if (errno != ENOENT) {
            state->unreadable = 1;
            state->read_error = errno;
        }
        return;
    }
    char line[256];
    LauncherLineResult got;
    while ((got = launcher_file_read_line(f, line, sizeof line)) != LAUNCHER_LINE_END) {
        // A line not delivered as OK is skipped, and reading goes on with the next one.
        if (got != LAUNCHER_LINE_OK) continue;
        size_t len = strlen(line);
        // The length test also keeps line[len - 1] inside the buffer for an empty line. A last
        // line without a line feed is still compared below as it stands.
        bool whole = len > 0 && line[len - 1] == '\n';
        // Text mode: a CR LF line end reads as a line feed.
        if (whole) line[--len] = '\0';
        if (whole && len > 0 && line[len - 1] == '\r') line[--len] = '\0';
        // Matches are exact, so a space or another value such as "=2" leaves the flag alone. When
        // a setting appears twice, the later line wins.
        if (strcmp(line, "adaptive_widescreen=1") == 0) state->adaptive_widescreen = 1;
        else if (strcmp(line, "adaptive_widescreen=0") == 0) state->adaptive_widescreen = 0;
        else if (strcmp(line, "diagnostics=1") == 0) state->diagnostics = 1;
        else if (strcmp(line, "diagnostics=0") == 0) state->diagnostics = 0;
    }
    // Must be asked before fclose. ferror gives no reason, so EIO stands in for it; flags taken
    // from lines read before the error remain set.
    if (ferror(f)) {
        state->unreadable = 1;
        state->read_error = EIO;
    }
    fclose(f);
}

void qvds_mods_fill_provider(PalvoLauncherCModProvider *provider, ModState *state) {
    memset(provider, 0, sizeof *provider);
    // The provider keeps a pointer to the state, not a copy, so the state must outlive it.
    provider->user_data = state;
    provider->commit = mod_commit;
    provider->last_error = mod_last_error;
    provider->feature_count = mod_feature_count;
    provider->feature_get = mod_feature_get;
    provider->feature_option_get = mod_feature_option_get;
    provider->feature_enable = mod_feature_enable;
    provider->feature_set_option = mod_feature_set_option;
    provider->package_extension = ".ndsmod";
    provider->package_description = "Nintendo DS mod package";
}

int32_t mod_feature_count(void *) { return 2; }

int32_t mod_feature_get(void *user, int32_t index, PalvoLauncherCModFeature *out) {
    if (!user || !out || index < 0 || index > 1) return 0;
    ModState *s = static_cast<ModState *>(user);
    const BuiltinFeature &f = kFeatures[index];
    // Clearing the record first leaves forces_display_layout at 0 for diagnostics. The value is
    // counted from 1, unlike display_layout, where the separate windows are 1.
    memset(out, 0, sizeof *out);
    put(out->id, f.id);
    put(out->package_id, f.package_id);
    put(out->version, f.version);
    put(out->package_title, f.title);
    put(out->title, f.short_title);
    put(out->author, f.author);
    put(out->description, f.description);
    put(out->category, f.category);
    bool on = *feature_flag(s, index) != 0;
    put(out->status, on ? "Enabled" : "Disabled");
    out->enabled = on;
    // Adaptive widescreen always runs in separate windows (the second
    // layout), whatever the player chose.
    if (index == 0) out->forces_display_layout = 2;
    return 1;
}

// Both ids must match the same entry; an unknown pair returns 0. A known pair returns 1 even when
// the file could not be written, since the flag has changed in memory.
int32_t mod_feature_enable(void *user, const char *package_id, const char *feature_id, int32_t enabled) {
    if (!user || !package_id || !feature_id) return 0;
    for (int i = 0; i < 2; ++i) {
        if (strcmp(package_id, kFeatures[i].package_id) == 0 && strcmp(feature_id, kFeatures[i].id) == 0) {
            ModState *s = static_cast<ModState *>(user);
            uint8_t *flag = feature_flag(s, i);
            // Any nonzero enabled counts as 1, so asking for the present state returns here
            // without touching the file.
            if (*flag == (enabled != 0)) return 1;
            *flag = enabled != 0;
            keep_switch(s);
            return 1;
        }
    }
    return 0;
}

int32_t mod_feature_option_get(void *, const char *, const char *, int32_t, PalvoLauncherCModOption *) { return 0; }

int32_t mod_feature_set_option(void *, const char *, const char *, const char *, const char *) { return 0; }

// Also serves as a second try for a switch whose write failed earlier, because store compares the
// file with the flags in memory.
int32_t mod_commit(void *user, const char *) {
    if (!user) return 0;
    ModState *s = static_cast<ModState *>(user);
    if (s->unreadable) {
        set_error(s, "Could not save QVDS mod settings: %s could not be read (%s), so it is left as it is.",
                  s->read_error);
        return 0;
    }
    if (!store(s)) {
        set_error(s, "Could not save QVDS mod settings to %s: %s.", errno);
        return 0;
    }
    s->last_error[0] = '\0';
    return 1;
}

// The text lives in the state, so the pointer shows whatever the latest commit left there: empty
// after a success.
const char *mod_last_error(void *user) {
    return user ? static_cast<ModState *>(user)->last_error : "Missing mod state.";
}
