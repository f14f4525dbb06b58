// The launcher as a player runs it, under its own X server, driven by its UI
// script: the files the binding glue leaves in the launcher's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bindings/launcher_binds.h"
#include "model/launcher_model.h"
#include "qvds_host.h"
#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

class LauncherRun : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        // A copy: the launcher's folder is its real executable's folder.
        testfs::copy_file(PALVO_RELEASE_DIR "/qvds_launcher", dir_.file("qvds_launcher"), true);
    }

    testfs::ProgramResult run(const std::string &script) {
        const std::vector<std::string> argv = testfs::under_x_server({dir_.file("qvds_launcher")});
        script_ = script;
        const Env env = testfs::window_test_env(script_.c_str(), {{"PALVO_NETPLAY_LAUNCH", nullptr}});
        return testfs::run_program(argv, dir_.path(), env);
    }

    // What the launcher shows at its next start in the same folder: the
    // host's records, the model and the glue's start-up load.
    std::unique_ptr<LauncherModel> restart() {
        char here[4096];
        EXPECT_NE(getcwd(here, sizeof here), nullptr);
        EXPECT_EQ(chdir(dir_.path().c_str()), 0);
        static QvdsHost host;
        EXPECT_EQ(qvds_host_init(&host, dir_.file("qvds_launcher").c_str()), 1);
        auto m = std::make_unique<LauncherModel>();
        ::testing::internal::CaptureStdout();
        launcher_model_init(m.get(), &host.settings, &host.descriptor, host.default_game_path);
        launcher_binds_load(m.get(), host.descriptor.settings_path, host.descriptor.binds_path);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(chdir(here), 0);
        return m;
    }

    testfs::TempDir dir_;
    std::string script_;
};

TEST_F(LauncherRun, FirstStartCreatesTheGenericBindingFile) {
    const testfs::ProgramResult r = run("quit");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(testfs::read_file(dir_.file("keybinds.ini")),
              testfs::read_file(PALVO_BINDINGS_TEST_DATA "/golden/keybinds_generic_new.ini"));
    EXPECT_NE(r.out.find("[Keybinds] Wrote keybinds.ini\n"), std::string::npos) << r.out;
    EXPECT_FALSE(testfs::exists(dir_.file("config.ini")));
}

TEST_F(LauncherRun, CapturedHotkeyIsWrittenToTheKeyMapAndShownAfterARestart) {
    const testfs::ProgramResult r = run("mark;caphk:0;key:ctrl+shift+Return;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(testfs::read_file(dir_.file("config.ini")), "[KeyMap]\nFullscreen = Ctrl+Shift+Return\n");
    EXPECT_STREQ(restart()->hotkey_text[0], "Ctrl+Shift+Return");
}

} // namespace
