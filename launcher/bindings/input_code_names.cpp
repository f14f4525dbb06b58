/*
 * Translates key, gamepad button and gamepad axis codes to names and back from constant tables.
 * Keys go through a ScancodeTable built from kScancodeNames on first use: an array answers code to
 * name, a hash map of lower-cased names answers the reverse. Buttons and axes are indexed by
 * position one way and searched in order the other. Key names therefore match in any ASCII case,
 * while pad names must match exactly. Returned names are string literals, so a caller may keep
 * them and must not free them.
 */
#include "bindings/input_code_names.h"

#include <string.h>

#include <string>
#include <unordered_map>

namespace {

// Rows carry their code because the numbering has gaps, such as 100 and 130 to 132. A code has to
// stay below INPUT_SCANCODE_NAMED_END, since the table's constructor uses it as an index without a
// check.
struct Named {
    short code;
    const char *name;
};

// Codes 0..257 name the same keys in SDL2 and SDL3; the media and
// application-control keys above were renumbered and renamed in SDL3.
const Named kScancodeNames[] = {
    {4, "A"}, {5, "B"}, {6, "C"}, {7, "D"}, {8, "E"}, {9, "F"}, {10, "G"}, {11, "H"}, {12, "I"}, {13, "J"},
    {14, "K"}, {15, "L"}, {16, "M"}, {17, "N"}, {18, "O"}, {19, "P"}, {20, "Q"}, {21, "R"}, {22, "S"},
    {23, "T"}, {24, "U"}, {25, "V"}, {26, "W"}, {27, "X"}, {28, "Y"}, {29, "Z"},
    {30, "1"}, {31, "2"}, {32, "3"}, {33, "4"}, {34, "5"}, {35, "6"}, {36, "7"}, {37, "8"}, {38, "9"}, {39, "0"},
    {40, "Return"}, {41, "Escape"}, {42, "Backspace"}, {43, "Tab"}, {44, "Space"}, {45, "-"}, {46, "="},
    {47, "["}, {48, "]"}, {49, "\\"}, {50, "#"}, {51, ";"}, {52, "'"}, {53, "`"}, {54, ","}, {55, "."},
    {56, "/"}, {57, "CapsLock"},
    {58, "F1"}, {59, "F2"}, {60, "F3"}, {61, "F4"}, {62, "F5"}, {63, "F6"}, {64, "F7"}, {65, "F8"},
    {66, "F9"}, {67, "F10"}, {68, "F11"}, {69, "F12"},
    {70, "PrintScreen"}, {71, "ScrollLock"}, {72, "Pause"}, {73, "Insert"}, {74, "Home"}, {75, "PageUp"},
    {76, "Delete"}, {77, "End"}, {78, "PageDown"}, {79, "Right"}, {80, "Left"}, {81, "Down"}, {82, "Up"},
    {83, "Numlock"}, {84, "Keypad /"}, {85, "Keypad *"}, {86, "Keypad -"}, {87, "Keypad +"},
    {88, "Keypad Enter"}, {89, "Keypad 1"}, {90, "Keypad 2"}, {91, "Keypad 3"}, {92, "Keypad 4"},
    {93, "Keypad 5"}, {94, "Keypad 6"}, {95, "Keypad 7"}, {96, "Keypad 8"}, {97, "Keypad 9"},
    {98, "Keypad 0"}, {99, "Keypad ."},
    {101, "Application"}, {102, "Power"}, {103, "Keypad ="},
    {104, "F13"}, {105, "F14"}, {106, "F15"}, {107, "F16"}, {108, "F17"}, {109, "F18"}, {110, "F19"},
    {111, "F20"}, {112, "F21"}, {113, "F22"}, {114, "F23"}, {115, "F24"},
    {116, "Execute"}, {117, "Help"}, {118, "Menu"}, {119, "Select"}, {120, "Stop"}, {121, "Again"},
    {122, "Undo"}, {123, "Cut"}, {124, "Copy"}, {125, "Paste"}, {126, "Find"}, {127, "Mute"},
    {128, "VolumeUp"}, {129, "VolumeDown"},
    {133, "Keypad ,"}, {134, "Keypad = (AS400)"},
    {153, "AltErase"}, {154, "SysReq"}, {155, "Cancel"}, {156, "Clear"}, {157, "Prior"}, {158, "Return"},
    {159, "Separator"}, {160, "Out"}, {161, "Oper"}, {162, "Clear / Again"}, {163, "CrSel"}, {164, "ExSel"},
    {176, "Keypad 00"}, {177, "Keypad 000"}, {178, "ThousandsSeparator"}, {179, "DecimalSeparator"},
    {180, "CurrencyUnit"}, {181, "CurrencySubUnit"}, {182, "Keypad ("}, {183, "Keypad )"},
    {184, "Keypad {"}, {185, "Keypad }"}, {186, "Keypad Tab"}, {187, "Keypad Backspace"},
    {188, "Keypad A"}, {189, "Keypad B"}, {190, "Keypad C"}, {191, "Keypad D"}, {192, "Keypad E"},
    {193, "Keypad F"}, {194, "Keypad XOR"}, {195, "Keypad ^"}, {196, "Keypad %"}, {197, "Keypad <"},
    {198, "Keypad >"}, {199, "Keypad &"}, {200, "Keypad &&"}, {201, "Keypad |"}, {202, "Keypad ||"},
    {203, "Keypad :"}, {204, "Keypad #"}, {205, "Keypad Space"}, {206, "Keypad @"}, {207, "Keypad !"},
    {208, "Keypad MemStore"}, {209, "Keypad MemRecall"}, {210, "Keypad MemClear"}, {211, "Keypad MemAdd"},
    {212, "Keypad MemSubtract"}, {213, "Keypad MemMultiply"}, {214, "Keypad MemDivide"},
    {215, "Keypad +/-"}, {216, "Keypad Clear"}, {217, "Keypad ClearEntry"}, {218, "Keypad Binary"},
    {219, "Keypad Octal"}, {220, "Keypad Decimal"}, {221, "Keypad Hexadecimal"},
    {224, "Left Ctrl"}, {225, "Left Shift"}, {226, "Left Alt"}, {227, "Left GUI"},
    {228, "Right Ctrl"}, {229, "Right Shift"}, {230, "Right Alt"}, {231, "Right GUI"},
    {257, "ModeSwitch"},
    {258, "Sleep"}, {259, "Wake"}, {260, "ChannelUp"}, {261, "ChannelDown"}, {262, "MediaPlay"},
    {263, "MediaPause"}, {264, "MediaRecord"}, {265, "MediaFastForward"}, {266, "MediaRewind"},
    {267, "MediaTrackNext"}, {268, "MediaTrackPrevious"}, {269, "MediaStop"}, {270, "Eject"},
    {271, "MediaPlayPause"}, {272, "MediaSelect"}, {273, "AC New"}, {274, "AC Open"}, {275, "AC Close"},
    {276, "AC Exit"}, {277, "AC Save"}, {278, "AC Print"}, {279, "AC Properties"}, {280, "AC Search"},
    {281, "AC Home"}, {282, "AC Back"}, {283, "AC Forward"}, {284, "AC Stop"}, {285, "AC Refresh"},
    {286, "AC Bookmarks"}, {287, "SoftLeft"}, {288, "SoftRight"}, {289, "Call"}, {290, "EndCall"},
};

// The position is the button code. An added name needs INPUT_PAD_BUTTON_COUNT raised with it; a
// count larger than the list would leave null entries, which find_exact would pass to strcmp.
const char *const kPadButtonNames[INPUT_PAD_BUTTON_COUNT] = {
    "a",        "b",       "x",       "y",       "back",    "guide",        "start",
    "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
    "dpright",  "misc1",   "paddle1", "paddle2", "paddle3", "paddle4",      "touchpad",
    "misc2",    "misc3",   "misc4",   "misc5",   "misc6",
};

// The position is the axis code. The triggers stand at 4 and 5, the numbers snes_gamepad_token
// tests for.
const char *const kPadAxisNames[INPUT_PAD_AXIS_COUNT] = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                         "righttrigger"};

