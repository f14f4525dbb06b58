/*
 * Sends each request for a path either to a native dialog or to the built-in browser. The
 * convenience functions only fill in a PickRequest and hand it to ui_pick, which makes that
 * choice. A native answer is remembered and reported before ui_pick returns; otherwise the whole
 * request, callback included, is moved on to the browser.
 */
#include "ui/settings/ui_pick.h"

#include <utility>

#include "platform/launcher_file_dialog.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/pick_folders.h"

// Once set, it stays set in ui_pick even if a later native dialog succeeds.
bool g_native_picker_failed = false;

namespace {

// Shared by all native picks, so the next one overwrites the path passed to on_done.
char g_pick_buf[512];

// The pointer borrows from s, so s must outlive the dialog call; the folder case keeps start as a
// named local for this.
const char *or_null(const std::string &s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

void ui_pick(LauncherModel *model, PickRequest request) {
    if (!launcher_native_file_picker_refresh()) {
        open_builtin_picker(model, std::move(request));
        return;
    }
    std::vector<const char *> patterns;
    // These pointers borrow from request.patterns, so request must not be moved until the dialog
    // has returned.
    for (const std::string &p : request.patterns) patterns.push_back(p.c_str());
    const char *const *list = patterns.empty() ? nullptr : patterns.data();
    const int count = int(patterns.size());
    g_pick_buf[0] = '\0';
    // A kind that no case handles keeps -1 and ends up in the built-in browser.
    int result = -1;
    switch (request.kind) {
    case PICK_OPEN_FILE:
        result = launcher_try_pick_file(or_null(request.title), list, count, or_null(request.filter), g_pick_buf,
                                        sizeof g_pick_buf);
        break;
    case PICK_SAVE_FILE:
        result = launcher_try_pick_save_file(or_null(request.title), list, count, or_null(request.filter),
                                             g_pick_buf, sizeof g_pick_buf);
        break;
    case PICK_FOLDER: {
        const std::string start =
            request.start_dir.empty() ? pick_last_folder(pick_request_key(request)) : request.start_dir;
        result = launcher_try_pick_folder_in(or_null(request.title), or_null(start), g_pick_buf, sizeof g_pick_buf);
        break;
    }
    default: break;
    }
    // 1 is a chosen path and 0 a cancel; any other result means the dialog did not run.
    if (result == 1 || result == 0) {
        if (result == 1) pick_remember_answer(pick_request_key(request), request.kind, g_pick_buf);
        if (request.on_done) request.on_done(result == 1 ? g_pick_buf : nullptr);
        return;
    }
    g_native_picker_failed = true;
    open_builtin_picker(model, std::move(request));
}

void ui_pick_file(LauncherModel *model, const char *title, std::vector<std::string> patterns, const char *filter,
                  PickDone on_done) {
    ui_pick_file_at(model, nullptr, title, std::move(patterns), filter, std::move(on_done));
}

void ui_pick_folder(LauncherModel *model, const char *title, PickDone on_done) {
    ui_pick_folder_at(model, nullptr, title, std::move(on_done));
}

void ui_pick_file_at(LauncherModel *model, const char *start, const char *title, std::vector<std::string> patterns,
                     const char *filter, PickDone on_done) {
    PickRequest request;
    request.kind = PICK_OPEN_FILE;
    // A std::string must not be built from a null pointer, so null becomes empty.
    request.title = title ? title : "";
    request.patterns = std::move(patterns);
    request.filter = filter ? filter : "";
    request.start_dir = start ? start : "";
    request.on_done = std::move(on_done);
    ui_pick(model, std::move(request));
}

void ui_pick_folder_at(LauncherModel *model, const char *start, const char *title, PickDone on_done) {
    PickRequest request;
    request.kind = PICK_FOLDER;
    request.title = title ? title : "";
    request.start_dir = start ? start : "";
    request.on_done = std::move(on_done);
    ui_pick(model, std::move(request));
}
