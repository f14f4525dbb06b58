// Saves and memory cards in a real window under a virtual X server, driven by
// the UI script: the test host plays a PlayStation, Super Nintendo or
// Nintendo 64 game, the fake card service answers from its scenario and logs
// every call, and a stand-in desktop dialog answers each file request by its
// title. The manager is whole from the smallest window up, follows the window
// when it is resized, and a pad alone reaches a save and its deletion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "memcard_reader.h"
#include "png_probe.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Where things sit in the 1100 x 880 window: the SAVES panel at the top of
// a PlayStation dashboard that hides its player tabs (without a card service,
// so no manager button above it), the manager with two loaded cards, and its
// dialogs.
const char kNewCard[] = "click:811,298";
const int kFirstBlockX = 588, kBlockY = 249;
const char kOpenManager[] = "click:552,138";
const char kPane0Row0[] = "click:200,425", kPane0Row1[] = "click:200,480", kPane1Row0[] = "click:722,425";
const char kExport0[] = "click:98,727", kImport0[] = "click:190,727", kCopyTo2[] = "click:311,727";
const char kDelete1[] = "click:954,727";
const char kPane1Name[] = "click:640,197";  // a text: the pointer rests there on nothing that lights up
const char kConfirmDelete[] = "click:531,505";
const char kCloseManager[] = "click:1062,29";
const char kKeepEditing[] = "click:307,475", kDiscardChanges[] = "click:452,475";
// The battery save row of a Super Nintendo game panel.
const char kImportSave[] = "click:265,723", kClearSave[] = "click:357,723";

class CardsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        mkdir(dir_.file("bin").c_str(), 0755);
        // A desktop dialog that records its arguments and answers from a
        // table of titles; a title without an answer is cancelled.
        testfs::write_file(dir_.file("bin/zenity"),
                           "#!/bin/sh\n"
                           "title=\n"
                           "for a in \"$@\"; do\n"
                           "  printf '%s\\n' \"$a\" >> \"$ZENITY_LOG\"\n"
                           "  case \"$a\" in --title=*) title=${a#--title=} ;; esac\n"
                           "done\n"
                           "answer=$(awk -F '\\t' -v t=\"$title\" '$1 == t { print $2; exit }' \"$ZENITY_ANSWERS\")\n"
                           "[ -n \"$answer\" ] || exit 1\n"
                           "printf '%s\\n' \"$answer\"\n");
        chmod(dir_.file("bin/zenity").c_str(), 0755);
        testfs::write_file(dir_.file("answers"), "");
    }

    void answer(const std::string &title, const std::string &path) {
        testfs::write_file(dir_.file("answers"), testfs::read_file(dir_.file("answers")) + title + "\t" + path + "\n");
    }

    testfs::ProgramResult run(const std::string &host_file, const std::string &script, const char *scale = nullptr) {
        testfs::write_file(dir_.file("host.ini"), host_file);
        testfs::XServerOptions screen;
        screen.screen = "2800x1200x24";
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")}, screen);
        // The last step comes to rest before the script ends.
        script_ = script + ";mark";
        if (scale) scale_ = scale;
        path_ = dir_.file("bin") + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
        log_ = dir_.file("zenity.log");
        answers_ = dir_.file("answers");
        Env env = testfs::window_test_env(
            script_.c_str(),
            {{"PATH", path_.c_str()}, {"ZENITY_LOG", log_.c_str()}, {"ZENITY_ANSWERS", answers_.c_str()}});
        if (scale) env.push_back({"JNX_FORCE_SCALE", scale_.c_str()});
        return testfs::run_program(argv, dir_.path(), env);
    }

    std::string file(const std::string &name) const { return dir_.file(name); }
    std::string shot(const std::string &name) const { return "shot:" + dir_.file(name); }

    // A PlayStation game whose two slots hold the scenario's cards.
    std::string playstation(const std::string &cards) const {
        return "[descriptor]\ntitle = Card Test\nconsole_name = PLAYSTATION\nconsole_key = psx\nmedia_noun = Disc\n"
               "hide_player_tabs = 1\n[settings]\nmemcard_path[0] = " +
               file("one.mcd") + "\nmemcard_path[1] = " + file("two.mcd") + "\nmemcard_enabled = 1|1\n" + cards;
    }

    // Two cards of one and two saves; the second is damaged. Both carry a
    // note, so their rows line up.
    std::string two_cards(int frames1 = 3, int frames2 = 2) const {
        return "[cards]\ncard = " + file("one.mcd") + "|note:Checked: directory and block chain are sound.\n" +
               "save = " + file("one.mcd") + "|BESLES-00001GAME|Quorvel Save 1|1|" + std::to_string(frames1) +
               "|c83030\nsave = " + file("one.mcd") + "|BESLES-00001GAM2|Quorvel Save 2|2|" +
               std::to_string(frames2) + "|3050c8\ncard = " + file("two.mcd") +
               "|damaged|note:Frame 7 of the directory has a bad checksum.\nsave = " + file("two.mcd") +
               "|BASLUS-00002DEMO|Other Game|1|1|30c850\n";
    }

    testfs::TempDir dir_;
    std::string script_, path_, log_, answers_, scale_;
};