// Changes ASCII letters only, whatever the locale: 'Q' is 16 past 'A' and becomes 'q', 16 past
// 'a'. Bytes of multi-byte characters pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Needs a non-null s; the public lookup tests for null before it calls this.
std::string lowered(const char *s) {
    std::string out(s);
    for (char &c : out) c = lower(c);
    return out;
}

struct ScancodeTable {
    // Starts out all null, so a code without a row answers null.
    const char *name[INPUT_SCANCODE_NAMED_END] = {};
    // Lower-cased name to code; a name given twice keeps its lowest code.
    std::unordered_map<std::string, int> by_name;
    ScancodeTable() {
        for (const Named &n : kScancodeNames) {
            name[n.code] = n.name;
            // emplace leaves an existing entry alone, so the lowest code wins only while the rows
            // stay in ascending order. "Return" stands at 40 and 158: both codes give the name,
            // but the name gives 40.
            by_name.emplace(lowered(n.name), n.code);
        }
    }
};

const ScancodeTable &scancodes() {
    // Built on the first call and constant from then on. C++ runs the initialization of a local
    // static once, even when several threads arrive together.
    static const ScancodeTable table;
    return table;
}

// Answers -1 for no match because 0 is a real code here, "a" among the buttons and "leftx" among
// the axes.
int find_exact(const char *const *names, int count, const char *name) {
    if (!name) return -1;
    for (int i = 0; i < count; ++i)
        if (strcmp(names[i], name) == 0) return i;
    return -1;
}

} // namespace

extern "C" const char *input_scancode_name(int code) {
    // Both ends are tested, as the code is used directly as an array index.
    if (code < 0 || code >= INPUT_SCANCODE_NAMED_END) return nullptr;
    return scancodes().name[code];
}

extern "C" int input_scancode_from_name(const char *name) {
    // 0 can stand for no key because no row uses it. An empty name takes the same way out as a
    // null one.
    if (!name || !*name) return 0;
    const ScancodeTable &table = scancodes();
    auto found = table.by_name.find(lowered(name));
    return found == table.by_name.end() ? 0 : found->second;
}

extern "C" const char *input_pad_button_name(int button) {
    return button >= 0 && button < INPUT_PAD_BUTTON_COUNT ? kPadButtonNames[button] : nullptr;
}

extern "C" const char *input_pad_axis_name(int axis) {
    return axis >= 0 && axis < INPUT_PAD_AXIS_COUNT ? kPadAxisNames[axis] : nullptr;
}

extern "C" int input_pad_button_from_name(const char *name) {
    // Case counts: "dpup" gives 11, while "DpUp" gives -1.
    return find_exact(kPadButtonNames, INPUT_PAD_BUTTON_COUNT, name);
}

extern "C" int input_pad_axis_from_name(const char *name) {
    return find_exact(kPadAxisNames, INPUT_PAD_AXIS_COUNT, name);
}
