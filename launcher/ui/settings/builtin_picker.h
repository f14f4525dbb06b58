// The built-in file browser: shows a PickRequest when no native dialog can.
// One browser at a time; the root window draws it as a modal, the setup
// wizard inside its own window when the request is embedded.
#ifndef PALVO_BUILTIN_PICKER_H
#define PALVO_BUILTIN_PICKER_H

#include <string>
#include <vector>

#include "ui/settings/ui_pick.h"

struct LauncherModel;
struct LauncherTheme;

// What a message of the browser speaks of: one about the folder shown goes
// once that folder lists, one about the name once the name is edited.
enum PickerMessageAbout { PICKER_ABOUT_OTHER = 0, PICKER_ABOUT_FOLDER = 1, PICKER_ABOUT_NAME = 2 };

struct BuiltinPicker {
    bool open = false;
    bool embedded = false;
    bool focus_name = false;  // focus the name field when it is next drawn
    int kind = PICK_OPEN_FILE;
    char title[96] = {};
    char dir[1024] = {};   // the folder shown, edited in place by the folder field
    char name[1024] = {};  // a full path after a click in the list, or what was typed
    char message[256] = {};
    int message_about = PICKER_ABOUT_OTHER;  // what makes the message untrue, and so clears it
    bool confirm_overwrite = false;  // the save target exists; the action reads "Overwrite"
    std::vector<std::string> patterns;
    std::string filter;
    PickDone on_done;
    // A folder was entered: its first entry takes the focus when the list is
    // next drawn, or Up when the folder lists nothing.
    bool focus_list = false;
    bool focus_up = false;
    std::string folder_key;  // pick_folders.h: the request, for the folder it is answered from
};
extern BuiltinPicker g_picker;

struct PickerEntry {
    std::string path;
    bool is_dir = false;
};

// Replaces whatever request was open (its callback is dropped uncalled).
// It starts at the request's start_dir, else the folder it was last answered
// from, else the selected game's folder, the AppImage's, HOME or the working
// folder. Only a request with fill_name starts with a name, and with the name
// field taking the keys; any other starts on the list's first entry.
void open_builtin_picker(LauncherModel *model, PickRequest request);
// One frame of the browser; in_popup closes the surrounding popup when the
// browser finishes.
void draw_builtin_rom_picker_contents(LauncherModel *model, const LauncherTheme *theme, bool in_popup);
// Closes the browser, then hands path (may be null) to the request's callback.
void builtin_picker_finish(const char *path);
// Whether a file's name passes the open request's patterns (any letter case).
bool builtin_picker_matches(const char *path);

// The browser's operations without drawing, as the buttons call them.
// The listing of dir: folders first, then matching files (none for a folder
// request), by lower-cased name; false when the folder cannot be opened.
// Names beginning with "." are listed only when dir goes through a folder so
// named, or when the name field holds that entry or a path inside it.
bool builtin_picker_list(std::vector<PickerEntry> *entries);
// The listing as the browser shows it: a folder that lists clears a message
// about the folder; one that cannot be opened says so, unless a message
// shows already or the folder is being typed (typing).
bool builtin_picker_refresh(std::vector<PickerEntry> *entries, bool typing);
void builtin_picker_up(void);
void builtin_picker_home(void);
void builtin_picker_enter_dir(void);  // Enter in the folder field
// The folder field was edited: as a folder entered from the list does, the
// name field empties, but for a save's name, which stays (a whole path as
// its file name alone, in the folder shown); a message about the name goes.
void builtin_picker_dir_edited(void);
void builtin_picker_choose(const PickerEntry &entry);
// The name field was edited: Overwrite is disarmed, a message about the name
// goes.
void builtin_picker_name_edited(void);
// The action button, and Enter in the name field; true when the browser
// finished.
bool builtin_picker_act(void);
// The action button's label.
const char *builtin_picker_action_label(void);

#endif
