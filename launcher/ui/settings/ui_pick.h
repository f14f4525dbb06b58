// The launcher's one way to ask the player for a file or a folder.
//
// Build a PickRequest (or use ui_pick_file / ui_pick_folder, or the ready-made
// requests of pick_requests.h) and hand it to ui_pick. The native dialog is
// tried first; with none, or when it fails to run, the built-in browser shows
// the same request. on_done then runs on the UI thread with the chosen path,
// or with null when the player cancelled: within ui_pick after a native
// dialog, in a later frame after the built-in browser. The path is valid only
// during the call; copy it to keep it.
//
//   ui_pick_file(model, "Select patch", {"*.ips", "*.bps"}, "Patch (.ips .bps)",
//                [model](const char *path) { if (path) use(model, path); });
#ifndef PALVO_UI_PICK_H
#define PALVO_UI_PICK_H

#include <functional>
#include <string>
#include <vector>

struct LauncherModel;

enum PickKind { PICK_OPEN_FILE = 0, PICK_SAVE_FILE = 1, PICK_FOLDER = 2 };

using PickDone = std::function<void(const char *path)>;

struct PickRequest {
    int kind = PICK_OPEN_FILE;
    std::string title;                  // empty: the dialog's own title
    std::vector<std::string> patterns;  // such as "*.nds"; empty: any file
    std::string filter;                 // description of the patterns
    std::string start_dir;              // a folder, or a file whose folder is meant
    // A start_dir naming a file also fills the browser's File field, in edit
    // mode: only the game image's own requests, whose file is the answer
    // most often wanted again. Any other file is a choice to be replaced.
    bool fill_name = false;
    bool embedded = false;  // the built-in browser is drawn inside the calling page
    PickDone on_done;                   // may be empty
};

// Set once a native dialog failed to run; the game panel then offers the
// built-in browser directly.
extern bool g_native_picker_failed;

void ui_pick(LauncherModel *model, PickRequest request);
// An open-file request; title and filter may be null.
void ui_pick_file(LauncherModel *model, const char *title, std::vector<std::string> patterns, const char *filter,
                  PickDone on_done);
void ui_pick_folder(LauncherModel *model, const char *title, PickDone on_done);
// The same, starting at start: the file or folder the choice replaces (null
// or empty: none). The browser opens in its folder with the File field empty.
void ui_pick_file_at(LauncherModel *model, const char *start, const char *title, std::vector<std::string> patterns,
                     const char *filter, PickDone on_done);
void ui_pick_folder_at(LauncherModel *model, const char *start, const char *title, PickDone on_done);

#endif
