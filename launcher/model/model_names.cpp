// Name tables of views, buttons and hotkeys.
#include "model/launcher_model.h"

namespace {

// Indexed by view number. Views 8 and 9, which launcher_model_set_view accepts, have no entry and
// read "?".
const char *const kViewNames[8] = {"Dashboard", "Settings", "Controller", "Netplay",
                                   "Mods",      "Assist Tools", "Credits", "Lobby"};
const char *const kButtonNames[12] = {"Up", "Down", "Left", "Right", "A", "B", "X", "Y", "L", "R", "Start", "Select"};
const char *const kHotkeyNames[21] = {
    "Fullscreen",     "Reset",           "Pause",         "Pause (dimmed)",  "Fast-forward",
    "Window bigger",  "Window smaller",  "Volume up",     "Volume down",     "FPS readout",
    "Toggle renderer", "Solar level up", "Solar level down", "Resume live solar", "Rewind",
    "Save states menu", "Open launcher", "Fast-forward toggle", "Quick save", "Quick load",
    "Screenshot",
};
// Pairs by index with kButtonNames: index 4 is button "A" there and key "X" here, so a change of
// order must be made in both.
const char *const kP1Defaults[12] = {"Up", "Down", "Left", "Right", "X", "Z", "S", "A", "D", "C", "Enter", "RShift"};

// N is deduced from the table itself, so the bound follows its length: in a table of 12, both -1
// and 12 give "?".
template <int N> const char *name_at(const char *const (&table)[N], int index) {
    return index >= 0 && index < N ? table[index] : "?";
}

} // namespace

const char *launcher_view_name(int index) { return name_at(kViewNames, index); }
const char *launcher_button_name(int index) { return name_at(kButtonNames, index); }
const char *launcher_hotkey_name(int index) { return name_at(kHotkeyNames, index); }
const char *launcher_p1_default_key_name(int index) { return name_at(kP1Defaults, index); }
