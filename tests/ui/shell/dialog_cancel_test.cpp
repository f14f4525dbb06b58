// Every dialog of the root window, by keys alone and by a pad alone: Escape
// and the pad's B button close the topmost one as its Cancel (or Close)
// does (the one that opens typing in its field once the typing ended), and nothing its confirmation does happens; the setup wizard, which
// has no Cancel, stays and quits nothing. Each stays centred and inside the
// window while the window is resized under it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_netplay.h"
#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "netplay/palvo_moderation.h"
#include "test_files.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/root/launcher_root_window.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

enum class Press { kEscape, kPadB };

class DialogCancel : public ::testing::Test {
  protected:
    DialogCancel() {
        launcher_theme_for_game(&theme_, "nds");
        g_th = &theme_;
        shell_style_from_theme(&theme_, &ImGui::GetStyle());
        std::memset(&settings_, 0, sizeof settings_);
        std::memset(&descriptor_, 0, sizeof descriptor_);
        descriptor_.title = "Dialog Test";
        descriptor_.console_name = "NINTENDO DS";
        descriptor_.console_key = "nds";
        descriptor_.netplay_enabled = 1;
        descriptor_.netplay = &fake_.table;
        std::snprintf(settings_.player_name, sizeof settings_.player_name, "Ada");
        settings_.volume = 70;
        palvo_moderation_load(dir_.path().c_str());
    }
    ~DialogCancel() override {
        g_th = nullptr;
        g_picker = BuiltinPicker{};
    }

    void init() {
        m_ = std::make_unique<LauncherModel>();
        std::memset(m_.get(), 0, sizeof *m_);
        launcher_model_init(m_.get(), &settings_, &descriptor_, "");
        fake_.calls.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) gui_.frame([&] { draw_ui(m_.get(), &theme_, 1100); }, ImVec2(-1, -1), false, true);
    }
    // One press in one frame, as the launcher's platform glue gives it.
    void press(Press p) {
        ImGuiIO &io = ImGui::GetIO();
        if (p == Press::kEscape) {
            io.KeysDown[io.KeyMap[ImGuiKey_Escape]] = true;
        } else {
            io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
            io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
            io.NavInputs[ImGuiNavInput_Cancel] = 1.0f;
        }
        frames(1);
        io.KeysDown[io.KeyMap[ImGuiKey_Escape]] = false;
        frames(3);
    }
    int popups() const { return GImGui->OpenPopupStack.Size; }
    bool called(const char *slot) const {
        for (const std::string &c : fake_.calls)
            if (c.rfind(slot, 0) == 0) return true;
        return false;
    }

    testfs::TempDir dir_;
    testfs::ScopedCwd cwd_{dir_.path()};
    FakeNetplay fake_;
    HeadlessImGui gui_;
    LauncherTheme theme_;
    PalvoLauncherCSettings settings_;
    PalvoLauncherCGameDescriptor descriptor_;
    std::unique_ptr<LauncherModel> m_;
};

struct DialogCase {
    const char *name;
    std::function<void(LauncherModel *)> open;
    // Whether the dialog's flag is still set (it closes through the model).
    std::function<bool(const LauncherModel *)> flag;
    // A dialog whose one field is its purpose opens typing in it: the first
    // press ends the typing, the second closes it.
    int presses = 1;
};

std::vector<DialogCase> root_dialogs() {
    return {
        {"Switch BIOS?", [](LauncherModel *m) { m->bios_confirm_open = 1; },
         [](const LauncherModel *m) { return m->bios_confirm_open != 0; }},
        {"BIOS not ready to Play", [](LauncherModel *m) { m->bios_play_prompt_open = 1; },
         [](const LauncherModel *m) { return m->bios_play_prompt_open != 0; }},
        {"Optimize FMV Playback?", [](LauncherModel *m) { m->pgo_confirm_open = 1; },
         [](const LauncherModel *m) { return m->pgo_confirm_open != 0; }},
        {"Apply FMV Timing Opt?", [](LauncherModel *m) { m->fmv_timing_confirm_open = 1; },
         [](const LauncherModel *m) { return m->fmv_timing_confirm_open != 0; }},
        {"built-in browser",
         [](LauncherModel *m) {
             PickRequest r;
             r.title = "Select ROM";
             r.on_done = [](const char *path) { EXPECT_EQ(path, nullptr) << "the browser chose " << path; };
             open_builtin_picker(m, std::move(r));
         },
         [](const LauncherModel *) { return g_picker.open; }},
        {"Skip the launcher on boot?", [](LauncherModel *m) { m->skip_confirm_open = 1; },
         [](const LauncherModel *m) { return m->skip_confirm_open != 0; }},
        {"Player Name", [](LauncherModel *m) { m->np_name_modal = 1; },
         [](const LauncherModel *m) { return m->np_name_modal != 0; }},
        {"Network Settings", [](LauncherModel *m) { m->np_network_modal = 1; },
         [](const LauncherModel *m) { return m->np_network_modal != 0; }},
        {"Host Lobby", [](LauncherModel *m) { m->np_host_modal = 1; },
         [](const LauncherModel *m) { return m->np_host_modal != 0; }},
        {"Join Lobby", [](LauncherModel *m) { m->np_join_modal = 1; },
         [](const LauncherModel *m) { return m->np_join_modal != 0; }, 2},
        {"Join Direct", [](LauncherModel *m) { m->np_join_direct_modal = 1; },
         [](const LauncherModel *m) { return m->np_join_direct_modal != 0; }},
        {"Automatch", [](LauncherModel *m) { m->np_automatch_modal = 1; },
         [](const LauncherModel *m) { return m->np_automatch_modal != 0; }},
        {"Ignored & Blocked", [](LauncherModel *m) { m->np_moderation_modal = 1; },
         [](const LauncherModel *m) { return m->np_moderation_modal != 0; }},
        {"Report Message", [](LauncherModel *m) { m->np_report_modal = 1; },
         [](const LauncherModel *m) { return m->np_report_modal != 0; }},
        {"Restore default settings?", [](LauncherModel *m) { m->restore_defaults_open = 1; },
         [](const LauncherModel *m) { return m->restore_defaults_open != 0; }},
    };
}

