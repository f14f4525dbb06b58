/*
 * Checks the launcher from outside and from inside. Three tests run a copy of the executable as
 * its own process and judge it by exit code, standard error, the hand-off's status file and
 * whether the runtime left a record. The last test calls the host's functions in the test process,
 * because only there can it put in a fake netplay service; it must follow the order init, service,
 * window, finish.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "fake_netplay.h"
#include "qvds_host.h"
#include "release_folder.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// Expected word for word both on standard error and inside the JSON status file; it holds no quote
// or backslash, so the same text fits both.
const char *kNoNetplay =
    "this build of the game cannot start a match it did not negotiate itself; update the game";

// The launcher executable copied into a release folder.
std::string install_launcher(const testfs::ReleaseFolder &release) {
    // The copy has to lie in the release folder because the host takes its own folder from the
    // executable's path.
    std::string exe = release.file("qvds_launcher");
    testfs::copy_file(QVDS_LAUNCHER_EXE, exe, true);
    return exe;
}

TEST(HostExecutable, WithoutADisplayTheLauncherIsUnavailable) {
    testfs::ReleaseFolder release(true, true);
    std::string exe = install_launcher(release);
    testfs::ProgramResult r = testfs::run_program(
        {exe}, release.path(),
        {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}, {"PALVO_NETPLAY_LAUNCH", nullptr}});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("palvo-ui unavailable\n"), std::string::npos) << r.err;
    // Absence shows only for as long as the test waits: a runtime that started later would go
    // unnoticed.
    EXPECT_FALSE(release.wait_record(200).present);
}

TEST(HostExecutable, ClosingTheWindowStartsNothing) {
    testfs::ReleaseFolder release(true, true);
    std::string exe = install_launcher(release);
    // The offscreen driver gives SDL a window without a display. Leak detection is off because a
    // leak report would change the exit code, while other memory errors still abort.
    testfs::ProgramResult r = testfs::run_program(
        {exe}, release.path(),
        {{"SDL_VIDEODRIVER", "offscreen"}, {"JNX_SMOKE_FRAMES", "2"}, {"PALVO_NETPLAY_LAUNCH", nullptr},
         {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.find("palvo-ui unavailable"), std::string::npos) << r.err;
    EXPECT_FALSE(release.wait_record(200).present);
}

// A refusal still exits with 0; the caller learns of it from "ok":false in the file named after
// the record plus ".status".
TEST(HostExecutable, NetplayHandoffRefusedByThisHost) {
    testfs::ReleaseFolder release(true, true);
    std::string exe = install_launcher(release);
    std::string record = release.file("launch.rec");
    testfs::write_file(record, "{\"match\":1}");
    testfs::ProgramResult r = testfs::run_program({exe}, release.path(), {{"PALVO_NETPLAY_LAUNCH", record.c_str()}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, std::string("netplay handoff: ") + kNoNetplay + "\n");
    EXPECT_EQ(testfs::read_file(record + ".status"), std::string("{\"ok\":false,\"why\":\"") + kNoNetplay + "\"}\n");
    EXPECT_FALSE(release.wait_record(200).present);
}

// The same host with a netplay service that accepts: the match goes through
// the hand-off to the runtime without a window.
TEST(TestHost, AcceptedHandoffLaunchesTheRuntime) {
    testfs::ScopedEnv quiet("PALVO_MESSAGEBOX_STDERR_ONLY", "1");
    testfs::ReleaseFolder release(true, true);
    static QvdsHost host;
    ASSERT_EQ(qvds_host_init(&host, release.file("qvds_launcher").c_str()), 1);
    FakeNetplay fake;
    // The host keeps a pointer to this table, so fake has to live until qvds_host_finish has
    // returned.
    host.descriptor.netplay = &fake.table;
    std::string record = release.file("launch.rec");
    testfs::write_file(record, "match 7");
    testfs::ScopedEnv handoff("PALVO_NETPLAY_LAUNCH", record.c_str());

    ::testing::internal::CaptureStderr();
    int result = qvds_host_run_window(&host);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, PALVO_LAUNCHER_RESULT_LAUNCH);
    // The variable is gone after the hand-off, so a process that inherits this environment later
    // does not take the match up again.
    EXPECT_EQ(getenv("PALVO_NETPLAY_LAUNCH"), nullptr);
    EXPECT_EQ(testfs::read_file(record + ".status"), "{\"ok\":true}\n");
    // Compares every byte, padding included, so the session has to arrive as a whole copy.
    EXPECT_EQ(memcmp(&host.settings.netplay_session, &fake.session, sizeof fake.session), 0);
    EXPECT_EQ(std::string(host.game_path), release.file("Quorvel DS.nds"));

    EXPECT_EQ(qvds_host_finish(&host, result), 0);
    testfs::RunnerRecord r = release.wait_record();
    ASSERT_TRUE(r.present);
    ASSERT_GE(r.args.size(), 5u);
    EXPECT_EQ(r.args[4], release.file("Quorvel DS.nds"));
    EXPECT_EQ(r.cwd, release.path());
}

} // namespace
