// Every console's binding store through the glue's edits: setting a key, a
// key slot or a pad source, and resetting the player afterwards, each change
// exactly one line of the store's file, and the reset gives the file back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "binds_fixture.h"

namespace {

const char kGuid[] = "030000005e0400008e02000010010000";

// Splits on '\n' and drops it, so a last line with or without its line end gives the same list:
// "a\nb\n" and "a\nb" both yield two entries. A change to the final line end is therefore
// invisible to changed_line, and the test needs its comparison of the whole text as well.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The one line that differs, as it reads after the change; or a report of
// how the texts differ otherwise.
std::string changed_line(const std::string &before, const std::string &after) {
    // The loop pairs lines by index, so one inserted line would make those after it look changed.
    // Differing counts are reported before it and never reach it.
    const std::vector<std::string> a = lines_of(before), b = lines_of(after);
    if (a.size() != b.size()) return "line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + "\n" + after;
    std::string changed, line;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++count;
        changed += "  " + a[i] + "  ->  " + b[i] + "\n";
        line = b[i];
    }
    // A single difference comes back as the bare line, which holds no '\n'. The other results do
    // hold one, even for equal texts ("0 lines changed:\n"), and the test relies on this to tell
    // success from a report.
    return count == 1 ? line : std::to_string(count) + " lines changed:\n" + changed;
}

// Fills the model's fields directly rather than through a glue call, so that the pad binding calls
// that follow find a gamepad with a GUID and a name for player 1.
void gamepad_player_1(LauncherModel *m) {
    m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    snprintf(m->settings.gamepad_guid[0], sizeof m->settings.gamepad_guid[0], "%s", kGuid);
    snprintf(m->pad_name[0], sizeof m->pad_name[0], "%s", "Test Pad");
}

// A gamepad player 1 whose pad is remembered with the default source of
// the N64's B button.
void n64_pad_at_default(LauncherModel *m) {
    gamepad_player_1(m);
    // The arguments after the model are player 1, button 1, kind 1 (a pad button), its code and
    // direction 0. Kind 2 stands for an axis, whose direction is then -1 or 1.
    launcher_binds_set_pad_button(m, 1, 1, 1, SDL_CONTROLLER_BUTTON_B, 0);
}

// Moves the same button from a pad button to an axis. Axis LEFTY is code 1 with direction -1,
// which reads "lefty-" in input.ini and "axis-:1" in input.cfg; two rows share this edit to check
// both files.
void n64_pad_edit(LauncherModel *m) { launcher_binds_set_pad_button(m, 1, 1, 2, SDL_CONTROLLER_AXIS_LEFTY, -1); }

// One run of the test. prepare may be null when the store needs no setup; edited_line is the
// complete line after the edit, padding included and without its line end.
struct EditRow {
    const char *name;
    const LauncherSystemProfile *profile;
    const char *file;
    void (*prepare)(LauncherModel *m);
    void (*edit)(LauncherModel *m);
    const char *edited_line;
};

