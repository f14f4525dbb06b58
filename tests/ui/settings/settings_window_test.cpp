// The settings view in a real window under a virtual X server for one game of
// every console profile (the host files under profiles/), at 1100 and at 819
// wide: the panels the profile lists stand side by side or stacked, never
// overlap, and no panel's rows run past its edges.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "nav_report.h"
#include "png_probe.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;
using Window = ReportedWindow;

std::vector<Window> windows_at(const std::string &out, int frame) { return reported_windows(out, "[test-host] ", frame); }

const Window *named(const std::vector<Window> &windows, const std::string &name) { return reported_named(windows, name); }

// The page's panels: the settings containers, or the PlayStation's cards.
std::vector<Window> panels_of(const std::vector<Window> &windows) {
    static const char *const kCards[] = {"System", "Audio", "Input", "Display", "Image", "Effects", "PGXP", "PGXP CPU"};
    std::vector<Window> panels;
    for (const Window &w : windows) {
        bool card = w.name.compare(0, 4, "set_") == 0;
        for (const char *c : kCards) card = card || w.name == c;
        if (card) panels.push_back(w);
    }
    return panels;
}

// Panels inside the window, apart from each other, their rows within them.
void expect_page_fits(const std::vector<Window> &windows, float width, const std::string &what) {
    const std::vector<Window> panels = panels_of(windows);
    ASSERT_FALSE(panels.empty()) << what;
    for (size_t i = 0; i < panels.size(); ++i) {
        const Window &p = panels[i];
        EXPECT_GE(p.x, 0.0f) << what << " " << p.path;
        EXPECT_LE(p.x + p.w, width + 0.5f) << what << " " << p.path;
        for (size_t k = i + 1; k < panels.size(); ++k) {
            EXPECT_FALSE(rects_overlap(p, panels[k])) << what << ": " << p.path << " and " << panels[k].path;
        }
    }
    for (const Window &w : windows) {
        const bool inner = w.path.find("/set_") != std::string::npos || w.path.find("psx_settings_groups") != std::string::npos;
        if (!inner) continue;
        EXPECT_LE(w.content_w, w.w + 0.5f) << what << ": rows wider than " << w.path;
        EXPECT_LE(w.content_h, w.h + 0.5f) << what << ": rows taller than " << w.path;
    }
}

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }
    std::string shot(const std::string &name) const { return dir_.file(name); }

    testfs::ProgramResult run(const std::string &host_text, const std::string &script) {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, host_text);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        script_ = script;
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    testfs::TempDir dir_;
    std::string script_;
};

const char *const kProfiles[] = {"nds", "psx", "ps2", "snes", "gba", "gb", "gbc", "nes", "n64", "genesis",
                                 "cdi", "3do", "smsgg", "vb"};

// The marks of the two reports: the wide page settled, then the narrow one.
const int kWideMark = 1, kNarrowMark = 2;
const char kWideThenNarrow[] = "view:settings;mark;shot:%s;size:819x880;mark;shot:%s";