bool has(const testfs::ProgramResult &r, const std::string &text) { return r.out.find(text) != std::string::npos; }

std::vector<std::string> lines_with(const std::string &text, const std::string &part) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
}

// The last report line of a slot.
std::string last_slot_line(const testfs::ProgramResult &r, int slot) {
    const std::vector<std::string> lines = lines_with(r.out, "cards slot " + std::to_string(slot) + " ");
    return lines.empty() ? "" : lines.back();
}

const char kTag[] = "[test-host] ";
const char kManager[] = "Memory Card Manager";

// Where the host found a text drawn in the manager after a frame; false when
// it was not drawn there.
bool found_in_manager(const std::string &out, int frame, const std::string &text, float *x, float *y) {
    const std::vector<std::string> lines = reported_lines(
        out, std::string(kTag) + "frame " + std::to_string(frame) + " found " + text + "|0|" + kManager + " at ");
    return !lines.empty() && std::sscanf(lines[0].c_str(), "%f,%f", x, y) == 2 && *x >= 0.0f;
}

// A window of a reported frame centred on the launcher's window and inside it.
void expect_centred(const ReportedWindow &w, float width, float height, const std::string &what) {
    EXPECT_NEAR(w.x, (width - w.w) * 0.5f, 1.0f) << what;
    EXPECT_NEAR(w.y, (height - w.h) * 0.5f, 1.0f) << what;
    EXPECT_TRUE(w.x >= 0.0f && w.y >= 0.0f && w.x + w.w <= width && w.y + w.h <= height) << what;
}

// A window size the script asks for, and the size in UI units it gives.
struct AskedSize {
    const char *asked;
    float w, h;
};

