// A PlayStation game of the test host in a real window under a virtual X
// server: the START FROM list over a saves folder in the launcher's own
// folder, the choice reaching the stand-in runtime's environment, and the
// cover gallery of the disc's artwork folder. The test's folder holds the
// test host's program, so it is the launcher's folder.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "png_probe.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "start_from_files.h"
#include "test_files.h"
#include "test_host_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "x_server.h"

namespace {

using namespace start_files;

const char kSerial[] = "SLUS-01234";
// In the 1100 x 880 window: the middle of the game panel's art, its arrows,
// and PLAY. START FROM stands below the player card and the memory cards: in
// a window 1100 high, its first save-state row, that row's thumbnail and tag,
// and PLAY.
const int kArtX = 224, kArtY = 270;
const char kPlay[] = "click:970,818;";
const char kTallWindow[] = "size:1100x1100;";
const char kFirstStateRow[] = "click:700,823;";
const int kThumbX = 522, kThumbY = 823, kTagLeft = 915, kTagRight = 1008, kTagY = 823;
const char kPlayTall[] = "click:970,1038;";

class PlayStationWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        test_host_program(dir_.path());
        testfs::link_release_fonts(dir_.path());
        for (const char *sub : {"saves", "saves/scph1001", "saves/openbios", "saves/replays"})
            mkdir(dir_.file(sub).c_str(), 0755);
        testfs::write_file(dir_.file("game.cue"), "FILE \"game.bin\" BINARY\n");
        testfs::write_file(dir_.file("runtime.sh"),
                           "#!/bin/sh\n{ printf 'arg=%s\\n' \"$1\"; printf 'slot=%s\\n' \"${PSX_LOAD_SLOT-(unset)}\";"
                           " printf 'replay=%s\\n' \"${PSX_REPLAY_FILE-(unset)}\"; } > \"" +
                               dir_.file("runtime.part") + "\" && mv \"" + dir_.file("runtime.part") + "\" \"" +
                               dir_.file("runtime.log") + "\"\n");
        chmod(dir_.file("runtime.sh").c_str(), 0755);
    }

    testfs::ProgramResult run(const std::string &script, const std::string &extra = "",
                              const std::string &screen = "1920x1200") {
        const std::string disc = testfs::read_file(dir_.file("game.cue"));
        uint8_t digest[20];
        palvoui_sha1_compute(disc.data(), disc.size(), digest);
        char sha1[41];
        palvoui_sha1_hex(digest, sha1);
        testfs::write_file(dir_.file("host.ini"),
                           "[descriptor]\ntitle = Start Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n" +
                               extra + "[verifier]\nsha1 = " + sha1 + "\nserial = " + kSerial +
                               "\n[game]\npath = " + dir_.file("game.cue") + "\n[run]\nruntime = " +
                               dir_.file("runtime.sh") + "\n");
        script_ = script;
        testfs::XServerOptions server;
        server.screen = screen + "x24";
        const std::vector<std::string> argv =
            testfs::under_x_server({dir_.file("test_host"), dir_.path(), dir_.file("host.ini")}, server);
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    std::string save(const std::string &rel, const Bytes &contents, time_t mtime) const {
        const std::string path = dir_.file("saves/" + rel);
        testfs::write_file(path, text(contents));
        set_mtime(path, mtime);
        return path;
    }

    // What the stand-in runtime recorded, once it has.
    std::string runtime_record() const {
        for (int waited = 0; !testfs::exists(dir_.file("runtime.log")) && waited < 20000; waited += 20) {
            const struct timespec ts = {0, 20 * 1000 * 1000};
            nanosleep(&ts, nullptr);
        }
        return testfs::exists(dir_.file("runtime.log")) ? testfs::read_file(dir_.file("runtime.log")) : "";
    }

    // A picture of one colour, in the format its name asks for.
    void picture(const std::string &rel, int w, int h, unsigned char r, unsigned char g, unsigned char b) const {
        std::vector<unsigned char> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b});
        const std::string path = dir_.file(rel);
        const std::string ext = path.substr(path.rfind('.'));
        if (ext == ".png") stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3);
        else if (ext == ".jpg") stbi_write_jpg(path.c_str(), w, h, 3, px.data(), 95);
        else stbi_write_tga(path.c_str(), w, h, 3, px.data());
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
};

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Two builds' states under two BIOS folders and two builds' replays, more
// than the list keeps of each.
TEST_F(PlayStationWindow, StartFromListsTheNewestAndHandsTheChoiceToTheRuntime) {
    const time_t t = 1700000000;
    for (int i = 0; i < 26; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "scph1001/state_0000ABCD_disc%d_slot%02d.pst", 1 + i / 12, i % 12);
        // The newest state was made by another build and has a red thumbnail.
        const std::string path = save(name, state(i % 2 == 0 ? 0x9999 : 0x1234), t + 1000 - i);
        save(std::string(name).replace(std::strlen(name) - 4, 4, ".thumb"),
             thumb(16, 12, i == 0 ? 255 : 40, 40, 40), t);
        (void)path;
    }
    save("openbios/state_0000ABCD_slot00.pst", state(0x1234), t);
    save("openbios/state_0000ABCD_slot01.pst", state(0x1234), t);
    std::vector<std::string> replays;
    for (int i = 0; i < 26; ++i) {
        char name[80];
        std::snprintf(name, sizeof name, "replays/run%02d-boot-20240131-235959Z.psxrpl", i);
        const std::string meta = i % 2 == 0 ? "codegen=9999\n" : "codegen=1234\n";
        replays.push_back(save(name, replay({{kPowerOnTag, {}}, {kMetaTag, bytes(meta)}}), t + 2000 - i));
    }
    testfs::write_file(dir_.file("overlay_codegen_hash.h"), "#define PSX_OVERLAY_CODEGEN_HASH 0x1234\n");

    const testfs::ProgramResult r = run(std::string(kTallWindow) + "mark;" + kFirstStateRow + "mark;shot:" +
                                        shot("start_from.png") + ";" + kPlayTall + "wait:1000");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_TRUE(has(r.out, "[test-host] result=0 path=" + dir_.file("game.cue") + "\n")) << r.out;
    const std::string record = runtime_record();
    EXPECT_TRUE(has(record, "slot=0\n")) << record;
    EXPECT_TRUE(has(record, "replay=(unset)\n")) << record;

    PngImage png;
    ASSERT_TRUE(png.load(shot("start_from.png")));
    EXPECT_TRUE(png_near(png.at(kThumbX, kThumbY), 0xFF2828, 8)) << "the newest state's thumbnail comes first: "
                                                                  << png_hex(png.at(kThumbX, kThumbY));
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "psx");
    const long warn = png_rgb(theme.warn.r, theme.warn.g, theme.warn.b);
    int tag = 0;
    for (int y = kTagY - 14; y <= kTagY + 14; ++y) {
        for (int x = kTagLeft; x <= kTagRight; ++x) tag += png_near(png.at(x, y), warn, 24) ? 1 : 0;
    }
    EXPECT_GT(tag, 100) << "the newest state is tagged as another build's";

    // The newest replay follows the 24 listed states; the runtime gets its
    // whole path.
    std::remove(dir_.file("runtime.log").c_str());
    const testfs::ProgramResult r2 = run(std::string("mark;start:24;mark;") + kPlay + "wait:1000");
    ASSERT_EQ(r2.exit_code, 0) << r2.err;
    const std::string record2 = runtime_record();
    EXPECT_TRUE(has(record2, "slot=(unset)\n")) << record2;
    EXPECT_TRUE(has(record2, "replay=" + replays[0] + "\n")) << record2;
}

