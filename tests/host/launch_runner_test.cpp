#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "qvds_host.h"
#include "release_folder.h"
#include "test_files.h"

namespace {

// The host after a launch result, in a release folder with the stand-in
// runtime and game.toml.
class HandOver : public ::testing::Test {
  protected:
    void SetUp() override { make_release(true, true); }
    // Replaces folder and host together, because the host holds paths into its release folder; a
    // host kept from before would still point at the old one. Settings made on the earlier host
    // are lost.
    void make_release(bool runtime, bool toml) {
        release = std::make_unique<testfs::ReleaseFolder>(runtime, toml);
        host = std::make_unique<QvdsHost>();
        ASSERT_EQ(qvds_host_init(host.get(), release->file("qvds_launcher").c_str()), 1);
        ASSERT_EQ(std::string(host->exe_dir), release->path());
        game = release->file("Quorvel DS.nds");
        snprintf(host->game_path, sizeof host->game_path, "%s", game.c_str());
    }
    // Leaves exactly the wanted files in place. It can be called again in the same folder: mkdir
    // then fails harmlessly, and files from the round before are removed if not wanted. Two bytes
    // of content are enough, as the tests need the files only to be present.
    void firmware(bool nds9, bool nds7, bool fw) {
        mkdir(release->file("bios").c_str(), 0755);
        const char *names[] = {"bios/biosnds9.rom", "bios/biosnds7.rom", "bios/firmware.bin"};
        bool want[] = {nds9, nds7, fw};
        for (int i = 0; i < 3; ++i) {
            if (want[i]) testfs::write_file(release->file(names[i]), "fw");
            else std::remove(release->file(names[i]).c_str());
        }
    }
    // Runs the hand-over as the host does after result 0 and returns what the
    // runtime saw.
    testfs::RunnerRecord launch() {
        // Without this, the record of an earlier launch in the same folder could be read as the
        // result of this one.
        release->clear_record();
        EXPECT_EQ(qvds_host_finish(host.get(), PALVO_LAUNCHER_RESULT_LAUNCH), 0);
        return release->wait_record();
    }
    // The whole vector is compared, so order counts: the game path is at index 4, right after
    // "--rom". Supersampling 2 and antialiasing 1 are fixed here and must match what the calling
    // test sets.
    std::vector<std::string> expected_args(const char *layout, const char *widescreen, const char *diagnostics,
                                           bool free_firmware) {
        const std::string e = release->path();
        std::vector<std::string> v = {e + "/nds_runner.exe", e + "/bios", "--interactive", "--rom", game,
                                      "--save-path", e + "/saves/qvds_europe.sav", "--config", e + "/game.toml",
                                      "--screen-layout", layout, "--adaptive-widescreen", widescreen, "--diagnostics",
                                      diagnostics, "--supersampling", "2", "--antialiasing", "1", "--boot", "direct"};
        // These two come last, which is why another test can look at args.back() alone to detect
        // free firmware.
        if (free_firmware) v.insert(v.end(), {"--freebios", "--generated-firmware"});
        return v;
    }

