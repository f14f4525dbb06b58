/*
 * Turns picker calls into a LauncherDialogRequest, runs it with launcher_dialog_run and copies the
 * chosen path into the caller's buffer. The launcher_try_pick functions meet in run_into and
 * report through their return value. The open and save dialogs meet in run_file_dialog, which
 * leaves its reason in s_dialog_error. Both routes ask launcher_dialog_tool afresh before they
 * run, so the answer kept in s_native_picker only serves callers that ask about availability.
 */
#include "platform/launcher_file_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/launcher_dialog_exec.h"
#include "platform/launcher_message_box.h"

namespace {

// Folds only A to Z by hand, so the result does not depend on the locale and the bytes of UTF-8
// names are compared as they are.
bool equal_ignoring_ascii_case(const char *a, const char *b) {
    for (; *a && *b; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z') ca = char(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = char(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    // At least one string has ended here; they are equal only if both have, so ".cu" does not
    // match ".cue".
    return *a == *b;
}

// Copies every argument into strings: null becomes empty, and the request holds no pointer into
// the caller's memory.
LauncherDialogRequest make_request(LauncherDialogKind kind, const char *title, const char *start,
                                   const char *const *patterns, int count, const char *description) {
    LauncherDialogRequest r;
    r.kind = kind;
    r.title = title ? title : "";
    r.start = start ? start : "";
    for (int i = 0; patterns && i < count; ++i) {
        if (patterns[i] && *patterns[i]) r.patterns.emplace_back(patterns[i]);
    }
    r.filter_description = description ? description : "";
    return r;
}

// Runs the dialog into the caller's buffer. A chosen path that does not fit
// is refused rather than cut.
int run_into(const LauncherDialogRequest &request, char *buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    // From here on the buffer is a valid empty string unless the result is 1.
    buffer[0] = '\0';
    if (launcher_dialog_tool() == LAUNCHER_DIALOG_NONE) return LAUNCHER_DIALOG_UNAVAILABLE;
    std::string path;
    switch (launcher_dialog_run(request, &path)) {
    case LAUNCHER_DIALOG_CHOSEN: break;
    case LAUNCHER_DIALOG_CANCELLED: return 0;
    case LAUNCHER_DIALOG_FAILED: return LAUNCHER_DIALOG_UNAVAILABLE;
    }
    // The NUL needs a byte too: with a size of 4096 a path of 4095 bytes fits and one of 4096 is
    // refused. The refusal is 0, not LAUNCHER_DIALOG_UNAVAILABLE, because a dialog did run.
    if (path.size() >= size) {
        std::fprintf(stderr, "[launcher] chosen path is too long (%zu bytes, at most %zu): %s\n", path.size(),
                     size - 1, path.c_str());
        return 0;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 1;
}

// Holds the dialog's answer against the patterns once more, so a file outside the filter is turned
// down with a warning and reported as 0, like a cancel.
int pick_file_checked(const char *title, const char *const *patterns, int count, const char *description,
                      char *buffer, size_t size) {
    if (count < 0) count = 0;
    const int result = run_into(make_request(LAUNCHER_DIALOG_OPEN, title ? title : "Select file", nullptr, patterns,
                                             count, description),
                                buffer, size);
    // A count of 0 means no filter, and any chosen file stands.
    if (result != 1 || count == 0) return result;
    if (launcher_file_matches_patterns(buffer, patterns, count)) return 1;
    launcher_message_box_warning(title && *title ? title : "Select file",
                                 "That file type is not allowed for this picker.\nPlease choose a file matching the "
                                 "filter (for PlayStation discs, select the .cue sheet).");
    // run_into has already stored the path, so it is cleared to keep the buffer empty on 0.
    buffer[0] = '\0';
    return 0;
}

}  // namespace

bool launcher_file_matches_patterns(const char *path, const char *const *patterns, int pattern_count) {
    if (!path) return false;
    const char *base = path;
    for (const char *c = path; *c; ++c) {
        if (*c == '/' || *c == '\\') base = c + 1;
    }
    // Searching from base keeps a dot in a folder name out of it: "disc.v1/track" has no
    // extension. Only the last dot counts, so "a.tar.gz" matches "*.gz" but not "*.tar.gz".
    const char *ext = std::strrchr(base, '.');
    for (int i = 0; patterns && i < pattern_count; ++i) {
        const char *p = patterns[i];
        if (!p || !*p) continue;
        if (std::strcmp(p, "*") == 0 || std::strcmp(p, "*.*") == 0) return true;
        // p + 1 drops the star and keeps the dot, so "*.CUE" compares ".CUE" with the file's
        // ".cue". Patterns of another shape, such as "disc*", match nothing.
        if (p[0] == '*' && p[1] == '.' && p[2] != '\0' && ext && equal_ignoring_ascii_case(ext, p + 1)) return true;
    }
    return false;
}

namespace {
int s_native_picker = -1;  // -1 not looked for yet, else 0 or 1
}  // namespace

bool launcher_native_file_picker_refresh(void) {
    s_native_picker = launcher_dialog_tool() != LAUNCHER_DIALOG_NONE ? 1 : 0;
    return s_native_picker == 1;
}

bool launcher_native_file_picker_available(void) {
    if (s_native_picker < 0) return launcher_native_file_picker_refresh();
    return s_native_picker == 1;
}

int launcher_try_pick_file(const char *title, const char *const *patterns, int pattern_count,
                           const char *filter_description, char *buffer, size_t size) {
    return pick_file_checked(title, patterns, pattern_count, filter_description, buffer, size);
}

// Unlike the open picker, this neither holds the chosen name against the patterns nor completes
// its extension; the caller gets what the dialog returned.
int launcher_try_pick_save_file(const char *title, const char *const *patterns, int pattern_count,
                                const char *filter_description, char *buffer, size_t size) {
    return run_into(make_request(LAUNCHER_DIALOG_SAVE, title ? title : "Save file", nullptr, patterns,
                                 pattern_count < 0 ? 0 : pattern_count, filter_description),
                    buffer, size);
}

int launcher_try_pick_folder_in(const char *title, const char *start_folder, char *buffer, size_t size) {
    return run_into(
        make_request(LAUNCHER_DIALOG_FOLDER, title ? title : "Select folder", start_folder, nullptr, 0, nullptr),
        buffer, size);
}

int launcher_try_pick_folder(const char *title, char *buffer, size_t size) {
    return launcher_try_pick_folder_in(title, nullptr, buffer, size);
}

// Cancelled, bad buffer and unavailable all become 0 here, so a caller that wants to fall back to
// its built-in browser needs the try form.
int launcher_pick_file(const char *title, const char *const *patterns, int pattern_count,
                       const char *filter_description, char *buffer, size_t size) {
    return launcher_try_pick_file(title, patterns, pattern_count, filter_description, buffer, size) == 1 ? 1 : 0;
}

int launcher_pick_save_file(const char *title, const char *const *patterns, int pattern_count,
                            const char *filter_description, char *buffer, size_t size) {
    return launcher_try_pick_save_file(title, patterns, pattern_count, filter_description, buffer, size) == 1 ? 1 : 0;
}

int launcher_pick_folder(const char *title, char *buffer, size_t size) {
    return launcher_try_pick_folder(title, buffer, size) == 1 ? 1 : 0;
}

int launcher_pick_rom(char *buffer, size_t size) {
    return launcher_pick_file("Select game file", nullptr, 0, nullptr, buffer, size);
}

bool launcher_file_picker_selftest(void) {
    const char *flag = std::getenv("PALVO_UI_PICKER_SELFTEST");
    // The comparison is exact: "0" and "false" switch the test off, but "FALSE" switches it on.
    if (!flag || !*flag || std::strcmp(flag, "0") == 0 || std::strcmp(flag, "false") == 0) return false;
    const bool native = launcher_native_file_picker_refresh();
    std::printf("[picker-selftest] native_available=%d\n", native ? 1 : 0);
    char path[4096];
    const int result = launcher_try_pick_file("Select game file", nullptr, 0, nullptr, path, sizeof path);
    if (result != 1) path[0] = '\0';
    std::printf("[picker-selftest] result=%d path=[%s]\n", result == 1 ? 1 : 0, path);
    // 1 and 0 both mean that a dialog ran; a negative result is the case where the built-in
    // browser would take over.
    std::printf("[picker-selftest] builtin_fallback=%s\n", result == 1 || result == 0 ? "no" : "yes");
    // Output to a pipe is buffered in full, so the flush gets the report to its reader at once.
    std::fflush(stdout);
    return true;
}

namespace {

// Shared by the open and save dialogs and reset at the start of each, so it must be read before
// the next one runs. The launcher_try_pick functions leave it alone.
unsigned long s_dialog_error = 0;

int run_file_dialog(LauncherFileDialog *d, LauncherDialogKind kind) {
    s_dialog_error = 0;
    // A missing struct or buffer gets the too-long code, as there is no room for any path.
    if (!d || !d->file || d->file_size == 0) {
        s_dialog_error = LAUNCHER_FILE_DIALOG_TOO_LONG;
        return 0;
    }
    if (launcher_dialog_tool() == LAUNCHER_DIALOG_NONE) {
        s_dialog_error = LAUNCHER_FILE_DIALOG_NO_PROGRAM;
        return 0;
    }
    LauncherDialogRequest r;
    r.kind = kind;
    r.title = d->title ? d->title : "";
    const std::string folder = d->folder ? d->folder : "";
    // The file buffer is input and output at once. It is written only on success, so a cancel or
    // failure leaves the proposed name in place, where run_into would have emptied its buffer.
    const std::string name(d->file);
    // An absolute proposal overrides the folder. Otherwise "/saves" and "card.mcd" join to
    // "/saves/card.mcd", and an empty name gives "/saves/".
    if (!name.empty() && name[0] == '/') {
        r.start = name;
    } else if (!folder.empty()) {
        r.start = folder + (folder.back() == '/' ? "" : "/") + name;
    } else {
        r.start = name;
    }
    for (int i = 0; d->filters && i < d->filter_count; ++i) {
        const LauncherFileFilter &f = d->filters[i];
        std::vector<std::string> patterns;
        for (int p = 0; f.patterns && p < f.pattern_count; ++p) {
            if (f.patterns[p] && *f.patterns[p]) patterns.emplace_back(f.patterns[p]);
        }
        // The request keeps its first filter in separate fields; the others follow in more_filters
        // in the caller's order.
        if (i == 0) {
            r.patterns = patterns;
            r.filter_description = f.name ? f.name : "";
        } else {
            r.more_filters.emplace_back(f.name ? f.name : "", patterns);
        }
    }
    std::string path;
    switch (launcher_dialog_run(r, &path)) {
    case LAUNCHER_DIALOG_CHOSEN: break;
    case LAUNCHER_DIALOG_CANCELLED: return 0;
    case LAUNCHER_DIALOG_FAILED: s_dialog_error = LAUNCHER_FILE_DIALOG_FAILED; return 0;
    }
    // With "mcd" as the default, a saved "/saves/card" becomes "/saves/card.mcd", while "card.v2"
    // stays as typed. A name like ".card" counts as bare and becomes ".card.mcd".
    const bool typed_bare = !launcher_file_has_extension(path.c_str());
    if (kind == LAUNCHER_DIALOG_SAVE && d->default_extension && *d->default_extension && typed_bare) {
        path += std::string(".") + d->default_extension;
    }
    // Checked after the extension is added, so the suffix counts toward the limit as well.
    if (path.size() >= d->file_size) {
        s_dialog_error = LAUNCHER_FILE_DIALOG_TOO_LONG;
        return 0;
    }
    std::memcpy(d->file, path.c_str(), path.size() + 1);
    return 1;
}

}  // namespace

// The path must not be null. A dot in a folder name does not count, so "/a.b/card" has no
// extension, while "card." has one because its dot comes after the start of the name.
bool launcher_file_has_extension(const char *path) {
    const char *slash = std::strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    const char *dot = std::strrchr(name, '.');
    return dot && dot > name;
}

int launcher_get_open_file_name(LauncherFileDialog *dialog) { return run_file_dialog(dialog, LAUNCHER_DIALOG_OPEN); }

int launcher_get_save_file_name(LauncherFileDialog *dialog) { return run_file_dialog(dialog, LAUNCHER_DIALOG_SAVE); }

unsigned long launcher_file_dialog_error(void) { return s_dialog_error; }