// An edit should use a key that no other button of its store holds. The Game Boy store, for one,
// takes a key away from its earlier slot, which would change a second line and fail the row.
// Stores that write numbers show the scancode: K is 14 and O is 18.
const EditRow kRows[] = {
    {"generic key", &kSystemProfileNds, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K); }, "a       = K"},
    {"generic key of the 3DO row", &kSystemProfile3do, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 10, SDL_SCANCODE_J); }, "select  = J"},
    {"Game Boy Advance key", &kSystemProfileGba, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K); }, "a       = K"},
    {"Game Boy Advance second pad source", &kSystemProfileGba, "input.ini",
     [](LauncherModel *m) {
         gamepad_player_1(m);
         // Slot 1 of button 3 with kind 0, which is no source. The edit then puts pad button X
         // into that same slot, so the file differs in right_alt alone.
         launcher_binds_set_pad_button_slot(m, 1, 3, 1, 0, 0, 0);
     },
     [](LauncherModel *m) { launcher_binds_set_pad_button_slot(m, 1, 3, 1, 1, SDL_CONTROLLER_BUTTON_X, 0); }, "right_alt   = x"},
    {"PlayStation key", &kSystemProfilePsx, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 6, SDL_SCANCODE_K); }, "cross     = K"},
    {"PlayStation 2 alternate key", &kSystemProfilePs2, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button_slot(m, 1, 6, 1, SDL_SCANCODE_K); }, "cross     = X, K"},
    {"PlayStation pad source", &kSystemProfilePsx, "input.ini",
     [](LauncherModel *m) {
         gamepad_player_1(m);
         // The test expects the reset to bring the file back to the state left here, so this
         // source has to be the one that a reset gives to cross.
         launcher_binds_set_pad_button(m, 1, 6, 1, SDL_CONTROLLER_BUTTON_A, 0);
     },
     [](LauncherModel *m) { launcher_binds_set_pad_button(m, 1, 6, 2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1); }, "cross     = lefttrigger+"},
    {"NES key", &kSystemProfileNes, "keybinds.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 0, SDL_SCANCODE_K); }, "up = K"},
    {"Genesis key", &kSystemProfileGenesis, "settings.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 0, SDL_SCANCODE_K); }, "key.Up = 14"},
    {"Genesis pad source", &kSystemProfileGenesis, "settings.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_pad_button(m, 1, 0, 1, SDL_CONTROLLER_BUTTON_Y, 0); }, "pad.Up = button:3"},
    {"Game Boy key", &kSystemProfileGb, "runtime_prefs.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 0, SDL_SCANCODE_O); }, "keyboard.up.0=key:18"},
    {"Game Boy Color alternate key", &kSystemProfileGbc, "runtime_prefs.ini", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button_slot(m, 1, 0, 1, SDL_SCANCODE_O); }, "keyboard.up.1=key:18"},
    {"N64 key", &kSystemProfileN64, "input.cfg", nullptr,
     [](LauncherModel *m) { launcher_binds_set_button(m, 1, 0, SDL_SCANCODE_K); }, "kb.A.0=key:14"},
    {"N64 pad source", &kSystemProfileN64, "input.ini", n64_pad_at_default, n64_pad_edit, "b           = lefty-"},
    {"N64 pad source mirrored for the shared controller", &kSystemProfileN64, "input.cfg", n64_pad_at_default,
     n64_pad_edit, "pad.B.0=axis-:1"},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would be shown as the raw bytes of the struct.
void PrintTo(const EditRow &row, std::ostream *out) { *out << row.name; }

class Edits : public BindsTest, public ::testing::WithParamInterface<EditRow> {};

TEST_P(Edits, SetAndResetEachChangeOneLine) {
    const EditRow &row = GetParam();
    LauncherModel *m = start(row.profile);
    if (row.prepare) row.prepare(m);
    // Stores that write their file at the first change get it with the defaults.
    if (!testfs::exists(dir_.file(row.file))) launcher_binds_reset_player(m, 1);
    // Taken after the preparation and the possible reset, so that what those steps write does not
    // count as part of the edit.
    const std::string before = file(row.file);
    row.edit(m);
    const std::string edited = file(row.file);
    EXPECT_EQ(changed_line(before, edited), row.edited_line) << row.name;
    launcher_binds_reset_player(m, 1);
    const std::string reset = file(row.file);
    // Compares the edited text with the reset one, so a result without '\n' means that the reset
    // changed one line. It does not say which line, hence the comparison with the text before the
    // edit that follows.
    const std::string restored = changed_line(edited, reset);
    EXPECT_EQ(restored.find('\n'), std::string::npos) << row.name << ": " << restored;
    EXPECT_EQ(file(row.file), before) << row.name;
}

// The rows get their index as test name suffix, such as
// EveryStore/Edits.SetAndResetEachChangeOneLine/0, so a row inserted in the middle renumbers those
// behind it.
INSTANTIATE_TEST_SUITE_P(EveryStore, Edits, ::testing::ValuesIn(kRows));

} // namespace