// The test host's walk steps (host_walk.h) by keys in a window of that size,
// the launcher's frames kept coming until they are done.
testfs::ProgramResult walk_steps(const std::function<testfs::ProgramResult(const std::string &, const std::string &)> &run,
                                 const std::string &steps, const char *size = "1100x1100", bool pad = false) {
    return run("wait:1000000", std::string("[run]\nwalk = ") + (pad ? "pad" : "keys") + "\nwalk_size = " + size +
                                   "\n[walk]\nname = steps\nexplore = 0\n" + steps + "[descriptor]\n");
}

// What each control of START FROM drew whole (the "cells_page" step), in the
// list's order, each once.
std::vector<std::string> start_rows(const std::string &out) {
    std::vector<std::string> ids, rows;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::string head = "[test-host] walk steps cell ";
        if (line.rfind(head, 0) != 0 || line.compare(head.size(), 8, "--------") == 0) continue;
        const std::string id = line.substr(head.size(), 8);
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        rows.push_back(line.substr(head.size() + 9));
    }
    return rows;
}

// Three replays from power-on of as many frames made within one minute, two
// of them in the same second (the second one's file name counted on): each
// row reads apart from the others.
TEST_F(PlayStationWindow, ReplaysMadeInOneMinuteReadApart) {
    const time_t minute = 1700000040;
    save("replays/run-boot-20231114-221405Z.psxrpl", replay({{kPowerOnTag, {}}}), minute + 5);
    save("replays/run-boot-20231114-221430Z.psxrpl", replay({{kPowerOnTag, {}}}), minute + 30);
    save("replays/run-boot-20231114-221430Z-2.psxrpl", replay({{kPowerOnTag, {}}}), minute + 30);
    const testfs::ProgramResult r = walk_steps(
        [this](const std::string &script, const std::string &extra) { return run(script, extra); },
        "cells_page = start_from\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> replays;
    for (const std::string &row : start_rows(r.out))
        if (row.rfind("Replayfrompower-on", 0) == 0) replays.push_back(row);
    ASSERT_EQ(replays.size(), 3u) << r.out;
    for (size_t i = 0; i < replays.size(); ++i)
        for (size_t j = i + 1; j < replays.size(); ++j) EXPECT_NE(replays[i], replays[j]) << i << " and " << j;
}

// The focus on the second replay of START FROM when a replay is put above
// or below it or the one above it goes (as a new scan of the saves folder
// would list them): the focus stays on that replay, A or Enter chooses it,
// and PLAY hands it to the runtime.
TEST_F(PlayStationWindow, AStartFromListChangedUnderTheFocusKeepsItOnTheSameReplay) {
    const time_t minute = 1700000040;
    save("scph1001/state_0000ABCD_disc1_slot00.pst", state(0x1234), minute);
    save("replays/runa-boot-20231114-221405Z.psxrpl", replay({{kPowerOnTag, {}}}), minute + 5);
    const std::string focused = save("replays/runb-boot-20231114-221200Z.psxrpl", replay({{kPowerOnTag, {}}}), minute - 120);
    // Each change by keys, the one that moves the replay by pad.
    const struct {
        const char *change;
        bool pad;
    } kChanges[] = {{"start_from add above", false}, {"start_from add below", false},
                    {"start_from remove above", false}, {"start_from add above", true}};
    for (const auto &c : kChanges) {
        SCOPED_TRACE(std::string(c.change) + (c.pad ? " by pad" : " by keys"));
        std::remove(dir_.file("runtime.log").c_str());
        const testfs::ProgramResult r = walk_steps(
            [this](const std::string &script, const std::string &extra) { return run(script, extra); },
            std::string("reach = Settings\npress = down until Replayfrompower-on\npress = down\nreport = before\n"
                        "change = ") + c.change + "\nreport = after\npress = activate\npress = footer\n"
                        "press = right until PLAY\npress = activate\n",
            "640x480", c.pad);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_FALSE(has(r.out, " failed: ")) << r.out;
        auto focus_of = [&](const std::string &label) {
            const std::string head = "[test-host] walk steps report " + label + " focus ";
            const size_t at = r.out.find(head);
            return at == std::string::npos ? std::string() : r.out.substr(at + head.size(), 8);
        };
        EXPECT_FALSE(focus_of("before").empty()) << r.out;
        EXPECT_EQ(focus_of("after"), focus_of("before")) << r.out;
        EXPECT_TRUE(has(runtime_record(), "replay=" + focused + "\n")) << runtime_record() << r.out;
    }
}

TEST_F(PlayStationWindow, TheGalleryShowsFrontBackAndDiscFirstAndSkipsWhatDoesNotDecode) {
    const std::string folder = std::string("artwork/") + kSerial;
    mkdir(dir_.file("artwork").c_str(), 0755);
    mkdir(dir_.file(folder).c_str(), 0755);
    picture(folder + "/zz_extra.tga", 300, 400, 230, 220, 20);
    picture(folder + "/Disc_label.png", 300, 400, 30, 30, 220);
    picture(folder + "/back.jpg", 300, 400, 30, 200, 30);
    picture(folder + "/FRONT.png", 300, 400, 220, 30, 30);
    // A JPEG that does not decode, between the disc and the extra picture.
    testfs::write_file(dir_.file(folder + "/b_broken.jpg"), std::string("\xFF\xD8\xFF\xE0", 4) + std::string(3000, 'x'));
    testfs::write_file(dir_.file(folder + "/notes.txt"), "not a picture");

    // Through every picture with the next arrow, and once more round.
    std::string script = "mark;shot:" + shot("gallery0.png") + ";";
    for (int i = 1; i <= 5; ++i) script += "click:" + std::to_string(kArtX + 154) + "," + std::to_string(kArtY) +
                                           ";mark;shot:" + shot("gallery" + std::to_string(i) + ".png") + ";";
    // A click on the picture enlarges it in the middle of the window.
    script += "click:" + std::to_string(kArtX) + "," + std::to_string(kArtY) + ";mark;shot:" + shot("large.png") +
              ";";
    const testfs::ProgramResult r = run(script + "quit");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const long expected[] = {0xDC1E1E, 0x1EC81E, 0x1E1EDC, 0xE6DC14, 0xDC1E1E, 0x1EC81E};
    for (int i = 0; i <= 5; ++i) {
        PngImage png;
        ASSERT_TRUE(png.load(shot("gallery" + std::to_string(i) + ".png")));
        EXPECT_TRUE(png_near(png.at(kArtX, kArtY), expected[i], 12))
            << "picture " << i << ": " << png_hex(png.at(kArtX, kArtY));
    }
    PngImage large;
    ASSERT_TRUE(large.load(shot("large.png")));
    for (const int x : {450, 550, 650}) {
        EXPECT_TRUE(png_near(large.at(x, 440), 0x1EC81E, 12)) << x << ": " << png_hex(large.at(x, 440));
    }

    // Without readable pictures the panel says so over the placeholder.
    for (const char *name : {"zz_extra.tga", "Disc_label.png", "back.jpg", "FRONT.png"})
        std::remove(dir_.file(folder + "/" + name).c_str());
    const testfs::ProgramResult empty =
        run("mark;shot:" + shot("no_gallery.png") + ";quit", "[run]\ntext_at = mark 1\n[descriptor]\n");
    ASSERT_EQ(empty.exit_code, 0) << empty.err;
    PngImage png;
    ASSERT_TRUE(png.load(shot("no_gallery.png")));
    EXPECT_FALSE(png_near(png.at(kArtX, kArtY), 0xDC1E1E, 40)) << png_hex(png.at(kArtX, kArtY));
    const size_t at = empty.out.find("[test-host] frame " +
                                     std::to_string(reported_mark_frame(empty.out, "[test-host] ", 1)) + " drew ");
    ASSERT_NE(at, std::string::npos) << empty.out;
    const std::string drew = empty.out.substr(at, empty.out.find('\n', at) - at);
    EXPECT_TRUE(has(drew, "Noreadablecoverimagesinthisfolder.")) << drew;
    EXPECT_FALSE(has(drew, "1/")) << "no picture counter: " << drew;
}

// The panel's window as the test host reports it: its height and that of
// its content.
bool game_panel_heights(const std::string &out, float *height, float *content) {
    const size_t at = out.find("/game_");
    if (at == std::string::npos) return false;
    const size_t size = out.find(" size ", at), with = out.find(" content ", at);
    float w = 0, cw = 0;
    return size != std::string::npos && with != std::string::npos &&
           std::sscanf(out.c_str() + size, " size %f,%f", &w, height) == 2 &&
           std::sscanf(out.c_str() + with, " content %f,%f", &cw, content) == 2;
}

// launcher-cover.jpg in the game's folder is the box art, on a large screen
// and on a 1366 x 768 one, where the window is smaller and the panel still
// holds its rows.
TEST_F(PlayStationWindow, TheDownloadedCoverIsTheBoxArtOnLargeAndSmallScreens) {
    // Noise along the top keeps the JPEG above the least size of a cover.
    std::vector<unsigned char> px;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 300; ++x) {
            const unsigned char n = static_cast<unsigned char>((x * 37 + y * 91) * 2654435761u >> 24);
            if (y < 40) px.insert(px.end(), {n, static_cast<unsigned char>(255 - n), n});
            else px.insert(px.end(), {200, 40, 160});
        }
    }
    ASSERT_TRUE(stbi_write_jpg(dir_.file("launcher-cover.jpg").c_str(), 300, 400, 3, px.data(), 95));
    const std::string folder = "settings_path = " + dir_.file("launcher.ini") + "\n";
    for (const char *screen : {"1920x1200", "1366x768"}) {
        SCOPED_TRACE(screen);
        const testfs::ProgramResult r = run("mark;shot:" + shot("cover.png") + ";quit",
                                            folder + "[run]\nwindows_at = mark 1\n[descriptor]\n", screen);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        PngImage png;
        ASSERT_TRUE(png.load(shot("cover.png")));
        int cover = 0;
        for (int y = 100; y < png.height - 100; ++y) {
            for (int x = 24; x < 400; ++x) cover += png_near(png.at(x, y), 0xC828A0, 10) ? 1 : 0;
        }
        EXPECT_GT(cover, 3000) << "the cover shows as the box art";
        float height = 0, content = 0;
        ASSERT_TRUE(game_panel_heights(r.out, &height, &content)) << r.out;
        EXPECT_LE(content, height) << "the panel's rows fit inside it";
    }
}

