// The keyboard and gamepad focus after a change, in a real window under a
// virtual X server, by keys alone and by a pad alone: a live resize that
// pushes the focused control out of sight brings it back into sight before
// any press acts; a row whose label changes keeps the focus; a text field
// being edited cancels its edit before the view goes back; a control that
// becomes disabled hands the focus to an enabled one; moves do not wrap
// around in dialogs, and left and right stay in the header or footer; Tab
// and Shift+Tab step through a view. Each press is the player's own, one at
// a time, on the test host's walk (host_walk.h): each step runs once the one
// before has come to rest, and a press toward a control goes on until the
// focus is on the control that names it, whatever the layout on the way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "nav_report.h"
#include "pinned_release.h"
#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "sha1_text.h"
#include "start_from_files.h"
#include "test_files.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

const char kTag[] = "[test-host] ";

// The ring's colour drawn along each side of the rectangle, along most of
// the side: a few pixels outside it at most, or inside it by the half item
// spacing a row reaches past its region's clip.
struct RingSides {
    bool top, bottom, left, right;
};

RingSides ring_sides(const PngImage &shot, const ReportedNav &n) {
    const long ring = png_rgb(0.22f, 0.882f, 0.902f);
    const int x0 = int(n.x), y0 = int(n.y), x1 = int(n.x + n.w), y1 = int(n.y + n.h);
    auto ring_near = [&](int x, int y, int dx, int dy) {
        for (int d = -10; d <= 6; ++d)
            if (png_near(shot.at(x + dx * d, y + dy * d), ring, 48)) return true;
        return false;
    };
    auto side = [&](bool horizontal, int fixed, int from, int to, int dx, int dy) {
        int seen = 0, tried = 0;
        for (int v = from + 6; v < to - 6; v += 3, ++tried)
            seen += horizontal ? ring_near(v, fixed, dx, dy) : ring_near(fixed, v, dx, dy);
        return tried > 0 && seen * 10 >= tried * 8;
    };
    return {side(true, y0 - 1, x0, x1, 0, -1), side(true, y1, x0, x1, 0, 1), side(false, x0 - 1, y0, y1, -1, 0),
            side(false, x1, y0, y1, 1, 0)};
}

// The ring drawn around the rectangle, on each of its four sides.
bool ring_around(const PngImage &shot, const ReportedNav &n) {
    const RingSides s = ring_sides(shot, n);
    return s.top && s.bottom && s.left && s.right;
}

// The test host in a real window, in a folder of its own, played by the
// keys or by the pad.
class FocusRun : public ::testing::Test {
  public:
    std::string file(const std::string &name) const { return dir_.file(name); }

  protected:
    FocusRun() {
        testfs::link_release_assets(dir_.path());
    }

    std::string shot(const std::string &name) const { return "shot = " + file(name) + "\n"; }

    // The test host with the host file, the walk's steps (by keys or by the
    // pad) run in a window of that size; the host reports the focus
    // whenever it changes. The UI script only keeps frames coming.
    testfs::ProgramResult walk(const std::string &host, const char *size, const std::string &steps) {
        testfs::write_file(file("host.ini"), host + "[run]\nnav = 1\nwalk = " + (pad_ ? "pad" : "keys") +
                                                 "\nwalk_size = " + size + "\n[walk]\nname = steps\nexplore = 0\n" +
                                                 steps);
        script_ = "wait:1000000";
        // A walk that takes no screenshot lays its frames out undrawn.
        testfs::EnvChanges env;
        if (steps.find("shot = ") == std::string::npos) env.push_back({"JNX_TEST_NO_DRAW", "1"});
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), env));
    }

    bool pad() const { return pad_; }

    testfs::TempDir dir_;
    std::string script_;
    bool pad_ = false;
};

class FocusAfterChange : public FocusRun, public ::testing::WithParamInterface<bool> {
  protected:
    FocusAfterChange() { pad_ = GetParam(); }
};

// The last focus reported in a window whose name holds part, before the
// first line of out holding until (all of out when it holds none).
ReportedNav last_focus_in(const std::string &out, const std::string &part, const std::string &until = "") {
    const size_t end = until.empty() ? std::string::npos : out.find(until);
    ReportedNav found;
    for (const ReportedNav &n : reported_navs(out.substr(0, end), kTag))
        if (n.window.find(part) != std::string::npos) found = n;
    return found;
}

bool has(const testfs::ProgramResult &r, const std::string &text) { return r.out.find(text) != std::string::npos; }

// The focus at rest after each report step of a walk labelled so, in order:
// the control, its rectangle, and whether it lay in sight with its ring.
struct ReportedRest {
    ReportedNav at;
    std::string text;
    bool seen = false;
};

// With label "", the rests after each press of a press step instead.
std::vector<ReportedRest> report_rests(const std::string &out, const std::string &label) {
    std::vector<ReportedRest> found;
    const std::string prefix =
        std::string(kTag) + "walk steps " + (label.empty() ? "" : "report " + label + " ") + "focus ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        line = line.substr(prefix.size());
        ReportedRest r;
        const size_t window = line.find(" in "), at = line.find(" at "), text = line.find(" text "),
                     ring = line.rfind(" ring ");
        if (window == std::string::npos || at == std::string::npos || text == std::string::npos || ring < text ||
            std::sscanf(line.c_str() + at, " at %f,%f size %f,%f", &r.at.x, &r.at.y, &r.at.w, &r.at.h) != 4)
            continue;
        r.at.id = line.substr(0, window);
        r.at.window = line.substr(window + 4, at - window - 4);
        r.text = line.substr(text + 6, ring - text - 6);
        r.seen = line.compare(ring, std::string::npos, " ring on sight in") == 0;
        found.push_back(r);
    }
    return found;
}

// The controls in the order the rests came to them, each rest on the
// control before it left out.
std::vector<std::string> rest_ids(const std::vector<ReportedRest> &rests) {
    std::vector<std::string> ids;
    for (const ReportedRest &r : rests)
        if (ids.empty() || ids.back() != r.at.id) ids.push_back(r.at.id);
    return ids;
}

bool in_order_within(const std::vector<std::string> &part, const std::vector<std::string> &whole) {
    size_t at = 0;
    for (const std::string &id : whole)
        if (at < part.size() && part[at] == id) ++at;
    return at == part.size();
}

// A PlayStation game that hides its player tabs, with the fake card
// service's two cards: one of two saves, one damaged.
std::string cards_host(const FocusRun &t) {
    const std::string one = t.file("one.mcd"), two = t.file("two.mcd");
    return "[descriptor]\ntitle = Card Test\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
           "hide_player_tabs = 1\n[settings]\nmemcard_path[0] = " + one + "\nmemcard_path[1] = " + two +
           "\nmemcard_enabled = 1|1\n[cards]\ncard = " + one + "|note:Checked: directory and block chain are sound.\n"
           "save = " + one + "|BESLES-00001GAME|Quorvel Save 1|1|3|c83030\n"
           "save = " + one + "|BESLES-00001GAM2|Quorvel Save 2|2|2|3050c8\n"
           "card = " + two + "|damaged|note:Frame 7 of the directory has a bad checksum.\n"
           "save = " + two + "|BASLUS-00002DEMO|Other Game|1|1|30c850\n";
}

// From the dashboard without a disc (the focus on Browse For Disc): Down to
// Open Memory Card Manager and into the manager, Down to the first save,
// pressed, which selects it, Down to Delete under Export and Right to
// Details.
const char kToDetails[] =
    "press = down until OpenMemoryCardManager\npress = activate\npress = down until QuorvelSave1\n"
    "press = activate\npress = down until Delete\npress = right until Details\n";