    // Members are destroyed in reverse order, so the host and its folder go before these variables
    // get their old values back.
    testfs::ScopedEnv quiet{"PALVO_MESSAGEBOX_STDERR_ONLY", "1"};
    testfs::ScopedEnv no_renderer{"NDS_3D_RENDERER", nullptr};
    // Has to be unset at the start because the host keeps a value it finds; one from the
    // developer's shell would change the results.
    testfs::ScopedEnv no_survivors{"NDS_3D_SURVIVORS", nullptr};
    std::unique_ptr<testfs::ReleaseFolder> release;
    std::unique_ptr<QvdsHost> host;
    std::string game;
};

// Sixteen rows cover each on/off combination of the four inputs. Widescreen overrides the layout:
// in {0, 1, 0, 0} layout 0 alone would give "stacked", but widescreen makes it "separate" with
// "top". The last row shows that an unknown layout, 7, falls back to "stacked".
TEST_F(HandOver, ArgumentVectorForEveryCombination) {
    struct {
        int layout, widescreen, diagnostics, free_firmware;
        const char *l, *a, *d;
    } cases[] = {
        {0, 0, 0, 0, "stacked", "none", "off"},   {1, 0, 0, 0, "separate", "none", "off"},
        {0, 1, 0, 0, "separate", "top", "off"},   {1, 1, 0, 0, "separate", "top", "off"},
        {0, 0, 1, 0, "stacked", "none", "on"},    {1, 0, 1, 0, "separate", "none", "on"},
        {0, 1, 1, 0, "separate", "top", "on"},    {1, 1, 1, 0, "separate", "top", "on"},
        {0, 0, 0, 1, "stacked", "none", "off"},   {1, 0, 0, 1, "separate", "none", "off"},
        {0, 1, 0, 1, "separate", "top", "off"},   {1, 1, 0, 1, "separate", "top", "off"},
        {0, 0, 1, 1, "stacked", "none", "on"},    {1, 0, 1, 1, "separate", "none", "on"},
        {0, 1, 1, 1, "separate", "top", "on"},    {1, 1, 1, 1, "separate", "top", "on"},
        {7, 0, 1, 1, "stacked", "none", "on"},
    };
    host->settings.supersampling = 2;
    host->settings.antialiasing = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + "/" + std::to_string(c.widescreen) + "/" +
                     std::to_string(c.diagnostics) + "/" + std::to_string(c.free_firmware));
        host->settings.display_layout = c.layout;
        host->mods.adaptive_widescreen = static_cast<uint8_t>(c.widescreen);
        host->mods.diagnostics = static_cast<uint8_t>(c.diagnostics);
        firmware(!c.free_firmware, !c.free_firmware, !c.free_firmware);
        testfs::RunnerRecord r = launch();
        ASSERT_TRUE(r.present);
        EXPECT_EQ(r.args, expected_args(c.l, c.a, c.d, c.free_firmware));
        EXPECT_EQ(r.cwd, release->path());
    }
}

// The first launch finds no bios folder and the second finds one file of three. Both use the free
// firmware, so a partial set counts as none, and the file that is there stays.
TEST_F(HandOver, MissingFirmwareCreatesTheFolderAndUsesFreeFirmware) {
    testfs::RunnerRecord r = launch();
    ASSERT_TRUE(r.present);
    EXPECT_TRUE(testfs::exists(release->file("bios")));
    EXPECT_EQ(r.args.back(), "--generated-firmware");

    firmware(true, false, false);
    r = launch();
    EXPECT_EQ(r.args.back(), "--generated-firmware");
    EXPECT_TRUE(testfs::exists(release->file("bios/biosnds9.rom")));
}

// Index 7 is no known renderer and ends up as "auto". The host's own environment must be clean
// again after the launch, or the next one would inherit the values.
TEST_F(HandOver, RendererVariablesFollowTheRendererIndex) {
    host->settings.renderer_index = 7;
    testfs::RunnerRecord r = launch();
    EXPECT_EQ(r.renderer, "auto");
    EXPECT_EQ(r.survivors, "1");
    EXPECT_EQ(getenv("NDS_3D_RENDERER"), nullptr);
    EXPECT_EQ(getenv("NDS_3D_SURVIVORS"), nullptr);

    host->settings.renderer_index = 1;
    r = launch();
    EXPECT_EQ(r.renderer, "soft");
    // The software renderer gets no survivors variable; this also shows that the "1" of the launch
    // before has not stayed behind.
    EXPECT_EQ(r.survivors, "(unset)");

    host->settings.renderer_index = 2;
    r = launch();
    EXPECT_EQ(r.renderer, "compute");
    EXPECT_EQ(r.survivors, "1");
}