TEST_F(DialogCancel, EscapeAndPadBCloseEveryDialogWithoutActing) {
    const std::vector<DialogCase> cases = root_dialogs();
    for (const char *id : {"quick", "ranked"}) {
        PalvoLauncherCNetplayQueue q{};
        std::snprintf(q.id, sizeof q.id, "%s", id);
        std::snprintf(q.label, sizeof q.label, "%s", id);
        fake_.queues.push_back(q);
    }
    for (Press p : {Press::kEscape, Press::kPadB}) {
        for (const DialogCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (p == Press::kEscape ? " by Escape" : " by pad B"));
            init();
            frames(2);
            ASSERT_EQ(popups(), 0);
            c.open(m_.get());
            frames(3);
            ASSERT_EQ(popups(), 1) << "the dialog opens";
            for (int i = 1; i < c.presses; ++i) {
                press(p);
                ASSERT_EQ(popups(), 1) << "the first press ends the typing";
                EXPECT_EQ(GImGui->ActiveId, 0u);
            }
            press(p);
            EXPECT_FALSE(c.flag(m_.get()));
            EXPECT_EQ(popups(), 0) << "the dialog closes";
            // Nothing a confirmation does.
            EXPECT_EQ(m_->action, 0);
            EXPECT_EQ(m_->launch_state, 0);
            EXPECT_EQ(m_->job_busy, 0);
            EXPECT_EQ(m_->settings.skip_launcher, 0);
            EXPECT_EQ(m_->settings.volume, 70) << "the defaults are not restored";
            EXPECT_STREQ(m_->settings.player_name, "Ada");
            for (const char *slot : {"set_lobby_url", "set_player_name", "join_lobby", "create_lobby", "automatch_join"})
                EXPECT_FALSE(called(slot)) << slot;
            EXPECT_EQ(m_->view, LAUNCHER_VIEW_DASHBOARD);
        }
    }
}

// Opened in a small window, then the window made wide and low, large, and
// small again: after each resize the dialog is centred on the window and
// inside it. The setup wizard too, last: it has no Cancel to close it.
TEST_F(DialogCancel, EveryDialogStaysCentredAndInsideWhileTheWindowIsResized) {
    std::vector<DialogCase> cases = root_dialogs();
    cases.push_back({"First-run setup", [](LauncherModel *m) { m->setup_open = 1; }, nullptr});
    const ImVec2 sizes[] = {{640, 480}, {1300, 480}, {1920, 1080}, {640, 480}};
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        ImGui::GetIO().DisplaySize = sizes[0];
        descriptor_.setup_enabled = c.flag ? 0 : 1;
        init();
        frames(2);
        ASSERT_EQ(popups(), c.flag ? 0 : 1);
        c.open(m_.get());
        frames(3);
        for (const ImVec2 &size : sizes) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            ImGui::GetIO().DisplaySize = size;
            frames(3);
            ASSERT_EQ(popups(), 1) << "the dialog stays open";
            const ImGuiWindow *w = GImGui->OpenPopupStack.back().Window;
            ASSERT_TRUE(w && w->Active && !w->Hidden);
            EXPECT_NEAR(w->Pos.x, (size.x - w->Size.x) * 0.5f, 1.0f);
            EXPECT_NEAR(w->Pos.y, (size.y - w->Size.y) * 0.5f, 1.0f);
            EXPECT_GE(w->Pos.x, 0.0f);
            EXPECT_GE(w->Pos.y, 0.0f);
            EXPECT_LE(w->Pos.x + w->Size.x, size.x);
            EXPECT_LE(w->Pos.y + w->Size.y, size.y);
        }
        if (c.flag)
            for (int i = 0; i < c.presses; ++i) press(Press::kEscape);
    }
}

// The wizard has no Cancel: the keys leave it open and quit nothing.
TEST_F(DialogCancel, TheSetupWizardStays) {
    descriptor_.setup_enabled = 1;
    init();
    m_->setup_open = 1;
    frames(3);
    ASSERT_EQ(popups(), 1);
    press(Press::kEscape);
    press(Press::kPadB);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(m_->action, 0);
}

}  // namespace