// What a walk of the test host reported at rest under a label: the focus
// (its text, whether its ring shows, whether it is in sight) and how far each
// region of the launcher's window was scrolled.
struct AtRest {
    bool found = false;
    std::string focus_text;
    bool ring = false, in_sight = false;
    std::vector<std::pair<std::string, float>> scrolls;  // window, scroll
    float body_scroll = -1.0f;
};

AtRest at_rest(const std::string &out, const std::string &walk, const std::string &label) {
    AtRest rest;
    const std::string prefix = "[test-host] walk " + walk + " report " + label + " ";
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        rest.found = true;
        const std::string what = line.substr(prefix.size());
        if (what.rfind("focus ", 0) == 0) {
            const size_t text = what.find(" text "), ring = what.rfind(" ring ");
            if (text != std::string::npos && ring != std::string::npos && ring > text)
                rest.focus_text = what.substr(text + 6, ring - text - 6);
            rest.ring = has(what, " ring on ");
            rest.in_sight = has(what, " sight in");
        } else if (what.rfind("scroll ", 0) == 0) {
            const size_t at = what.rfind(" at ");
            float y = -1.0f;
            std::sscanf(what.c_str() + at, " at %f", &y);
            const std::string window = what.substr(7, at - 7);
            rest.scrolls.push_back({window, y});
            if (window.rfind("##launcher/body_", 0) == 0 && window.find('/', 11) == std::string::npos)
                rest.body_scroll = y;
        }
    }
    return rest;
}