// The manager opened in a window of the first size, then the window resized
// to the others: at each, the manager is as large as the window leaves it,
// centred, and shows both cards' names, their verdicts and the first save of
// each in the part of its body in sight, nothing drawn past an edge.
TEST_F(CardsWindow, TheManagerIsWholeAndFollowsTheWindowFromTheSmallestSizeUp) {
    const struct {
        const char *scale;
        std::vector<AskedSize> sizes;
    } runs[] = {
        {nullptr, {{"640x480", 640, 480}}},
        {nullptr, {{"800x600", 800, 600}, {"640x480", 640, 480}, {"1280x960", 1280, 960}}},
        {"2", {{"1280x960", 640, 480}, {"2600x700", 1300, 480}, {"640x480", 640, 480}}},
    };
    const char *const texts[] = {"Memory Card 1", "Memory Card 2", "one.mcd",        "two.mcd",
                                 "Valid card",    "Damaged card",  "Quorvel Save 1", "Other Game"};
    for (const auto &run_case : runs) {
        // The manager opens once the first size came; each look is at the
        // mark after a size, once the manager has followed it.
        ReportedSteps steps;
        const int open_at = steps.step(std::string("size:") + run_case.sizes[0].asked);
        std::vector<int> looks;
        std::string report = "[run]\n";
        for (size_t i = 0; i < run_case.sizes.size(); ++i) {
            looks.push_back(i > 0 ? steps.step(std::string("size:") + run_case.sizes[i].asked) : steps.mark());
            const std::string f = "mark " + std::to_string(looks.back());
            report += "windows_at = " + f + "\ncontrols_at = " + f + "\n";
            for (const char *text : texts) report += "find_at = " + f + "|" + text + "|0|" + kManager + "\n";
        }
        const testfs::ProgramResult r = run(
            playstation(two_cards() + "open_at = mark " + std::to_string(open_at) + "\n") + report, steps.script,
            run_case.scale);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        for (size_t i = 0; i < looks.size(); ++i) {
            const AskedSize &size = run_case.sizes[i];
            const int frame = reported_mark_frame(r.out, kTag, looks[i]);
            ASSERT_GT(frame, 0) << r.out;
            const std::string what = std::string(size.asked) + (run_case.scale ? " at scale 2" : "") + ", frame " +
                                     std::to_string(frame);
            const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
            const ReportedWindow *root = reported_named(windows, "##launcher");
            ASSERT_TRUE(root && root->w == size.w && root->h == size.h) << what << "\n" << r.out;
            const ReportedWindow *manager = reported_named(windows, kManager);
            const ReportedWindow *body = reported_named(windows, "manager_body");
            ASSERT_TRUE(manager && body) << what << "\n" << r.out;
            // It wants more than any of these windows gives it: all of the
            // window but 12 on each side.
            EXPECT_EQ(manager->w, size.w - 24.0f) << what;
            EXPECT_EQ(manager->h, size.h - 24.0f) << what;
            expect_centred(*manager, size.w, size.h, what);
            for (const char *text : texts) {
                float x = -1, y = -1;
                ASSERT_TRUE(found_in_manager(r.out, frame, text, &x, &y)) << what << ": " << text << " not drawn";
                EXPECT_TRUE(x >= body->x && x <= body->x + body->w && y >= body->y && y <= body->y + body->h)
                    << what << ": " << text << " at " << x << "," << y << " out of sight";
            }
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            found_in_manager(r.out, frame, "one.mcd", &x1, &y1);
            found_in_manager(r.out, frame, "two.mcd", &x2, &y2);
            EXPECT_TRUE(x1 < x2 && std::fabs(y1 - y2) < 8.0f) << what << ": the cards side by side";
            EXPECT_EQ(reported_past_clip(r.out, kTag, frame), "none") << what;
            EXPECT_EQ(reported_cut_text(r.out, kTag, frame), "none") << what;
        }
    }
}

// From 800 x 600 up, however the window came to its size, every control of
// both card panes is whole in sight as the manager opens or follows the
// window: none lies under the body's bottom edge for a scroll to uncover.
TEST_F(CardsWindow, ThePanesControlsAreWholeInSightFrom800x600Up) {
    const std::vector<AskedSize> runs[] = {
        {{"800x600", 800, 600}},
        {{"1920x1200", 1920, 1200}, {"800x600", 800, 600}, {"1280x960", 1280, 960}, {"800x600", 800, 600}},
    };
    for (const std::vector<AskedSize> &sizes : runs) {
        ReportedSteps steps;
        const int open_at = steps.step(std::string("size:") + sizes[0].asked);
        std::vector<int> looks;
        std::string report = "[run]\n";
        for (size_t i = 0; i < sizes.size(); ++i) {
            looks.push_back(i > 0 ? steps.step(std::string("size:") + sizes[i].asked) : steps.mark());
            report += "windows_at = mark " + std::to_string(looks.back()) + "\ncontrols_at = mark " +
                      std::to_string(looks.back()) + "\n";
        }
        const testfs::ProgramResult r = run(
            playstation(two_cards() + "open_at = mark " + std::to_string(open_at) + "\n") + report, steps.script);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::string came;
        for (size_t i = 0; i < looks.size(); ++i) {
            came += (i ? " to " : "") + std::string(sizes[i].asked);
            const int frame = reported_mark_frame(r.out, kTag, looks[i]);
            ASSERT_GT(frame, 0) << r.out;
            const ReportedWindow *body = nullptr;
            const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
            body = reported_named(windows, "manager_body");
            ASSERT_TRUE(body) << came << "\n" << r.out;
            int seen = 0;
            for (const ReportedControl &c : reported_controls(r.out, kTag, frame)) {
                // The buttons: the pane's own row and its body's, not the
                // saves list's rows (a cut row is how a list shows more).
                const std::string own = reported_own_name(c.window);
                if (c.window.find("/card_pane_") == std::string::npos || (own != "card_pane" && own != "card_body"))
                    continue;
                ++seen;
                EXPECT_TRUE(c.y >= body->y - 0.5f && c.y + c.h <= body->y + body->h + 0.5f &&
                            c.shown_y0() <= c.y + 0.5f && c.shown_y1() >= c.y + c.h - 0.5f)
                    << came << ": " << describe(c) << " not whole in the body " << body->y << ".."
                    << body->y + body->h;
            }
            EXPECT_EQ(seen, 2 * 9) << came << ": both panes' nine buttons reported\n" << r.out;
        }
    }
}

