// A launcher model with the fake netplay service, a headless GUI and a
// temporary working folder (the network settings file lands there) that
// also holds the ignore and block list.
#ifndef PALVO_TEST_NETPLAY_FIXTURE_H
#define PALVO_TEST_NETPLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "fake_netplay.h"
#include "headless_imgui.h"
#include "imgui_items.h"
#include "model/launcher_model.h"
#include "netplay/palvo_moderation.h"
#include "test_files.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/theme/launcher_theme.h"

class NetplayUi : public ::testing::Test {
  protected:
    NetplayUi() {
        launcher_theme_for_game(&theme, "nds");
        g_th = &theme;
        shell_style_from_theme(&theme, &ImGui::GetStyle());
        std::memset(&settings, 0, sizeof settings);
        std::memset(&descriptor, 0, sizeof descriptor);
        descriptor.title = "Netplay Test";
        descriptor.console_name = "NINTENDO DS";
        descriptor.console_key = "nds";
        descriptor.netplay_enabled = 1;
        descriptor.netplay = &fake.table;
        std::snprintf(settings.player_name, sizeof settings.player_name, "Ada");
        std::memset(m.get(), 0, sizeof *m);
        palvo_moderation_load(dir.path().c_str());
    }
    ~NetplayUi() override { g_th = nullptr; }

    void init() {
        launcher_model_init(m.get(), &settings, &descriptor, "");
        fake.calls.clear();
    }
    // Frames of a page drawn in the test window.
    void draw(const std::function<void()> &body, int n = 1) {
        for (int i = 0; i < n; ++i) gui.frame(body);
    }
    std::string file(const std::string &name) { return testfs::read_file(dir.file(name)); }

    testfs::TempDir dir;
    testfs::ScopedCwd cwd{dir.path()};
    FakeNetplay fake;
    HeadlessImGui gui;
    LauncherTheme theme;
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
};

#endif
