// The binding grid of every console's controller view, read as drawn: the
// test host opens the view of each console's game (the host files under
// profiles/) with its default bindings, for a keyboard player and for a pad
// player, at 640 x 480, 800 x 600 and 1280 x 960 at scale 2, and reads what
// every item of the bindings section drew at each place of the page from
// its top to its end (cell_texts.h). Every button and key name is drawn
// whole: no glyph cut by a clip or covered by a neighbouring column, no
// ellipsis. Then the player presses Down to the grid's map-all button and
// presses it: the cell the capture waits on shows its prompt whole too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/system_profiles.h"
#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

struct Console {
    const char *file;  // under profiles/
    int buttons;       // the rows of its grid with the default pad type
};
const Console kConsoles[] = {
    {"3do", 11}, {"cdi", 6},  {"gb", 8},   {"gba", 10},  {"gbc", 8},   {"genesis", 8}, {"n64", 18},
    {"nds", 12}, {"nes", 8},  {"ps2", 24}, {"psx", 24},  {"smsgg", 12}, {"snes", 12},  {"vb", 14},
};

struct Size {
    const char *size;
    const char *scale;  // JNX_FORCE_SCALE, or null
};
const Size kSizes[] = {{"640x480", nullptr}, {"800x600", nullptr}, {"1280x960", "2"}};

// The prompts a cell shows while its capture waits, and the labels that
// are written with three dots; any other "..." is a text cut short.
const char *const kCapturePrompts[] = {"[press...]", "[pressakey...]", "[pressabutton...]", "[releasebutton...]",
                                       "Presskeyorclick"};
const char *const kDotted[] = {"[press...]", "[pressakey...]", "[pressabutton...]", "[releasebutton...]",
                               "Saveas...",  "Listening..."};

const char kGuid[] = "030000005e0400008e02000010010000";

struct Cell {
    bool control;
    std::string text;
};

// The cells one walk of the host reported.
std::vector<Cell> cells_of(const std::string &out, const std::string &walk) {
    std::vector<Cell> cells;
    const std::string prefix = "[test-host] walk " + walk + " cell ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string id = line.substr(prefix.size(), 8);
        cells.push_back({id != "--------", line.substr(prefix.size() + 9)});
    }
    return cells;
}

// What makes a cell's text not whole; empty when it is.
std::string cut_in(std::string text) {
    if (text.find('~') != std::string::npos) return "cut by a clip or covered";
    if (text.find("\xE2\x80\xA6") != std::string::npos) return "shortened with an ellipsis";
    for (const char *dotted : kDotted)
        for (size_t at = text.find(dotted); at != std::string::npos; at = text.find(dotted))
            text.erase(at, std::strlen(dotted));
    return text.find("...") != std::string::npos ? "shortened with dots" : "";
}

std::string unspaced(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

using Case = std::tuple<int, int>;  // console, size

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
    const Size &s = kSizes[std::get<1>(info.param)];
    std::string size = s.size;
    size[size.find('x')] = '_';
    return std::string(kConsoles[std::get<0>(info.param)].file) + "_" + size + (s.scale ? "_scale2" : "");
}

class ControllerGrids : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        test_host_program(dir_.path());
        testfs::link_release_fonts(dir_.path());
    }

    // The console's game with the player on the keyboard or a pad, its
    // view read from top to end, then (where it has a grid) its map-all
    // button pressed from the keys.
    testfs::ProgramResult run(const std::string &game, bool pad, bool grid, const Size &size) {
        std::string host = game + "\n[settings]\nsource = " + (pad ? "2" : "1") + "\ngamepad_guid[0] = " + kGuid +
                           "\n[run]\nwalk = keys\nwalk_size = " + size.size +
                           "\n[walk]\nname = rest\nview = controller\nexplore = 0\ncells_page = cfg_binds\n";
        if (grid) {
            host += std::string("[walk]\nname = capture\nview = controller\npress = down until ") + map_all_ +
                    "\npress = activate\nexplore = 0\ncells = cfg_binds\n";
        }
        testfs::write_file(dir_.file("host.ini"), host);
        // The script only keeps frames coming; the host's walks end each run.
        script_ = "wait:1000000";
        testfs::EnvChanges env = {{"JNX_TEST_NO_DRAW", "1"}};
        if (size.scale) env.push_back({"JNX_FORCE_SCALE", size.scale});
        const std::vector<std::string> argv =
            testfs::under_x_server({dir_.file("test_host"), dir_.file(""), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), env));
    }

    testfs::TempDir dir_;
    std::string script_;
    const char *map_all_ = "";
};

TEST_P(ControllerGrids, EveryKeyAndButtonNameIsDrawnWhole) {
    const Console &console = kConsoles[std::get<0>(GetParam())];
    const Size &size = kSizes[std::get<1>(GetParam())];
    const std::string game = testfs::read_file(std::string(PALVO_SETTINGS_PROFILES "/") + console.file + ".ini");
    const size_t named = game.find("console_name = ");
    ASSERT_NE(named, std::string::npos) << game;
    const std::string console_name = game.substr(named + 15, game.find('\n', named) - named - 15);
    const LauncherSystemProfile *profile = launcher_system_profile_for_name(console_name.c_str());
    ASSERT_NE(profile, nullptr) << console_name;
    ASSERT_LE(console.buttons, profile->pad_button_count);
    const bool psx = std::strcmp(console.file, "psx") == 0;
    map_all_ = psx ? "Map All Bindings" : "Auto Map All";
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad player" : "keyboard player");
        // A PlayStation 2 pad player's view has no bindings section.
        const bool grid = !(pad && std::strcmp(console.file, "ps2") == 0);
        const testfs::ProgramResult r = run(game, pad, grid, size);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<Cell> rest = cells_of(r.out, "rest");
        if (!grid) {
            EXPECT_TRUE(rest.empty()) << r.out;
            continue;
        }
        std::set<std::string> whole;
        for (const Cell &cell : rest) {
            EXPECT_EQ(cut_in(cell.text), "") << cell.text;
            if (!cell.control) whole.insert(cell.text);
        }
        for (int b = 0; b < console.buttons; ++b)
            EXPECT_EQ(whole.count(unspaced(profile->pad_buttons[b].label)), 1u)
                << profile->pad_buttons[b].label << " never drawn whole";
        int slots = 0;
        for (const Cell &cell : rest) slots += cell.control ? 1 : 0;
        EXPECT_GE(slots, console.buttons) << "a slot for each button";

        std::string prompts;
        for (const Cell &cell : cells_of(r.out, "capture")) {
            EXPECT_EQ(cut_in(cell.text), "") << "while a capture waits: " << cell.text;
            for (const char *prompt : kCapturePrompts)
                if (cell.control && cell.text == prompt) prompts += cell.text;
        }
        EXPECT_NE(prompts, "") << "no cell shows its capture's prompt whole:\n" << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConsoleAndSize, ControllerGrids,
                         ::testing::Combine(::testing::Range(0, int(std::size(kConsoles))),
                                            ::testing::Range(0, int(std::size(kSizes)))),
                         case_name);

}  // namespace
