// The built-in browser as a player drives it, by the keys alone or the pad
// alone, through the test host with no desktop file dialog: each walk
// presses its way from the dashboard to a Browse button and on through the
// browser, and each press is checked once the launcher came to rest after
// it, with the browser's state the host reported by then.
//
// Enter in the File field takes the file it names, and refuses a missing one
// with the warning "Use selected file" gives; Escape or B while a field is
// being typed in ends the typing, keeping what was typed, and leaves the
// browser open, the next one closes it; a folder that lists takes away "Unable to open this folder.";
// a folder typed into the Folder field empties the File field, so "Use
// selected file" in a folder that holds none takes nothing from the folder
// before; the memory card's and the mod's Script file pickers open in the
// folder of
// their own file (or the last one answered from), never with the game's
// disc in the File field, and not typing; the name a memory card's Export
// suggests stays in the "Save as" field through Up and into a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

// The browser as the host last reported it.
struct Browser {
    bool open = false, typing = false;
    std::string dir, name, message;
};

// Where a press of a walk came to rest: the focused control's text, its
// window, whether it was in sight with its ring, and the browser then.
struct Rest {
    std::string text, window;
    bool seen = false;
    Browser browser;
};

struct Walked {
    std::vector<Rest> rests;
    std::vector<Browser> states;  // every state of the browser in turn
    std::vector<std::string> games;  // every game image chosen in turn
};

bool starts(const std::string &line, const std::string &prefix) { return line.compare(0, prefix.size(), prefix) == 0; }

// The text between key and the next of the keys after it (or the end).
std::string field(const std::string &line, const std::string &key, const std::string &next) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    const size_t to = next.empty() ? std::string::npos : line.find(next, from);
    return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// "[test-host] frame N browser open=O typing=T dir=D name=N message=M"
bool read_browser(const std::string &line, Browser *b) {
    if (!starts(line, "[test-host] frame ") || line.find(" browser open=") == std::string::npos) return false;
    b->open = field(line, " open=", " ") == "1";
    b->typing = field(line, " typing=", " ") == "1";
    b->dir = field(line, " dir=", " name=");
    b->name = field(line, " name=", " message=");
    b->message = field(line, " message=", "");
    return true;
}

// The lines of the window run that walked the walk: each run ends with its
// "result=" line.
std::vector<std::string> run_of(const std::string &out, const std::string &walk) {
    std::vector<std::string> run;
    bool walked_here = false;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        run.push_back(line);
        walked_here = walked_here || starts(line, "[test-host] walk " + walk + " ");
        if (!starts(line, "[test-host] result=")) continue;
        if (walked_here) return run;
        run.clear();
    }
    return walked_here ? run : std::vector<std::string>();
}

Walked walked(const std::string &out, const std::string &walk) {
    Walked w;
    Browser now;
    const std::string focus = "[test-host] walk " + walk + " focus ";
    for (const std::string &line : run_of(out, walk)) {
        if (read_browser(line, &now)) {
            w.states.push_back(now);
        } else if (starts(line, "[test-host] frame ") && line.find(" game ") != std::string::npos) {
            w.games.push_back(field(line, " game ", ""));
        } else if (starts(line, focus)) {
            Rest r;
            r.window = field(line, " in ", " at ");
            r.text = field(line, " text ", " ring ");
            r.seen = line.size() >= 17 && line.compare(line.size() - 17, 17, " ring on sight in") == 0;
            r.browser = now;
            w.rests.push_back(r);
        }
    }
    return w;
}

std::string shown(const Walked &w) {
    std::string s;
    for (const Rest &r : w.rests)
        s += r.text + " in " + r.window + (r.seen ? "" : " (not in sight with the ring)") + " | browser " +
             (r.browser.open ? "open" : "closed") + (r.browser.typing ? " typing" : "") + " dir=" + r.browser.dir +
             " name=" + r.browser.name + " message=" + r.browser.message + "\n";
    return s;
}

// The rests from the press that opened the browser on.
std::vector<Rest> from_open(const Walked &w) {
    size_t i = 0;
    while (i < w.rests.size() && !w.rests[i].browser.open) ++i;
    return std::vector<Rest>(w.rests.begin() + long(i), w.rests.end());
}

bool in_browser(const Rest &r) { return starts(r.window, "##builtin_picker_modal"); }

const char kModal[] = "##builtin_picker_modal";

class Files {
  public:
    Files() {
        test_host_program(dir_.path());
        testfs::link_release_assets(dir_.path());
        for (const char *sub : {"roms", "cards", "scripts", "empty"}) mkdir(file(sub).c_str(), 0755);
        testfs::write_file(file("game.nds"), std::string(4096, 'g'));
        testfs::write_file(file("roms/other.nds"), std::string(4096, 'o'));
        testfs::write_file(file("disc1.cue"), "FILE \"disc1.bin\" BINARY\n");
        testfs::write_file(file("cards/one.mcd"), std::string(128 * 1024, '\0'));
        testfs::write_file(file("scripts/a.lua"), "-- a script\n");
    }
    std::string file(const std::string &name) const { return dir_.file(name); }
    std::string path() const { return dir_.path(); }

