// The test host's file reaches the launcher: members of the descriptor and
// the settings record set by name shape what the window hands back, and a
// file the host cannot follow stops it before any window opens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

class TestHostFile : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(dir_.file("assets").c_str(), 0755);
        symlink(PALVO_RELEASE_DIR "/assets/fonts", dir_.file("assets/fonts").c_str());
    }

    testfs::ProgramResult run(const std::string &host_file) {
        testfs::write_file(dir_.file("host.ini"), host_file);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(nullptr, {{"JNX_SMOKE_FRAMES", "2"}}));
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

}  // namespace
