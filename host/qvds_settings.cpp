/*
 * Describes the host's own settings as a table and passes it to the shared settings-file code for
 * loading and saving. Because both directions use the same table, a key is read from and written
 * to the same field under the same name. qvds_settings_path builds the file's path, which the host
 * keeps and hands to the other two.
 */
#include "qvds_settings.h"

#include <stdio.h>

#include "core/launcher_settings_file.h"

namespace {

const char kFileName[] = "qvds_settings.ini";

// The Virtual Stylus is on from 0 up (the record starts at 0) and off at -1.
const char *const kStylusNames[] = {"false", "true", "true"};

// These give byte offsets into the settings record, the last three for one int32_t element of an
// array: PAD1(4) is 16 bytes past the start of pad_binds.
#define FIELD(f) offsetof(PalvoLauncherCSettings, f)
#define PAD1(b) FIELD(pad_binds) + (b) * sizeof(int32_t)
#define SHORTCUT_KEY(i) FIELD(assist_keys) + (i) * sizeof(int32_t)
#define SHORTCUT_PAD(i) FIELD(assist_pads) + (i) * sizeof(int32_t)

// Pad codes: 0 unbound, button + 1, 100 + 2 x axis + direction, 1000 +
// a mask of buttons held together. Keys are scancodes.
const int32_t kPadCodeMax = 0x7fffffff;

// Each entry holds section, key, field offset, lowest value, highest value and optional names. The
// names start at the lowest value, so VirtualStylus -1 is "false" while 0 and 1 are both "true".
// Renderer's 0 to 2 must stay in step with the runner's policy list, and ScreenLayout 1 means
// separate windows.
const LauncherSettingsKey kHostKeys[] = {
    {"NintendoDS", "Renderer", FIELD(renderer_index), 0, 2, nullptr},
    {"NintendoDS", "Supersampling", FIELD(supersampling), 1, 4, nullptr},
    {"NintendoDS", "Antialiasing", FIELD(antialiasing), 0, 8, nullptr},
    {"NintendoDS", "ScreenLayout", FIELD(display_layout), 0, 1, nullptr},
    {"NintendoDS", "VirtualStylus", FIELD(virtual_stylus), -1, 1, kStylusNames},
    // Player 1's gamepad, in the console's button order.
    {"GamepadP1", "Up", PAD1(0), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Down", PAD1(1), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Left", PAD1(2), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Right", PAD1(3), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "A", PAD1(4), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "B", PAD1(5), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "X", PAD1(6), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Y", PAD1(7), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "L", PAD1(8), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "R", PAD1(9), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Start", PAD1(10), 0, kPadCodeMax, nullptr},
    {"GamepadP1", "Select", PAD1(11), 0, kPadCodeMax, nullptr},
    // The host shortcuts, as the descriptor lists them; -1 is a shortcut the
    // player unbound.
    {"HostShortcuts", "VirtualStylusKey", SHORTCUT_KEY(0), -1, 517, nullptr},
    {"HostShortcuts", "VirtualStylusPad", SHORTCUT_PAD(0), -1, kPadCodeMax, nullptr},
    {"HostShortcuts", "VirtualStylusTapKey", SHORTCUT_KEY(1), -1, 517, nullptr},
    {"HostShortcuts", "VirtualStylusTapPad", SHORTCUT_PAD(1), -1, kPadCodeMax, nullptr},
};
// Counted from the array, so a new entry needs no change here.
const int kHostKeyCount = static_cast<int>(sizeof kHostKeys / sizeof kHostKeys[0]);

#undef FIELD
#undef PAD1
#undef SHORTCUT_KEY
#undef SHORTCUT_PAD

} // namespace

int qvds_settings_path(const char *exe_dir, char *out, size_t size) {
    if (!out || size == 0) return 0;
    int n = snprintf(out, size, "%s/%s", exe_dir ? exe_dir : ".", kFileName);
    // An exact fit fails too, as the null needs its own byte: with 1024 bytes the folder may have
    // 1005, plus 18 for the slash and file name.
    if (n > 0 && static_cast<size_t>(n) < size) return 1;
    // An empty path tells the host to skip saving.
    out[0] = '\0';
    return 0;
}

// Expects the defaults to be in settings already; the host fills them in before it calls this.
void qvds_settings_load(const char *path, PalvoLauncherCSettings *settings,
                        const PalvoLauncherCGameDescriptor *descriptor) {
    launcher_settings_file_load(path, settings, descriptor, kHostKeys, kHostKeyCount);
}

// The baseline holds the values before the change, so that just the keys that differ are written.
// The host takes 0 as a failed write.
int qvds_settings_save(const char *path, const PalvoLauncherCSettings *settings,
                       const PalvoLauncherCSettings *baseline, const PalvoLauncherCGameDescriptor *descriptor) {
    return launcher_settings_file_save(path, settings, baseline, descriptor, kHostKeys, kHostKeyCount);
}
