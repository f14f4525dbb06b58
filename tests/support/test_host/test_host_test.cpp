// The test host's file reaches the launcher: members of the descriptor and
// the settings record set by name shape what the window hands back, and a
// file the host cannot follow stops it before any window opens. The step
// after a walk's click acts on what the click opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "release_assets.h"
#include "run_program.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

class TestHostFile : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }

    testfs::ProgramResult run(const std::string &host_file) {
        testfs::write_file(dir_.file("host.ini"), host_file);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(nullptr, {{"JNX_SMOKE_FRAMES", "2"}}));
    }

    // The host file's walks, the UI script only keeping frames coming.
    testfs::ProgramResult run_walk(const std::string &host_file) {
        testfs::write_file(dir_.file("host.ini"), host_file);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(),
                                   testfs::window_test_env("wait:1000000", {{"JNX_TEST_NO_DRAW", "1"}}));
    }

    testfs::TempDir dir_;
};

// The model settles the renderer from the descriptor's lists and the
// settings record's choice; the committed record shows what it chose.
TEST_F(TestHostFile, DescriptorListsAndSettingsReachTheCommittedRecord) {
    const struct {
        const char *descriptor, *settings, *expected;
    } cases[] = {
        {"offers_renderer = 1\nrenderer_labels = Software | OpenGL | Vulkan\nrenderer_ids = soft|gl|vk\n",
         "renderer_id = vk\n", "setting renderer_index=2\n"},
        {"offers_renderer = 1\nrenderer_labels = Software|OpenGL\n", "renderer_index = 7\n",
         "setting renderer_index=1\n"},
        {"renderer_labels = Software|OpenGL\n", "renderer_index = 7\nsource[1] = 2\n", nullptr},
    };
    for (const auto &c : cases) {
        const testfs::ProgramResult r =
            run(std::string("[descriptor]\n") + c.descriptor + "[settings]\n" + c.settings);
        ASSERT_EQ(r.exit_code, 0) << c.descriptor << r.out << r.err;
        EXPECT_NE(r.out.find("[test-host] result=1 path=\n"), std::string::npos) << r.out;
        if (c.expected) EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.descriptor << r.out;
        else EXPECT_EQ(r.out.find("setting renderer_"), std::string::npos) << "no renderer offered: " << r.out;
        EXPECT_EQ(r.out.find("setting renderer_id="), std::string::npos) << "the chosen id stays: " << r.out;
        EXPECT_EQ(r.out.find("setting source["), std::string::npos) << "unchanged members are not reported";
    }
}

TEST_F(TestHostFile, ALineTheHostCannotFollowStopsItWithItsLineNumber) {
    const struct {
        const char *file, *message;
    } cases[] = {
        {"title = Early\n", "host.ini:1: a line before the first [section]"},
        {"[descriptor]\n\n# a comment\noffers_nothing = 1\n", "host.ini:4: no member named offers_nothing"},
        {"[descriptor]\nmax_players = many\n", "host.ini:2: \"many\" does not fit max_players"},
        {"[settings]\nsource[8] = 1\n", "host.ini:2: no member named source[8]"},
        {"[settings]\nsolar_country = ABCDEFGH\n", "host.ini:2: \"ABCDEFGH\" does not fit solar_country"},
        {"[settings]\nsource = 1|2|3|4|5|6|7|8|9\n", "does not fit source"},
        {"[printers]\n", "host.ini:1: no section [printers]"},
        {"[cards]\ncard = /c.mcd|shiny\n", "host.ini:2: no card flag shiny"},
        {"[jobs]\nprepare_step = soon|Copying\n", "host.ini:2: no job line prepare_step = soon|Copying"},
        {"[game]\nvolume\n", "host.ini:2: no \"=\" in \"volume\""},
    };
    for (const auto &c : cases) {
        const testfs::ProgramResult r = run(c.file);
        EXPECT_EQ(r.exit_code, 64) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.file << r.err;
        EXPECT_EQ(r.out.find("result="), std::string::npos) << c.file << r.out;
    }
}

// The focus each press of the walk "steps" came to rest on, and what its
// reports and cells steps read, in order.
std::vector<std::string> walk_lines(const std::string &out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    const std::string tag = "[test-host] walk steps ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(tag, 0) != 0) continue;
        line = line.substr(tag.size());
        if (line.rfind("focus ", 0) == 0 || line.rfind("report ", 0) == 0 || line.rfind("cell ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// A click whose answer the launcher draws only after it has taken the
// release, then at once a step that reads or presses on what it opened: a
// dialog the next presses answer, a card tab whose card the next step
// reads, a view and the built-in browser whose controls the next press
// walks. By keys and by pad, each step waits for the click to be taken and
// to come to rest, so nothing of the page before the click is read or
// pressed.
TEST_F(TestHostFile, AStepAfterAClickActsOnWhatTheClickOpened) {
    testfs::write_file(dir_.file("game.cue"), "FILE \"game.bin\" BINARY\n");
    const std::string host = "[descriptor]\ntitle = Click Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                             "media_noun = Disc\n[settings]\nmemcard_path[0] = " + dir_.file("one.mcd") +
                             "\nmemcard_path[1] = " + dir_.file("two.mcd") + "\nmemcard_enabled = 1|1\n[game]\npath = " +
                             dir_.file("game.cue") + "\n";
    const struct {
        const char *name, *steps;
        const char *first;  // what the first line read after the click holds
        const char *after;  // a line of the output that comes before it
        const char *then, *never;  // a text the output holds, and one it lacks
    } cases[] = {
        {"dialog", "click = Skip launcher on boot\npress = right\npress = activate\n", " in Skip the launcher on boot? ",
         nullptr, "[test-host] setting skip_launcher=1\n", nullptr},
        {"tab", "click = Card 2\ncells = mc_tab\n", "cell ", nullptr, "[test-host] walk steps cell -------- two.mcd\n",
         "[test-host] walk steps cell -------- one.mcd\n"},
        {"view", "click = Settings\npress = down\n", "/body_", " view 1\n", nullptr, nullptr},
        {"browser", "click = Browse For Disc (built-in)\npress = down\n", "##builtin_picker_modal", nullptr, nullptr,
         nullptr},
    };
    for (const bool pad : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pad ? " by pad" : " by keys"));
            const testfs::ProgramResult r =
                run_walk(host + "[run]\nwalk = " + (pad ? "pad" : "keys") +
                         "\nwalk_size = 1280x960\n[walk]\nname = steps\nexplore = 0\n" + c.steps);
            ASSERT_EQ(r.exit_code, 0) << r.err;
            ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
            const std::vector<std::string> lines = walk_lines(r.out);
            ASSERT_FALSE(lines.empty()) << r.out;
            EXPECT_NE(lines.front().find(c.first), std::string::npos) << lines.front() << "\n" << r.out;
            if (c.after) {
                EXPECT_LT(r.out.find(c.after), r.out.find("[test-host] walk steps " + lines.front())) << r.out;
            }
            if (c.then) {
                EXPECT_NE(r.out.find(c.then), std::string::npos) << r.out;
            }
            if (c.never) {
                EXPECT_EQ(r.out.find(c.never), std::string::npos) << r.out;
            }
        }
    }
}

}  // namespace
