// Every view and dialog of the launcher, played with the arrow keys alone and
// with the d-pad alone, through the test host: a PlayStation game with two
// discs, two memory cards and save states and replays to start from (the
// dashboard, its settings pages, the controller view, the setup wizard, the
// skip dialog and the root confirmations, which a host with a BIOS to
// rebuild, FMV optimisation and defaults offers), the memory-card manager
// and its dialogs, first-run setup with its progress, the Mods pages with
// every kind of option editor and the missing-file prompt, and netplay from
// the mode page to a lobby room's player menu. Each is opened from the
// dashboard as a player opens it, by the keys or the d-pad (the walk's
// input; a walk's lines hold nothing else; a lobby room by Join from the
// browser, or by creating the lobby), and walked (nav_walk.h): every tab
// pressed and the first row of every list chosen, every control the view
// lays out then reached, in sight with its focus ring drawn and under no
// other window, by keys every one of them reached by Tab and by Shift+Tab
// too, no move that makes the host act, no text cut, shortened or covered,
// every press at rest, and the view lays out at least the controls, tabs
// and lists it has when whole (a view without a control shows its texts
// whole at every size instead). From 640 x 480 every check is made under
// each control (kSizes): the window resized directly between every two
// sizes whose layouts differ with the focus on the control of the same id
// in sight with its ring, a press after each resize, each back and each
// list change doing what the press at rest did, every way back landing on
// the control that opened the page, typed text kept; at 800 x 600,
// 1100 x 880 (the launcher's first size) and 1280 x 960 at scale 2 the
// moves alone, and at 640 x 480 the moves in a window under Xvfb. Each walk runs in a host of its own.
//
// "Apply FMV Timing Opt?" is not walked: no page offers its request, so no
// press of a player opens it.
//
// Each area of views is one test per size and input, each walk a process
// of its own. The test
// prints one "[walk-table] ..." line per walk (tests/scripts/walk_table.sh
// collects them); PALVO_WALK_VIEWS=name,name runs only those walks,
// PALVO_WALK_REPORTS=1 prints every walk's report (each control laid out
// and whether it was reached in sight with its ring, each fault), passed or
// not, PALVO_WALK_OUT=1 all the host printed, and PALVO_WALK_SHOTS=FOLDER keeps a screenshot of each view as its
// walk begins (FOLDER/<size>_<input>_<view>.png), of the first frame at rest
// after its first tab pressed, first row chosen and each resize
// (..._<view>_tab_pressed.png, _row_chosen.png, _resized_WxH.png) and of each
// fault it finds (..._<view>_fault_N.png, named in the report).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "release_assets.h"
#include "run_program.h"
#include "sha1_text.h"
#include "start_from_files.h"
#include "test_files.h"
#include "test_host_program.h"
#include "walk_tally.h"
#include "x_server.h"