class PlayStationWalk : public PlayStationWindow, public ::testing::WithParamInterface<bool> {
  protected:
    // The walks at 640 x 480 by the keys or the pad, each in a window run of
    // its own.
    // A memory card with more saves than the manager shows at once.
    testfs::ProgramResult walk(const std::string &walks) {
        const std::string card = dir_.file("one.mcd");
        std::string cards = "[settings]\nmemcard_path[0] = " + card + "\nmemcard_enabled = 1|0\n[cards]\ncard = " + card +
                            "|note:Checked.\n";
        for (int i = 1; i <= 6; ++i)
            cards += "save = " + card + "|BESLES-0000" + std::to_string(i) + "GAME|Save " + std::to_string(i) + "|1|1|c83030\n";
        return run("wait:1000000", std::string("media_noun = Disc\n[run]\nwalk = ") + (GetParam() ? "pad" : "keys") +
                                       "\nwalk_size = 640x480\n" + walks + cards);
    }
};

// Every region of the window (its name's start) at its top.
void expect_at_top(const AtRest &rest, const std::string &what, const std::string &window = "##launcher") {
    ASSERT_TRUE(rest.found) << what;
    for (const auto &region : rest.scrolls) {
        if (region.first.rfind(window, 0) != 0) continue;
        EXPECT_EQ(region.second, 0.0f) << what << ": " << region.first;
    }
    EXPECT_TRUE(rest.ring && rest.in_sight) << what << ": the focus " << rest.focus_text << " in sight with its ring";
}