TEST_F(SettingsWindow, EveryProfileComposesItsPageWideAndNarrow) {
    for (const char *profile : kProfiles) {
        SCOPED_TRACE(profile);
        const std::string wide = shot(std::string(profile) + "-1100.png");
        const std::string narrow = shot(std::string(profile) + "-819.png");
        char script[512];
        std::snprintf(script, sizeof script, kWideThenNarrow, wide.c_str(), narrow.c_str());
        const std::string host = testfs::read_file(std::string(PALVO_SETTINGS_PROFILES "/") + profile + ".ini") +
                                 "\n[run]\nwindows_at = mark " + std::to_string(kWideMark) +
                                 "\nwindows_at = mark " + std::to_string(kNarrowMark) + "\n";
        const testfs::ProgramResult r = run(host, script);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        const std::vector<Window> at_wide = windows_at(r.out, reported_mark_frame(r.out, "[test-host] ", kWideMark)),
                                  at_narrow = windows_at(r.out, reported_mark_frame(r.out, "[test-host] ", kNarrowMark));
        expect_page_fits(at_wide, 1100.0f, "1100 wide");
        expect_page_fits(at_narrow, 819.0f, "819 wide");
        PngImage png;
        ASSERT_TRUE(png.load(wide));
        EXPECT_EQ(png.width, 1100);
        ASSERT_TRUE(png.load(narrow));
        EXPECT_EQ(png.width, 819);

        const Window *left = named(at_wide, "set_l"), *right = named(at_wide, "set_r");
        if (std::string(profile) == "psx") {
            EXPECT_EQ(left, nullptr) << "the tab bar replaces the composed page";
            const Window *system = named(at_wide, "System"), *audio = named(at_wide, "Audio");
            ASSERT_TRUE(system && audio) << r.out;
            EXPECT_GT(audio->x, system->x) << "two columns of cards at 1100";
            const Window *narrow_system = named(at_narrow, "System"), *narrow_audio = named(at_narrow, "Audio");
            ASSERT_TRUE(narrow_system && narrow_audio);
            EXPECT_EQ(narrow_audio->x, narrow_system->x) << "one column of cards at 819";
            continue;
        }
        ASSERT_TRUE(left && right) << r.out;
        EXPECT_GT(right->x, left->x + left->w) << "audio beside display at 1100";
        const Window *narrow_left = named(at_narrow, "set_l"), *narrow_right = named(at_narrow, "set_r");
        ASSERT_TRUE(narrow_left && narrow_right);
        EXPECT_EQ(narrow_right->x, narrow_left->x) << "one column at 819";
        EXPECT_GE(narrow_right->y, narrow_left->y + narrow_left->h) << "audio below display at 819";
    }
}

