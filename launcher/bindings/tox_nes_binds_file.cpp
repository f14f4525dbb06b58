/*
 * Turns the text of keybinds.ini into a NesBinds and a NesBinds into a new file's text; opening
 * and saving files is left to the caller. Reading lays the lines over what the struct already
 * holds, so nes_binds_defaults has to run first for absent keys to get sensible values. Button and
 * action numbers are positions in the name tables, which the default tables share. Keys are held
 * as scancodes, with 0 for unbound.
 */
#include "bindings/tox_nes_binds_file.h"

#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/binds_key_names.h"
#include "bindings/input_code_names.h"
#include "core/launcher_ini_line.h"

// The position here is the button number, also used by the default rows, NesBinds::keys and
// kRunnerOrder, so a reorder must touch them all. Names stay lower case because find_name compares
// them exactly with a lowered key.
const char *const kNesKbKeyName[kNesButtons] = {"up", "down", "left", "right", "a", "b", "start", "select"};
const char *const kNesCameraKeyName[kNesCameraActions] = {
    "look_up", "look_down", "look_left",      "look_right",    "roll_left", "roll_right",
    "zoom_in", "zoom_out",  "sprite_smaller", "sprite_larger", "reset",     "toggle"};
// Scancodes in kNesKbKeyName order: entry 4 is "a" and holds 29, the Z key; entry 6 is "start" and
// holds 40, Return.
const int kNesDefaultsP1[kNesButtons] = {82, 81, 80, 79, 29, 27, 40, 49};
const int kNesDefaultsP2[kNesButtons] = {26, 22, 4, 7, 14, 15, 49, 229};
// Keypad scancodes in kNesCameraKeyName order: "look_up" is 96, keypad 8, and "toggle" is 98,
// keypad 0.
const int kNesCameraDefaults[kNesCameraActions] = {96, 90, 92, 94, 95, 97, 87, 86, 89, 91, 93, 98};

namespace {

// The runtime lists a player's buttons in this order.
const int kRunnerOrder[kNesButtons] = {4, 5, 7, 6, 0, 1, 2, 3};

// Extra spellings accepted when reading. Two may share a code, as "enter" and "return" do with 40.
const BindsKeyAlias kAliases[] = {{"enter", 40},  {"return", 40},    {"tab", 43},       {"space", 44},
                          {"lshift", 225}, {"rshift", 229},   {"lctrl", 224},    {"rctrl", 228},
                          {"backslash", 49}, {"escape", 41}, {"esc", 41},       {"backspace", 42}};

// kNone stands for every section this reader passes over, such as [gamepad1].
enum Section { kNone, kPlayer, kZapper, kCamera };

int find_name(const char *const *names, int count, const std::string &name) {
    for (int i = 0; i < count; ++i)
        if (name == names[i]) return i;
    return -1;
}

// Whatever is not one of the three spellings counts as off, so "on" or an empty value switches the
// feature off.
bool switch_value(const std::string &value) {
    std::string v = binds_lower(value);
    return v == "true" || v == "1" || v == "yes";
}

} // namespace

void nes_binds_defaults(NesBinds *b) {
    // The zeros are what leave players 3 and 4 unbound and camera_seen clear, since the loops fill
    // neither.
    memset(b, 0, sizeof *b);
    for (int i = 0; i < kNesButtons; ++i) {
        b->keys[0][i] = kNesDefaultsP1[i];
        b->keys[1][i] = kNesDefaultsP2[i];
    }
    for (int i = 0; i < kNesCameraActions; ++i) b->camera[i] = kNesCameraDefaults[i];
    b->zapper_mouse = 1;
    b->zapper_crosshair = 1;
}

// Mouse codes never reach the store (it refuses them), so every code here
// is written as its key's name or "None".
const char *nes_kb_key_name(int code) { return binds_key_name(code); }

// 0 can be written because it becomes "None"; negative codes are refused before the name lookup.
bool nes_kb_code_writable(int code) { return code == 0 || (code > 0 && input_scancode_name(code)); }

int nes_kb_name_to_scancode(const std::string &name) {
    return binds_key_from_name(name.c_str(), kAliases, sizeof kAliases / sizeof kAliases[0]);
}