// The dashboard scrolled down with the wheel, Settings opened by its button
// shows from its top, the focus in sight with its ring; so do the
// controller view after the dashboard scrolled down to its Configure, a
// settings page after the one before was scrolled, and the memory-card
// manager opened again after it was scrolled and closed.
TEST_P(PlayStationWalk, ViewsAndPagesOpenAtTheirTopAfterTheOneBeforeWasScrolled) {
    const bool pad = GetParam();
    const std::string tab_way = pad ? "button = rightshoulder\n" : "focus = Display\npress = activate\n";
    const testfs::ProgramResult r =
        walk("[walk]\nname = settings\nexplore = 0\nwheel = down*5\nreport = wheeled\nfocus = Settings\n"
             "press = activate\nreport = opened\nwheel = down*5\nreport = scrolled\n" + tab_way + "report = display\n"
             "[walk]\nname = controller\nexplore = 0\nfocus = Settings\npress = down until Configure\n"
             "report = wheeled\npress = activate\nreport = opened\n"
             "[walk]\nname = cards\nexplore = 0\nfocus = Open Memory Card Manager\npress = activate\n"
             "wait = Backup locations\nwheel = down*6\nreport = wheeled\npress = back\nwait = Open Memory Card Manager\n"
             "focus = Open Memory Card Manager\npress = activate\nwait = Backup locations\nreport = opened\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_FALSE(has(r.out, " failed: ")) << r.out;
    for (const char *view : {"settings", "controller", "cards"}) {
        SCOPED_TRACE(view);
        const AtRest wheeled = at_rest(r.out, view, "wheeled");
        float most = 0.0f;
        for (const auto &region : wheeled.scrolls) most = std::max(most, region.second);
        EXPECT_GT(most, 0.0f) << "the page was scrolled\n" << r.out;
        expect_at_top(at_rest(r.out, view, "opened"), "opened",
                      std::string(view) == "cards" ? "Memory Card Manager" : "##launcher");
    }
    const AtRest opened = at_rest(r.out, "settings", "opened");
    EXPECT_EQ(opened.focus_text, "General");
    EXPECT_GT(at_rest(r.out, "settings", "scrolled").body_scroll, 0.0f) << r.out;
    const AtRest display = at_rest(r.out, "settings", "display");
    expect_at_top(display, "the Display page");
    EXPECT_EQ(display.focus_text, "Display");
}

// At 640 x 480 the page above the footer shows only the disc's verdict: Up
// from "Skip launcher on boot" (above DESKTOP ICON) scrolls it to the game
// panel's last button, "Browse For Disc (built-in)", the one nearest the
// footer (it went to "Browse For Disc" above it, which the page shows by
// scrolling least), and the next Up goes on to "Browse For Disc".
TEST_P(PlayStationWalk, UpFromTheFooterEntersThePageAtItsButtonNearestTheFooter) {
    const testfs::ProgramResult r =
        walk("[walk]\nname = up\nexplore = 0\npress = left until DESKTOPICON\npress = up\nreport = skip\n"
             "press = up\nreport = built_in\npress = up\nreport = browse\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_FALSE(has(r.out, " failed: ")) << r.out;
    const struct {
        const char *label, *text;
    } kRests[] = {{"skip", "Skiplauncheronboot"}, {"built_in", "BrowseForDisc(built-in)"}, {"browse", "BrowseForDisc"}};
    for (const auto &k : kRests) {
        const AtRest rest = at_rest(r.out, "up", k.label);
        ASSERT_TRUE(rest.found) << k.label << "\n" << r.out;
        EXPECT_EQ(rest.focus_text, k.text) << k.label << "\n" << r.out;
        EXPECT_TRUE(rest.ring && rest.in_sight) << k.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlayStationWalk, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

// The first R1 on the dashboard switches to Player 2, and L1 back, the
// chosen tab in sight with its ring, though the first switch lays the frame
// out again (Player 2's card is new to it). L1 on the first tab and R1 on
// the last stay there, as moves do: the focus on PLAY stays on it, the tab
// on the last. From PLAY the tabs lie below the page's view; with the page
// scrolled down past them (Up from PLAY, then down to the page's foot), R1
// brings the tab it chose into sight with its ring, the page scrolling
// back up to it.
TEST_F(PlayStationWindow, TheFirstShoulderPressSwitchesThePlayerTab) {
    const testfs::ProgramResult r =
        run("wait:1000000", "media_noun = Disc\n[run]\nwalk = pad\nwalk_size = 640x480\n[walk]\nname = players\n"
                            "explore = 0\nreport = start\nbutton = leftshoulder\nreport = l1_first\n"
                            "button = rightshoulder\nreport = r1\nbutton = rightshoulder\nreport = r1_last\n"
                            "button = leftshoulder\nreport = l1\nbutton = rightshoulder\nreport = again\n"
                            "[walk]\nname = scrolled\nexplore = 0\npress = up\npress = down*12\nreport = down\n"
                            "button = rightshoulder\nreport = r1\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const AtRest start = at_rest(r.out, "players", "start");
    ASSERT_TRUE(start.found) << r.out;
    const struct {
        const char *walk, *label, *tab;
    } kPresses[] = {{"players", "l1_first", start.focus_text.c_str()},
                    {"players", "r1", "Player2"},
                    {"players", "r1_last", "Player2"},
                    {"players", "l1", "Player1"},
                    {"players", "again", "Player2"},
                    {"scrolled", "r1", "Player2"}};
    for (const auto &press : kPresses) {
        const AtRest rest = at_rest(r.out, press.walk, press.label);
        ASSERT_TRUE(rest.found) << press.label << "\n" << r.out;
        EXPECT_EQ(rest.focus_text, press.tab) << press.label;
        EXPECT_TRUE(rest.ring && rest.in_sight) << press.label;
    }
    const AtRest down = at_rest(r.out, "scrolled", "down"), revealed = at_rest(r.out, "scrolled", "r1");
    EXPECT_GT(down.body_scroll, revealed.body_scroll) << "the page scrolled back up to the tabs\n" << r.out;
}

}  // namespace
