// The manager's window drawn without a display: a save dragged from one
// card onto the other is copied there, a confirmation answered after the
// draft changed does nothing, the manager and its dialogs follow the window
// when it is resized, and the built-in browser that Save As and Continue
// opens stays over the manager until it is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "drawn_text.h"
#include "fake_card_service.h"
#include "headless_imgui.h"
#include "platform/launcher_file_dialog.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/settings/builtin_picker.h"

namespace {

using namespace card_manager_ui;

class ManagerFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        FakeCardScenario s;
        FakeCardSave a, b;
        a.title = "Alpha";
        b.title = "Beta";
        b.raw_title = "Beta as stored";
        s.cards["/c/one.mcd"].saves = {a, b};
        s.cards["/c/two.mcd"] = FakeCard{};
        fake_ = std::make_unique<FakeCardService>(s);
        open_manager(&fake_->table, "/c/one.mcd", "/c/two.mcd");
        fake_->log.clear();
        // The window settles where it stays over its first frames.
        for (int i = 0; i < 3; ++i) draw_frame(ImVec2(-1, -1), false);
    }
    void TearDown() override { shutdown(); }

    void draw_frame(ImVec2 mouse, bool down) {
        ui_.frame([] { draw(nullptr); }, mouse, down, true);
    }
    // The window whose name holds part: of several, the left-most (index 0)
    // or the right-most (index 1).
    static ImGuiWindow *window(const char *part, size_t index) {
        ImGuiWindow *found = nullptr;
        for (ImGuiWindow *w : GImGui->Windows) {
            if (!w->Active || std::string(w->Name).find(part) == std::string::npos) continue;
            if (!found || (index == 0 ? w->Pos.x < found->Pos.x : w->Pos.x > found->Pos.x)) found = w;
        }
        return found;
    }

    HeadlessImGui ui_{ImVec2(1280, 900)};
    std::unique_ptr<FakeCardService> fake_;
};

TEST_F(ManagerFrames, ASaveDraggedOntoTheOtherCardIsCopiedThere) {
    const ImGuiWindow *table = window("/saves_", 0);
    const ImGuiWindow *target = window("/card_body_", 1);
    ASSERT_TRUE(table && target);
    const float header = ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().CellPadding.y;
    const ImVec2 row1(table->Pos.x + 60.0f, table->Pos.y + header + 36.0f + 18.0f);
    const ImVec2 drop(target->Pos.x + target->Size.x * 0.5f, target->Pos.y + target->Size.y * 0.5f);
    draw_frame(row1, false);
    draw_frame(row1, true);
    for (int step = 1; step <= 6; ++step) {
        const float t = float(step) / 6.0f;
        draw_frame(ImVec2(row1.x + (drop.x - row1.x) * t, row1.y + (drop.y - row1.y) * t), true);
    }
    draw_frame(drop, false);
    draw_frame(drop, false);
    ASSERT_EQ(fake_->requests().size(), 1u);
    EXPECT_EQ(fake_->requests()[0], "execute op=2 card=0 arg=1 confirmed=0 value=1 revision=1 path=");
    EXPECT_EQ(fake_->draft_titles(1), "Beta");
    EXPECT_EQ(notice, "Save copied to the other card draft. Use Save Card to write it.");
    ASSERT_EQ(cards[1].card.saves.size(), 1u);
}

