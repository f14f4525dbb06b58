// What the host does at start before any window: its settings file and the
// skip rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "media/palvoui_checksum.h"
#include "qvds_host.h"
#include "release_folder.h"
#include "test_files.h"

namespace {

class HostStart : public ::testing::Test {
  protected:
    void SetUp() override {
        image = release.file("Quorvel DS.nds");
        testfs::write_file(image, std::string(4096, 'q'));
        uint8_t digest[20];
        const std::string bytes = testfs::read_file(image);
        palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
        palvoui_sha1_hex(digest, sha1);
    }
    // The host as it starts in the release folder, with the fixture's digest
    // pinned when asked.
    std::unique_ptr<QvdsHost> start(bool pin) {
        auto host = std::make_unique<QvdsHost>();
        EXPECT_EQ(qvds_host_init(host.get(), release.file("qvds_launcher").c_str()), 1);
        pinned[0] = sha1;
        if (pin) host->descriptor.rom_sha1 = pinned;
        return host;
    }

    testfs::ReleaseFolder release{true, true};
    testfs::ScopedEnv no_handoff{"PALVO_NETPLAY_LAUNCH", nullptr};
    std::string image;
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
// and the image would pass Play's own gate.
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
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(qvds_host_skip_window(host.get(), c.cli_switch), c.skipped)
            << c.cli_switch << " " << c.skip_setting << " " << c.pinned << " " << c.handoff;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::string(host->game_path), c.skipped ? image : "");
    }
}

} // namespace