void nes_kb_load_ini(const std::string &text, NesBinds *b) {
    // These flags last for one call, while camera_seen lives in b: a second load into the same
    // struct skips camera keys already seen unless the defaults are set again.
    bool player_seen[kNesPlayers][kNesButtons] = {};
    bool mouse_seen = false, crosshair_seen = false;
    Section section = kNone;
    int player = 0;
    // Lines are read as the launcher's INI writer reads them (the store
    // writes through it), so a key is read where a write of it lands.
    size_t begin = 0;
    while (begin < text.size()) {
        size_t lf = text.find('\n', begin);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        const IniLine line = ini_line_parse(text.data() + begin, end - begin, false);
        begin = lf == std::string::npos ? text.size() : lf + 1;
        if (line.kind == INI_LINE_SECTION) {
            const std::string name = binds_lower(line.name);
            // Reset before the name is tested, so an unknown header ends the section before it.
            // Otherwise "a = a,b" under [gamepad1] could be read as a player's key.
            section = kNone;
            if (!line.named) continue;
            // "player3" gives index 2; "player5" and "player12" fail the test and their lines are
            // skipped.
            if (name.size() == 7 && name.compare(0, 6, "player") == 0 && name[6] >= '1' && name[6] <= '4') {
                section = kPlayer;
                player = name[6] - '1';
            } else if (name == "zapper") {
                section = kZapper;
            } else if (name == "camera") {
                section = kCamera;
            }
            continue;
        }
        if (section == kNone || line.kind != INI_LINE_KEY) continue;
        const std::string key = binds_lower(line.name);
        const std::string &value = line.value;
        if (section == kPlayer) {
            int button = find_name(kNesKbKeyName, kNesButtons, key);
            if (button < 0 || player_seen[player][button]) continue;
            // Marked before the value is looked up, so a first line with an unknown key name still
            // counts: it unbinds the button, and a later duplicate cannot restore it.
            player_seen[player][button] = true;
            b->keys[player][button] = nes_kb_name_to_scancode(value);
        } else if (section == kZapper) {
            if (key == "mouse" && !mouse_seen) {
                mouse_seen = true;
                b->zapper_mouse = switch_value(value);
            } else if (key == "crosshair" && !crosshair_seen) {
                crosshair_seen = true;
                b->zapper_crosshair = switch_value(value);
            }
        } else {
            int action = find_name(kNesCameraKeyName, kNesCameraActions, key);
            if (action < 0 || b->camera_seen[action]) continue;
            // Left in b for the caller, who can then tell a key missing from the file from one set
            // to its default.
            b->camera_seen[action] = 1;
            b->camera[action] = nes_kb_name_to_scancode(value);
        }
    }
}

std::string nes_binds_template(const NesBinds &b) {
    std::string out =
        "# NES Controller Keybinds\n"
        "# Edit key names to customize. Use SDL key names.\n"
        "# Common keys: Z, X, Tab, Return, Up, Down, Left, Right\n"
        "# A, B, C, ..., W, S, D, K, L, Space, Left Shift, Right Shift\n"
        "\n";
    // Only players 1 and 2 get a section; on reading, 3 and 4 keep what the struct held.
    for (int player = 0; player < 2; ++player) {
        out += "[player" + std::to_string(player + 1) + "]\n";
        // Gives a, b, select, start, up, down, left, right.
        for (int button : kRunnerOrder)
            out += std::string(kNesKbKeyName[button]) + " = " + nes_kb_key_name(b.keys[player][button]) + "\n";
        out += "\n";
    }
    out += "[zapper]\n"
           "# Mouse as the Zapper light gun (default on for Zapper games):\n"
           "# left click = trigger, mouse position = aim.  Set false to disable.\n";
    out += std::string("mouse = ") + (b.zapper_mouse ? "true" : "false") + "\n";
    out += "# Show a crosshair at the aim point (and hide the OS cursor).\n";
    out += std::string("crosshair = ") + (b.zapper_crosshair ? "true" : "false") + "\n\n";
    out += "[camera]\n"
           "# Optional Voxel/3D camera keys. Gamepad look defaults to the right stick.\n";
    for (int i = 0; i < kNesCameraActions; ++i)
        out += std::string(kNesCameraKeyName[i]) + " = " + nes_kb_key_name(b.camera[i]) + "\n";
    out += "\n"
           "# Gamepad bindings (SDL game-controller button names).\n"
           "# Values may list multiple buttons separated by commas, e.g. \"a, b\".\n"
           "# Valid names: a b x y back start guide leftshoulder rightshoulder\n"
           "#   leftstick rightstick dpup dpdown dpleft dpright (use \"none\" to unbind).\n"
           "# deadzone: left-stick threshold 0-32767.  analog: stick also moves the d-pad.\n"
           "# Names are positional (a=bottom, b=right, x=left, y=top on an Xbox pad).\n"
           "\n";
    // Fixed text, not taken from b; nes_kb_load_ini ignores these sections.
    for (int pad = 1; pad <= 2; ++pad) {
        out += "[gamepad" + std::to_string(pad) + "]\n";
        out += "a = a,b\nb = x,y\nselect = back\nstart = start\nup = dpup\ndown = dpdown\nleft = dpleft\n"
               "right = dpright\ndeadzone = 16000\nanalog = true\n\n";
    }
    return out;
}
