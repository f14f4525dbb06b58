/*
 * Supplies the constant data that describes four pad layouts to the shared pad store: PlayStation,
 * SNES, N64 and GBA. Within a layout, a key's index ties its name in the file to its default SDL
 * source, and callers hand that same index to the store. A ToxPadSpec gathers the two arrays,
 * their length, the seed text and the probes. Nothing here runs or changes after start-up.
 */
#include "bindings/tox_pad_binds.h"

namespace {

// The position is the key number: cross is key 6 and its default is entry 6 below, "a". Reordering
// names needs the same edit in kPsxPadDefaults and changes the numbers callers must pass.
const char *const kPsxPadKeyName[] = {"up",     "down",   "left",    "right",    "triangle", "circle",
                                      "cross",  "square", "l1",      "l2",       "r1",       "r2",
                                      "l3",     "r3",     "start",   "select",   "ls_up",    "ls_down",
                                      "ls_left", "ls_right", "rs_up", "rs_down", "rs_left",  "rs_right"};
// Sources follow the place on the pad, so cross, the bottom button, takes SDL's a. A trailing - or
// + picks one half of an axis; SDL's y axes grow downwards, which makes ls_up lefty-.
const char *const kPsxPadDefaults[] = {"dpup",      "dpdown",       "dpleft",    "dpright",      "y",
                                       "b",         "a",            "x",         "leftshoulder", "lefttrigger",
                                       "rightshoulder", "righttrigger", "leftstick", "rightstick", "start",
                                       "back",      "lefty-",       "lefty+",    "leftx-",       "leftx+",
                                       "righty-",   "righty+",      "rightx-",   "rightx+"};
// Matches lines for the stick keys, 16 to 23. The null ends the list.
const char *const kPsxLegacyProbe[] = {"ls_", "rs_", nullptr};
// [controller] lies outside the store's sections, so tox_pad_format keeps whatever the file
// already has there. These are starting values only, and an edit here does not reach a file that
// has its own lines.
const char kPsxSeed[] = "; PSXPalvo input mapping. PSX buttons are active when any listed\n"
                        "; source is pressed. Per-device overrides live in [mapping.<guid>].\n"
                        "; [gamepads] lists previously used pads (guid = display name).\n"
                        "\n"
                        "[controller]\n"
                        "enabled = true\n"
                        "device = 0\n"
                        "deadzone = 3277\n"
                        "\n";

const char *const kSnesPadKeyName[] = {"up", "down", "left", "right", "select", "start",
                                       "a",  "b",    "x",    "y",     "l",      "r"};
// The letters are crossed on purpose: SNES A is the right-hand button, which SDL calls b, and SNES
// B the bottom one, SDL's a. X and Y swap in the same way.
const char *const kSnesPadDefaults[] = {"dpup", "dpdown", "dpleft", "dpright", "back",         "start",
                                        "b",    "a",      "y",      "x",       "leftshoulder", "rightshoulder"};
const char kSnesSeed[] = "; snespalvo input mapping. A SNES button is active when any listed\n"
                         "; source is pressed. Per-device overrides live in [mapping.<guid>],\n"
                         "; keyed by SDL joystick GUID so each controller keeps its own layout.\n"
                         "; [gamepads] lists previously used pads (guid = display name).\n"
                         "\n";

const char *const kN64PadKeyName[] = {"a",        "b",          "z",         "start",      "dpad_up",   "dpad_down",
                                      "dpad_left", "dpad_right", "l",         "r",          "c_up",      "c_down",
                                      "c_left",   "c_right",    "stick_up",  "stick_down", "stick_left", "stick_right"};
// Keys 10 to 13, the C buttons, take the halves of the right stick, so c_up is righty-.
const char *const kN64PadDefaults[] = {"a",       "b",       "lefttrigger+", "start",   "dpup",   "dpdown",
                                       "dpleft",  "dpright", "leftshoulder", "rightshoulder", "righty-", "righty+",
                                       "rightx-", "rightx+", "lefty-",       "lefty+",  "leftx-", "leftx+"};
// The escaped bytes are a dash in UTF-8. A hex escape swallows any hex digits that follow, so the
// space after the last one matters.
const char kN64Seed[] = "; n64ovex input mapping. An N64 input is active when its listed source is\n"
                        "; pressed. Per-device overrides live in [mapping.<guid>], keyed by SDL\n"
                        "; joystick GUID so each controller keeps its own layout.\n"
                        "; [gamepads] lists previously used pads (guid = display name).\n"
                        "; Keyboard binds are NOT here \xE2\x80\x94 they stay in the runners' own input.cfg.\n"
                        "\n";

// The second ten keys hold an alternate source for the first ten.
const char *const kToxGbaPadKeys[] = {"up",     "down",     "left",     "right",     "a",         "b",
                                      "l",      "r",        "start",    "select",    "up_alt",    "down_alt",
                                      "left_alt", "right_alt", "a_alt", "b_alt",     "l_alt",     "r_alt",
                                      "start_alt", "select_alt"};
// An alternate key is its main key's index plus ten: a is 4 and a_alt 14. Both arrays therefore
// need 20 entries.
const char *const kToxGbaPadDefaults[] = {"dpup", "dpdown", "dpleft", "dpright", "a", "b", "leftshoulder",
                                          "rightshoulder", "start", "back", "", "", "", "", "", "", "", "", "", ""};

// N is deduced from the array's type, so passing a plain pointer does not compile.
template <typename T, int N> constexpr int count_of(T (&)[N]) { return N; }

} // namespace

// The count comes from the names alone, 24 here. The defaults need as many entries, and the count
// must fit TOX_PAD_MAX_KEYS, the size of the store's mapping arrays.
const ToxPadSpec kPsxPadSpec = {kPsxPadKeyName, kPsxPadDefaults, count_of(kPsxPadKeyName), 4, 10, 9, kPsxSeed,
                                kPsxLegacyProbe, 0};
// With a null probe list, tox_pad_has_probe answers true for any text.
const ToxPadSpec kSnesPadSpec = {kSnesPadKeyName, kSnesPadDefaults, count_of(kSnesPadKeyName), 4, 10, 0, kSnesSeed,
                                 nullptr, 0};
const ToxPadSpec kN64PadSpec = {kN64PadKeyName, kN64PadDefaults, count_of(kN64PadKeyName), 4, 15, 0, kN64Seed,
                                nullptr, 4};
const ToxPadSpec kToxGbaPadSpec = {kToxGbaPadKeys, kToxGbaPadDefaults, count_of(kToxGbaPadKeys), 4, 20, 0, nullptr,
                                   nullptr, 0};
