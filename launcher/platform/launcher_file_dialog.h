// Native open-file, save-file and folder dialogs. They block the UI thread
// until the player answers. Results: 1 chosen, 0 cancelled or refused, -1 a
// bad buffer, LAUNCHER_DIALOG_UNAVAILABLE when no native dialog can run (the
// caller then offers its built-in browser).
#ifndef LAUNCHER_FILE_DIALOG_H
#define LAUNCHER_FILE_DIALOG_H

#include <stddef.h>

enum { LAUNCHER_DIALOG_UNAVAILABLE = -2 };

// True when a native dialog program can run on this display. The answer is
// found on the first call and kept, so pages may ask every frame without a
// search of PATH; launcher_native_file_picker_refresh looks again.
bool launcher_native_file_picker_available(void);
// Looks for a dialog program now (once per window, and when the player asks
// to browse) and keeps the answer.
bool launcher_native_file_picker_refresh(void);

int launcher_try_pick_file(const char *title, const char *const *patterns, int pattern_count,
                           const char *filter_description, char *buffer, size_t size);
int launcher_try_pick_save_file(const char *title, const char *const *patterns, int pattern_count,
                                const char *filter_description, char *buffer, size_t size);
int launcher_try_pick_folder_in(const char *title, const char *start_folder, char *buffer, size_t size);
int launcher_try_pick_folder(const char *title, char *buffer, size_t size);

// The simple forms: 1 chosen, 0 otherwise.
int launcher_pick_file(const char *title, const char *const *patterns, int pattern_count,
                       const char *filter_description, char *buffer, size_t size);
int launcher_pick_save_file(const char *title, const char *const *patterns, int pattern_count,
                            const char *filter_description, char *buffer, size_t size);
int launcher_pick_folder(const char *title, char *buffer, size_t size);
int launcher_pick_rom(char *buffer, size_t size);

// Runs the picker self-test when PALVO_UI_PICKER_SELFTEST asks for it and
// returns true; false when it was not asked for.
bool launcher_file_picker_selftest(void);

// True when the file's name matches one of the patterns ("*", "*.*" or
// "*.ext", extension compared ignoring ASCII case); absent and empty
// patterns are skipped.
bool launcher_file_matches_patterns(const char *path, const char *const *patterns, int pattern_count);

// True when the last component of path has an extension (a dot that does
// not start the name).
bool launcher_file_has_extension(const char *path);

// The open and save dialogs of files that are documents rather than game
// images (memory cards and their saves): a start folder or a proposed file,
// several filters, and the name typed without an extension completed.
struct LauncherFileFilter {
    const char *name;
    const char *const *patterns;  // such as "*.mcd"
    int pattern_count;
};

struct LauncherFileDialog {
    const char *title;
    const char *folder;             // start folder; null or empty: the dialog's own
    char *file;                     // in: the proposed name or path, may be empty; out: the chosen path
    size_t file_size;
    const LauncherFileFilter *filters;  // the first one is selected
    int filter_count;
    const char *default_extension;  // without its dot; null for none
};

// Non-zero with the chosen path in dialog->file; 0 when nothing was chosen,
// and launcher_file_dialog_error then says why.
int launcher_get_open_file_name(LauncherFileDialog *dialog);
// As the open dialog; asks before replacing an existing file.
int launcher_get_save_file_name(LauncherFileDialog *dialog);

enum LauncherFileDialogError {
    LAUNCHER_FILE_DIALOG_NO_PROGRAM = 1,  // no desktop dialog can run here
    LAUNCHER_FILE_DIALOG_FAILED = 2,      // the dialog program failed
    LAUNCHER_FILE_DIALOG_TOO_LONG = 3     // the chosen path does not fit dialog->file
};
// Why the last open or save dialog chose nothing: 0 when the player
// cancelled, else one of the codes above.
unsigned long launcher_file_dialog_error(void);

#endif
