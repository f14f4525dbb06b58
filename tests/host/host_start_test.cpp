// What the host does at start before any window: its settings file, the
// image named on the command line and the skip rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "qvds_host.h"
#include "release_folder.h"
#include "sha1_text.h"
#include "test_files.h"

namespace {

// Every dump of the game is 8 MiB or more, so its hashing runs on the job
// worker; this one is 64 MiB.
const off_t kRealSize = off_t(64) << 20;

class HostStart : public ::testing::Test {
  protected:
    void SetUp() override {
        image = release.file("Quorvel DS.nds");
        testfs::write_sparse(image, "quorvel", kRealSize);
        snprintf(sha1, sizeof sha1, "%s", sha1_of_file(image).c_str());
    }
    void TearDown() override { palvo_launcher_set_start_image(nullptr); }
    // The host as it starts in the release folder, with the fixture's digest
    // pinned when asked.
    std::unique_ptr<QvdsHost> start(bool pin) {
        auto host = std::make_unique<QvdsHost>();
        EXPECT_EQ(qvds_host_init(host.get(), release.file("qvds_launcher").c_str()), 1);
        pinned[0] = sha1;
        if (pin) host->descriptor.rom_sha1 = pinned;
        return host;
    }
    int skip(QvdsHost *host, int cli_switch) {
        ::testing::internal::CaptureStderr();
        const int skipped = qvds_host_skip_window(host, cli_switch);
        last_err = ::testing::internal::GetCapturedStderr();
        return skipped;
    }
    void name_image(std::vector<std::string> args) {
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        qvds_host_name_image(int(args.size()), argv.data());
    }

    testfs::ReleaseFolder release{true, true};
    testfs::ScopedEnv no_handoff{"PALVO_NETPLAY_LAUNCH", nullptr};
    std::string image, last_err;
    char sha1[41] = {};
    const char *pinned[1] = {};
};

TEST_F(HostStart, TheSettingsFileInTheLaunchersFolderIsRead) {
    testfs::write_file(release.file("qvds_settings.ini"),
                       "[General]\nSkipLauncher = 1\n[NintendoDS]\nSupersampling = 3\nRenderer = 9\n"
                       "Antialiasing = 4\nScreenLayout = 0\n");
    std::unique_ptr<QvdsHost> host = start(false);
    EXPECT_EQ(std::string(host->settings_path), release.file("qvds_settings.ini"));
    EXPECT_EQ(host->settings.skip_launcher, 1);
    EXPECT_EQ(host->settings.supersampling, 3);
    EXPECT_EQ(host->settings.renderer_index, 0); // 9 is no renderer
    EXPECT_EQ(host->settings.antialiasing, 4);
    EXPECT_EQ(host->settings.display_layout, 0);
    EXPECT_EQ(host->settings.window_scale, 3); // the host's default stays
}

// The window is skipped only when the switches and the setting ask for it
// and the image would pass Play's own gate, which for an image of real size
// means waiting for its hashing on the worker.
TEST_F(HostStart, TheSkipRuleNeedsAGameReadyToStart) {
    const struct {
        int cli_switch, skip_setting;
        bool pinned, handoff;
        int skipped;
    } cases[] = {
        {0, 1, true, false, 1},  {1, 1, true, false, 0}, {2, 0, true, false, 1}, {0, 0, true, false, 0},
        {0, 1, false, false, 0}, {0, 1, true, true, 0},
    };
    for (const auto &c : cases) {
        std::unique_ptr<QvdsHost> host = start(c.pinned);
        host->settings.skip_launcher = c.skip_setting;
        testfs::ScopedEnv handoff("PALVO_NETPLAY_LAUNCH", c.handoff ? release.file("match.rec").c_str() : nullptr);
        EXPECT_EQ(skip(host.get(), c.cli_switch), c.skipped)
            << c.cli_switch << " " << c.skip_setting << " " << c.pinned << " " << c.handoff << " " << last_err;
        EXPECT_EQ(std::string(host->game_path), c.skipped ? image : "");
    }
}

// A decision not to skip leaves no hashing behind: the window's own model,
// started next, hashes its image on the worker again instead of on the UI
// thread while its first frame waits.
TEST_F(HostStart, ADecisionNotToSkipLeavesTheJobWorkerFree) {
    std::unique_ptr<QvdsHost> host = start(false);
    host->settings.skip_launcher = 1;
    EXPECT_EQ(skip(host.get(), 0), 0);
    EXPECT_NE(last_err.find("not ready to start"), std::string::npos) << last_err;

    std::unique_ptr<LauncherModel> window(new LauncherModel());
    launcher_model_init(window.get(), &host->settings, &host->descriptor, host->default_game_path);
    EXPECT_EQ(window->job_busy, 1);
    launcher_model_finish_identify(window.get());
    EXPECT_EQ(window->job_busy, 0);
    EXPECT_STREQ(window->rom_sha1_hex, sha1);
}

// The image a shortcut names on the command line is this start's image: a
// remembered image and the default path make way for it, skipping applies
// to it, and one that is missing stops the skip rather than being replaced.
TEST_F(HostStart, TheImageNamedOnTheCommandLineIsThisStartsImage) {
    testfs::TempDir elsewhere;
    const std::string named = elsewhere.file("my copy.nds");
    testfs::write_sparse(named, "quorvel", kRealSize);
    testfs::write_file(release.file("rom.cfg"), image + "\n");

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    name_image({"qvds_launcher", "my copy.nds"});  // relative to where the player started it
    ASSERT_EQ(chdir(cwd), 0);
    std::unique_ptr<QvdsHost> host = start(true);
    host->settings.skip_launcher = 1;
    EXPECT_EQ(skip(host.get(), 0), 1) << last_err;
    EXPECT_EQ(std::string(host->game_path), named);

    name_image({"qvds_launcher", "--", elsewhere.file("gone.nds")});
    host = start(true);
    host->settings.skip_launcher = 1;
    EXPECT_EQ(skip(host.get(), 0), 0);
    std::unique_ptr<LauncherModel> window(new LauncherModel());
    launcher_model_init_with_image(window.get(), &host->settings, &host->descriptor, host->default_game_path,
                                   elsewhere.file("gone.nds").c_str());
    EXPECT_STREQ(window->rom_path, elsewhere.file("gone.nds").c_str());
    EXPECT_NE(std::string(window->rom_message).find("could not be opened"), std::string::npos);

    name_image({"qvds_launcher"});
    host = start(true);
    host->settings.skip_launcher = 1;
    EXPECT_EQ(skip(host.get(), 0), 1) << last_err;
    EXPECT_EQ(std::string(host->game_path), image);
}

} // namespace