// The two variables are treated differently: the renderer setting replaces "vulkan" for the
// runtime, while an existing survivors value of "0" wins over the host's "1". Afterwards both have
// their old values in this process.
TEST_F(HandOver, VariablesSetBeforeAreKeptAndRestored) {
    testfs::ScopedEnv renderer("NDS_3D_RENDERER", "vulkan");
    testfs::ScopedEnv survivors("NDS_3D_SURVIVORS", "0");
    host->settings.renderer_index = 0;
    testfs::RunnerRecord r = launch();
    EXPECT_EQ(r.renderer, "auto");
    EXPECT_EQ(r.survivors, "0");
    EXPECT_STREQ(getenv("NDS_3D_RENDERER"), "vulkan");
    EXPECT_STREQ(getenv("NDS_3D_SURVIVORS"), "0");
}

// A shell would split this path or run the touch commands in it. Their files x, y and z would
// appear in the working folder, so the test moves to an empty one and looks both there and in the
// release folder.
TEST_F(HandOver, GamePathArrivesAsOneIntactArgument) {
    testfs::TempDir here;
    char old_cwd[4096];
    ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    ASSERT_EQ(chdir(here.path().c_str()), 0);
    game = release->file("my \"odd\" game $(touch x) `touch y`; touch z.nds");
    snprintf(host->game_path, sizeof host->game_path, "%s", game.c_str());
    testfs::RunnerRecord r = launch();
    // Comes before the assertions on the record, because a failed ASSERT returns at once and would
    // leave later tests in the wrong folder.
    ASSERT_EQ(chdir(old_cwd), 0);
    ASSERT_TRUE(r.present);
    ASSERT_GE(r.args.size(), 5u);
    EXPECT_EQ(r.args[3], "--rom");
    EXPECT_EQ(r.args[4], game);
    for (const char *name : {"x", "y", "z"}) {
        EXPECT_FALSE(testfs::exists(release->file(name))) << name;
        EXPECT_FALSE(testfs::exists(here.file(name))) << name;
    }
}

TEST_F(HandOver, MissingGameTomlFailsWithTheMessageAndExitCode3) {
    for (int missing = 0; missing < 2; ++missing) {
        // Round 0 leaves out the runtime and round 1 game.toml; both must give the same message.
        make_release(missing == 1, missing == 0);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(qvds_host_finish(host.get(), PALVO_LAUNCHER_RESULT_LAUNCH), 3);
        std::string err = ::testing::internal::GetCapturedStderr();
        // A box is titled as the launcher's window is.
        EXPECT_NE(err.find("Quorvel DS - Launcher: The release is incomplete: nds_runner.exe or game.toml is missing. "
                           "Re-extract the full release ZIP."),
                  std::string::npos)
            << err;
        EXPECT_FALSE(release->wait_record(200).present);
    }
}

// The player is told which runtime failed and why, in the message box and
// with the same text on standard error.
TEST_F(HandOver, RuntimeThatCannotStartIsNamedWithTheReason) {
    // The first case only takes away the execute permission. In the second the file exists but its
    // interpreter does not, and the system reports that as "No such file or directory" too, so the
    // message has to add which file is meant.
    const std::string runtime = release->file("nds_runner.exe");
    const struct {
        const char *script;
        mode_t mode;
        std::string reason;
    } cases[] = {
        {nullptr, 0644, "Permission denied"},
        {"#!/nonexistent/interpreter\n", 0755,
         "No such file or directory (the interpreter named on its first line is missing)"},
    };
    for (const auto &c : cases) {
        if (c.script) testfs::write_file(runtime, c.script);
        // Also gives back in the second round the execute permission that the first took away.
        chmod(runtime.c_str(), c.mode);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(qvds_host_finish(host.get(), PALVO_LAUNCHER_RESULT_LAUNCH), 3);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Quorvel DS - Launcher: The game runtime " + runtime + " could not be started: " + c.reason + ".\n");
        EXPECT_FALSE(release->wait_record(200).present);
    }
}

TEST_F(HandOver, QuitStartsNothing) {
    EXPECT_EQ(qvds_host_finish(host.get(), PALVO_LAUNCHER_RESULT_QUIT), 0);
    EXPECT_FALSE(release->wait_record(200).present);
}

} // namespace