  private:
    testfs::TempDir dir_;
};

// A Nintendo DS game; a PlayStation game on disc1.cue with memory card 1 in
// its own folder and the fake provider's option editors.
std::string nds(const Files &f) {
    return "[descriptor]\ntitle = Picker Walk\nmedia_noun = ROM\n[game]\npath = " + f.file("game.nds") + "\n";
}

std::string playstation(const Files &f) {
    return "[descriptor]\ntitle = Picker Walk\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
           "[settings]\nmemcard_path[0] = " + f.file("cards/one.mcd") + "\nmemcard_enabled = 1|1\n"
           "[game]\npath = " + f.file("disc1.cue") + "\n[mods]\nfixture = editors\n";
}

// The host runs one window for each [walk] section, at 640 x 480, in a
// virtual X server of its own; no desktop dialog is on PATH.
testfs::ProgramResult run_walks(const Files &f, const std::string &host, const std::string &walks, bool pad,
                                std::string *script) {
    testfs::write_file(f.file("host.ini"),
                       host + "[run]\nwalk = " + (pad ? "pad" : "keys") + "\nwalk_size = 640x480\n" + walks);
    *script = "wait:1000000";  // frames keep coming; the walks end each run
    testfs::XServerOptions server;
    server.timeout_s = 280;
    const std::vector<std::string> argv =
        testfs::under_x_server({f.file("test_host"), f.file(""), f.file("host.ini")}, server);
    return testfs::run_program(argv, f.file(""),
                               testfs::window_test_env(script->c_str(), {{"PATH", "/usr/bin:/bin"},
                                                                          {"HOME", f.file("").c_str()},
                                                                          {"JNX_TEST_NO_DRAW", "1"}}));
}

class BrowserByKeysAndPad : public ::testing::TestWithParam<bool> {
  protected:
    Files files_;
    std::string script_;
};