TEST_F(ManagerFrames, ASaveConfirmedAfterTheDraftChangedIsRefused) {
    command(PALVO_CARD_IMPORT, 0, 0, 0, "/in/X.mcs", false, kCurrentRevision);
    request_save(0, false);
    draw_frame(ImVec2(-1, -1), false);
    draw_frame(ImVec2(-1, -1), false);
    const ImGuiWindow *prompt = window("Save Card confirmation", 0);
    ASSERT_NE(prompt, nullptr);
    const ImGuiStyle &style = ImGui::GetStyle();
    const float y = prompt->Pos.y + prompt->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
    const float cancel_w = ImGui::CalcTextSize("Cancel").x + 2.0f * style.FramePadding.x;
    const ImVec2 save(prompt->Pos.x + style.WindowPadding.x + cancel_w + style.ItemSpacing.x + 10.0f, y);

    command(PALVO_CARD_IMPORT, 0, 0, 0, "/in/Y.mcs", false, kCurrentRevision);  // the draft moves on
    fake_->log.clear();
    ui_.click([] { draw(nullptr); }, save, true);
    EXPECT_EQ(notice, "Draft changed after confirmation was opened; review and save again.");
    EXPECT_TRUE(fake_->requests().empty());
    EXPECT_FALSE(pending_save().active);

    request_save(0, false);
    draw_frame(ImVec2(-1, -1), false);
    draw_frame(ImVec2(-1, -1), false);
    ui_.click([] { draw(nullptr); }, save, true);
    ASSERT_EQ(fake_->requests().size(), 1u);
    EXPECT_EQ(fake_->requests()[0].substr(0, 41), "execute op=6 card=0 arg=0 confirmed=1 val");
    EXPECT_EQ(notice, "Memory Card 1 saved. Backups verified.");
}

// Each dialog opened over the manager, then the window resized under both:
// the manager is as large as it wants or as the window leaves it (12 from
// each side), and both are centred on the window and inside it.
TEST_F(ManagerFrames, TheManagerAndItsDialogsFollowTheWindowWhenItIsResized) {
    const struct {
        const char *name;
        std::function<void()> open, close;
    } cases[] = {
        {"Memory Card Manager", [] {}, [] {}},
        {"Save Card confirmation", [] { request_save(0, false); }, [] { drop_prompts(); }},
        {"Delete save from draft",
         [] {
             cards[0].selected = 1;
             request_delete(0);
         },
         [] { drop_prompts(); }},
        {"Unsaved card changes", [] { set_guard(kGuardReread, 1, "/c/two.mcd", nullptr); },
         [] { set_guard(kGuardNone, 0, {}, nullptr); }},
    };
    const ImVec2 sizes[] = {{640, 480}, {1300, 480}, {1920, 1080}, {800, 600}};
    const float s = ImGui::GetFontSize() / 16.0f;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        for (const ImVec2 &size : sizes) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            ImGui::GetIO().DisplaySize = size;
            for (int i = 0; i < 3; ++i) draw_frame(ImVec2(-1, -1), false);
            const ImGuiWindow *manager = window("Memory Card Manager", 0);
            const ImGuiWindow *dialog = window(c.name, 0);
            ASSERT_TRUE(manager && dialog);
            EXPECT_FLOAT_EQ(manager->Size.x, std::floor(std::min(1280.0f * s, size.x - 24.0f)));
            EXPECT_FLOAT_EQ(manager->Size.y, std::floor(std::min(840.0f * s, size.y - 24.0f)));
            for (const ImGuiWindow *w : {manager, dialog}) {
                EXPECT_NEAR(w->Pos.x, (size.x - w->Size.x) * 0.5f, 1.0f) << w->Name;
                EXPECT_NEAR(w->Pos.y, (size.y - w->Size.y) * 0.5f, 1.0f) << w->Name;
                EXPECT_TRUE(w->Pos.x >= 0.0f && w->Pos.x + w->Size.x <= size.x) << w->Name;
                EXPECT_TRUE(w->Pos.y >= 0.0f && w->Pos.y + w->Size.y <= size.y) << w->Name;
            }
        }
        c.close();
        for (int i = 0; i < 3; ++i) draw_frame(ImVec2(-1, -1), false);
        EXPECT_EQ(GImGui->OpenPopupStack.Size, 1) << "the dialog closed";
    }
}