// Memory-card manager at 800 x 600, a save selected and Details focused:
// the window made 640 x 480 pushes Details below the manager's edge; it is
// scrolled back into sight with its ring before the press that follows
// acts, and that press opens the details of what the player sees focused.
TEST_P(FocusAfterChange, AResizeThatHidesTheCardManagersDetailsShowsItBeforeAPressActs) {
    const testfs::ProgramResult r = walk(cards_host(*this), "800x600",
                                         kToDetails + shot("before.png") + "resize = 640x480\n" + shot("after.png") +
                                             "press = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" click "), std::string::npos) << "nothing but the keys or the pad";
    // Where the focus stood when the press came (the last place reported
    // before the details opened), and where that control first had it.
    const std::string opened = "windows=Memory Card Manager,Save details";
    ASSERT_TRUE(has(r, opened)) << "the press opened Save details\n" << r.out;
    const ReportedNav pressed = last_focus_in(r.out, "Memory Card Manager/", opened);
    ReportedNav before;
    for (const ReportedNav &n : reported_navs(r.out, kTag))
        if (before.id.empty() && n.id == pressed.id) before = n;
    EXPECT_NE(pressed.window.find("/card_pane_"), std::string::npos) << r.out;
    PngImage shot_before, shot_after;
    ASSERT_TRUE(shot_before.load(file("before.png")) && shot_after.load(file("after.png")));
    EXPECT_TRUE(ring_around(shot_before, before)) << "Details focused at 800x600, at " << before.x << "," << before.y;
    EXPECT_TRUE(pressed.ring);
    EXPECT_LE(pressed.y + pressed.h, 468.0f) << "inside the 640x480 manager";
    EXPECT_TRUE(ring_around(shot_after, pressed)) << "in sight with its ring at " << pressed.x << "," << pressed.y
                                                  << " before the press";
}

// The PlayStation dashboard: from PLAY up to the built-in disc browser and
// down through the player's card to the memory card's Browse, at 800 x 600;
// made 640 x 480, Browse is pushed under the panel's edge, comes back into
// sight with its ring, and only then does the press open the card browser.
TEST_P(FocusAfterChange, AResizeThatHidesTheMemoryCardsBrowseShowsItBeforeAPressActs) {
    testfs::write_file(file("game.cue"), "FILE \"game.bin\" BINARY\n");
    const std::string host = "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                             "media_noun = Disc\n[settings]\nmemcard_path[0] = " + file("one.mcd") +
                             "\nmemcard_path[1] = " + file("two.mcd") + "\nmemcard_enabled = 1|1\n[verifier]\n"
                             "serial = SLUS-01234\nsha1 = " + sha1_text(testfs::read_file(file("game.cue"))) +
                             "\n[game]\npath = " + file("game.cue") + "\n";
    // Up from PLAY to Browse For Disc (built-in), then Down through the
    // Player 1 tab, its input and Configure, the Card 1 tab and Enabled to
    // the card's Browse.
    const testfs::ProgramResult r =
        walk(host, "800x600",
             "press = up until BrowseForDisc(built-in)\npress = down until Browse\n" + shot("before.png") +
                 "resize = 640x480\n" + shot("after.png") + "press = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const ReportedNav before = last_focus_in(r.out, "/mcp");
    ASSERT_FALSE(before.id.empty()) << "the card's Browse never had the focus\n" << r.out;
    const std::vector<ReportedNav> navs = reported_navs(r.out, kTag);
    // The card browser took the focus; where it stood before that.
    size_t opened = 0;
    while (opened < navs.size() && navs[opened].window.find("picker") == std::string::npos) ++opened;
    ASSERT_LT(opened, navs.size()) << "the press opened the card browser\n" << r.out;
    while (opened > 0 && navs[opened - 1].id.empty()) --opened;
    ASSERT_GT(opened, 0u);
    const ReportedNav &pressed = navs[opened - 1];
    EXPECT_EQ(pressed.id, before.id) << r.out;
    PngImage after;
    ASSERT_TRUE(after.load(file("after.png")));
    EXPECT_TRUE(pressed.ring);
    EXPECT_TRUE(ring_around(after, pressed)) << "Browse in sight with its ring at " << pressed.x << "," << pressed.y
                                             << " before the press\n" << r.out;
}

// A live resize that switches the dashboard between one column and two
// keeps the focus on the control the player chose, ring on, and the press
// after it acts there, never on PLAY: on a Nintendo DS game, Browse For ROM
// (built-in) chosen at 800 x 600, the window made 1280 x 960 and back; on
// a PlayStation game, Open Memory Card Manager chosen at 1280 x 960, the
// window made 640 x 480 and back. The press opens what was chosen and
// starts no game.
TEST_P(FocusAfterChange, AResizeAcrossTheDashboardsLayoutsKeepsTheFocusAndThePressActsThere) {
    testfs::write_file(file("game.nds"), std::string(4096, 'n'));
    testfs::write_file(file("game.cue"), "FILE \"game.bin\" BINARY\n");
    const std::string ds = "[descriptor]\ntitle = Quorvel DS\nmedia_noun = ROM\nrom_sha1 = " +
                           sha1_text(testfs::read_file(file("game.nds"))) + "\n[game]\npath = " + file("game.nds") +
                           "\n";
    const std::string psx = "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                            "media_noun = Disc\n[settings]\nmemcard_path[0] = " + file("one.mcd") +
                            "\nmemcard_enabled = 1|0\n[verifier]\nserial = SLUS-01234\nsha1 = " +
                            sha1_text(testfs::read_file(file("game.cue"))) + "\n[game]\npath = " + file("game.cue") +
                            "\n[cards]\ncard = " + file("one.mcd") + "\nsave = " + file("one.mcd") +
                            "|BESLES-00001GAME|Quorvel Save 1|1|3|c83030\n";
    const struct {
        const char *name;
        const std::string &host;
        const char *size, *other, *reach, *opens;
    } cases[] = {
        {"nds", ds, "800x600", "1280x960", "press = up until BrowseForROM(built-in)\n", "##builtin_picker"},
        {"psx", psx, "1280x960", "640x480", "reach = Open Memory Card Manager\n", "Memory Card Manager"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const testfs::ProgramResult r =
            walk(c.host, c.size,
                 c.reach + std::string("report = chosen\nresize = ") + c.other + "\nreport = other\n" +
                     shot("other.png") + "resize = " + c.size + "\nreport = back\nresize = " + c.other + "\n" +
                     "press = activate\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" click "), std::string::npos) << "nothing but the keys or the pad";
        EXPECT_EQ(r.out.find("result=0 "), std::string::npos) << "no game started\n" << r.out;
        // The focus at rest after each resize is the chosen control's.
        const auto focus_of = [&](const char *label) {
            const std::string head = std::string(kTag) + "walk steps report " + label + " focus ";
            const size_t at = r.out.find(head);
            std::string id = at == std::string::npos ? std::string() : r.out.substr(at + head.size(), 8);
            for (char &ch : id) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            return id;
        };
        const std::string chosen = focus_of("chosen");
        ASSERT_FALSE(chosen.empty()) << r.out;
        EXPECT_EQ(focus_of("other"), chosen) << r.out;
        EXPECT_EQ(focus_of("back"), chosen) << r.out;
        // The press came with the chosen control focused and opened it.
        const std::string opened = std::string(kTag) + "walk steps focus ";
        const size_t press = r.out.rfind(std::string(kTag) + "walk steps step resize ");
        ASSERT_NE(press, std::string::npos);
        const size_t after = r.out.find(opened, press);
        ASSERT_NE(after, std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.opens, after), std::string::npos) << "the press opened " << c.opens << "\n" << r.out;
        // Where the chosen control stood at the other size, as reported.
        ReportedNav at_other;
        const std::string head = std::string(kTag) + "walk steps report other focus ";
        const size_t line = r.out.find(head);
        ASSERT_NE(line, std::string::npos);
        const size_t where = r.out.find(" at ", line);
        ASSERT_EQ(std::sscanf(r.out.c_str() + where, " at %f,%f size %f,%f", &at_other.x, &at_other.y, &at_other.w,
                              &at_other.h),
                  4);
        PngImage other;
        ASSERT_TRUE(other.load(file("other.png")));
        EXPECT_TRUE(ring_around(other, at_other)) << "in sight with its ring at " << c.other << "\n" << r.out;
    }
}

// This game with a verified image.
std::string verified_ds_host(const FocusRun &t) {
    testfs::write_file(t.file("game.nds"), std::string(4096, 'n'));
    return "[descriptor]\ntitle = Quorvel DS\nmedia_noun = ROM\nrom_sha1 = " +
           sha1_text(testfs::read_file(t.file("game.nds"))) + "\n[game]\npath = " + t.file("game.nds") + "\n";
}

// The focus ring drawn around the rest in the screenshot the walk took.
void expect_ring_in_shot(const FocusRun &t, const std::string &shot, const ReportedRest &rest) {
    PngImage frame;
    ASSERT_TRUE(frame.load(t.file(shot)));
    EXPECT_TRUE(ring_around(frame, rest.at)) << rest.text << " at " << rest.at.x << "," << rest.at.y;
}

// The PlayStation dashboard with two memory cards and, in the launcher's
// folder, three save states and two replays for START FROM.
std::string start_from_host(const FocusRun &t) {
    using namespace start_files;
    testfs::write_file(t.file("game.cue"), "FILE \"game.bin\" BINARY\n");
    for (const char *sub : {"saves", "saves/scph1001", "saves/replays"}) mkdir(t.file(sub).c_str(), 0755);
    for (int slot = 0; slot < 3; ++slot)
        testfs::write_file(t.file("saves/scph1001/state_0000ABCD_disc1_slot0" + std::to_string(slot) + ".pst"),
                           text(state(0x1234)));
    for (int i = 0; i < 2; ++i)
        testfs::write_file(t.file("saves/replays/run0" + std::to_string(i) + "-boot-20240131-235959Z.psxrpl"),
                           text(replay({{kPowerOnTag, {}}})));
    return "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
           "[settings]\nmemcard_path[0] = " + t.file("one.mcd") + "\nmemcard_path[1] = " + t.file("two.mcd") +
           "\nmemcard_enabled = 1|1\n[verifier]\nserial = SLUS-01234\nsha1 = " +
           sha1_text(testfs::read_file(t.file("game.cue"))) + "\n[game]\npath = " + t.file("game.cue") + "\n";
}

// A resize straight between the dashboard's two columns and its one keeps
// the focus on the control the player chose, ring on, wherever the new
// layout first places its region (below the page's view, not yet measured),
// and the press after the resizes acts there: it never starts the game.
// This game's dashboard: Configure and the Gamepad box of the right-hand
// column; the PlayStation one: a player's Input and Configure, the memory
// card's Enabled, Browse and New, START FROM's Power on and its save-state
// and replay rows; each from 1280 x 960 and 1920 x 1200 to 640 x 480, and
// Power on chosen at 640 x 480 through 1280 x 960 and back.
TEST_P(FocusAfterChange, ADirectResizeAcrossTheDashboardsLayoutsKeepsTheFocusOnTheControlChosen) {
    const std::string ds = verified_ds_host(*this);
    const std::string psx = start_from_host(*this);
    // Each control is reached from PLAY by the walk's arrows or d-pad.
    const struct {
        const std::string &host;
        const char *reach;
        const char *size;
        std::vector<const char *> resizes;
        const char *opens;  // what the press shows, if anything
    } cases[] = {
        {ds, "press = up until Configure", "1280x960", {"640x480"}, " view 2\n"},
        {ds, "press = up until Configure", "1920x1200", {"640x480"}, " view 2\n"},
        {ds, "press = up until None", "1280x960", {"640x480"}, "##Combo_"},
        {ds, "press = up until None", "1920x1200", {"640x480"}, "##Combo_"},
        {psx, "press = up until None", "1280x960", {"640x480"}, "##Combo_"},
        {psx, "press = up until Configure", "1280x960", {"640x480"}, " view 2\n"},
        {psx, "reach = Configure", "1920x1200", {"640x480"}, " view 2\n"},
        {psx, "press = up until Enabled", "1280x960", {"640x480"}, ""},
        {psx, "reach = Browse", "1920x1200", {"640x480"}, "picker"},
        {psx, "press = up until Browse\npress = right until New", "1280x960", {"640x480"}, ""},
        {psx, "press = up until Poweron", "1280x960", {"640x480"}, ""},
        {psx, "press = up until Poweron", "1920x1200", {"640x480"}, ""},
        {psx, "press = up until Slot1\npress = down until Slot2", "1280x960", {"640x480"}, ""},
        {psx, "press = up until Replay", "1920x1200", {"640x480"}, ""},
        {psx, "reach = Poweron", "640x480", {"1280x960", "640x480"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(&c.host == &ds ? "ds: " : "psx: ") + c.reach + " at " + c.size);
        std::string steps = c.reach + std::string("\nreport = chosen\n");
        for (const char *size : c.resizes) steps += "resize = " + std::string(size) + "\nreport = resized\n";
        const testfs::ProgramResult r = walk(c.host, c.size, steps + shot("resized.png") + "press = activate\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("result=0 "), std::string::npos) << "no game started\n" << r.out;
        const std::vector<ReportedRest> chosen = report_rests(r.out, "chosen"), resized = report_rests(r.out, "resized");
        ASSERT_EQ(chosen.size(), 1u) << r.out;
        ASSERT_EQ(resized.size(), c.resizes.size()) << r.out;
        for (const ReportedRest &rest : resized) {
            EXPECT_EQ(rest.at.id, chosen[0].at.id) << rest.text << " in " << rest.at.window << "\n" << r.out;
            EXPECT_TRUE(rest.seen) << rest.text;
        }
        expect_ring_in_shot(*this, "resized.png", resized.back());
        if (*c.opens) {
            const size_t press = r.out.rfind(std::string(kTag) + "walk steps report resized ");
            EXPECT_NE(r.out.find(c.opens, press), std::string::npos) << "the press opened " << c.opens << "\n" << r.out;
        }
    }
}

// A choice box whose list is open when a resize switches the dashboard's
// layout, either way: the list closes with the focus on its box, ring on, in
// sight, and
// the player's next presses open it again and choose there (Down and A take
// the next entry); no press reaches a control the player did not choose.
// This game's Gamepad box, and the PlayStation "Disc to boot" box, whose
// Disc 2 is then the disc the dashboard starts.
TEST_P(FocusAfterChange, AChoiceListOpenThroughAResizeClosesWithTheFocusOnItsBox) {
    const std::string ds = verified_ds_host(*this);
    std::string psx = start_from_host(*this);
    testfs::write_file(file("game2.cue"), "FILE \"game2.bin\" BINARY\n");
    psx.replace(psx.find("[game]"), 0, "sha1 = " + sha1_text(testfs::read_file(file("game2.cue"))) + "\n");
    psx += "disc = 1|Disc 1|" + file("game.cue") + "\ndisc = 2|Disc 2|" + file("game2.cue") + "\n";
    const struct {
        const std::string &host;
        const char *reach;
        const char *size, *resize;
        const char *chosen;  // what the dashboard shows once the next entry is chosen, if anything
    } cases[] = {
        {ds, "press = up until None", "1280x960", "640x480", ""},
        {ds, "reach = None", "640x480", "1280x960", ""},
        {psx, "reach = Disc 1", "1280x960", "640x480", "/game2.cue\n"},
        {psx, "reach = Disc 1", "1920x1200", "640x480", "/game2.cue\n"},
        {psx, "reach = Disc 1", "640x480", "1280x960", "/game2.cue\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(&c.host == &ds ? "ds: " : "psx: ") + c.reach + " at " + c.size + " to " + c.resize);
        const testfs::ProgramResult r =
            walk(c.host, c.size,
                 c.reach + std::string("\nreport = box\npress = activate\nreport = open\nresize = ") + c.resize +
                     "\nreport = resized\n" + shot("resized.png") +
                     "press = activate\npress = down\npress = activate\nreport = chosen\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("result=0 "), std::string::npos) << "no game started\n" << r.out;
        const std::vector<ReportedRest> box = report_rests(r.out, "box"), open = report_rests(r.out, "open"),
                                        resized = report_rests(r.out, "resized"), chosen = report_rests(r.out, "chosen");
        if (box.size() != 1 || open.size() != 1 || resized.size() != 1 || chosen.size() != 1) {
            ADD_FAILURE() << "a rest for each report\n" << r.out;
            continue;
        }
        EXPECT_NE(open[0].at.window.find("##Combo_"), std::string::npos) << "the list opened\n" << r.out;
        EXPECT_EQ(resized[0].at.id, box[0].at.id) << resized[0].text << " in " << resized[0].at.window << "\n" << r.out;
        EXPECT_TRUE(resized[0].seen);
        expect_ring_in_shot(*this, "resized.png", resized[0]);
        EXPECT_EQ(chosen[0].at.id, box[0].at.id) << "the choice made in the list opened again\n" << r.out;
        const size_t after = r.out.find(std::string(kTag) + "walk steps report resized ");
        if (*c.chosen) {
            EXPECT_NE(r.out.find(c.chosen, after), std::string::npos) << c.chosen << "\n" << r.out;
        }
    }
}

// A dialog opened from the dashboard and closed by B or Escape after a resize
// that switched the dashboard's layout under it gives the focus back to the
// control that opened it, ring on, in sight: the memory-card manager opened
// by Open Memory Card Manager, the built-in disc browser by its button.
TEST_P(FocusAfterChange, ADialogClosedAfterAResizeGivesTheFocusBackToTheControlThatOpenedIt) {
    const struct {
        const char *opener, *inside;
        const char *size, *resize;
    } cases[] = {
        {"reach = Open Memory Card Manager\n", "press = down until QuorvelSave1\n", "1280x960", "640x480"},
        {"reach = Open Memory Card Manager\n", "press = down until QuorvelSave1\n", "1920x1200", "800x600"},
        {"reach = Browse For Disc (built-in)\n", "wait = Use selected file\n", "640x480", "1920x1200"},
        {"reach = Browse For Disc (built-in)\n", "wait = Use selected file\n", "1280x960", "640x480"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.opener) + "at " + c.size + " to " + c.resize);
        const testfs::ProgramResult r =
            walk(cards_host(*this), c.size,
                 c.opener + std::string("report = opener\npress = activate\n") + c.inside + "resize = " + c.resize +
                     "\npress = back\nreport = back\n" + shot("back.png"));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<ReportedRest> opener = report_rests(r.out, "opener"), back = report_rests(r.out, "back");
        if (opener.size() != 1 || back.size() != 1) {
            ADD_FAILURE() << "a rest for each report\n" << r.out;
            continue;
        }
        EXPECT_EQ(back[0].at.id, opener[0].at.id) << back[0].text << " in " << back[0].at.window << "\n" << r.out;
        EXPECT_TRUE(back[0].seen);
        expect_ring_in_shot(*this, "back.png", back[0]);
    }
}

// The lobby browser's footer gathers its actions in an Actions menu at
// 640 x 480 and shows them as buttons at wider sizes: a resize straight to
// 800 x 600, 1280 x 960 or 1920 x 1200 from Actions, which is gone there,
// gives the focus to the nearest of the footer's buttons, ring on, never to
// a lobby's Join; the next press acts there.
TEST_P(FocusAfterChange, AFooterControlAResizeTakesAwayHandsTheFocusToTheFootersNearest) {
    const std::string host = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                             "address = 192.168.1.20|Wired\nmode = 2\nsignin = 2\nconnected = 1\nlobbies = 12\n"
                             "account = ada_discord\n";
    for (const char *size : {"800x600", "1280x960", "1920x1200"}) {
        SCOPED_TRACE(size);
        const testfs::ProgramResult r =
            walk(host, "640x480",
                 "view = netplay\nwait = ada_discord\npress = footer\nreport = actions\nresize = " + std::string(size) +
                     "\nreport = resized\n" + shot("resized.png"));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("netplay call join"), std::string::npos) << r.out;
        const std::vector<ReportedRest> actions = report_rests(r.out, "actions"), resized = report_rests(r.out, "resized");
        ASSERT_TRUE(actions.size() == 1 && resized.size() == 1) << r.out;
        ASSERT_EQ(actions[0].text, "Actions") << r.out;
        EXPECT_EQ(resized[0].at.window, "##launcher") << resized[0].text << " in " << resized[0].at.window;
        EXPECT_EQ(resized[0].text, "HostLobby");
        EXPECT_TRUE(resized[0].seen);
        expect_ring_in_shot(*this, "resized.png", resized[0]);
    }
}

// The lobby browser at 640 x 480, online: the footer's shortcut to its
// Actions menu, down to Automatch, which queues; the row then reads
// "Queued 0:00" and keeps the focus and its ring, Down stays on it (it is
// the last row) and the press that follows leaves the queue.
TEST_P(FocusAfterChange, TheAutomatchRowKeepsTheFocusAsItsLabelChanges) {
    const std::string host = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                             "address = 192.168.1.20|Wired\nmode = 2\nsignin = 2\nconnected = 1\nlobbies = 3\n"
                             "account = ada_discord\n";
    const testfs::ProgramResult r =
        walk(host, "640x480",
             "view = netplay\nwait = ada_discord\npress = footer\npress = activate\npress = down until ?Automatch\n"
             "press = activate\npress = down\n" + shot("queued.png") + "press = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const size_t join = r.out.find("netplay call automatch_join");
    const size_t leave = r.out.find("netplay call automatch_leave");
    ASSERT_NE(join, std::string::npos) << r.out;
    EXPECT_NE(leave, std::string::npos) << "the press on Queued left the queue\n" << r.out;
    const std::vector<ReportedNav> navs = reported_navs(r.out, kTag);
    ASSERT_FALSE(navs.empty());
    // The focus as it ended: on the Queued row of the menu's list, ring on
    // and drawn (a focus left on the row's old label has no ring).
    const ReportedNav &last = navs.back();
    EXPECT_NE(last.window.find("##np_footer_scroll"), std::string::npos) << r.out;
    EXPECT_TRUE(last.ring);
    PngImage queued;
    ASSERT_TRUE(queued.load(file("queued.png")));
    EXPECT_TRUE(ring_around(queued, last)) << "the ring on the row at " << last.x << "," << last.y;
}

// The lobby browser's footer at 640 x 480 gathers its actions in a menu
// whose region has no padding: each of its rows, from the first, down to
// the last, shows its ring whole in sight as the focus comes to it.
TEST_P(FocusAfterChange, EachRowOfTheActionsMenuShowsItsRing) {
    const std::string host = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                             "address = 192.168.1.20|Wired\nmode = 2\nsignin = 2\nconnected = 1\nlobbies = 3\n"
                             "account = ada_discord\n";
    std::string steps = "view = netplay\nwait = ada_discord\npress = footer\npress = activate\n";
    for (int i = 0; i < 4; ++i)
        steps += (i ? "press = down\n" : "") + std::string("report = row\n") + shot("row" + std::to_string(i) + ".png");
    const testfs::ProgramResult r = walk(host, "640x480", steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<ReportedRest> rows = report_rests(r.out, "row");
    ASSERT_EQ(rows.size(), 4u) << r.out;
    EXPECT_EQ(rows[0].text, "HostLobby");
    EXPECT_EQ(rest_ids(rows).size(), 4u) << "a row each time";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_NE(rows[i].at.window.find("##np_footer_scroll"), std::string::npos) << rows[i].at.window;
        EXPECT_TRUE(rows[i].seen);
        PngImage frame;
        ASSERT_TRUE(frame.load(file("row" + std::to_string(i) + ".png")));
        EXPECT_TRUE(ring_around(frame, rows[i].at)) << "at " << rows[i].at.x << "," << rows[i].at.y;
    }
}

// Mods, at 800 x 600, opened from PLAY by the header's Mods: the search
// field, its edit begun by Enter and a text typed; pad B (or Escape) ends
// the edit keeping the text and the view stays, the focus on the field; the
// next press goes back to the dashboard.
TEST_P(FocusAfterChange, BackInAFieldBeingEditedEndsTheEditAndStaysInTheView) {
    testfs::write_file(file("game.nds"), std::string(4096, 'g'));
    const std::string host = "[descriptor]\ntitle = Mods Walk\nmedia_noun = ROM\n[game]\npath = " + file("game.nds") +
                             "\n[mods]\nfixture = editors\nfixture = files\nfixture = packages\n";
    // Up from PLAY to Settings, Right to Mods; in Mods, from Features down
    // to Install and right along its row to the search field.
    const testfs::ProgramResult r =
        walk(host, "800x600",
             "press = up until Settings\npress = right until Mods\npress = activate\n"
             "press = down until Install.fakemod\npress = right until Searchfeatures\nkey = Return\ntype = alpha\n" +
                 shot("typed.png") + "press = back\n" + shot("ended.png") + "press = back\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const size_t back = r.out.find(" view 0\n", r.out.find(" view 4\n"));
    ASSERT_NE(r.out.find(" view 4\n"), std::string::npos) << r.out;
    ASSERT_NE(back, std::string::npos) << "the second press went back\n" << r.out;
    // The focus before the view went back: the field, ring on, never a
    // control of the dashboard.
    const ReportedNav field = last_focus_in(r.out.substr(0, back), "body_");
    EXPECT_TRUE(field.ring);
    EXPECT_GT(field.w, 200.0f) << "the search field";
    PngImage ended;
    ASSERT_TRUE(ended.load(file("ended.png")));
    EXPECT_TRUE(ring_around(ended, field)) << "the field keeps the focus and its ring";
    // The field at rest after the first press shows the text typed.
    const size_t first = r.out.rfind("[test-host] walk steps focus ", back);
    ASSERT_NE(first, std::string::npos) << r.out;
    const std::string rest = r.out.substr(first, r.out.find('\n', first) - first);
    EXPECT_NE(rest.find(" text alpha ring on"), std::string::npos) << "the text typed is kept\n" << rest;
}

// Memory-card manager at 800 x 600: Copy to Card 2 makes the second card's
// Save Card ready; pressed and confirmed, Save Card is disabled again, and
// the focus that comes back to it from the dialog goes on to an enabled
// control in sight, with its ring.
TEST_P(FocusAfterChange, AControlDisabledByItsOwnPressHandsTheFocusToAnEnabledOne) {
    // Into the manager and to the first save, which the focus selects; down
    // to Export and along to Copy to Card 2, pressed; over to the second
    // card's Save Card, pressed; right to the dialog's Save, pressed.
    const testfs::ProgramResult r =
        walk(cards_host(*this), "800x600",
             "press = down until OpenMemoryCardManager\npress = activate\npress = down until QuorvelSave1\n"
             "press = down until Export\npress = right until CopytoCard2\npress = activate\nreach = SaveCard|2\n"
             "press = activate\npress = right until Save\npress = activate\n" + shot("saved.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    ASSERT_TRUE(has(r, "cards call execute op=6 card=1 arg=0 confirmed=1")) << "the second card saved\n" << r.out;
    const ReportedNav save_card = last_focus_in(r.out, "/card_pane_", "in Save Card confirmation at ");
    const std::vector<ReportedNav> navs = reported_navs(r.out, kTag);
    ASSERT_FALSE(navs.empty());
    const ReportedNav &last = navs.back();
    EXPECT_NE(last.id, save_card.id) << "the focus left the disabled Save Card\n" << r.out;
    EXPECT_NE(last.window.find("Memory Card Manager/"), std::string::npos) << last.window;
    EXPECT_TRUE(last.ring);
    PngImage saved;
    ASSERT_TRUE(saved.load(file("saved.png")));
    EXPECT_TRUE(ring_around(saved, last)) << "in sight with its ring at " << last.x << "," << last.y;
}

// A table whose header row stays while its rows scroll, at 640 x 480: the
// memory-card manager's saves of a card of twelve, and the lobby browser's
// twelve lobbies. Down to the last row, which scrolls the table, then Up to
// the first: each row Up brings into sight lies clear of the header row,
// its ring drawn along its top and bottom (one left under the header has
// its top side cut off there).
TEST_P(FocusAfterChange, ARowBroughtIntoSightIsClearOfItsTablesFrozenHeaderRow) {
    std::string saves;
    for (int i = 1; i <= 12; ++i)
        saves += "save = " + file("one.mcd") + "|BESLES-0000" + std::to_string(i) + "SAVE|Quorvel Save " +
                 std::to_string(i) + "|1|1|c83030\n";
    const std::string cards = "[descriptor]\ntitle = Card Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                              "media_noun = Disc\nhide_player_tabs = 1\n[settings]\nmemcard_path[0] = " +
                              file("one.mcd") + "\nmemcard_path[1] = " + file("two.mcd") +
                              "\nmemcard_enabled = 1|1\n[cards]\ncard = " + file("one.mcd") + "\n" + saves +
                              "card = " + file("two.mcd") + "\n";
    const std::string lobbies = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                                "address = 192.168.1.20|Wired\nmode = 2\nsignin = 2\nconnected = 1\nlobbies = 12\n"
                                "account = ada_discord\n";
    const struct {
        const char *name;
        const std::string &host;
        std::string to_first_row;
        const char *rows;  // the window of the rows
    } tables[] = {
        {"card manager", cards,
         "press = down until OpenMemoryCardManager\npress = activate\npress = down until QuorvelSave1\n", "/saves_"},
        {"lobby browser", lobbies, "view = netplay\nwait = ada_discord\n", "/netplay_lobby_table_"},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.name);
        std::string steps = t.to_first_row + "press = down*11\n";
        for (int i = 0; i < 11; ++i) steps += "press = up\nreport = up\n" + shot("up" + std::to_string(i) + ".png");
        const testfs::ProgramResult r = walk(t.host, "640x480", steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<ReportedRest> up = report_rests(r.out, "up");
        ASSERT_EQ(up.size(), 11u) << r.out;
        std::string path;
        for (const ReportedRest &rest : up) path += rest.text + " in " + rest.at.window + "\n";
        EXPECT_EQ(rest_ids(up).size(), 11u) << "a row each time:\n" << path;
        for (size_t i = 0; i < up.size(); ++i) {
            SCOPED_TRACE("Up " + std::to_string(i + 1) + " on " + up[i].text);
            EXPECT_NE(up[i].at.window.find(t.rows), std::string::npos) << path;
            EXPECT_TRUE(up[i].seen);
            PngImage frame;
            ASSERT_TRUE(frame.load(file("up" + std::to_string(i) + ".png")));
            const RingSides ring = ring_sides(frame, up[i].at);
            EXPECT_TRUE(ring.top && ring.bottom) << "at " << up[i].at.x << "," << up[i].at.y;
        }
    }
}

// The focus at rest after each press of a walk's steps (host_walk.h): its
// control's text, in order.
std::vector<std::string> walk_rests(const std::string &out, const std::string &walk) {
    std::vector<std::string> found;
    const std::string prefix = std::string(kTag) + "walk " + walk + " focus ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t text = line.find(" text "), ring = line.rfind(" ring ");
        found.push_back(text == std::string::npos || ring < text ? "" : line.substr(text + 6, ring - text - 6));
    }
    return found;
}

// Back to a page puts the focus on the control that left it, ring on: B or
// Escape from the online lobby browser comes back to the netplay mode page
// on Online Netplay, the card chosen, and the next press opens the online
// browser again; "< Back" from Mods comes back to the dashboard on Mods.
TEST_P(FocusAfterChange, BackToAPageFocusesTheControlThatLeftIt) {
    testfs::write_file(file("game.nds"), std::string(4096, 'g'));
    const std::string netplay = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                                file("game.nds") + "\n[netplay]\nmode = 2\naddress = 192.168.1.20|Wired\nsignin = 2\n"
                                "connected = 1\naccount = ada_discord\nlobbies = 3\n";
    const std::string mods = "[descriptor]\ntitle = Mods Walk\nmedia_noun = ROM\n[game]\npath = " + file("game.nds") +
                             "\n[mods]\nfixture = editors\n";
    const struct {
        const char *name;
        const std::string &host;
        const char *steps;
        const char *focus;  // the control that left the page
        const char *again;  // what its press shows again
    } cases[] = {
        {"netplay mode", netplay,
         "reach = NETPLAY\npress = activate\nwait = Online Netplay\nreach = Online Netplay\npress = activate\n"
         "wait = ada_discord\npress = back\nwait = Online Netplay\n",
         "OnlineNetplay", "wait = ada_discord\n"},
        {"mods", mods, "reach = Mods\npress = activate\nwait = < Back\nreach = < Back\npress = activate\nwait = PLAY\n",
         "Mods", "wait = < Back\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const testfs::ProgramResult r = walk(c.host, "800x600", std::string(c.steps) + "press = activate\n" + c.again);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" click "), std::string::npos) << "nothing but the keys or the pad";
        // The focus at rest once the page came back, before the last press.
        const std::vector<std::string> rests = walk_rests(r.out, "steps");
        ASSERT_GE(rests.size(), 2u) << r.out;
        EXPECT_EQ(rests[rests.size() - 2].rfind(c.focus, 0), 0u) << rests[rests.size() - 2] << "\n" << r.out;
    }
}

// Back from the PlayStation controller view, opened by Player 1's or Player
// 2's Configure, by B or Escape and by the header's "< Back", at every size:
// the dashboard, opened at its top, gives the focus back to that Configure
// (below the page's view at 640 x 480 and 800 x 600), ring on, in sight, and
// the next press opens the view again; no press starts the game.
TEST_P(FocusAfterChange, BackFromTheControllerViewLandsOnTheConfigureThatOpenedIt) {
    const std::string psx = start_from_host(*this);
    // To the player's Configure by the walk's arrows or d-pad: through the
    // page from Settings where the page scrolls, up from PLAY where it does
    // not.
    const char *const player1 = "press = up until Settings\npress = down until Configure\n";
    const char *const player2 = "press = up until Settings\npress = down until Player 1\npress = right until Player 2\n"
                                "press = activate\npress = down until Configure\n";
    const char *const by_button = "press = up until < Back\npress = activate\n";
    const struct {
        const char *player;
        const char *size;
        const char *way;  // back from the view
    } cases[] = {
        {player1, "640x480", "press = back\n"},
        {player1, "640x480", by_button},
        {player1, "800x600", "press = back\n"},
        {player1, "800x600", by_button},
        {"press = up until Configure\n", "1280x960", by_button},
        {"reach = Configure\n", "1920x1200", "press = back\n"},
        {player2, "640x480", "press = back\n"},
        {player2, "640x480", by_button},
        {player2, "800x600", "press = back\n"},
        {player2, "800x600", by_button},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.player == player2 ? "Player 2" : "Player 1") + " at " + c.size + ", " + c.way);
        const testfs::ProgramResult r =
            walk(psx, c.size,
                 c.player + std::string("report = configure\npress = activate\nwait = < Back\n") + c.way +
                     "wait = PLAY\nreport = back\n" + shot("back.png") + "press = activate\nwait = < Back\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("result=0 "), std::string::npos) << "no game started\n" << r.out;
        const std::vector<ReportedRest> configure = report_rests(r.out, "configure"), back = report_rests(r.out, "back");
        if (configure.size() != 1 || back.size() != 1) {
            ADD_FAILURE() << "a rest for each report\n" << r.out;
            continue;
        }
        EXPECT_EQ(back[0].at.id, configure[0].at.id) << back[0].text << " in " << back[0].at.window << "\n" << r.out;
        EXPECT_TRUE(back[0].seen);
        expect_ring_in_shot(*this, "back.png", back[0]);
        const size_t after = r.out.find(std::string(kTag) + "walk steps report back ");
        EXPECT_NE(r.out.find(" view 2\n", after), std::string::npos) << "the press opened the view again\n" << r.out;
    }
}

// Every way back from a netplay page lands on the control that opened it:
// from the sign-in page (the Online Netplay card, not signed in) its own
// Back, the header's "< Back" and B or Escape land on Online Netplay; from
// the mode page the header's "< Back" and B or Escape land on the footer's
// NETPLAY. The press that follows opens the page again.
TEST_P(FocusAfterChange, EveryWayBackFromANetplayPageLandsOnTheControlThatOpenedIt) {
    testfs::write_file(file("game.nds"), std::string(4096, 'g'));
    const std::string host = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                             file("game.nds") + "\n[netplay]\naddress = 192.168.1.20|Wired\nsignin = 0\n";
    const std::string to_mode = "reach = NETPLAY\npress = activate\nwait = Online Netplay\n";
    const std::string to_signin = to_mode + "reach = Online Netplay\npress = activate\nwait = Sign in with Discord\n";
    const struct {
        const std::string &to;
        const char *way;
        const char *lands;  // the text of the control that opened the page, as the walk reports it
        const char *back_on, *again;  // shown once back, and once the page opened again
    } cases[] = {
        {to_signin, "reach = Back\npress = activate\n", "OnlineNetplay", "Online Netplay", "Sign in with Discord"},
        {to_signin, "reach = < Back\npress = activate\n", "OnlineNetplay", "Online Netplay", "Sign in with Discord"},
        {to_signin, "press = back\n", "OnlineNetplay", "Online Netplay", "Sign in with Discord"},
        {to_mode, "reach = < Back\npress = activate\n", "NETPLAY", "PLAY", "Online Netplay"},
        {to_mode, "press = back\n", "NETPLAY", "PLAY", "Online Netplay"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(&c.to == &to_signin ? "sign-in page, " : "mode page, ") + c.way);
        const testfs::ProgramResult r = walk(host, "800x600",
                                             c.to + c.way + "wait = " + c.back_on + "\nreport = back\n" +
                                                 shot("back.png") + "press = activate\nwait = " + c.again + "\n");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<ReportedRest> back = report_rests(r.out, "back");
        if (back.size() != 1) {
            ADD_FAILURE() << "a rest for the report\n" << r.out;
            continue;
        }
        EXPECT_EQ(back[0].text.rfind(c.lands, 0), 0u) << back[0].text << "\n" << r.out;
        EXPECT_TRUE(back[0].seen);
        expect_ring_in_shot(*this, "back.png", back[0]);
    }
}

// Down pressed many times from a dialog's first control, then Up as many:
// each way the focus goes on until the last (or the first) control and
// stays there, never coming round to the other end. The built-in browser
// (opened by its button), Host Lobby and Report Message wrapped around.
TEST_P(FocusAfterChange, MovesInDialogsDoNotWrapAround) {
    testfs::write_file(file("game.nds"), std::string(4096, 'g'));
    const std::string netplay = "[descriptor]\ntitle = Netplay Walk\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                                file("game.nds") +
                                "\n[netplay]\nmode = 2\naddress = 192.168.1.20|Wired\nsignin = 2\nconnected = 1\n"
                                "account = ada_discord\nlobbies = 3\nin_room = 1\nhost = 1\nroom_size = 4\n"
                                "member = Ada|0|-1|lhr\nmember = Bo|1|48|r|DE|acc-bo\n"
                                "lobby_chat = Bo|well played|acc-bo|m1\n";
    const std::string browser =
        "[descriptor]\ntitle = Browse Test\nmedia_noun = ROM\n[game]\npath = " + file("game.nds") + "\n";
    const struct {
        const char *name;
        const std::string &host;
        const char *opens;
    } dialogs[] = {
        {"browser", browser, "press = up until BrowseForROM(built-in)\npress = activate\n"},
        {"host_lobby", netplay, "netplay = online\nview = netplay\nopen = host_lobby\n"},
        {"report_message", netplay, "netplay = online\nview = lobby\nflag = np_report_modal\n"},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        testfs::write_file(file("host.ini"), d.host + "[run]\nwalk = " + (pad() ? "pad" : "keys") +
                                                 "\nwalk_size = 800x600\n[walk]\nname = " + d.name +
                                                 "\nexplore = 0\n" + d.opens + "press = down*14\npress = up*14\n");
        script_ = "wait:1000000";
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), file("host.ini")});
        const testfs::ProgramResult r =
            testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        std::vector<std::string> rests = walk_rests(r.out, d.name);
        ASSERT_GE(rests.size(), 28u) << r.out;
        rests.erase(rests.begin(), rests.end() - 28);
        for (const bool down : {true, false}) {
            SCOPED_TRACE(down ? "Down" : "Up");
            const std::vector<std::string> way(rests.begin() + (down ? 0 : 14), rests.begin() + (down ? 14 : 28));
            std::string shown;
            for (const std::string &t : way) shown += t + "\n";
            // Once the focus stayed, it stays; a text seen before never
            // comes again after another.
            for (size_t i = 1; i < way.size(); ++i) {
                if (way[i] == way[i - 1]) continue;
                EXPECT_EQ(std::find(way.begin(), way.begin() + long(i), way[i]), way.begin() + long(i))
                    << "came round again to " << way[i] << ":\n" << shown;
            }
            EXPECT_EQ(way[12], way[13]) << "the focus rests at the end:\n" << shown;
        }
    }
}

// The PlayStation dashboard at 800 x 600, from PLAY: Left from Settings,
// alone in the header, leaves the focus there (it jumped down to the
// footer); Left from DESKTOP ICON reaches Skip launcher on boot on the
// footer's row above, its label reaching under the button.
TEST_P(FocusAfterChange, LeftStaysInTheHeaderAndReachesTheFootersCheckbox) {
    testfs::write_file(file("game.cue"), "FILE \"game.bin\" BINARY\n");
    const std::string host = "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                             "media_noun = Disc\n[verifier]\nserial = SLUS-01234\nsha1 = " +
                             sha1_text(testfs::read_file(file("game.cue"))) + "\n[game]\npath = " + file("game.cue") +
                             "\n[run]\nwalk = " + (pad() ? "pad" : "keys") + "\nwalk_size = 800x600\n"
                             "[walk]\nname = sideways\nexplore = 0\npress = up until Settings\npress = left\n"
                             "press = down until Skiplauncheronboot\npress = down until DESKTOPICON\npress = left\n";
    testfs::write_file(file("host.ini"), host);
    script_ = "wait:1000000";
    const std::vector<std::string> argv =
        testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), file("host.ini")});
    const testfs::ProgramResult r = testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<std::string> rests = walk_rests(r.out, "sideways");
    const auto settings = std::find(rests.begin(), rests.end(), "Settings");
    ASSERT_NE(settings, rests.end()) << r.out;
    ASSERT_NE(settings + 1, rests.end());
    EXPECT_EQ(*(settings + 1), "Settings") << "Left from Settings";
    ASSERT_GE(rests.size(), 2u);
    EXPECT_EQ(rests[rests.size() - 2], "DESKTOPICON") << r.out;
    EXPECT_EQ(rests.back(), "Skiplauncheronboot") << "Left from DESKTOP ICON";
}

// Settings, opened from PLAY by the header's Settings: Tab goes to the next
// control three times, each another one, in sight with its ring, and
// Shift+Tab back to the one before.
TEST_F(FocusRun, TabAndShiftTabGoToTheNextAndThePreviousControl) {
    testfs::write_file(file("game.nds"), std::string(4096, 'g'));
    const testfs::ProgramResult r =
        walk("[descriptor]\ntitle = Tab Test\nmedia_noun = ROM\n[game]\npath = " + file("game.nds") + "\n", "800x600",
             "press = up until Settings\npress = activate\nkey = Tab\nkey = Tab\nkey = Tab\nkey = shift+Tab\n" +
                 shot("tabbed.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const size_t settings = r.out.find(" view 1\n");
    ASSERT_NE(settings, std::string::npos) << r.out;
    std::vector<ReportedNav> focus;
    for (const ReportedNav &n : reported_navs(r.out.substr(settings), kTag))
        if (!n.id.empty() && (focus.empty() || focus.back().id != n.id)) focus.push_back(n);
    ASSERT_GE(focus.size(), 5u) << r.out;
    focus.erase(focus.begin(), focus.end() - 5);
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(focus[i].id, focus[i - 1].id) << "Tab " << i;
    EXPECT_EQ(focus[4].id, focus[2].id) << "Shift+Tab went back\n" << r.out;
    PngImage tabbed;
    ASSERT_TRUE(tabbed.load(file("tabbed.png")));
    EXPECT_TRUE(focus[4].ring);
    EXPECT_TRUE(ring_around(tabbed, focus[4])) << "in sight with its ring at " << focus[4].x << "," << focus[4].y;
}

// The PlayStation dashboard with two memory cards and, in the launcher's
// folder, three save states and two replays: at 640 x 480 and 800 x 600 its
// page scrolls, and the regions of the player's card, the memory card and
// START FROM lie wholly out of view while the focus is above or below them.
// From Settings Down to the end and Up to the top, then Tab from Settings to
// the last control and on, and Shift+Tab back to the first and on: Tab goes
// through every control that Down and Up reach, in their order, each in
// sight with its ring in its frame (New and Player 2, which lie beside
// what Down reaches, too); Shift+Tab goes the same way back; neither goes
// past its end.
TEST_F(FocusRun, TabAndShiftTabGoThroughTheControlsOfRegionsScrolledOutOfView) {
    using namespace start_files;
    testfs::write_file(file("game.cue"), "FILE \"game.bin\" BINARY\n");
    for (const char *sub : {"saves", "saves/scph1001", "saves/replays"}) mkdir(file(sub).c_str(), 0755);
    for (int slot = 0; slot < 3; ++slot)
        testfs::write_file(file("saves/scph1001/state_0000ABCD_disc1_slot0" + std::to_string(slot) + ".pst"),
                           text(state(0x1234)));
    for (int i = 0; i < 2; ++i)
        testfs::write_file(file("saves/replays/run0" + std::to_string(i) + "-boot-20240131-235959Z.psxrpl"),
                           text(replay({{kPowerOnTag, {}}})));
    const std::string host = "[descriptor]\ntitle = Walk Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                             "media_noun = Disc\n[settings]\nmemcard_path[0] = " + file("one.mcd") +
                             "\nmemcard_path[1] = " + file("two.mcd") + "\nmemcard_enabled = 1|1\n[verifier]\n"
                             "serial = SLUS-01234\nsha1 = " + sha1_text(testfs::read_file(file("game.cue"))) +
                             "\n[game]\npath = " + file("game.cue") + "\n";
    const int kPresses = 24;
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        // Down from Settings to DESKTOP ICON, where Down stays, and Up back.
        std::string steps = "press = up until Settings\nreport = down\npress = down until DESKTOPICON\n"
                            "report = up\npress = up until Settings\nreport = start\n";
        for (int i = 0; i < kPresses; ++i) steps += "key = Tab\nreport = tab\n" + shot("tab" + std::to_string(i) + ".png");
        for (int i = 0; i < kPresses; ++i)
            steps += "key = shift+Tab\nreport = back\n" + shot("back" + std::to_string(i) + ".png");
        const testfs::ProgramResult r = walk(host, size, steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<ReportedRest> tab = report_rests(r.out, "tab"), back = report_rests(r.out, "back");
        const std::vector<ReportedRest> start = report_rests(r.out, "start");
        ASSERT_EQ(tab.size(), size_t(kPresses)) << r.out;
        ASSERT_EQ(back.size(), size_t(kPresses)) << r.out;
        ASSERT_EQ(start.size(), 1u) << r.out;
        std::string path;
        for (const ReportedRest &t : tab) path += t.text + " in " + t.at.window + (t.seen ? "\n" : " (unseen)\n");
        // The presses' rests between the reports that mark where each run began.
        const size_t down_at = r.out.find(std::string(kTag) + "walk steps report down ");
        const size_t up_at = r.out.find(std::string(kTag) + "walk steps report up ");
        const size_t start_at = r.out.find(std::string(kTag) + "walk steps report start ");
        ASSERT_TRUE(down_at < up_at && up_at < start_at) << r.out;
        const std::vector<std::string> down = rest_ids(report_rests(r.out.substr(down_at, up_at - down_at), ""));
        std::vector<std::string> up = rest_ids(report_rests(r.out.substr(up_at, start_at - up_at), ""));
        ASSERT_GE(down.size(), 15u) << r.out;
        ASSERT_GE(up.size(), 15u) << r.out;
        std::reverse(up.begin(), up.end());
        std::vector<std::string> tabbed = rest_ids(tab), backed = rest_ids(back);
        tabbed.insert(tabbed.begin(), start[0].at.id);
        EXPECT_TRUE(in_order_within(down, tabbed)) << "Tab passed a control Down reaches:\n" << path;
        EXPECT_TRUE(in_order_within(up, tabbed)) << "Tab passed a control Up reaches:\n" << path;
        for (const char *name : {"Player2", "None", "Configure", "Enabled", "Browse", "New",
                                 "PoweronThegamestartsastheconsoledoes."}) {
            EXPECT_TRUE(std::any_of(tab.begin(), tab.end(), [name](const ReportedRest &t) { return t.text == name; }))
                << name << " never had the focus:\n" << path;
        }
        // The ends: PLAY, the last control, stays under the last Tabs, and
        // Settings, the first, under the last Shift+Tabs.
        EXPECT_EQ(tab[kPresses - 1].text, "PLAY") << path;
        EXPECT_EQ(tab[kPresses - 2].at.id, tab[kPresses - 1].at.id) << path;
        EXPECT_EQ(back[kPresses - 1].at.id, start[0].at.id) << "Shift+Tab ends on Settings";
        EXPECT_EQ(back[kPresses - 2].at.id, start[0].at.id);
        backed.insert(backed.begin(), tabbed.back());
        std::reverse(backed.begin(), backed.end());
        EXPECT_EQ(backed, tabbed) << "Shift+Tab goes back the way Tab came:\n" << path;
        for (int i = 0; i < kPresses; ++i) {
            for (const bool forward : {true, false}) {
                const ReportedRest &rest = (forward ? tab : back)[size_t(i)];
                SCOPED_TRACE(std::string(forward ? "Tab " : "Shift+Tab ") + std::to_string(i + 1) + " on " + rest.text);
                EXPECT_TRUE(rest.seen);
                PngImage frame;
                ASSERT_TRUE(frame.load(file((forward ? "tab" : "back") + std::to_string(i) + ".png")));
                EXPECT_TRUE(ring_around(frame, rest.at)) << "at " << rest.at.x << "," << rest.at.y;
            }
        }
    }
}

// The lobby browser at 640 x 480 with twelve lobbies, more than its list
// shows: Tab from the first row to the last control and on, then Shift+Tab
// back to the first and on. Tab goes through every row and its Join down to
// the server chat, the list scrolling; Shift+Tab from the chat, where the
// list lies wholly out of view above, comes back through all of them from
// the last row up, the same way back, each in sight with its ring; neither
// goes past its end.
TEST_F(FocusRun, TabAndShiftTabGoThroughEveryRowOfAListOutOfView) {
    const std::string host = "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                             "address = 192.168.1.20|Wired\nmode = 2\nsignin = 2\nconnected = 1\nlobbies = 12\n"
                             "account = ada_discord\n";
    const int kPresses = 30;
    std::string steps = "view = netplay\nwait = ada_discord\nreport = start\n";
    for (int i = 0; i < kPresses; ++i) steps += "key = Tab\nreport = tab\n";
    for (int i = 0; i < kPresses; ++i) {
        steps += "key = shift+Tab\nreport = back\n";
        if (i == 2) steps += shot("entered.png");
    }
    const testfs::ProgramResult r = walk(host, "640x480", steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<ReportedRest> start = report_rests(r.out, "start"), tab = report_rests(r.out, "tab"),
                                    back = report_rests(r.out, "back");
    ASSERT_EQ(start.size(), 1u) << r.out;
    ASSERT_EQ(tab.size(), size_t(kPresses)) << r.out;
    ASSERT_EQ(back.size(), size_t(kPresses)) << r.out;
    std::string path;
    for (const ReportedRest &b : back) path += b.text + " in " + b.at.window + (b.seen ? "\n" : " (unseen)\n");
    for (int lobby = 1; lobby <= 12; ++lobby) {
        char name[16];
        std::snprintf(name, sizeof name, "Lobby%03d", lobby);
        for (const std::vector<ReportedRest> *way : {&tab, &back})
            EXPECT_TRUE(std::any_of(way->begin(), way->end(), [name](const ReportedRest &t) {
                return t.text.find(name) != std::string::npos;
            })) << name << (way == &tab ? " by Tab" : " by Shift+Tab") << ":\n" << path;
    }
    std::vector<std::string> tabbed = rest_ids(tab), backed = rest_ids(back);
    tabbed.insert(tabbed.begin(), start[0].at.id);
    EXPECT_EQ(tab[kPresses - 1].at.id, tab[kPresses - 2].at.id) << "Tab stops at the last control";
    EXPECT_EQ(back[kPresses - 1].at.id, back[kPresses - 2].at.id) << "Shift+Tab stops at the first";
    // Shift+Tab goes back through what Tab came through, on to the header.
    backed.insert(backed.begin(), tabbed.back());
    ASSERT_GE(backed.size(), tabbed.size()) << path;
    std::vector<std::string> back_to_start(backed.begin(), backed.begin() + long(tabbed.size()));
    std::reverse(back_to_start.begin(), back_to_start.end());
    EXPECT_EQ(back_to_start, tabbed) << path;
    for (const ReportedRest &b : back) EXPECT_TRUE(b.seen) << b.text << "\n" << path;
    // The third Shift+Tab, from the chat's field, enters the list at its
    // last row.
    EXPECT_NE(back[2].text.find("Lobby012"), std::string::npos) << path;
    EXPECT_NE(back[2].at.window.find("/netplay_lobby_table_"), std::string::npos) << path;
    PngImage entered;
    ASSERT_TRUE(entered.load(file("entered.png")));
    EXPECT_TRUE(ring_around(entered, back[2].at)) << "at " << back[2].at.x << "," << back[2].at.y;
}

// This game's own host at 640 x 480, walked by the test host's steps: from
// PLAY up to Browse For ROM (built-in), into the built-in browser, up to an
// image that is not the dump the build needs, chosen, and down to Use
// selected file. The check fails and its longer reason pushes the panel's
// buttons down: the focus, back on the button that opened the browser, is
// scrolled into sight with its ring.
TEST(FocusAfterAVerdict, AnImageChosenInTheBuiltInBrowserThatFailsLeavesTheFocusInSight) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        PinnedRelease release;
        testfs::write_file(release.release().file("bad.nds"), std::string(4096, 'b'));
        const std::string shot = release.scratch("after.png");
        const std::string walk = std::string("TEST_WALK=walk = ") + (pad ? "pad" : "keys") +
                                 "\nwalk_size = 640x480\nname = verdict\nexplore = 0\n"
                                 "press = up until BrowseForROM(built-in)\npress = activate\npress = up until bad.nds\n"
                                 "press = activate\npress = down until Useselectedfile\npress = activate\nshot = " +
                                 shot + "\n";
        const PinnedRun r = release.run("wait:1000000", {walk});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        ASSERT_NE(r.out.find("game " + release.release().file("bad.nds")), std::string::npos) << r.out;
        // The focus the last press came to rest on, once the verdict was in.
        const size_t last = r.out.rfind("[test-host] walk verdict focus ");
        ASSERT_NE(last, std::string::npos) << r.out;
        const std::string line = r.out.substr(last, r.out.find('\n', last) - last);
        const size_t in = line.find(" in "), at = line.find(" at ");
        ASSERT_TRUE(in != std::string::npos && at != std::string::npos) << line;
        EXPECT_NE(line.substr(in, at - in).find("/game_"), std::string::npos) << line;
        EXPECT_NE(line.find(" ring on sight in"), std::string::npos) << "all of it in sight, its ring drawn: " << line;
        ReportedNav focus;
        ASSERT_EQ(std::sscanf(line.c_str() + at, " at %f,%f size %f,%f", &focus.x, &focus.y, &focus.w, &focus.h), 4)
            << line;
        PngImage after;
        ASSERT_TRUE(after.load(shot));
        EXPECT_TRUE(ring_around(after, focus)) << "its ring drawn: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FocusAfterChange, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

}  // namespace