// The committed settings the host reported at exit: NAME=VALUE lines.
std::map<std::string, std::string> committed(const std::string &out) {
    std::map<std::string, std::string> values;
    const std::string tag = "[test-host] setting ";
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
        const std::string line = out.substr(at + tag.size(), out.find('\n', at) - at - tag.size());
        const size_t eq = line.find('=');
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::string sha1_hex(const std::string &bytes) {
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

// With a verified disc the presets can act: Best sets the 1080 line and the
// OpenGL renderer, which in this host's list is the third choice.
TEST_F(SettingsWindow, PlayStationBestPresetReachesTheSettings) {
    const std::string disc(2352 * 16, '\x5a');
    testfs::write_file(dir_.file("game.bin"), disc);
    const std::string host = testfs::read_file(PALVO_SETTINGS_PROFILES "/psx.ini") + "\n[game]\npath = " +
                             dir_.file("game.bin") + "\n[verifier]\nsha1 = " + sha1_hex(disc) + "\nserial = SLES-00001\n";
    const std::string best = shot("psx-best.png");
    const testfs::ProgramResult r =
        run(host, "view:settings;mark;click:166,138;mark;click:156,222;mark;shot:" + best + ";quit");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::map<std::string, std::string> values = committed(r.out);
    EXPECT_EQ(values.count("internal_resolution") ? values.at("internal_resolution") : "", "1080") << r.out;
    EXPECT_EQ(values.count("renderer_index") ? values.at("renderer_index") : "", "2") << r.out;
}

// Presets from nested folders, hidden names left out, a name that is not
// UTF-8 and a 300-character path listed without breaking the row; a preset
// chosen on this console is stored under assets/shaders.
TEST_F(SettingsWindow, ShaderRowListsNestedPresetsAndStoresTheChosenOne) {
    const std::string root = dir_.file("assets/shaders");
    const std::string long_dir(150, 'd'), long_file(143, 'f');
    for (const std::string &folder : {std::string(""), std::string("/crt"), std::string("/crt/_old"),
                                      std::string("/.hidden"), std::string("/wip_"), "/" + long_dir}) {
        mkdir((root + folder).c_str(), 0755);
    }
    for (const std::string &file : {std::string("crt/scanline-soft.glslp"), std::string("_template.glsl"),
                                    std::string(".hidden/x.glsl"), std::string("wip_/y.glslp"),
                                    std::string("CRT.GLSLP"), std::string("crt/_old/z.glsl"),
                                    std::string("caf\xE9-\xFF.glsl"), long_dir + "/" + long_file + ".glslp"}) {
        testfs::write_file(root + "/" + file, "void main() {}\n");
    }
    const std::string open = shot("shaders-open.png");
    // The list: None, CRT, Caf?, Crt Scanline Soft, the long one, Wip  Y.
    const testfs::ProgramResult r =
        run(testfs::read_file(PALVO_SETTINGS_PROFILES "/snes.ini") + "\n[run]\nwindows_at = mark 2\n",
            "view:settings;mark;click:199,516;mark;shot:" + open + ";click:190,640;mark;quit");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(committed(r.out)["shader"], "assets/shaders/crt/scanline-soft.glslp") << r.out;
    expect_page_fits(windows_at(r.out, reported_mark_frame(r.out, "[test-host] ", 2)), 1100.0f, "with the list open");
    PngImage png;
    ASSERT_TRUE(png.load(open));
    // Six entries, the last "Wip  Y" at 692: text in its row, none below.
    auto row_has_text = [&](int y) {
        int bright = 0;
        for (int x = 127; x < 270; ++x)
            for (int dy = -5; dy <= 5; ++dy) bright += (png.at(x, y + dy) >> 8 & 0xff) > 150;
        return bright > 8;
    };
    for (int y : {562, 588, 614, 640, 666, 692}) EXPECT_TRUE(row_has_text(y)) << y;
    EXPECT_FALSE(row_has_text(718));
}

// A settings file the launcher cannot take as it stands: values out of
// range, not numbers, NaN, an over-long shader and an over-long line. What
// the file allows is kept (a window scale of 7), what it does not is left at
// the host's value, and after a visit to the settings view without changes
// the file is byte for byte what it was.
TEST_F(SettingsWindow, OddSettingsFileLoadsClampedAndStaysUntouched) {
    const std::string file = "[Graphics]\r\nWindowScale = 7\r\nFullscreen = 5\r\nLinearFiltering = maybe\r\n"
                             "OutputMethod = 2\r\nVSync = nan\r\nShader = " + std::string(600, 's') +
                             "\r\nDisplayAspect = NaN\r\n\r\n[Sound]\r\nVolume = 250\r\nAudioFreq = NaN\r\n"
                             "EnableAudio = 99999999999999999999\r\n; " + std::string(2100, 'x') +
                             "\r\n[Rewind]\r\nDepth = 600\r\nInterval = 20\r\n[General]\r\nRunAhead = 9\r\n"
                             "[Controller]\r\nSourceP1 = -1\r\nGuidP1 = \r\n";
    testfs::write_file(dir_.file("config.ini"), file);
    const std::string host = testfs::read_file(PALVO_SETTINGS_PROFILES "/snes.ini") +
                             "\n[descriptor]\noffers_rewind = 1\n[settings]\nfullscreen = 0\nvolume = 80\n"
                             "audio_freq = 32040\nrun_ahead = 2\nrewind_interval = 30\n";
    const testfs::ProgramResult r = run(host, "view:settings;mark;view:dashboard;mark;quit");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    std::map<std::string, std::string> values = committed(r.out);
    EXPECT_EQ(values["window_scale"], "7") << "the file allows 7; drawing the row leaves it";
    EXPECT_EQ(values["rewind_depth"], "50") << "600 loads, then the start keeps only the buffer sizes offered";
    EXPECT_EQ(values["rewind_interval"], "15") << "20 loads, then becomes 15";
    for (const char *untouched : {"fullscreen", "volume", "audio_freq", "run_ahead", "shader", "source[0]"}) {
        EXPECT_EQ(values.count(untouched), 0u) << untouched << "=" << values[untouched];
    }
    EXPECT_TRUE(testfs::read_file(dir_.file("config.ini")) == file) << "the settings file was rewritten";
}

// The PlayStation's pages with a pad alone: R1 and L1 move along the tab
// bar, the tab reached taking the focus, and stop at the last and the first
// tab; down the Display page (past its picture presets, disabled, which
// say why in their tooltip) to the renderer, whose list A opens and A
// chooses from; Right then leaves it for the Image card beside it, the
// choice kept.
TEST_F(SettingsWindow, PlayStationPagesByPadAlone) {
    const std::string host = testfs::read_file(PALVO_SETTINGS_PROFILES "/psx.ini") + "\n[run]\nnav = 1\n";
    const char *const kR1 = "padbutton:10", *const kL1 = "padbutton:9";
    std::string script = "padattach;mark;view:settings;mark;";
    for (const char *press : {kR1, kR1, kR1, kR1, kL1, kL1, kL1, kL1, kR1, "padbutton:12", "padbutton:12", "padbutton:12",
                              "padbutton:0",
                              "padbutton:12", "padbutton:0", "padbutton:14"})
        script += std::string(press) + ";mark;";
    const testfs::ProgramResult r = run(host, script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // The tabs the focus went along, by their left edges on the tab bar.
    std::vector<float> tabs;
    std::string last;
    float bar_y = -1.0f;
    // After the frame the settings view came in (the dashboard before it
    // shows its own ring).
    const size_t view = r.out.find(" view 1\n");
    ASSERT_NE(view, std::string::npos) << r.out;
    const int from = std::atoi(r.out.c_str() + r.out.rfind("frame ", view) + 6);
    for (const ReportedNav &n : reported_navs(r.out, "[test-host] ")) {
        if (n.frame <= from || !n.ring || n.id == last || n.window.find("/Display_") != std::string::npos) continue;
        last = n.id;
        if (bar_y < 0.0f) bar_y = n.y;
        if (n.y == bar_y) tabs.push_back(n.x);
    }
    // General, Display, PGXP and Hotkeys stand left to right. The view's
    // focus starts on its first tab (the ring shows: the dashboard's did);
    // the fourth R1 and the fourth L1 leave it where it is.
    ASSERT_EQ(tabs.size(), 8u) << r.out;
    const float general = tabs[0], display = tabs[1], pgxp = tabs[2], hotkeys = tabs[3];
    EXPECT_LT(general, display);
    EXPECT_LT(display, pgxp);
    EXPECT_LT(pgxp, hotkeys);
    EXPECT_EQ(tabs, (std::vector<float>{general, display, pgxp, hotkeys, pgxp, display, general, display}));
    // The renderer, and the card beside it on the Image page's row.
    std::vector<std::string> renderer_rows;
    for (const ReportedNav &n : reported_navs(r.out, "[test-host] ")) {
        if (n.window.find("/Image_") != std::string::npos) renderer_rows.push_back("Image");
        if (n.window.find("/Display_") != std::string::npos && (renderer_rows.empty() || renderer_rows.back() != n.id))
            renderer_rows.push_back(n.id);
    }
    ASSERT_EQ(renderer_rows.size(), 3u) << r.out;
    EXPECT_EQ(renderer_rows[2], "Image") << "Right leaves the renderer\n" << r.out;
    EXPECT_EQ(committed(r.out)["renderer_index"], "1") << "the renderer row of the Display page changed\n" << r.out;
}

// Optimize FMV Playback pressed on the PlayStation's General page by keys
// and by pad, and "Start training" in its dialog: the job it starts holds the
// window (the host's fails at once), and once the page is back the focus is
// on Optimize FMV Playback again, ring on, not on the first tab.
TEST_F(SettingsWindow, AfterStartTrainingTheFocusIsBackOnOptimizeFmvPlayback) {
    testfs::write_file(dir_.file("game.cue"), "FILE \"game.bin\" BINARY\n");
    for (const char *input : {"keys", "pad"}) {
        SCOPED_TRACE(input);
        const std::string host = std::string("[descriptor]\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                                             "media_noun = Disc\nno_sidecar_files = 1\n[game]\npath = ") +
                                 dir_.file("game.cue") + "\n[system]\npgo = 1\n[run]\nwalk = " + input +
                                 "\nwalk_size = 800x600\n[walk]\nname = steps\nexplore = 0\nreach = Settings\n"
                                 "press = activate\nwait = < Back\nreach = Optimize FMV Playback\nreport = before\n"
                                 "press = activate\nwait = Start training\nreach = Start training\npress = activate\n"
                                 "report = after\n";
        const testfs::ProgramResult r = run(host, "wait:1000000");
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::string head = "[test-host] walk steps report ";
        const auto focus = [&r, &head](const std::string &label) {
            const size_t at = r.out.find(head + label + " focus ");
            return at == std::string::npos ? std::string("(none)") : r.out.substr(at, r.out.find('\n', at) - at);
        };
        ASSERT_NE(focus("before").find(" text OptimizeFMVPlayback ring on"), std::string::npos) << focus("before");
        const std::string before_id = focus("before").substr((head + "before focus ").size(), 8);
        EXPECT_NE(focus("after").find("after focus " + before_id + " "), std::string::npos) << focus("after");
        EXPECT_NE(focus("after").find(" text OptimizeFMVPlayback ring on sight in"), std::string::npos)
            << focus("after");
    }
}

}  // namespace
