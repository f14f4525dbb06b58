// The settings page composed from each console's panel list, drawn without a
// window: which panels appear, in which column, and what drawing them leaves
// in the model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "model/model_options.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Tests fill d and s first, then call init, then draw, since init is where both reach the model.
// The window lookup reads the current ImGui context, so a HeadlessImGui has to be alive when child
// is called.
struct Page : ::testing::Test {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    LauncherTheme theme;

    Page() {
        // Zeroed descriptors leave every offer flag off until a test turns it on.
        std::memset(&d, 0, sizeof d);
        std::memset(&s, 0, sizeof s);
        launcher_theme_for_game(&theme, "nds");
    }
    // Only the pointer goes into d, so the string must outlive its use; the tests pass literals.
    // Flags set in d earlier carry over to the next init.
    void init(const char *console) {
        d.console_name = console;
        launcher_model_init(m.get(), &s, &d, "");
    }
    // A few frames, so children that fit their content have their height.
    void draw(HeadlessImGui &ui, int frames = 3) {
        for (int i = 0; i < frames; ++i) ui.frame([&] { draw_settings(m.get(), &theme); });
    }
    // ImGui names a child window parent/name_ plus eight hex digits. Requiring exactly eight
    // characters after the match keeps "set_r" from finding "/set_r_input_1234ABCD", where
    // fourteen follow "/set_r_", and skips windows nested deeper. ImGui keeps windows of earlier
    // frames in its list, hence the Active check.
    static ImGuiWindow *child(const char *name) {
        const std::string part = std::string("/") + name + "_";
        for (ImGuiWindow *w : GImGui->Windows) {
            if (w->Active && std::string(w->Name).find(part) != std::string::npos &&
                std::string(w->Name).find(part) + part.size() + 8 == std::string(w->Name).size()) {
                return w;
            }
        }
        return nullptr;
    }
};

TEST_F(Page, EachProfileShowsItsListedAvailablePanels) {
    struct Case {
        const char *console;
        std::vector<const char *> shown, hidden;
    } cases[] = {
        {"NINTENDO DS", {"set_l", "set_r"}, {"set_r_input", "set_r_system"}},
        {"PLAYSTATION 2", {"set_l", "set_r"}, {"set_r_system", "set_r_hotkeys"}},
        {"GAME BOY", {"set_l", "set_r", "set_r_system"}, {"set_r_solar"}},
        {"GAME BOY ADVANCE", {"set_l", "set_r", "set_r_system"}, {"set_r_solar"}},
    };
    for (const Case &c : cases) {
        HeadlessImGui ui;
        // Set for each console, so the rows that hide set_r_system show that the flag alone does
        // not bring a panel in.
        d.bios_required = 1;
        init(c.console);
        draw(ui);
        for (const char *name : c.shown) EXPECT_NE(child(name), nullptr) << c.console << " " << name;
        for (const char *name : c.hidden) EXPECT_EQ(child(name), nullptr) << c.console << " " << name;
    }
    HeadlessImGui ui;
    d.offers_virtual_stylus = 1;
    d.offers_solar_sensor = 1;
    init("NINTENDO DS");
    draw(ui);
    EXPECT_NE(child("set_r_input"), nullptr) << "the stylus offers the input panel";
    // The same context now draws another console; the DS panels stay in ImGui's window list but
    // are no longer active.
    init("GAME BOY ADVANCE");
    draw(ui);
    EXPECT_NE(child("set_r_solar"), nullptr);
}

// Two columns from the width at which half the page holds the widest row's
// label, its control and the gaps; one column a pixel below.
TEST_F(Page, TwoColumnsWhenHalfTheWidthHoldsTheWidestRow) {
    d.offers_virtual_stylus = 1;
    init("NINTENDO DS");
    float needed = 0.0f, padding = 0.0f;
    {
        // Text can be measured only with a font current, inside a frame. The block ends this
        // context before the loop opens its own.
        HeadlessImGui ui;
        ui.frame([&] {
            needed = ImGui::CalcTextSize("Affine background smoothing").x + 150.0f + 3.0f * theme.space_md;
            padding = 2.0f * ImGui::GetStyle().WindowPadding.x;
        });
    }
    // Two halves, the gap between them and the padding on both sides. Rounding up makes the pair
    // straddle the limit: if the sum were 812.4, 813 would fit two columns and 812 would not.
    const float wide = std::ceil(2.0f * needed + theme.space_md + padding);
    for (float width : {wide, wide - 1.0f}) {
        HeadlessImGui ui(ImVec2(width, 880));
        draw(ui);
        ImGuiWindow *left = child("set_l"), *right = child("set_r"), *input = child("set_r_input");
        ASSERT_TRUE(left && right && input) << width;
        if (width == wide) {
            EXPECT_TRUE(g_settings_two_col);
            EXPECT_GT(right->Pos.x, left->Pos.x + left->Size.x) << "audio beside display";
            EXPECT_EQ(input->Pos.x, right->Pos.x) << "the input panel under audio";
            EXPECT_GT(input->Pos.y, right->Pos.y + right->Size.y);
        } else {
            EXPECT_FALSE(g_settings_two_col);
            EXPECT_EQ(right->Pos.x, left->Pos.x) << "one column";
            // One pixel of slack for the stacked panels.
            EXPECT_GT(right->Pos.y, left->Pos.y + left->Size.y - 1.0f);
            EXPECT_GT(input->Pos.y, right->Pos.y + right->Size.y - 1.0f);
        }
    }
}

// The row draws every frame; only a choice may reach the model, so a scale
// the settings file allows beyond the choices stays as it was.
TEST_F(Page, DrawingTheWindowScaleRowLeavesTheStoredScale) {
    for (int stored : {7, 8, 0}) {
        // Has to precede init, which hands the settings to the model.
        s.window_scale = stored;
        init("SUPER NINTENDO");
        HeadlessImGui ui;
        draw(ui, 4);
        EXPECT_EQ(m->settings.window_scale, stored);
    }
}

TEST_F(Page, PlayStationTabsLandOnGeneralWithItsCards) {
    s.source[0] = 2;
    init("PLAYSTATION");
    HeadlessImGui ui;
    draw(ui);
    EXPECT_NE(HeadlessImGui::window_named("/System_"), nullptr);
    EXPECT_NE(HeadlessImGui::window_named("/Audio_"), nullptr);
    EXPECT_EQ(HeadlessImGui::window_named("/Image_"), nullptr) << "the Display page is not shown";
    // Read after the last frame has finished, because the flag is a global that would outlive the
    // page if drawing left it on.
    EXPECT_FALSE(g_psx_compact_settings) << "the card mode ends with the page";
}

}  // namespace