// "Skip the launcher on boot?" opened at twice the scale, then the window
// made wide and low and then as small as it goes: the dialog stays centred.
TEST_F(CardsWindow, TheSkipDialogStaysCentredWhenTheWindowIsResized) {
    const AskedSize sizes[] = {{"1280x960", 640, 480}, {"2600x700", 1300, 480}, {"640x480", 640, 480}};
    ReportedSteps steps;
    steps.step("size:1280x960");
    std::vector<int> looks;
    std::string report = "[run]\n";
    for (size_t i = 0; i < 3; ++i) {
        // "Skip launcher on boot" at the footer's left, in window pixels.
        looks.push_back(steps.step(i > 0 ? std::string("size:") + sizes[i].asked : std::string("click:80,836")));
        report += "windows_at = mark " + std::to_string(looks.back()) + "\n";
    }
    const testfs::ProgramResult r = run(playstation(two_cards()) + report, steps.script, "2");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (size_t i = 0; i < 3; ++i) {
        const int frame = reported_mark_frame(r.out, kTag, looks[i]);
        const std::string what = std::string(sizes[i].asked) + ", frame " + std::to_string(frame);
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
        const ReportedWindow *root = reported_named(windows, "##launcher");
        ASSERT_TRUE(root && root->w == sizes[i].w && root->h == sizes[i].h) << what << "\n" << r.out;
        const ReportedWindow *dialog = reported_named(windows, "Skip the launcher on boot?");
        ASSERT_TRUE(dialog) << what << "\n" << r.out;
        expect_centred(*dialog, sizes[i].w, sizes[i].h, what);
    }
}

