// The controller settings as a player meets them, in a real window under a
// virtual X server driven by the test host's walk steps (host_walk.h: each
// once the one before came to rest, a control clicked by its text, a press
// toward a control until the focus is on it) or by the UI script, whose
// marks wait for the launcher to come to rest:
// PlayStation map-all fills the 24 buttons into the runtime's binding files,
// which hold them after a restart, and keeps the focus on its button in
// windows too low for the grid and the button; Play writes the pad profile before the
// runtime starts; a SUPER NINTENDO pad binding changes one line of the
// runtime's file, also when the whole way there and back is made with the pad
// alone; and the view of each console's game fits the window.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "png_probe.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

// The virtual pad the script or the walk connects, as SDL names it.
const char kPadGuid[] = "ff0013db5669727475616c2043007601";

class ControllerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }

    // A two-player SUPER NINTENDO game whose player 1 plays on a pad; its
    // runtime keeps pad bindings in config.ini.
    void snes() const {
        testfs::write_file(dir_.file("host.ini"), "[descriptor]\nconsole_name = SUPER NINTENDO\nmax_players = 2\n"
                                                  "no_sidecar_files = 1\n[settings]\nsource = 2\n");
    }

    // A one-player PlayStation game whose binding files live in the test's
    // folder; lines add to the host file.
    void host(const std::string &lines) const {
        testfs::write_file(dir_.file("host.ini"), "[descriptor]\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                                                  "max_players = 1\nno_sidecar_files = 1\nbinds_path = " +
                                                      dir_.file("keybinds.ini") + "\nsettings_path = " +
                                                      dir_.file("config.ini") + "\n" + lines);
    }

    // The UI script in a window under a virtual X server, at that interface
    // scale (JNX_FORCE_SCALE; null: the display's); a run whose pixels are
    // never read lays its frames out without drawing them.
    testfs::ProgramResult run(const std::string &script, const char *scale = nullptr, bool drawn = true) {
        script_ = script;
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        // The player's folders (the keyboard profiles) stay in the test's.
        config_ = dir_.file("config");
        testfs::EnvChanges env = {{"XDG_CONFIG_HOME", config_.c_str()}};
        if (scale) env.push_back({"JNX_FORCE_SCALE", scale});
        if (!drawn) env.push_back({"JNX_TEST_NO_DRAW", "1"});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), env));
    }

    // The host file as it stands, with the walk's steps by keys or by the
    // pad (which the walk connects) in a window of that size (1100 x 880)
    // at that scale, and the run's own lines; the UI script only keeps
    // frames coming. Undrawn, its frames are laid out as fast as they come:
    // a step that waits for the launcher's own timer wants them drawn.
    testfs::ProgramResult walk(bool pad, const std::string &steps, const std::string &size = "1100x880",
                               const std::string &run_lines = "", const char *scale = nullptr, bool drawn = false) {
        testfs::write_file(dir_.file("host.ini"), testfs::read_file(dir_.file("host.ini")) + "[run]\nwalk = " +
                                                      (pad ? "pad" : "keys") + "\nwalk_size = " + size + "\n" +
                                                      run_lines + "[walk]\nname = steps\nexplore = 0\n" + steps);
        const testfs::ProgramResult r = run("wait:1000000", scale, drawn);
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        return r;
    }

    std::string file(const std::string &name) const { return testfs::read_file(dir_.file(name)); }

    testfs::TempDir dir_;
    std::string script_, config_;
};

