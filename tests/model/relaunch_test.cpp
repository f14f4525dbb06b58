// A rebuild started in a running launcher window finishes on the job worker
// while frames go on, and, because the host asks for it, ends the window with
// the relaunch result and the built executable.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_files.h"
#include "x_server.h"

namespace {

std::vector<std::string> lines_with(const std::string &text, const std::string &prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line.substr(prefix.size()));
    }
    return out;
}

TEST(RelaunchAfterBuild, DriverReturnsThreeWithTheBuiltExecutable) {
    testfs::TempDir work;
    testfs::write_file(work.file("game.nds"), std::string(4096, 'g'));
    testfs::XServerOptions server;
    server.screen = "1280x1024x24";
    const testfs::ProgramResult r =
        testfs::run_program(testfs::under_x_server({RELAUNCH_HOST, work.path(), PALVO_RELEASE_DIR}, server),
                            work.path(), testfs::window_test_env(nullptr, {{"JNX_SMOKE_FRAMES", "600"}}));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

    const std::string built = work.path() + "/build/quorvel-rebuilt";
    EXPECT_EQ(lines_with(r.out, "[relaunch-host] rebuild "), std::vector<std::string>{work.file("game.nds")});
    EXPECT_EQ(lines_with(r.out, "[relaunch-host] result="), std::vector<std::string>{"3 relaunch=1 " + built}) << r.out;

    // What the frame loop showed, frame by frame: the job's start text, the
    // host's progress in order, then the finished build asking to restart.
    std::vector<std::string> seen = lines_with(r.out, "[relaunch-host] seen ");
    ASSERT_GE(seen.size(), 2u) << r.out;
    EXPECT_EQ(seen.front(), "busy=1 progress=-1.00 status=Building game… action=0");
    EXPECT_EQ(seen.back(), "busy=0 progress=-1.00 status=Build complete — restarting… action=3");
    std::vector<std::string> progress(seen.begin() + 1, seen.end() - 1);
    const std::vector<std::string> script = {
        "busy=1 progress=0.25 status=Compiling 1/4 action=0", "busy=1 progress=0.50 status=Compiling 2/4 action=0",
        "busy=1 progress=0.75 status=Compiling 3/4 action=0", "busy=1 progress=1.00 status=Compiling 4/4 action=0"};
    size_t at = 0;
    for (const std::string &line : progress) {
        while (at < script.size() && script[at] != line) ++at;
        EXPECT_LT(at, script.size()) << "out of order or unknown: " << line;
    }
    EXPECT_FALSE(progress.empty()) << "no progress was drawn while the host worked";
}

} // namespace