// At 640 x 480, by the pad alone: down over the first card's saves, which
// the focus selects in turn, to the card's last control (Details, which
// the selection enabled), up and across to Delete, A asks, and the
// question, centred also after the window grew, deletes the save selected
// last.
TEST_F(CardsWindow, APadAloneSelectsASaveAndDeletesIt) {
    const int kA = 0, kUp = 11, kDown = 12, kRight = 14;
    // The manager opens once the window has its size and the pad is taken;
    // each press goes once the one before came to rest.
    ReportedSteps steps;
    steps.command("size:640x480");
    const int open_at = steps.step("padattach");
    steps.mark();
    auto press = [&steps](int button, int times = 1) {
        for (int i = 0; i < times; ++i) steps.step("padbutton:" + std::to_string(button));
    };
    press(kDown, 10);  // extra presses stay on the card's last control
    press(kUp);
    press(kRight);
    press(kA);
    steps.step("size:1280x960");
    press(kRight);
    press(kA);
    const testfs::ProgramResult r =
        run(playstation(two_cards() + "open_at = mark " + std::to_string(open_at) + "\n") + "[run]\nnav = 1\n",
            steps.script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(lines_with(r.out, " click ").empty()) << "nothing but the pad";

    int selected = -1;
    for (const std::string &line : lines_with(r.out, "cards slot 0 ")) {
        const size_t at = line.find(" selected=");
        if (at != std::string::npos && std::atoi(line.c_str() + at + 10) >= 0)
            selected = std::atoi(line.c_str() + at + 10);
    }
    ASSERT_EQ(selected, 1) << "the second save, the last the focus passed over\n" << r.out;
    bool ring_on_save = false, ring_on_delete = false;
    for (const std::string &line : lines_with(r.out, " nav ")) {
        const bool ring = line.find(" ring on") != std::string::npos;
        ring_on_save = ring_on_save || (ring && line.find(std::string(kManager) + "/") != std::string::npos &&
                                        line.find("/saves_") != std::string::npos);
        ring_on_delete = ring_on_delete || (ring && line.find(" in Delete save from draft at ") != std::string::npos);
    }
    EXPECT_TRUE(ring_on_save) << "the focus ring on a row of the saves list\n" << r.out;
    EXPECT_TRUE(ring_on_delete) << "the focus ring in the question\n" << r.out;
    EXPECT_TRUE(has(r, "cards open=1 windows=Memory Card Manager,Delete save from draft notice=")) << r.out;
    // Where the question stood once the window had grown under it.
    ReportedWindow question;
    for (const std::string &line : lines_with(r.out, "cards places display=1280x960; ")) {
        const size_t at = line.find("; Delete save from draft at ");
        if (at == std::string::npos) continue;
        ASSERT_EQ(std::sscanf(line.c_str() + at, "; Delete save from draft at %f,%f size %f,%f", &question.x,
                              &question.y, &question.w, &question.h),
                  4);
    }
    ASSERT_GT(question.w, 0.0f) << "the question open in the grown window\n" << r.out;
    expect_centred(question, 1280, 960, "the question after the window grew");
    const std::vector<std::string> executes = lines_with(r.out, "cards call execute op=");
    ASSERT_EQ(executes.size(), 3u) << "two opens and the deletion\n" << r.out;
    EXPECT_NE(executes[2].find("execute op=3 card=0 arg=0 confirmed=1 value=" + std::to_string(selected) + " "),
              std::string::npos)
        << executes[2];
}

TEST_F(CardsWindow, NewMakesAFormattedBlankCardTheFirstSlotsCard) {
    answer("Create new memory card", file("blank.mcd"));
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "psx");
    const testfs::ProgramResult r =
        run("[descriptor]\ntitle = Card Test\nconsole_name = PLAYSTATION\nconsole_key = psx\nhide_player_tabs = 1\n"
            "[settings]\nmemcard_enabled = 1|1\n",
            "mark;" + shot("before.png") + ";" + kNewCard + ";mark;" + shot("after.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string card = testfs::read_file(file("blank.mcd"));
    EXPECT_EQ(memcard_reader::problems_of_blank_card(card), "") << "a card of " << card.size() << " bytes";
    EXPECT_TRUE(has(r, "[test-host] setting memcard_path[0]=" + file("blank.mcd") + "\n")) << r.out;
    const std::string dialog = testfs::read_file(log_);
    EXPECT_NE(dialog.find("--title=Create new memory card\n--save\n"), std::string::npos) << dialog;

    // Before, nothing describes the slot and block 1 shows as a preview; the
    // card made here is empty.
    PngImage before, after;
    ASSERT_TRUE(before.load(file("before.png")));
    ASSERT_TRUE(after.load(file("after.png")));
    const long accent = png_rgb(theme.accent.r, theme.accent.g, theme.accent.b);
    EXPECT_TRUE(png_near(before.at(kFirstBlockX, kBlockY), accent, 12)) << png_hex(before.at(kFirstBlockX, kBlockY));
    EXPECT_FALSE(png_near(after.at(kFirstBlockX, kBlockY), accent, 40)) << png_hex(after.at(kFirstBlockX, kBlockY));
}

TEST_F(CardsWindow, TheManagerShowsTheCardsAndEachEditSendsOneRequest) {
    answer("Import PS1 save", file("in/NEW.mcs"));
    answer("Export PS1 save", file("out/S2.mcs"));
    const std::string script = std::string("mark;") + kOpenManager + ";mark;" + shot("opened.png") + ";" +
                               kPane0Row0 + ";mark;" + kCopyTo2 + ";mark;" + kPane1Row0 + ";mark;" + kDelete1 +
                               ";mark;" + kConfirmDelete + ";mark;" + kImport0 + ";mark;" + kPane0Row1 + ";mark;" +
                               kExport0;
    const testfs::ProgramResult r = run(playstation(two_cards()), script);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    EXPECT_TRUE(has(r, "path=" + file("one.mcd") + " loaded=1 valid=1 structure=1 writable=1 dirty=0 free=12 "
                        "selected=-1 message=\"\" saves=Quorvel Save 1/1b/3f,Quorvel Save 2/2b/2f\n"))
        << r.out;
    EXPECT_TRUE(has(r, "path=" + file("two.mcd") + " loaded=1 valid=0 structure=1 writable=1 dirty=0 free=14 "
                        "selected=-1 message=\"\" saves=Other Game/1b/1f\n"))
        << r.out;

    // One request per edit, with its fields, each followed by a fresh
    // report of both slots.
    const std::string expected[] = {
        "execute op=2 card=0 arg=1 confirmed=0 value=0 revision=1 path=\n",
        "execute op=3 card=1 arg=0 confirmed=1 value=0 revision=2 path=\n",
        "execute op=4 card=0 arg=0 confirmed=0 value=0 revision=1 path=" + file("in/NEW.mcs") + "\n",
        "execute op=5 card=0 arg=0 confirmed=0 value=1 revision=2 path=" + file("out/S2.mcs") + "\n",
    };
    const std::vector<std::string> executes = lines_with(r.out, "cards call execute op=");
    ASSERT_EQ(executes.size(), 6u) << "two opens and four edits: " << r.out;
    for (const std::string &e : expected) {
        const size_t at = r.out.find("[test-host] cards call " + e);
        ASSERT_NE(at, std::string::npos) << e << r.out;
        const size_t next = at + std::string("[test-host] cards call ").size() + e.size();
        const std::string views = "[test-host] cards call view 0\n[test-host] cards call view 1\n";
        EXPECT_EQ(r.out.compare(next, views.size(), views), 0) << "after " << e;
    }
    EXPECT_NE(last_slot_line(r, 0).find("dirty=1 free=11 selected=1 message=\"\" saves=Quorvel Save 1/1b/3f,"
                                        "Quorvel Save 2/2b/2f,Imported NEW.mcs/1b/1f"),
              std::string::npos)
        << last_slot_line(r, 0);
    EXPECT_NE(last_slot_line(r, 1).find("dirty=1 free=14 selected=0 message=\"\" saves=Quorvel Save 1/1b/3f"),
              std::string::npos)
        << last_slot_line(r, 1);
    EXPECT_TRUE(has(r, "notice=\"MCS exported. No card changed and no backup created.\"")) << r.out;
    const std::string dialogs = testfs::read_file(log_);
    EXPECT_NE(dialogs.find("--title=Export PS1 save\n--save\n--confirm-overwrite\n--filename=" +
                           file("BESLES-00001GAM2.mcs") + "\n"),
              std::string::npos)
        << dialogs;

    // What the opened manager shows: the used blocks, the first save's icon,
    // and the second card in the damaged colour.
    PngImage png;
    ASSERT_TRUE(png.load(file("opened.png")));
    EXPECT_TRUE(png_near(png.at(70, 360), 0x3CA082, 8)) << png_hex(png.at(70, 360));
    EXPECT_FALSE(png_near(png.at(145, 360), 0x3CA082, 40)) << "block 4 is free";
    const long icon = png.at(76, 420);
    EXPECT_TRUE(((icon >> 16) & 0xFF) > 0x40 && (icon & 0xFF) > 0x20) << "an icon frame of the save: " << png_hex(icon);
    bool damaged = false;
    for (int x = 582; x < 680 && !damaged; ++x) damaged = png_near(png.at(x, 307), 0xFF6659, 40);
    EXPECT_TRUE(damaged) << "\"Damaged card\" in its colour";
}

TEST_F(CardsWindow, AFailedRequestShowsTheServicesTextAndChangesNothing) {
    const testfs::ProgramResult r =
        run(playstation(two_cards(1, 1) + "fail = 3|The card is locked.\n"),
            std::string("mark;") + kOpenManager + ";mark;" + kPane1Row0 + ";mark;" + kPane1Name + ";mark;" +
                shot("before.png") + ";" + kDelete1 + ";mark;" + kConfirmDelete + ";mark;" + shot("after.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "notice=\"The card is locked.\"")) << r.out;
    EXPECT_EQ(lines_with(r.out, "cards call execute op=3 ").size(), 1u) << r.out;
    EXPECT_NE(last_slot_line(r, 1).find("dirty=0 free=14 selected=0 message=\"\" saves=Other Game/1b/1f"),
              std::string::npos)
        << last_slot_line(r, 1);

    // Both panes look as they did; only the notice line under them changed.
    PngImage before, after;
    ASSERT_TRUE(before.load(file("before.png")));
    ASSERT_TRUE(after.load(file("after.png")));
    int differing = 0;
    for (int y = 140; y < 805; ++y) {
        for (int x = 40; x < 1060; ++x) differing += before.at(x, y) != after.at(x, y);
    }
    EXPECT_EQ(differing, 0);
    bool notice = false;
    for (int x = 36; x < 200 && !notice; ++x) notice = before.at(x, 828) != after.at(x, 828);
    EXPECT_TRUE(notice) << "the service's text shows under the panes";
}

TEST_F(CardsWindow, ClosingWithUnsavedChangesAsksAndKeepEditingKeepsThem) {
    const testfs::ProgramResult r =
        run(playstation(two_cards()), std::string("mark;") + kOpenManager + ";mark;" + kPane0Row0 + ";mark;" +
                                          kCopyTo2 + ";mark;" + kCloseManager + ";mark;" + shot("asked.png") + ";" +
                                          kKeepEditing + ";mark;" + shot("kept.png"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> states = lines_with(r.out, "cards open=");
    ASSERT_GE(states.size(), 2u);
    EXPECT_TRUE(has(r, "cards open=1 windows=Memory Card Manager,Unsaved card changes notice=")) << r.out;
    EXPECT_EQ(states.back().find("cards open=1 windows=Memory Card Manager notice="), 12u) << states.back();
    EXPECT_NE(last_slot_line(r, 1).find(" dirty=1 "), std::string::npos) << last_slot_line(r, 1);
    EXPECT_EQ(lines_with(r.out, "cards call execute op=1 ").size(), 0u) << "nothing was discarded";
    EXPECT_EQ(lines_with(r.out, "cards call execute op=6 ").size(), 0u) << "nothing was saved";
}

// Closing the launcher with a card draft unsaved asks first; discarding the
// draft lets the launcher close at once.
TEST_F(CardsWindow, QuittingWithUnsavedChangesAsksAndDiscardingEndsTheRun) {
    const testfs::ProgramResult r =
        run(playstation(two_cards()) + "[run]\nquit_at = mark 4\n",
            std::string("mark;") + kOpenManager + ";mark;" + kPane0Row0 + ";mark;" + kCopyTo2 + ";mark;mark;" +
                kDiscardChanges + ";wait:300");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "cards open=1 windows=Memory Card Manager,Unsaved card changes notice=")) << r.out;
    EXPECT_EQ(lines_with(r.out, "cards call execute op=1 card=1 arg=0 confirmed=1 ").size(), 1u) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=1 path=")) << r.out;
    const std::vector<std::string> hooks = lines_with(r.out, "[test-host] hook phase0=");
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_LT(std::atoi(hooks[0].c_str() + std::string("[test-host] hook phase0=").size()), 300)
        << "the run ended when the draft was discarded, not at the script's end";
}

TEST_F(CardsWindow, ImportAndClearOfTheBatterySaveKeepABackup) {
    testfs::write_file(file("game.srm"), "old save");
    testfs::write_file(file("new.srm"), "new save bytes");
    answer("Import SRAM save", file("new.srm"));
    const std::string host = "[descriptor]\ntitle = Save Test\nconsole_name = SUPER NINTENDO\nconsole_key = snes\n"
                             "native_save_path = " +
                             file("game.srm") + "\n";
    testfs::ProgramResult r = run(host, std::string("mark;") + kImportSave);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(testfs::read_file(file("game.srm")), "new save bytes");
    EXPECT_EQ(testfs::read_file(file("game.srm.bak")), "old save");
    EXPECT_NE(testfs::read_file(log_).find("--file-filter=Battery save (.srm .sav) | *.srm *.sav"), std::string::npos);

    r = run(host, std::string("mark;") + kClearSave);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(testfs::exists(file("game.srm")));
    EXPECT_EQ(testfs::read_file(file("game.srm.bak")), "new save bytes");
}

// Nintendo 64: what the host and the model's operations set for each port
// reaches the model's descriptions and the record handed back for the
// runtime.
TEST_F(CardsWindow, PakKindsAndTransferPakCartridgesReachTheHandOver) {
    const std::string game = "[descriptor]\ntitle = Pak Test\nconsole_name = NINTENDO 64\nconsole_key = n64\n"
                             "max_players = 4\npak_port_count = 4\n[settings]\ntpak_rom[1] = " +
                             file("blue.gb") + "\npak_kind = 0|0|0|-1\n";
    testfs::ProgramResult r = run(game + "[paks]\ninspect = 1\nstep = 3|set_rom|0|" + file("red.gb") +
                                      "\nstep = 4|set_save|0|" + file("red.sav") +
                                      "\nstep = 5|set_kind|2|1\nstep = 6|set_kind|1|0\nstep = 7|toggle|3\n",
                                  "wait:12");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const char *const seen[] = {
        "frame 1 paks port 1 kind=1 tpak=1 inspected=1 cart=blue.gb save=(none) id=ID-",
        "frame 3 paks port 0 kind=1 tpak=1 inspected=1 cart=red.gb save=(none) id=ID-",
        "frame 4 paks port 0 kind=1 tpak=1 inspected=1 cart=red.gb save=red.sav id=ID-",
        "frame 5 paks port 2 kind=1 tpak=1 inspected=0 cart= save=",
        "frame 6 paks port 1 kind=0 tpak=0 inspected=1 cart=blue.gb",
        "frame 7 paks port 3 kind=1 tpak=1 inspected=0",
    };
    for (const char *line : seen) EXPECT_TRUE(has(r, line)) << line << "\n" << r.out;
    const std::string handed[] = {
        "setting tpak_rom[0]=" + file("red.gb") + "\n", "setting tpak_save[0]=" + file("red.sav") + "\n",
        "setting pak_kind[0]=1\n", "setting pak_kind[1]=-1\n", "setting pak_kind[2]=1\n", "setting pak_kind[3]=1\n"};
    for (const std::string &line : handed) EXPECT_TRUE(has(r, line)) << line << r.out;
    EXPECT_FALSE(has(r, "setting tpak_rom[1]=")) << "the cartridge of port 2 stays";

    // With the host's own choices, the kinds live in the host's array.
    r = run(game + "[paks]\nchoices = 1|0|2|0\noptions = 7\nstep = 3|set_kind|3|2\nstep = 4|set_kind|0|0\n", "wait:8");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "frame 1 paks port 2 kind=2 tpak=0")) << r.out;
    EXPECT_TRUE(has(r, "paks host choices=0|0|2|2 options=7\n")) << r.out;
    EXPECT_FALSE(has(r, "setting pak_kind[")) << "the settings' switches stay as they were";
}

}  // namespace