// The save details opened by a pane's Details, then the window resized under
// them, the raw title shown and hidden: at each size the dialog is as wide as
// it wants or the window leaves it (20 from each side), and as high as what it
// shows, its Close the last thing in it; nothing empty under it.
TEST_F(ManagerFrames, TheSaveDetailsAreAsHighAsWhatTheyShow) {
    cards[0].selected = 1;
    for (int i = 0; i < 2; ++i) draw_frame(ImVec2(-1, -1), false);
    const ImVec2 details = drawn_at("Details", 0, "card_pane");
    ASSERT_GE(details.x, 0.0f);
    ui_.click([] { draw(nullptr); }, details, true);
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 sizes[] = {{640, 480}, {800, 600}, {1920, 1200}, {640, 480}};
    for (const bool raw_shown : {false, true}) {
        for (const ImVec2 &size : sizes) {
            const std::string what = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                                     (raw_shown ? ", the raw title shown" : "");
            ImGui::GetIO().DisplaySize = size;
            for (int i = 0; i < 3; ++i) draw_frame(ImVec2(-1, -1), false);
            const ImGuiWindow *dialog = window("Save details", 0);
            ASSERT_TRUE(dialog) << what;
            EXPECT_EQ(drew("Beta as stored"), raw_shown) << what;
            EXPECT_FLOAT_EQ(dialog->Size.x, std::min(700.0f, size.x - 40.0f)) << what;
            EXPECT_LE(dialog->Size.y, size.y - 40.0f) << what;
            const ImVec2 close = drawn_at("Close", 0, "Save details");
            ASSERT_GE(close.y, 0.0f) << what;
            const float close_bottom = close.y + 0.5f * ImGui::GetFontSize() + style.FramePadding.y;
            EXPECT_NEAR(dialog->Pos.y + dialog->Size.y, close_bottom + style.WindowPadding.y, 2.0f) << what;
        }
        // The raw title's header opens under a click.
        if (!raw_shown) ui_.click([] { draw(nullptr); }, drawn_at("Raw Shift-JIS", 0, "Save details"), true);
    }
}

// No desktop dialog can run here: the built-in browser serves the request.
int no_desktop_dialog(LauncherFileDialog *) { return 0; }
unsigned long no_dialog_program() { return LAUNCHER_FILE_DIALOG_NO_PROGRAM; }

// Save As and Continue where no desktop dialog runs: the built-in browser
// opens and stays, frame after frame, the question waiting behind it; a
// browser cancelled brings the question back, the focus on Save As and
// Continue.
TEST_F(ManagerFrames, SaveAsAndContinueKeepsTheBuiltInBrowserOpenUntilItIsAnswered) {
    set_guard(kGuardReread, 0, "/c/one.mcd", nullptr);
    for (int i = 0; i < 30; ++i) draw_frame(ImVec2(-1, -1), false);
    const ImGuiWindow *dialog = window("Unsaved card changes", 0);
    ASSERT_TRUE(dialog);
    // Save As and Continue is the dialog's last control, alone on its line.
    const ImVec2 at(dialog->DC.CursorStartPos.x + 8.0f,
                    dialog->DC.CursorPosPrevLine.y + 0.5f * dialog->DC.PrevLineSize.y);
    ui_.click([] { draw(nullptr); }, at, true);
    serve_picker(no_desktop_dialog, no_dialog_program);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        draw_frame(ImVec2(-1, -1), false);
        EXPECT_TRUE(window("##card_browser", 0)) << "the browser is shown";
        EXPECT_FALSE(window("Unsaved card changes", 0)) << "the question waits behind the browser";
    }
    builtin_picker_finish(nullptr);
    for (int i = 0; i < 3; ++i) draw_frame(ImVec2(-1, -1), false);
    EXPECT_FALSE(window("##card_browser", 0));
    ImGuiWindow *back = window("Unsaved card changes", 0);
    ASSERT_TRUE(back) << "cancelled, the browser gives the question back";
    EXPECT_EQ(GImGui->NavId, back->GetID("Save As and Continue")) << "the focus back on the control that opened it";
    EXPECT_EQ(guard.action, kGuardReread);
}

}  // namespace