// The lines of after that before lacks, and those before had that after lacks.
std::pair<std::vector<std::string>, std::vector<std::string>> line_changes(const std::string &before,
                                                                         const std::string &after) {
    auto lines = [](const std::string &text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(before), b = lines(after);
    std::pair<std::vector<std::string>, std::vector<std::string>> changes;
    for (const std::string &line : b)
        if (std::find(a.begin(), a.end(), line) == a.end()) changes.first.push_back(line);
    for (const std::string &line : a)
        if (std::find(b.begin(), b.end(), line) == b.end()) changes.second.push_back(line);
    return changes;
}

// The SUPER NINTENDO's pad bindings as config.ini holds them, Up first.
const char kSnesUpOnY[] = "Controls = Y, DpadDown, DpadLeft, DpadRight, Back, Start, B, A, Y, X, Lb, Rb";

// Every line of want appears in text, in order.
void expect_lines_in_order(const std::string &text, const std::vector<std::string> &want) {
    size_t at = 0;
    for (const std::string &line : want) {
        const size_t found = text.find("\n" + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        at = found + 1;
    }
}

TEST_F(ControllerWindow, PlayStationMapAllByPadFillsTheTwentyFourButtons) {
    host("[settings]\nsource = 2\n");
    // In map-all order: the D-pad, the left-stick directions given the right
    // stick, Cross, Circle, Square and Triangle given Y, X, B and A, the
    // right-stick directions given the left stick, L1, L2, R1 and R2 given
    // their right-hand twins, Start and Select swapped, then L3 and R3.
    const char *const inputs[24] = {"button = dpup", "button = dpdown", "button = dpleft", "button = dpright",
                                    "axis = righty -30000", "axis = righty 30000", "axis = rightx -30000",
                                    "axis = rightx 30000", "button = y", "button = x", "button = b", "button = a",
                                    "axis = lefty -30000", "axis = lefty 30000", "axis = leftx -30000",
                                    "axis = leftx 30000", "button = rightshoulder", "axis = righttrigger 30000",
                                    "button = leftshoulder", "axis = lefttrigger 30000", "button = back",
                                    "button = start", "button = rightstick", "button = leftstick"};
    std::string steps = "view = controller\nclick = Map All Bindings\n";
    for (const char *input : inputs) steps += std::string(input) + "\n";
    const testfs::ProgramResult r = walk(true, steps);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<std::string> mapped = {
        std::string("[mapping.") + kPadGuid + "]", "up        = dpup", "down      = dpdown", "left      = dpleft",
        "right     = dpright", "triangle  = a", "circle    = x", "cross     = y", "square    = b",
        "l1        = rightshoulder", "l2        = righttrigger+", "r1        = leftshoulder", "r2        = lefttrigger+",
        "l3        = rightstick", "r3        = leftstick", "start     = back", "select    = start",
        "ls_up     = righty-", "ls_down   = righty+", "ls_left   = rightx-", "ls_right  = rightx+",
        "rs_up     = lefty-", "rs_down   = lefty+", "rs_left   = leftx-", "rs_right  = leftx+"};
    const std::string after_mapping = file("input.ini");
    expect_lines_in_order(after_mapping, mapped);

    // Started again with the pad connected, the launcher keeps them.
    const testfs::ProgramResult again = run("padattach;mark");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    expect_lines_in_order(file("input.ini"), mapped);
    EXPECT_NE(again.out.find(std::string("setting gamepad_guid[0]=") + kPadGuid), std::string::npos) << again.out;
}

TEST_F(ControllerWindow, PlayStationMapAllByKeysFillsTheTwentyFourButtons) {
    host("[settings]\nsource = 1\n");
    std::string steps = "view = controller\nclick = Map All Bindings\n";
    for (char key = 'a'; key < 'a' + 24; ++key) steps += std::string("key = ") + key + "\n";
    // Escape after the sequence has ended changes nothing.
    const testfs::ProgramResult r = walk(false, steps + "key = Escape\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<std::string> mapped = {
        "[player1]",       "up        = A",   "down      = B",  "left      = C", "right     = D", "triangle  = L",
        "circle    = J",   "cross     = I",   "square    = K",  "l1        = Q", "l2        = R", "r1        = S",
        "r2        = T",   "l3        = W",   "r3        = X",  "start     = U", "select    = V", "ls_up     = E",
        "ls_down   = F",   "ls_left   = G",   "ls_right  = H",  "rs_up     = M", "rs_down   = N", "rs_left   = O",
        "rs_right  = P"};
    expect_lines_in_order(file("keybinds.ini"), mapped);
    ASSERT_EQ(run("mark").exit_code, 0);
    expect_lines_in_order(file("keybinds.ini"), mapped);
}

// The focus a walk's "report = LABEL" step saw at rest.
std::string reported_focus(const std::string &out, const std::string &label) {
    const std::string head = "[test-host] walk steps report " + label + " focus ";
    const size_t at = out.find(head);
    if (at == std::string::npos) return "(no report " + label + ")";
    return out.substr(at + head.size(), out.find('\n', at) - at - head.size());
}

// The PlayStation keyboard grid by pad: Up's key armed with A says what the
// pad does, and B ends the capture in the view with the key kept (a key
// pressed afterwards binds nothing); armed again, X unbinds it. Map All
// Bindings started with A maps Up and Down from the keys, and B stops it
// there: Left keeps its key.
TEST_F(ControllerWindow, PlayStationKeyGridCapturesArmedByPadEndOnBAndXUnbinds) {
    host("[settings]\nsource = 1\n");
    const testfs::ProgramResult r =
        walk(true, "view = controller\npress = down until Up\npress = activate\n"
                   "shows = cfg_binds|Map a key to Up (5 s left, B cancels, X unbinds)\nhides = cfg_binds|Esc\n"
                   "button = b\nreport = ended\nkey = K\nreport = k\npress = activate\nbutton = x\n"
                   "report = unbound\npress = down until Map All Bindings\npress = activate\n"
                   "shows = cfg_binds|(5 s left, B cancels, X unbinds)\nkey = A\nkey = B\nbutton = b\n"
                   "report = stopped\nkey = C\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    for (const char *label : {"ended", "k"}) {
        const std::string focus = reported_focus(r.out, label);
        EXPECT_NE(focus.find("/cfg_binds_"), std::string::npos) << label << ": " << focus;
        EXPECT_NE(focus.find(" text Up ring on sight in"), std::string::npos) << label << ": " << focus;
    }
    EXPECT_NE(reported_focus(r.out, "unbound").find(" text (unbound) ring on sight in"), std::string::npos)
        << reported_focus(r.out, "unbound");
    EXPECT_NE(reported_focus(r.out, "stopped").find(" text MapAllBindings ring on sight in"), std::string::npos)
        << reported_focus(r.out, "stopped");
    expect_lines_in_order(file("keybinds.ini"), {"[player1]", "up        = A", "down      = B", "left      = Left"});
}

// The same grid by keys: the prompt names the keys' ways, no pad's.
TEST_F(ControllerWindow, PlayStationKeyGridCaptureArmedByKeysNamesEscapeAndBackspace) {
    host("[settings]\nsource = 1\n");
    const testfs::ProgramResult r =
        walk(false, "view = controller\npress = down until Up\npress = activate\n"
                    "shows = cfg_binds|Map a key to Up (Esc cancels, Backspace unbinds)\nhides = cfg_binds|s left\n"
                    "hides = cfg_binds|B cancels\nkey = Escape\nreport = ended\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(reported_focus(r.out, "ended").find(" text Up ring on sight in"), std::string::npos)
        << reported_focus(r.out, "ended");
}

// The PlayStation keyboard profile row with "Default" chosen, at every
// size of the window (the profile row beside the grid's buttons or under
// them, its buttons on one line or two): its Rename and Delete, disabled,
// say why in their tooltip only; by keys and by pad, the focus reaches
// Rename and Right takes it on to Delete, ring on, their tooltip in sight,
// and a press on them opens no dialog.
TEST_F(ControllerWindow, TheDisabledRenameAndDeleteOfDefaultTakeTheFocusToSayWhy) {
    const char why[] = "shows = ##Tooltip|Default is built in. It cannot be renamed or deleted.\n";
    const std::pair<const char *, const char *> sizes[] = {
        {"640x480", nullptr}, {"800x600", nullptr}, {"1100x880", nullptr}, {"1280x960", "2"}, {"1920x1200", nullptr}};
    for (const auto &size : sizes) {
        for (const bool pad : {false, true}) {
            SCOPED_TRACE(std::string(size.first) + (size.second ? " at scale 2" : "") + (pad ? " by pad" : " by keys"));
            host("[settings]\nsource = 1\n");
            const testfs::ProgramResult r =
                walk(pad, std::string("view = controller\nreach = Rename\n") + why +
                              "report = rename\npress = right\n" + why + "report = delete\npress = activate\n"
                              "report = pressed\n",
                     size.first, "", size.second);
            ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
            for (const auto &at : {std::make_pair("rename", "Rename"), std::make_pair("delete", "Delete"),
                                   std::make_pair("pressed", "Delete")}) {
                const std::string focus = reported_focus(r.out, at.first);
                EXPECT_NE(focus.find(" in ##launcher"), std::string::npos) << at.first << ": " << focus;
                EXPECT_NE(focus.find(std::string(" text ") + at.second + " ring on sight in"), std::string::npos)
                    << at.first << ": " << focus;
            }
        }
    }
}

// The focus on the disabled Rename or Delete of "Default" stays on it through
// a resize between any two sizes whose layouts differ.
TEST_F(ControllerWindow, TheFocusOnTheDisabledRenameOrDeleteStaysThroughAResize) {
    const char *const sizes[] = {"640x480", "800x600", "1920x1200"};
    for (const char *from : sizes) {
        for (const char *to : sizes) {
            if (std::string(from) == to) continue;
            for (const char *control : {"Rename", "Delete"}) {
                SCOPED_TRACE(std::string(control) + " from " + from + " to " + to);
                host("[settings]\nsource = 1\n");
                const testfs::ProgramResult r =
                    walk(false, std::string("view = controller\nreach = ") + control + "\nreport = before\nresize = " +
                                    to + "\nreport = resized\n",
                         from);
                ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
                for (const char *at : {"before", "resized"}) {
                    const std::string focus = reported_focus(r.out, at);
                    EXPECT_NE(focus.find(std::string(" text ") + control + " ring on sight in"), std::string::npos)
                        << at << ": " << focus;
                }
            }
        }
    }
}

// A profile deleted leaves "Default" chosen: the focus stays on Delete, now
// disabled, whose tooltip says why, by keys and by pad.
TEST_F(ControllerWindow, AfterAProfileIsDeletedTheFocusStaysOnTheDisabledDelete) {
    for (const char *size : {"640x480", "1100x880"}) {
        for (const bool pad : {false, true}) {
            SCOPED_TRACE(std::string(size) + (pad ? " by pad" : " by keys"));
            host("[settings]\nsource = 1\n");
            const testfs::ProgramResult r =
                walk(pad,
                     "view = controller\nreach = Save as...\npress = activate\nshows = Save keyboard profile|Save\n"
                     "type = Couch\npress = back\nreport = typed\nfocus = Save\npress = activate\n"
                     "hides = Save keyboard profile|Save\nreach = Delete\nreport = delete\npress = activate\n"
                     "shows = Delete keyboard profile|Delete\nfocus = Delete|2\n"
                     "press = activate\nhides = Delete keyboard profile|Delete\n"
                     "shows = ##Tooltip|Default is built in. It cannot be renamed or deleted.\nreport = deleted\n",
                     size);
            ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
            const std::string before = reported_focus(r.out, "delete");
            ASSERT_NE(before.find(" text Delete ring on sight in"), std::string::npos) << before;
            const std::string after = reported_focus(r.out, "deleted");
            EXPECT_EQ(after.substr(0, after.find(' ')), before.substr(0, before.find(' '))) << after;
            EXPECT_NE(after.find(" text Delete ring on sight in"), std::string::npos) << after;
        }
    }
}

// The PlayStation grids in windows too low for a grid and its Map All
// Bindings button together (one column at 640 x 480, two at 800 x 600):
// Map All Bindings pressed, Up and Down mapped, then the run stopped. The
// keyboard grid by keys (stopped with Escape) and by pad (B, for the run the
// pad started), the pad grid by pad (Escape: B is an input to map there).
// While the run waits the page shows the cell waited on and the button
// scrolls out of sight: the focus stays on the button all through the run
// and no cell's tooltip shows; once it stops, the button is back in sight
// with its ring.
struct MapAllRun {
    const char *size;
    bool pad;       // the walk's input
    bool pad_grid;  // the player on the pad, else on the keyboard
};

void PrintTo(const MapAllRun &run, std::ostream *os) {
    *os << run.size << (run.pad_grid ? " pad grid" : " keyboard grid") << (run.pad ? " by pad" : " by keys");
}

class PlayStationMapAll : public ControllerWindow, public ::testing::WithParamInterface<MapAllRun> {};

std::string lower(std::string text) {
    for (char &c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_P(PlayStationMapAll, TheFocusStaysOnItsButtonAndComesBackIntoSightWhenTheRunStops) {
    const MapAllRun &run = GetParam();
    host(run.pad_grid ? std::string("[settings]\nsource = 2\ngamepad_guid[0] = ") + kPadGuid + "\n"
                      : std::string("[settings]\nsource = 1\n"));
    const std::string waiting = run.pad_grid ? "shows = cfg_binds|[ press a button... ]\n"
                                             : "shows = cfg_binds|[ press... ]\n";
    const std::string inputs = run.pad_grid ? "button = dpup\nbutton = dpdown\n" : "key = A\nkey = B\n";
    const std::string stop = run.pad && !run.pad_grid ? "button = b\n" : "key = Escape\n";
    const testfs::ProgramResult r =
        walk(run.pad,
             "view = controller\npress = down until Map All Bindings\nreport = before\npress = activate\n" +
                 waiting + inputs + waiting + "report = during\n" + stop + "report = ended\n",
             run.size, "nav = 1\ntooltips = 1\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string before = reported_focus(r.out, "before");
    ASSERT_NE(before.find(" text MapAllBindings ring on sight in"), std::string::npos) << before;
    const std::string button = before.substr(0, before.find(' '));
    const std::string during = reported_focus(r.out, "during");
    EXPECT_EQ(during.rfind(button + " ", 0), 0u) << during;
    EXPECT_NE(during.find(" sight out"), std::string::npos) << "the page showed the cell, not the button: " << during;
    const std::string ended = reported_focus(r.out, "ended");
    EXPECT_EQ(ended.rfind(button + " ", 0), 0u) << ended;
    EXPECT_NE(ended.find(" text MapAllBindings ring on sight in"), std::string::npos) << ended;

    // Every frame from the run's start to its end.
    const size_t from = r.out.find("walk steps report before focus"), to = r.out.find("walk steps report ended focus");
    ASSERT_LT(from, to);
    std::istringstream run_lines(r.out.substr(from, to - from));
    for (std::string line; std::getline(run_lines, line);) {
        EXPECT_EQ(line.find(" tooltip at "), std::string::npos) << line;
        const size_t nav = line.find(" nav ");
        if (line.rfind("[test-host] frame ", 0) == 0 && nav != std::string::npos) {
            EXPECT_EQ(line.substr(nav + 5, button.size()), lower(button)) << line;
        }
    }
    if (run.pad_grid) {
        expect_lines_in_order(file("input.ini"), {std::string("[mapping.") + kPadGuid + "]", "up        = dpup",
                                                  "down      = dpdown"});
    } else {
        expect_lines_in_order(file("keybinds.ini"),
                              {"[player1]", "up        = A", "down      = B", "left      = Left"});
    }
}

INSTANTIATE_TEST_SUITE_P(SmallWindows, PlayStationMapAll,
                         ::testing::Values(MapAllRun{"640x480", false, false}, MapAllRun{"640x480", true, false},
                                           MapAllRun{"800x600", false, false}, MapAllRun{"800x600", true, false},
                                           MapAllRun{"640x480", true, true}, MapAllRun{"800x600", true, true}),
                         [](const ::testing::TestParamInfo<MapAllRun> &info) {
                             return std::string(info.param.size) + (info.param.pad_grid ? "_pad_grid" : "") +
                                    (info.param.pad ? "_by_pad" : "_by_keys");
                         });

// The PlayStation Settings' Hotkeys page, by pad and by keys, at each size:
// Fullscreen's capture armed shows its prompt whole, naming what works for
// the input that armed it; B (Escape) ends it with the hotkey kept and the
// focus on its button; armed again, X (Backspace) unbinds it. Armed by pad
// and left alone, it ends by itself. A key pressed after the capture ended
// binds nothing.
struct HotkeyRun {
    const char *size;
    bool pad;
};

void PrintTo(const HotkeyRun &run, std::ostream *os) { *os << run.size << (run.pad ? " by pad" : " by keys"); }

class PlayStationHotkeys : public ControllerWindow, public ::testing::WithParamInterface<HotkeyRun> {};

TEST_P(PlayStationHotkeys, ACaptureShowsItsPromptAndEndsOnBOrEscapeAndXOrBackspaceUnbinds) {
    const HotkeyRun &run = GetParam();
    host("[settings]\nsource = 1\n");
    const std::string to_tab = run.pad ? "press = next_tab*3\n" : "press = right until Hotkeys\npress = activate\n";
    const std::string prompt = run.pad ? "shows = hotkeys|s left (B cancels, X unbinds)\nhides = hotkeys|Esc\n"
                                       : "shows = hotkeys|Listening... (Esc cancels, Backspace unbinds)\n"
                                         "hides = hotkeys|s left\n";
    const std::string end = run.pad ? "button = b\n" : "key = Escape\n";
    const std::string unbind = run.pad ? "button = x\n" : "key = Backspace\n";
    const std::string left_alone = run.pad ? "press = activate\n" + prompt + "hides = hotkeys|[ press... ]\n" : "";
    const testfs::ProgramResult r =
        walk(run.pad,
             "view = settings\n" + to_tab + "press = down until Alt+Return\npress = activate\n" + prompt + end +
                 "report = ended\npress = activate\n" + prompt + unbind + "report = unbound\n" + left_alone + "key = K\n",
             run.size, "", nullptr, run.pad);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string ended = reported_focus(r.out, "ended"), unbound = reported_focus(r.out, "unbound");
    EXPECT_NE(ended.find("/hotkeys_"), std::string::npos) << ended;
    EXPECT_NE(ended.find(" text Alt+Return ring on sight in"), std::string::npos) << ended;
    EXPECT_EQ(unbound.substr(0, unbound.find(' ')), ended.substr(0, ended.find(' '))) << unbound;
    EXPECT_NE(unbound.find(" text (unbound) ring on sight in"), std::string::npos) << unbound;
    EXPECT_EQ(file("config.ini"), "[KeyMap]\nFullscreen = None\n");
}

// The names beside the focus read whole, their first glyph too, where the
// focus on a hotkey of the table's first column (Fullscreen's, then Save
// states menu's) has the library draw that column within its own clip
// rectangle, which begins where the names do.
TEST_P(PlayStationHotkeys, TheNamesOfTheFirstColumnReadWholeBesideTheFocus) {
    const HotkeyRun &run = GetParam();
    host("[settings]\nsource = 1\n");
    const std::string to_tab = run.pad ? "press = next_tab*3\n" : "press = right until Hotkeys\npress = activate\n";
    const testfs::ProgramResult r =
        walk(run.pad,
             "view = settings\n" + to_tab + "press = down until Alt+Return\nshows = hotkeys|Fullscreen\n"
                 "shows = hotkeys|Volume up\npress = down until F7\nshows = hotkeys|Save states menu\n",
             run.size);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayStationHotkeys,
                         ::testing::Values(HotkeyRun{"640x480", true}, HotkeyRun{"640x480", false},
                                           HotkeyRun{"800x600", true}, HotkeyRun{"800x600", false},
                                           HotkeyRun{"1920x1200", true}, HotkeyRun{"1920x1200", false}),
                         [](const ::testing::TestParamInfo<HotkeyRun> &info) {
                             return std::string(info.param.size) + (info.param.pad ? "_by_pad" : "_by_keys");
                         });

// Closing the window while a capture waits for its input closes it.
TEST_F(ControllerWindow, AQuitRequestDuringACaptureClosesTheWindow) {
    // The quit comes once the capture waits; the script would go on for 300
    // frames more.
    host("[run]\nquit_at = mark 2\n");
    const testfs::ProgramResult r = run("view:controller;mark;capbtn:0;mark;wait:300");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("[test-host] result=1 path="), std::string::npos) << r.out;
    const size_t hook = r.out.find("[test-host] hook phase0=");
    ASSERT_NE(hook, std::string::npos) << r.out;
    EXPECT_LT(std::atoi(r.out.c_str() + hook + 24), 300) << "the window waited for the script's end: " << r.out;
}

// PLAY writes the player's pad, its name and its deadzone (kept within
// 0..100) into the pad file, and the runtime started afterwards finds them.
TEST_F(ControllerWindow, PlayWritesThePadProfileBeforeTheRuntimeStarts) {
    const std::string disc = dir_.file("game.cue");
    const std::string bytes = "FILE \"game.bin\" BINARY\n";
    testfs::write_file(disc, bytes);
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    char sha1[41];
    palvoui_sha1_hex(digest, sha1);
    host(std::string("[settings]\nsource = 2\ndeadzone = 130\n[verifier]\nsha1 = ") + sha1 + "\n[game]\npath = " +
         disc + "\n[run]\nruntime = " PALVO_RUNNER_STANDIN "\n");
    // PLAY has the focus when the image verifies: the pad's A presses it.
    const testfs::ProgramResult r = run("padattach;wait-ready;mark;padbutton:0;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    ASSERT_NE(r.out.find("[test-host] result=0 path=" + disc + "\n"), std::string::npos) << r.out;
    const std::string record = dir_.file("runner-record.txt");
    for (int waited = 0; !testfs::exists(record) && waited < 20000; waited += 10) {
        const timespec ts = {0, 10 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    ASSERT_TRUE(testfs::exists(record));
    const std::string seen = file("runner-saw-input.ini");
    expect_lines_in_order(seen, {"[gamepads]", std::string(kPadGuid) + " = Virtual Controller",
                                 std::string("[mapping.") + kPadGuid + "]", "deadzone  = 100", "name_custom = 0"});
}

// A click on Up and a press of the pad's Y button: Up is on Y, in one line.
TEST_F(ControllerWindow, SuperNintendoPadBindingChangesOneLineOfConfigIni) {
    snes();
    ASSERT_EQ(run("padattach;mark").exit_code, 0);
    const std::string before = file("config.ini");
    const testfs::ProgramResult r = walk(true, "view = controller\nclick = D-Pad Up\nbutton = y\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const auto changes = line_changes(before, file("config.ini"));
    EXPECT_EQ(changes.first, std::vector<std::string>{kSnesUpOnY}) << file("config.ini");
    EXPECT_TRUE(changes.second.empty()) << file("config.ini");
}

// With the pad alone: from the dashboard to Configure, down to Up's binding,
// capture Y, and back to the dashboard through "< Back".
TEST_F(ControllerWindow, TheWholeWayWithThePadAlone) {
    snes();
    // Browse For ROM first (there is no image to play); right to the player
    // tab and down the players panel to Configure; in the view, down to Up's
    // binding, capture Y, and up to "< Back".
    const testfs::ProgramResult r =
        walk(true, "press = right until Player1\npress = down until Configure\npress = activate\n"
                   "press = down until D-PadUp\npress = activate\nbutton = y\npress = up until <Back\n"
                   "press = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const size_t in = r.out.find(" view 2\n"), out = r.out.find(" view 0\n", in == std::string::npos ? 0 : in);
    EXPECT_NE(in, std::string::npos) << r.out;
    EXPECT_NE(out, std::string::npos) << "left the view: " << r.out;
    EXPECT_NE(file("config.ini").find(std::string(kSnesUpOnY) + "\n"), std::string::npos) << file("config.ini");
}

// Each console's game in the view at 1100 x 880, with a keyboard or a pad
// player: the PlayStation's 24 buttons as keys in two slots and as pad
// inputs, and the NINTENDO 64's Transfer Pak with a cartridge name too long
// for its card. The sections stand inside the window, apart, their rows
// within them, and nothing is drawn where it would be cut off.
TEST_F(ControllerWindow, EveryConsolesViewFitsTheWindow) {
    struct Case {
        const char *name, *profile;
        std::string lines;
        std::vector<std::string> sections;
    } cases[] = {
        {"nds", "nds", "[settings]\nsource = 1\n", {"cfg_src", "cfg_binds"}},
        {"psx-keys", "psx", "[settings]\nsource = 1\n", {"cfg_src", "cfg_binds"}},
        {"psx-pad", "psx", "[settings]\nsource = 2\n", {"cfg_src", "cfg_binds"}},
        {"snes", "snes", "[settings]\nsource = 2\n", {"cfg_src", "cfg_binds"}},
        {"n64", "n64",
         "[descriptor]\nmax_players = 4\npak_port_count = 4\n[settings]\nsource = 1\npak_kind = 1|1|0|0\n"
         "tpak_rom[0] = /games/a cartridge whose file name is far too long for its card.gb\n[paks]\ninspect = 1\n",
         {"cfg_src", "cfg_pak", "cfg_binds"}},
        {"genesis", "genesis", "[settings]\nsource = 2\n", {"cfg_src", "cfg_binds"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = dir_.file(std::string(c.name) + "-1100.png");
        // Reported once the view has come to rest after it opened.
        testfs::write_file(dir_.file("host.ini"),
                           testfs::read_file(std::string(PALVO_SETTINGS_PROFILES "/") + c.profile + ".ini") + "\n" +
                               c.lines + "[run]\nwindows_at = mark 2\n");
        const testfs::ProgramResult r = run("padattach;mark;view:controller;mark;shot:" + png);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        const int report = reported_mark_frame(r.out, "[test-host] ", 2);
        ASSERT_GT(report, 0) << r.out;
        EXPECT_EQ(expect_view_fits(r.out, "[test-host] ", report, 1100.0f, "cfg_", "1100 wide"), c.sections);
        PngImage shot;
        ASSERT_TRUE(shot.load(png));
        EXPECT_EQ(shot.width, 1100);
        EXPECT_EQ(shot.height, 880);
    }
}

}  // namespace
