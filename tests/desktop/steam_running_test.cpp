// ADD TO STEAM while a process named steam runs: a stand-in Steam (a copy of
// sleep) and the launcher's Steam writer run in a process namespace of their
// own. Its processes still show in the system's process list, so this test
// runs alone (the other Steam tests would take it for a running Steam).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "test_files.h"

namespace {

std::string test_data(const char *name) { return testfs::read_file(std::string(DESKTOP_TEST_DATA "/") + name); }

TEST(SteamRunning, TheFileIsLeftAloneAndThePlayerToldWhy) {
    if (testfs::run_program({"/usr/bin/unshare", "-rpf", "--mount-proc", "/bin/true"}, "").exit_code != 0) {
        GTEST_SKIP() << "no private process namespace (unshare -rpf) here";
    }
    testfs::TempDir dir;
    const std::string steam = dir.file("Steam"), config = steam + "/userdata/41234567/config";
    std::filesystem::create_directories(config);
    const std::string vdf = config + "/shortcuts.vdf";
    const std::string three = test_data("fixtures/shortcuts_three.vdf");
    testfs::write_file(vdf, three);

    const std::string fake = dir.file("steam");
    testfs::copy_file("/bin/sleep", fake, true);
    const std::string script = "\"$1\" 30 & sleep 0.3; \"$2\" steam \"$3\" \"$4\" 'Quorvel DS'; kill $!";
    std::vector<std::string> argv = {"/usr/bin/unshare", "-rpf", "--mount-proc", "/bin/sh", "-c", script, "sh",
                                     fake, DESKTOP_PROBE, "/opt/Quorvel DS/qvds_launcher",
                                     "/home/player/Games/Quorvel DS (USA).nds"};
    const std::vector<std::pair<std::string, const char *>> env = {{"PALVO_STEAM_ROOT", steam.c_str()},
                                                                   {"HOME", dir.path().c_str()}};
    testfs::ProgramResult r = testfs::run_program(argv, dir.path(), env);
    EXPECT_EQ(r.out, "result=0 msg=Close Steam first: it rewrites its shortcut list when it exits.\n") << r.err;
    EXPECT_EQ(testfs::read_file(vdf), three);
    EXPECT_FALSE(testfs::exists(vdf + ".bak"));

    // The same run with the stand-in named otherwise adds the entry.
    const std::string other = dir.file("notsteam");
    testfs::copy_file("/bin/sleep", other, true);
    argv[7] = other;
    r = testfs::run_program(argv, dir.path(), env);
    EXPECT_EQ(r.out, "result=1 msg=\n") << r.err;
    EXPECT_EQ(testfs::read_file(vdf), test_data("golden/shortcuts_three_plus_one.vdf"));
}

}  // namespace