// Escape, or B, while the File field is being typed in ends the typing: the
// name keeps what was typed and the field keeps the focus, ring on, in the
// browser; the next one closes it as Cancel does, the game unchanged.
TEST_P(BrowserByKeysAndPad, EscapeWhileTypingEndsTheTypingAndTheNextOneCloses) {
    const bool pad = GetParam();
    const testfs::ProgramResult r = run_walks(
        files_, nds(files_),
        "[walk]\nname = escape\nexplore = 0\npress = up until BrowseForROM(built-in)\npress = activate\ntype = zz\n"
        "press = back\npress = back\n",
        pad, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const Walked w = walked(r.out, "escape");
    const std::vector<Rest> path = from_open(w);
    ASSERT_EQ(path.size(), 3u) << shown(w);
    EXPECT_TRUE(path[0].browser.typing) << "the game's own picker opens typing its path\n" << shown(w);
    bool typed = false;
    for (const Browser &b : w.states) typed = typed || b.name == "zz";
    EXPECT_TRUE(typed) << shown(w);

    const Rest &ended = path[1];
    EXPECT_TRUE(ended.browser.open) << "the first press only ends the typing\n" << shown(w);
    EXPECT_FALSE(ended.browser.typing) << shown(w);
    EXPECT_EQ(ended.browser.name, "zz") << "the typing kept\n" << shown(w);
    EXPECT_EQ(ended.window, kModal) << shown(w);
    EXPECT_TRUE(ended.seen) << shown(w);

    EXPECT_FALSE(path[2].browser.open) << "the next one closes\n" << shown(w);
    EXPECT_EQ(path[2].text, "BrowseForROM(built-in)") << shown(w);
    EXPECT_EQ(w.games, std::vector<std::string>{files_.file("game.nds")});
}

// The game's own picker opens with the game in the File field. A folder
// that holds no image typed into the Folder field empties the File field as
// it is typed, as a folder entered from the list does; "Use selected file"
// then finds no file there: the browser stays open with its warning, and
// the game stays the one chosen before.
TEST_P(BrowserByKeysAndPad, AFolderTypedEmptiesTheFileField) {
    const bool pad = GetParam();
    const testfs::ProgramResult r = run_walks(
        files_, nds(files_),
        "[walk]\nname = typed\nexplore = 0\npress = up until BrowseForROM(built-in)\npress = activate\n"
        "press = up until " + files_.path() + "\npress = activate\ntype = " + files_.file("empty") +
            "\npress = activate\npress = down until Useselectedfile\npress = activate\n",
        pad, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const Walked w = walked(r.out, "typed");
    const std::vector<Rest> path = from_open(w);
    ASSERT_GE(path.size(), 3u) << shown(w);
    EXPECT_EQ(path.front().browser.name, files_.file("game.nds")) << shown(w);
    // Every state with the folder typed, from the first keystroke on.
    bool typed = false;
    for (const Browser &b : w.states) {
        if (!b.open || b.dir == files_.path()) continue;
        typed = true;
        EXPECT_EQ(b.name, "") << "dir=" << b.dir << "\n" << shown(w);
    }
    EXPECT_TRUE(typed) << shown(w);
    const Rest &used = path.back();
    EXPECT_EQ(used.text, "Useselectedfile") << shown(w);
    EXPECT_TRUE(used.browser.open) << "nothing to take: the browser stays\n" << shown(w);
    EXPECT_EQ(used.browser.dir, files_.file("empty")) << shown(w);
    EXPECT_NE(used.browser.message.find("Select an existing file"), std::string::npos) << shown(w);
    EXPECT_EQ(w.games, std::vector<std::string>{files_.file("game.nds")}) << shown(w);
}

// The memory card's Browse opens in the card's folder and the mod's Script
// file Browse in the game's, both with the File field empty and the focus on
// the list's first entry, not typing; once a script was chosen there, its
// Browse opens in that script's folder.
TEST_P(BrowserByKeysAndPad, PickersOfOtherFilesStartEmptyInTheirFilesFolder) {
    const bool pad = GetParam();
    const testfs::ProgramResult r = run_walks(
        files_, playstation(files_),
        "[walk]\nname = card\nexplore = 0\npress = up until BrowseForDisc\npress = down until Enabled\n"
        "press = down until Browse\n"
        "press = activate\n"
        "[walk]\nname = script\nexplore = 0\npress = up until Settings\npress = right until Mods\npress = activate\n"
        "press = down until Editors\npress = down\npress = right*2\npress = down until slot-a\npress = down\n"
        "press = down until Browse\npress = activate\npress = down until [Folder]scripts\npress = activate\n"
        "press = activate\npress = down until Useselectedfile\npress = activate\npress = activate\n",
        pad, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;

    const Walked card = walked(r.out, "card");
    const std::vector<Rest> card_path = from_open(card);
    ASSERT_EQ(card_path.size(), 1u) << shown(card);
    const Rest &opened = card_path[0];
    EXPECT_EQ(opened.browser.dir, files_.file("cards")) << shown(card);
    EXPECT_EQ(opened.browser.name, "") << shown(card);
    EXPECT_FALSE(opened.browser.typing) << shown(card);
    EXPECT_EQ(opened.text, "one.mcd") << shown(card);
    EXPECT_TRUE(opened.seen) << shown(card);

    const Walked script = walked(r.out, "script");
    const std::vector<Rest> script_path = from_open(script);
    ASSERT_GE(script_path.size(), 4u) << shown(script);
    const Rest &first = script_path.front();
    EXPECT_EQ(first.browser.dir, files_.path()) << "no script yet: the game's folder\n" << shown(script);
    EXPECT_EQ(first.browser.name, "") << "never the game's disc\n" << shown(script);
    EXPECT_FALSE(first.browser.typing) << shown(script);
    EXPECT_TRUE(in_browser(first) && first.seen) << shown(script);
    EXPECT_NE(r.out.find("mods write feature_set_option fake.editors|all-kinds|script|" + files_.file("scripts/a.lua")),
              std::string::npos)
        << r.out;
    const Rest &again = script_path.back();
    EXPECT_TRUE(again.browser.open) << shown(script);
    EXPECT_EQ(again.browser.dir, files_.file("scripts")) << shown(script);
    EXPECT_EQ(again.browser.name, "") << shown(script);
    EXPECT_FALSE(again.browser.typing) << shown(script);
    EXPECT_EQ(again.text, "a.lua") << shown(script);
    EXPECT_TRUE(again.seen) << shown(script);
}

// The memory card manager's Export of a save, in the browser its own window
// shows: it suggests the save's name beside the card; Up, then into roms,
// and the name is still there, so Save here exports it into roms.
TEST_P(BrowserByKeysAndPad, TheSuggestedSaveAsNameSurvivesMovesBetweenFolders) {
    const bool pad = GetParam();
    const std::string card = files_.file("cards/one.mcd");
    const testfs::ProgramResult r = run_walks(
        files_,
        playstation(files_) + "[cards]\ncard = " + card + "\nsave = " + card +
            "|BESLES-00001GAME|Quorvel Save 1|1|3|c83030\n",
        "[walk]\nname = export\nexplore = 0\nreach = Open Memory Card Manager\npress = activate\n"
        "wait = Backup locations\nreach = Quorvel Save 1\npress = activate\nreach = Export\npress = activate\n"
        "reach = Up\npress = activate\npress = down until [Folder]roms\npress = activate\nreach = Save here\n"
        "press = activate\n",
        pad, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const Walked w = walked(r.out, "export");
    const std::vector<Rest> path = from_open(w);
    ASSERT_FALSE(path.empty()) << shown(w);
    EXPECT_EQ(path.front().browser.dir, files_.file("cards")) << shown(w);
    EXPECT_EQ(path.front().browser.name, files_.file("cards/BESLES-00001GAME.mcs")) << shown(w);
    for (const Browser &b : w.states) {
        EXPECT_TRUE(!b.open || !b.name.empty()) << "dir=" << b.dir << "\n" << shown(w);
    }
    EXPECT_NE(r.out.find("cards call execute op=5 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" path=" + files_.file("roms/BESLES-00001GAME.mcs")), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BrowserByKeysAndPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

class BrowserByKeys : public ::testing::Test {
  protected:
    Files files_;
    std::string script_;
};

// Enter in the File field does what "Use selected file" does: a missing file
// gets the same warning, the browser stays and the field keeps the focus;
// Enter on the field types again, and a file that exists is taken.
TEST_F(BrowserByKeys, EnterInTheFileFieldTakesTheFileItNames) {
    const testfs::ProgramResult r = run_walks(
        files_, nds(files_),
        "[walk]\nname = enter\nexplore = 0\npress = up until BrowseForROM(built-in)\npress = activate\ntype = " +
            files_.file("missing.nds") +
            "\npress = activate\npress = down\npress = activate\npress = up\npress = activate\ntype = " +
            files_.file("roms/other.nds") + "\npress = activate\n",
        false, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const Walked w = walked(r.out, "enter");
    const std::vector<Rest> path = from_open(w);
    ASSERT_EQ(path.size(), 7u) << shown(w);
    const std::string warning = "Select an existing file matching: Nintendo DS ROM (.nds .srl)";

    const Rest &refused = path[1];
    EXPECT_TRUE(refused.browser.open) << shown(w);
    EXPECT_FALSE(refused.browser.typing) << shown(w);
    EXPECT_EQ(refused.browser.message, warning) << shown(w);
    EXPECT_EQ(refused.text, files_.file("missing.nds")) << "the field keeps the focus\n" << shown(w);
    EXPECT_TRUE(refused.seen) << shown(w);
    // The button refuses it with the same words.
    EXPECT_EQ(path[2].text, "Useselectedfile") << shown(w);
    EXPECT_TRUE(path[3].browser.open) << shown(w);
    EXPECT_EQ(path[3].browser.message, warning) << shown(w);

    EXPECT_TRUE(path[5].browser.typing) << "Enter on the field types again\n" << shown(w);
    EXPECT_FALSE(path[6].browser.open) << shown(w);
    EXPECT_EQ(path[6].text, "BrowseForROM(built-in)") << shown(w);
    EXPECT_EQ(w.games, (std::vector<std::string>{files_.file("game.nds"), files_.file("roms/other.nds")}));
}

// "Unable to open this folder." goes as soon as the folder typed lists,
// before Enter; Enter then enters it with its first entry focused.
TEST_F(BrowserByKeys, TheUnreadableFolderMessageGoesOnceTheFolderLists) {
    const std::string walk = "[walk]\nname = stale\nexplore = 0\npress = up until BrowseForROM(built-in)\npress = activate\n"
                             "press = up until " +
                             files_.path() + "\npress = activate\ntype = " + files_.file("nowhere") +
                             "\npress = down\npress = up\npress = activate\ntype = " + files_.file("roms") +
                             "\npress = activate\n";
    const testfs::ProgramResult r = run_walks(files_, nds(files_), walk, false, &script_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const Walked w = walked(r.out, "stale");
    size_t unable = 0;
    while (unable < w.states.size() && w.states[unable].message != "Unable to open this folder.") ++unable;
    ASSERT_LT(unable, w.states.size()) << "the folder typed and left never said so\n" << shown(w);
    EXPECT_EQ(w.states[unable].dir, files_.file("nowhere"));
    size_t listed = unable;
    while (listed < w.states.size() && w.states[listed].dir != files_.file("roms")) ++listed;
    ASSERT_LT(listed, w.states.size()) << shown(w);
    EXPECT_TRUE(w.states[listed].typing) << "still being typed";
    EXPECT_EQ(w.states[listed].message, "") << "the folder lists: the message went";
    ASSERT_FALSE(w.rests.empty());
    EXPECT_EQ(w.rests.back().text, "other.nds") << shown(w);
    EXPECT_EQ(w.rests.back().browser.message, "") << shown(w);
    EXPECT_TRUE(w.rests.back().seen) << shown(w);
}

}  // namespace