namespace {

// The files every area's host reads, in the test's folder, which is the
// launcher's folder.
class Files {
  public:
    Files() {
        test_host_program(dir_.path());
        testfs::link_release_assets(dir_.path());
        testfs::write_file(file("game.cue"), "FILE \"game.bin\" BINARY\n");
        testfs::write_file(file("game2.cue"), "FILE \"game2.bin\" BINARY\n");
        testfs::write_file(file("game.nds"), std::string(4096, 'g'));
        using namespace start_files;
        const time_t t = 1700000000;
        for (const char *sub : {"saves", "saves/scph1001", "saves/replays"}) mkdir(file(sub).c_str(), 0755);
        for (int slot = 0; slot < 3; ++slot) {
            const std::string path = file("saves/scph1001/state_0000ABCD_disc1_slot0" + std::to_string(slot) + ".pst");
            testfs::write_file(path, text(state(0x1234)));
            set_mtime(path, t - slot);
        }
        for (int i = 0; i < 2; ++i) {
            const std::string path = file("saves/replays/run0" + std::to_string(i) + "-boot-20240131-235959Z.psxrpl");
            testfs::write_file(path, text(replay({{kPowerOnTag, {}}})));
            set_mtime(path, t - 10 - i);
        }
        testfs::write_file(file("moderation.ini"), "[ignored]\nacc-zed = Zed\n\n[blocked]\nacc-yan = Yan\n");
        // First-run setup: a disc image, a system file, a tools zip, and a
        // desktop dialog that answers each request with the right one.
        testfs::write_file(file("Setup Disc.cue"), "FILE \"Setup Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n");
        testfs::write_file(file("scph.bin"), std::string(512 * 1024, '\x5a'));
        testfs::write_file(file("other.bin"), std::string(512 * 1024, '\x33'));
        testfs::write_file(file("cmake-clang-v1-linux.zip"), "PK");
        mkdir(file("bin").c_str(), 0755);
        testfs::write_file(file("bin/zenity"),
                           "#!/bin/sh\ncase \"$*\" in *BIOS*) printf '%s\\n' \"" + file("scph.bin") +
                               "\" ;; *toolchain*) printf '%s\\n' \"" + file("cmake-clang-v1-linux.zip") +
                               "\" ;;\n  *) printf '%s\\n' \"" + file("Setup Disc.cue") + "\" ;; esac\n");
        chmod(file("bin/zenity").c_str(), 0755);
        // A link a press opens is noted, never opened.
        mkdir(file("urls").c_str(), 0755);
        mkdir(file("desktop").c_str(), 0755);
        testfs::write_file(file("urls/xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + file("opened.txt") + "\"\n");
        chmod(file("urls/xdg-open").c_str(), 0755);
        testfs::write_file(file("runtime.sh"),
                           "#!/bin/sh\nprintf 'slot=%s\\nreplay=%s\\n' \"${PSX_LOAD_SLOT-(unset)}\" "
                           "\"${PSX_REPLAY_FILE-(unset)}\" > \"" +
                               file("runtime.part") + "\" && mv \"" + file("runtime.part") + "\" \"" +
                               file("runtime.log") + "\"\n");
        chmod(file("runtime.sh").c_str(), 0755);
    }

    std::string file(const std::string &name) const { return dir_.file(name); }
    std::string sha1(const std::string &name) const { return sha1_text(testfs::read_file(file(name))); }

  private:
    testfs::TempDir dir_;
};

// A PlayStation game with two discs, two memory cards through the fake card
// service (the second damaged) and, in the launcher's saves folder, three
// save states and two replays.
std::string playstation(const Files &f) {
    return "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
           "setup_enabled = 1\n"
           "[settings]\nmemcard_path[0] = " + f.file("one.mcd") + "\nmemcard_path[1] = " + f.file("two.mcd") +
           "\nmemcard_enabled = 1|1\n"
           "[verifier]\nserial = SLUS-01234\nsha1 = " + f.sha1("game.cue") + "\nsha1 = " + f.sha1("game2.cue") +
           "\n[game]\npath = " + f.file("game.cue") + "\ndisc = 1|Disc 1|" + f.file("game.cue") +
           "\ndisc = 2|Disc 2|" + f.file("game2.cue") +
           "\n[cards]\ncard = " + f.file("one.mcd") + "|note:Checked: directory and block chain are sound.\n"
           "save = " + f.file("one.mcd") + "|BESLES-00001GAME|Quorvel Save 1|1|3|c83030\n"
           "save = " + f.file("one.mcd") + "|BESLES-00001GAM2|Quorvel Save 2|2|2|3050c8\n"
           "card = " + f.file("two.mcd") + "|damaged|note:Frame 7 of the directory has a bad checksum.\n"
           "save = " + f.file("two.mcd") + "|BASLUS-00002DEMO|Other Game|1|1|30c850\n";
}

// A PlayStation game that first has to build its tools: the wizard's tools
// page, then the progress of the tools' download, held until the walk of it
// is over.
std::string setup(const Files &f) {
    return "[descriptor]\ntitle = Setup Walk\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
           "region = NTSC-U\nsetup_enabled = 1\nno_sidecar_files = 1\nbios_required = 1\nneeds_generation = 1\n"
           "[verifier]\nserial = SLUS-00001\nsha1 = " + f.sha1("Setup Disc.cue") +
           "\n[jobs]\ntoolchain = 1\ntoolchain_step = 0.5|Unpacking|" + f.file("tools.walked") +
           "\nprepare_output = " + f.file("Setup Disc.cue") + "\n";
}

// A Nintendo DS game with the fake provider's features of every kind of
// option editor, a feature that needs files, and installed packages.
std::string mods(const Files &f) {
    return "[descriptor]\ntitle = Mods Walk\nmedia_noun = ROM\n[game]\npath = " + f.file("game.nds") +
           "\n[mods]\nfixture = editors\nfixture = files\nfixture = packages\n";
}

// Netplay online with the fake service, signed out (the sign-in signs in at
// once).
std::string netplay_signed_out(const Files &f) {
    return "[descriptor]\ntitle = Netplay Walk\n[settings]\nplayer_name = Ada\n[game]\npath = " + f.file("game.nds") +
           "\n[netplay]\nmode = 2\nsignin = 0\nsignin_on_start = 1\naccount = ada_discord\n";
}

// Signed in: twelve lobbies, five players online and server chat. A join
// (the walk's press on a lobby row joins it) leaves the player in the
// browser, as a later walk finds it.
std::string netplay(const Files &f) {
    return "[descriptor]\ntitle = Netplay Walk\n[settings]\nplayer_name = Ada\n[game]\npath = " + f.file("game.nds") +
           "\n[netplay]\nmode = 2\naddress = 192.168.1.20|Wired\nsignin = 2\nconnected = 1\naccount = ada_discord\n"
           "lobbies = 12\nplayers = 5\nchat = Bob|hello there\nchat = Cy|good game everyone\nenter_room = 0\n";
}

// The lobby browser of netplay(), where a join or a lobby created leaves the
// player in the browser (as a service that answers later does): its walks
// press Join and Create Lobby and stay.
std::string browser(const Files &f) { return netplay(f) + "enter_room = 0\n"; }

// The lobby browser of netplay(), where a join (or a lobby created) enters a
// room of four seats, three taken, and two spectator places, one taken; Bo
// hosts it and has an account (and a line in the chat).
std::string lobby(const Files &f) {
    return netplay(f) + "enter_room = 1\nroom_on_join = 1\nroom_size = 4\nspectators = 2|8\nmember = Ada|0|-1|lr\n"
                        "member = Bo|1|48|hr|DE|acc-bo\nmember = Cy|2|95|r\nmember = Gus|8|60|rs\n"
                        "lobby_chat = Bo|well played|acc-bo|m1\n";
}

// A PlayStation game whose BIOS and builds the host looks after: a BIOS
// chosen that is not in the build yet (PLAY asks about it), another one the
// desktop's chooser answers, FMV optimisation and the host's defaults.
std::string system_files(const Files &f) {
    return playstation(f) + "[descriptor]\nbios_required = 1\n[settings]\nbios_path = " + f.file("other.bin") +
           "\n[system]\nbios = rebuild\npgo = 1\ndefaults = 1\n";
}

// The same game the first time: setup opens by itself.
std::string first_run(const Files &f) { return playstation(f) + "[descriptor]\nsetup_required = 1\n"; }

struct Walk {
    const char *name;
    const char *window;  // the window walked; "PREFIX*" for a popup's generated name
    int at_least;        // the controls the view lays out when whole; 0: none, and its texts are `shows` lines
    std::string lines;   // its [walk] lines after the name: the player's own presses only
    int tabs_and_lists = 0;  // the tabs and lists it has when whole, at least
};

struct Area {
    const char *name;
    std::string (*host)(const Files &);
    bool desktop_dialog;  // the stand-in desktop file dialog is on PATH
    std::vector<Walk> walks;
};

// The presses that open a view from the dashboard, as a player makes them.
const std::string kSettings = "reach = Settings\npress = activate\nwait = < Back\n";
const std::string kCardManager = "reach = Open Memory Card Manager\npress = activate\nwait = Backup locations\n";
const std::string kFirstSave = kCardManager + "reach = Quorvel Save 1\npress = activate\n";
const std::string kMods = "reach = Mods\npress = activate\nwait = < Back\n";
const std::string kNetplayMode = "reach = NETPLAY\npress = activate\nwait = Online Netplay\n";
const std::string kOnline = kNetplayMode + "reach = Online Netplay\npress = activate\n";
const std::string kBrowser = kOnline + "wait = ada_discord\n";
const std::string kLan = kNetplayMode + "reach = LAN / Direct IP\npress = activate\n";
// Lobby 001 is open: Join enters its room (its name follows the country's
// flag).
const std::string kRoom = kBrowser + "reach = ?Lobby 001\npress = right until Join\npress = activate\nwait = Leave Lobby\n";
// The player's own lobby, hosted.
const std::string kHostedRoom =
    kBrowser + "reach = Host Lobby via Actions\npress = activate\nwait = Create Lobby\nreach = Create Lobby\n"
               "press = activate\nwait = Leave Lobby\n";

// The views of each area, one window run after the other; each opens its
// view itself from the dashboard, so that any of them can be walked alone.
// Every tab of a view is pressed on the way (the settings pages, the card
// and player tabs) and the first row of every list chosen.
const Area kAreas[] = {
    {"playstation",
     playstation,
     false,
     {
         // The card and player tabs, START FROM's rows.
         {"dashboard", "##launcher", 29, "", 5},
         {"settings", "##launcher", 22, kSettings, 3},
         // Player 1's Configure on the dashboard.
         {"controller", "##launcher", 20, "reach = Configure\npress = activate\nwait = < Back\n"},
         {"skip_dialog", "Skip the launcher on boot?", 2,
          "reach = Skip launcher on boot\npress = activate\nwindow = Skip the launcher on boot?\n"},
     }},
    {"first_run", first_run, false, {{"setup_wizard", "First-run setup", 4, "window = First-run setup\n"}}},
    {"system",
     system_files,
     true,
     {
         {"restore_defaults", "Restore default settings?", 2,
          kSettings + "reach = Restore Defaults\npress = activate\nwindow = Restore default settings?\n"},
         // The desktop's chooser answers with a BIOS the build does not hold.
         {"switch_bios", "Switch BIOS?", 2, kSettings + "reach = Browse\npress = activate\nwindow = Switch BIOS?\n"},
         {"bios_not_ready", "BIOS not ready to Play", 2,
          "reach = PLAY\npress = activate\nwindow = BIOS not ready to Play\n"},
         {"optimize_fmv", "Optimize FMV Playback?", 2,
          kSettings + "reach = Optimize FMV Playback\npress = activate\nwindow = Optimize FMV Playback?\n"},
     }},
    {"cards",
     playstation,
     false,
     {
         {"card_manager", "Memory Card Manager", 16, kCardManager + "window = Memory Card Manager\n", 2},
         {"card_delete", "Delete save from draft", 2,
          kFirstSave + "reach = Delete\npress = activate\nwindow = Delete save from draft\n"},
         {"card_details", "Save details", 2, kFirstSave + "reach = Details\npress = activate\nwindow = Save details\n"},
         // A folder opened (Up and Home among them) is a listing of its own,
         // not the view's.
         {"card_export", "##card_browser", 9,
          kFirstSave + "reach = Export\npress = activate\nwindow = ##card_browser\nunpressed = Up\nunpressed = Home\n"
                       "unpressed = [Folder]*\n",
          1},
         {"card_save", "Save Card confirmation", 2,
          kFirstSave + "reach = Copy to Card 2\npress = activate\nreach = Save Card\npress = activate\n"
                       "window = Save Card confirmation\n"},
         {"card_unsaved", "Unsaved card changes", 4,
          kFirstSave + "reach = Copy to Card 2\npress = activate\npress = back\nwindow = Unsaved card changes\n"},
     }},
    {"setup",
     setup,
     true,
     {
         // Next starts the tools' job, whose progress holds the window (the
         // walk after this one). The download switched off, the page is
         // whole: the zip's Browse shows too. (Walked from the download
         // switched on, its Tab passes come after Quit's check has opened
         // the view anew, switched on again, where the zip's Browse is not.)
         {"setup_tools", "First-run setup", 4,
          "reach = Download latest portable toolchain\npress = activate\nwindow = First-run setup\nunpressed = Next\n"},
         // The progress has no control; its texts are what it must show.
         {"setup_progress", "Setup progress", 0,
          "reach = Next\npress = activate\nwindow = Setup progress\nbusy = 1\nrelease = tools.walked\n"
          "shows = Installing build tools\nshows = Please wait\nshows = Do not close this window.\nshows = Unpacking\n"},
     }},
    {"mods",
     mods,
     false,
     {
         // The features page, each feature row's details as the focus comes
         // to it (every editor, the number editors, the files), and by the
         // Installed packages switch the packages page with its rows'.
         // Cleared, a file's Change file and Clear selection are gone for
         // good.
         {"mods", "##launcher", 60, kMods + "unpressed = Clear selection\n", 4},
         {"mods_remove", "Remove mod package?", 2,
          kMods + "reach = Installed packages\npress = activate\nreach = Alpha Pack\npress = activate\n"
                  "reach = Remove\npress = activate\nwindow = Remove mod package?\n"
                  // Removed, the package and its dialog are gone for good.
                  "unpressed = Remove\n"},
         // The feature its steps switch on stays on: the prompt opens once,
         // and the walk presses nothing there.
         {"mods_missing_file", "##builtin_picker_modal", 10,
          kMods + "reach = Needs Files\npress = left\npress = activate\nwindow = ##builtin_picker_modal\n"
                  "unpressed = *\n"},
     }},
    {"signin",
     netplay_signed_out,
     false,
     {
         {"netplay_mode", "##launcher", 4, kNetplayMode},
         // Signed in, the view is gone for good.
         {"netplay_signin", "##launcher", 6, kOnline + "wait = Sign in with Discord\nunpressed = Sign in with Discord\n"},
     }},
    {"netplay",
     browser,
     false,
     {
         {"netplay_browser", "##launcher", 31, kBrowser, 1},
         // As wide as the players online show beside the lobbies.
         {"players_online", "##launcher", 31, "resize = 1280x960\n" + kBrowser, 1},
         {"host_lobby", "Host Lobby", 8, kBrowser + "reach = Host Lobby via Actions\npress = activate\nwindow = Host Lobby\n"},
         // Every fifth lobby is locked: joining it asks for its password.
         {"join_lobby", "Join Lobby", 3,
          kBrowser + "reach = ?Lobby 005\npress = right until Join\npress = activate\nwindow = Join Lobby\n"},
         {"join_direct", "Join Direct", 5, kLan + "reach = Join Direct via Actions\npress = activate\nwindow = Join Direct\n"},
     }},
    {"lobby",
     lobby,
     false,
     {
         {"lobby_room", "##launcher", 14, kRoom, 2},
         {"hosted_room", "##launcher", 18, kHostedRoom, 2},
         // The host's menu of a seat: the seats to move a player to.
         {"hosted_player_menu", "##Popup_*", 3,
          kHostedRoom + "reach = Bo within lobby_seats\npress = menu\nwindow = ##Popup_*\n"},
         // The seat's name: the player has an account to ignore.
         {"player_menu", "##Popup_*", 3, kRoom + "reach = Bo within lobby_seats\npress = menu\nwindow = ##Popup_*\n"},
         // A player with an account: the menu offers the moderation list.
         {"ignored_blocked", "Ignored & Blocked", 3,
          kRoom + "reach = Bo within lobby_seats\npress = menu\nreach = Moderation list\npress = activate\n"
                  "window = Ignored & Blocked\n"
                  // A player removed from the list is gone for good.
                  "unpressed = Remove\n"},
         // Bo's line in the chat.
         {"report_message", "Report Message", 3,
          kRoom + "reach = Bo within chat_log\npress = menu\nreach = Report Message\npress = activate\n"
                  "window = Report Message\n"},
     }},
};

// How a case walks: at a size (in the UI's units, at a scale), every check
// (the direct resizes from each control to every size whose layout differs,
// the presses, backs, typed text and list changes) or the moves alone, and
// without an X server (SDL's offscreen video driver, which lays out and
// reads what the launcher drew just the same) or in a window under one.
struct Size {
    const char *size;
    const char *scale;  // JNX_FORCE_SCALE, or null
    bool checks;
    bool window;
};
// Every check from the smallest size (its tour goes to every other); the
// moves at the other sizes, the size the launcher first opens at among
// them; and the moves in a window at the smallest, as the offscreen walks
// see them.
const Size kSizes[] = {{"640x480", nullptr, true, false},
                       {"800x600", nullptr, false, false},
                       {"1280x960", "2", false, false},
                       {"640x480", nullptr, false, true},
                       {"1100x880", nullptr, false, false}};
const Size kStepSize = {"640x480", nullptr, false, true};

using Case = std::tuple<int, int, bool>;  // area, size, by pad

std::string size_name(const Size &s) {
    std::string name = std::string(s.size) + (s.scale ? "_scale2" : "") + (s.checks ? "_all" : "") +
                       (s.window ? "_window" : "");
    for (char &c : name)
        if (c == 'x') c = '_';
    return name;
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
    return std::string(kAreas[std::get<0>(info.param)].name) + "_" + size_name(kSizes[std::get<1>(info.param)]) +
           (std::get<2>(info.param) ? "_pad" : "_keys");
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool wanted(const char *walk) {
    const char *only = std::getenv("PALVO_WALK_VIEWS");
    if (!only || !*only) return true;
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + walk + ",") != std::string::npos;
}

// The test host with the area's game and one [walk] section per walk, in a
// window under a virtual X server of its own or without one (the size's
// way), started in the folder (a walk's release file is written there).
// The environment's texts are kept in script and path while it runs.
testfs::ProgramResult run_walks(const Files &f, const std::string &host, const std::string &walks, bool pad,
                                const Size &size, bool desktop_dialog, std::string *script, std::string *path,
                                std::string *home, std::string *desktop) {
    const char *shots = std::getenv("PALVO_WALK_SHOTS");
    const std::string shot_line =
        shots && *shots ? std::string("walk_shots = ") + shots + "/" + size_name(size) + (pad ? "_pad" : "_keys") + "_\n"
                        : "";
    testfs::write_file(f.file("host.ini"), host + "[run]\nwalk = " + (pad ? "pad" : "keys") +
                                               "\nwalk_size = " + size.size + "\n" +
                                               (size.checks ? "" : "walk_checks = 0\n") + shot_line + walks);
    // The script only keeps frames coming; the host's walks end each run.
    *script = "wait:1000000";
    *path = (desktop_dialog ? f.file("bin") + ":" : std::string()) + f.file("urls") + ":/usr/bin:/bin";
    // What a press writes for the player (a desktop entry, a profile, a
    // link opened) stays in the test's folder.
    *home = f.file("");
    *desktop = f.file("desktop");
    testfs::EnvChanges env = {{"PATH", path->c_str()}, {"HOME", home->c_str()}, {"XDG_CONFIG_HOME", nullptr},
                              {"APPDATA", nullptr},    {"PALVO_DESKTOP_DIR", desktop->c_str()},
                              {"PALVO_STEAM_ROOT", home->c_str()}};
    if (size.scale) env.push_back({"JNX_FORCE_SCALE", size.scale});
    // The walks read no pixel, but for the screenshots asked for.
    if (shot_line.empty()) env.push_back({"JNX_TEST_NO_DRAW", "1"});
    testfs::XServerOptions server;
    // Drawing every frame for the screenshots takes the software renderer
    // several times as long.
    server.timeout_s = shot_line.empty() ? 280 : 840;
    // Room for the live resizes to 1920 x 1200 at scale 2, and a corner
    // beyond them for the pointer (nav_walk.h).
    server.screen = "3900x2500x24";
    const std::vector<std::string> host_argv = {f.file("test_host"), f.file(""), f.file("host.ini")};
    // Screenshots come from a window under Xvfb: the offscreen driver's GL
    // surface keeps the size it was made at, and a shot after a resize to a
    // larger size would show the old size's part alone.
    if (size.window || !shot_line.empty())
        return testfs::run_program(testfs::under_x_server(host_argv, server), f.file(""),
                                   testfs::window_test_env(script->c_str(), env));
    // No X server: SDL's offscreen driver gives the window and its GL
    // context; the run is bounded as the server's script bounds it.
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    // A desktop dialog is offered only where a display is named; the
    // stand-in answers without one.
    if (desktop_dialog) env.push_back({"DISPLAY", ":99"});
    std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", std::to_string(server.timeout_s)};
    argv.insert(argv.end(), host_argv.begin(), host_argv.end());
    return testfs::run_program(argv, f.file(""), testfs::window_test_env(script->c_str(), env));
}

class NavReachAll : public ::testing::TestWithParam<Case> {
  protected:
    Files files_;
    std::string script_, path_, home_, desktop_;
};

// What the host said about one walk, but its path.
std::string walk_report(const std::string &out, const std::string &walk) {
    std::string report;
    const std::string prefix = "[test-host] walk " + walk + " ";
    for (const std::string &line : lines_of(out))
        if (line.rfind(prefix, 0) == 0 && line.compare(prefix.size(), 4, "path") != 0)
            report += line + "\n";
    return report;
}

bool window_matches(const std::string &walked, const std::string &expected) {
    if (!expected.empty() && expected.back() == '*') return walked.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
    return walked == expected;
}

// A walk's own lines: how it finds its view is the player's presses alone
// (reach, press, wait; a resize is the player's too), never a click, a model
// flag or the library's state.
std::string not_the_players(const std::string &lines) {
    static const char *const kPlayers[] = {"reach", "press",   "resize",   "wait",     "window",
                                           "shows", "busy",    "release",  "unpressed"};
    std::string wrong;
    for (const std::string &line : lines_of(lines)) {
        const std::string kind = line.substr(0, line.find(" = "));
        bool ok = false;
        for (const char *k : kPlayers) ok = ok || kind == k;
        if (!ok) wrong += line + "\n";
    }
    return wrong;
}

TEST_P(NavReachAll, EveryControlIsReachedInSightWithItsRingAndNoTextIsCutOrCovered) {
    const Area &area = kAreas[std::get<0>(GetParam())];
    const Size &size = kSizes[std::get<1>(GetParam())];
    const bool pad = std::get<2>(GetParam());
    std::vector<const Walk *> chosen;
    for (const Walk &w : area.walks) {
        EXPECT_EQ(not_the_players(w.lines), "") << w.name << " opens its view otherwise than by the player's presses";
        if (wanted(w.name)) chosen.push_back(&w);
    }
    if (chosen.empty()) GTEST_SKIP() << "no walk of this area is asked for";
    const std::string shown_size =
        std::string(size.size) + (size.scale ? "@2" : "") + (size.checks ? "+all" : "") + (size.window ? "+window" : "");
    // Each walk in a host of its own: what a walk's presses did to the
    // host's services (a lobby joined, a feature switched) is not the next
    // walk's start.
    for (const Walk *w : chosen) {
        SCOPED_TRACE(w->name);
        const testfs::ProgramResult r =
            run_walks(files_, area.host(files_), std::string("[walk]\nname = ") + w->name + "\n" + w->lines, pad, size,
                      area.desktop_dialog, &script_, &path_, &home_, &desktop_);
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
        if (std::getenv("PALVO_WALK_OUT")) std::printf("%s", r.out.c_str());
        const std::string report = walk_report(r.out, w->name);
        const std::string head = std::string("[test-host] walk ") + w->name + " ";
        const size_t in = report.find(head + "in ");
        const size_t at = report.find(head + "reached ");
        WalkTally t;
        const bool read = at != std::string::npos && read_walk_tally(report.substr(at + head.size()), &t);
        print_walk_table_row(std::string(area.name) + "/" + w->name, shown_size, pad, t);
        if (std::getenv("PALVO_WALK_REPORTS")) std::printf("%s", report.c_str());
        std::fflush(stdout);
        // A walk that never began says why; the next walks go on.
        if (in == std::string::npos || !read) {
            ADD_FAILURE() << "the walk never began:\n" << report;
            continue;
        }
        const std::string walked = report.substr(in + head.size() + 3, report.find(" at ", in + head.size()) -
                                                                               (in + head.size() + 3));
        EXPECT_TRUE(window_matches(walked, w->window)) << "walked " << walked << ", not " << w->window << "\n"
                                                       << report;
        if (w->at_least > 0) {
            EXPECT_GE(t.of, w->at_least) << "the view lays out fewer controls than when whole\n" << report;
        } else {
            EXPECT_EQ(t.of, 0) << report;
            EXPECT_NE(report.find(head + "ended: "), std::string::npos) << report;
            EXPECT_EQ(t.unshown, 0) << "a view without a control shows what it must, whole and uncovered\n"
                                    << report;
        }
        EXPECT_EQ(t.reached, t.of) << report;
        if (!pad) {
            EXPECT_EQ(t.by_tab, t.reached) << "Tab did not reach every control the moves reach\n" << report;
            EXPECT_EQ(t.by_shift_tab, t.reached) << "Shift+Tab did not reach every control the moves reach\n"
                                                 << report;
        }
        EXPECT_EQ(t.seen, t.reached) << "a control came to rest out of sight, covered or without its ring\n" << report;
        EXPECT_EQ(t.pressed, t.pressable) << "a tab was not pressed or a list's first row not chosen\n" << report;
        EXPECT_GE(t.pressable, w->tabs_and_lists) << "the view has fewer tabs and lists than when whole\n" << report;
        // A menu closes when the window changes (nav_walk.h).
        if (size.checks && std::string(w->window).rfind("##Popup_", 0) != 0) {
            EXPECT_GT(t.resizes, 0) << report;
        }
        EXPECT_EQ(t.kept, t.resizes) << "after a live resize the focus was not on the same control in sight with its "
                                        "ring, or the walk found no way back to a control to resize under it\n"
                                     << report;
        EXPECT_EQ(t.after_resize_ok, t.after_resize) << "a press after a resize did otherwise than at rest\n" << report;
        EXPECT_EQ(t.after_back_ok, t.after_back) << "a press after a back did otherwise than at rest\n" << report;
        EXPECT_EQ(t.after_list_ok, t.after_list) << "a press after a list changed did otherwise than at rest\n"
                                                 << report;
        EXPECT_EQ(t.items_kept, t.list_changes) << "a list changed and the focus left its item\n" << report;
        EXPECT_EQ(t.texts_kept, t.texts) << "a typed text was not taken or not kept\n" << report;
        EXPECT_EQ(t.backs_home, t.backs) << "a way back landed elsewhere than on the control that opened the page\n"
                                         << report;
        EXPECT_EQ(t.acted, 0) << "a move made the host act\n" << report;
        EXPECT_EQ(t.cut, 0) << report;
        EXPECT_EQ(t.covered, 0) << report;
        EXPECT_EQ(t.restless, 0) << "a press never came to rest\n" << report;
        EXPECT_EQ(t.duplicates, 0) << "two controls of one window share an id\n" << report;
        EXPECT_EQ(report.find(head + "closed "), std::string::npos) << report;
        EXPECT_EQ(report.find(head + "focus lost "), std::string::npos) << report;
    }
}

// The focus at rest after each press of a step, in order: its control's
// text and whether it was in sight with its ring.
struct Rest {
    std::string text;
    bool seen;
};

std::vector<Rest> rests(const std::string &out, const std::string &walk) {
    std::vector<Rest> found;
    const std::string prefix = "[test-host] walk " + walk + " focus ";
    for (const std::string &line : lines_of(out)) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t text = line.find(" text "), ring = line.rfind(" ring ");
        if (text == std::string::npos || ring == std::string::npos || ring < text) continue;
        found.push_back({line.substr(text + 6, ring - text - 6), line.compare(ring, std::string::npos, " ring on sight in") == 0});
    }
    return found;
}

class StartFromByKeysAndPad : public ::testing::TestWithParam<bool> {
  protected:
    Files files_;
    std::string script_, path_, home_, desktop_;
};

// At 640 x 480, Down from Settings goes through the game panel's Browse For
// Disc, Open Memory Card Manager and the card tabs to the first save state
// of START FROM, each in sight with its ring; choosing it there, then PLAY
// (the footer's shortcut and along its row), start the runtime from that
// state's slot.
TEST_P(StartFromByKeysAndPad, DownFromSettingsReachesTheFirstSaveStateAndItsSlotReachesTheRuntime) {
    const bool pad = GetParam();
    const std::string host = playstation(files_) + "[run]\nruntime = " + files_.file("runtime.sh") + "\n";
    const testfs::ProgramResult r =
        run_walks(files_, host,
                  "[walk]\nname = start_from\nexplore = 0\nreach = Settings\npress = down until Slot1\n"
                  "press = activate\npress = footer\npress = right until PLAY\npress = activate\n",
                  pad, kStepSize, false, &script_, &path_, &home_, &desktop_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<Rest> path = rests(r.out, "start_from");
    std::string shown;
    for (const Rest &rest : path) shown += rest.text + (rest.seen ? "\n" : " (not in sight with the ring)\n");
    size_t from = 0;
    for (const char *stop : {"BrowseForDisc", "OpenMemoryCardManager", "Card1", "Slot1"}) {
        SCOPED_TRACE(stop);
        while (from < path.size() && path[from].text.rfind(stop, 0) != 0) ++from;
        ASSERT_LT(from, path.size()) << "Down from Settings never reached it:\n" << shown << r.out;
        EXPECT_TRUE(path[from].seen) << shown;
    }
    std::string record;
    for (int waited = 0; waited < 20000 && !testfs::exists(files_.file("runtime.log")); waited += 20) {
        const struct timespec ts = {0, 20 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    if (testfs::exists(files_.file("runtime.log"))) record = testfs::read_file(files_.file("runtime.log"));
    EXPECT_NE(r.out.find("[test-host] result=0 path=" + files_.file("game.cue") + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(record, "slot=0\nreplay=(unset)\n") << "the newest state is slot 0";
}

// A lobby chat line's player ignored by keys or pad alone, from its name's
// menu (which opens on Ignore Player) in the smallest window, in the room
// Join entered: the line goes,
// and the focus comes to rest on a control in sight, with its ring, never
// out of sight above the view.
TEST_P(StartFromByKeysAndPad, AfterIgnorePlayerTheFocusRestsInSightWithItsRing) {
    const bool pad = GetParam();
    const testfs::ProgramResult r =
        run_walks(files_, lobby(files_),
                  "[walk]\nname = ignore\nexplore = 0\n" + kRoom +
                      "reach = Message the lobby\npress = up until Bo\npress = menu\npress = activate\n",
                  pad, kStepSize, false, &script_, &path_, &home_, &desktop_);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "ignore");
    ASSERT_FALSE(path.empty()) << r.out;
    EXPECT_FALSE(path.back().text.empty()) << "a control has the focus\n" << r.out;
    EXPECT_TRUE(path.back().seen) << "in sight with its ring: " << path.back().text << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Inputs, StartFromByKeysAndPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

INSTANTIATE_TEST_SUITE_P(AreasSizesAndInputs, NavReachAll,
                         ::testing::Combine(::testing::Range(0, int(sizeof kAreas / sizeof kAreas[0])),
                                            ::testing::Range(0, int(sizeof kSizes / sizeof kSizes[0])),
                                            ::testing::Bool()),
                         case_name);

}  // namespace
