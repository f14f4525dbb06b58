// The least of the built-in browser: it never opens, and closes itself if
// asked to draw.
#include "ui/settings/builtin_picker.h"

BuiltinPickerState g_picker;

void draw_builtin_rom_picker_contents(LauncherModel *, const LauncherTheme *, bool) { g_picker.open = false; }
