// The built-in file browser, the fallback when no native dialog is there.
#ifndef PALVO_BUILTIN_PICKER_H
#define PALVO_BUILTIN_PICKER_H

struct LauncherModel;
struct LauncherTheme;

struct BuiltinPickerState {
    bool open = false;
    bool embedded = false;  // drawn inside a page rather than as a modal
};
extern BuiltinPickerState g_picker;

// The browser's contents; modal is true inside the root window's modal.
void draw_builtin_rom_picker_contents(LauncherModel *model, const LauncherTheme *theme, bool modal);

#endif
