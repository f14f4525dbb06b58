// A feature whose required file is an HD texture pack folder, drawn without a
// window over the fake provider: the Files section's button and state line,
// and the prompt that asks for the pack when the feature is switched on, from
// the features page or from the Quick Mods list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_text.h"
#include "mod_page_bench.h"
#include "ui/mods/mod_pages.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kPack[] = "HD texture pack";

FakeModScenario hd_textures(const char *status = "No texture pack installed") {
    FakeModScenario s;
    PalvoLauncherCModFeature f = FakeModProvider::feature("fake.hd", "hd-textures", "HD Textures", 0);
    FakeModProvider::put(f.category, "Look");
    f.quick = 1;
    s.features.push_back(f);
    PalvoLauncherCModResource pack = FakeModProvider::resource("pack", "Texture pack folder", "directory", 1);
    FakeModProvider::put(pack.filter, kPack);
    FakeModProvider::put(pack.status, status);
    s.resources.push_back({"fake.hd", "hd-textures", pack});
    return s;
}

void show_features(ModPageBench &b) {
    b.draw([&b] { draw_mod_features(b.model.get(), nullptr); });
    b.frames(2);
}

ImU32 green() { return ImGui::ColorConvertFloat4ToU32(ImVec4(0.25f, 0.80f, 0.35f, 1.0f)); }

// The state line's colour: green for a verified pack, muted while no pack
// is installed even though the pack is required, the warning colour for a
// required file in any other state.
TEST(TexturePack, TheStateLineIsGreenWhenVerifiedAndMutedWhileNoneIsInstalled) {
    struct Case {
        const char *status;
        bool valid;
        const char *filter;
        const char *want;  // "green", "muted", "warn", "accent2"
    } cases[] = {
        {"No texture pack installed", false, kPack, "muted"},
        {"Not installed yet", false, kPack, "muted"},
        {"Pack is for another game", false, kPack, "warn"},
        {"Verified 1200 textures", true, kPack, "green"},
        {"Verified data", true, "Data files", "accent2"},
    };
    for (const Case &c : cases) {
        FakeModScenario s = hd_textures(c.status);
        s.resources[0].resource.valid = c.valid;
        FakeModProvider::put(s.resources[0].resource.filter, c.filter);
        ModPageBench b(s);
        show_features(b);
        const LauncherTheme &th = widget_theme();
        const std::string want = c.want;
        const ImU32 expected = want == "green"   ? green()
                               : want == "muted" ? theme_u32(th.text_muted)
                               : want == "warn"  ? theme_u32(th.warn)
                                                 : theme_u32(th.accent2);
        EXPECT_EQ(drawn_color(c.status), expected) << c.status;
        EXPECT_EQ(drew("Select Texture Pack Folder"), std::string(c.filter) == kPack) << c.status;
    }
}

// Switching the feature on asks for the pack folder; the folder chosen goes
// to the provider, and the state line turns green.
TEST(TexturePack, SwitchingOnAsksForThePackFolder) {
    ModPageBench b(hd_textures());
    show_features(b);
    EXPECT_FALSE(drew("Select folder")) << "the pack's own button";
    b.click(checkbox_of("HD Textures"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"fake.hd|hd-textures|1"});
    ASSERT_TRUE(g_picker.open);
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    EXPECT_STREQ(g_picker.title, "Texture pack folder");
    builtin_picker_finish("/games/packs/hd");
    EXPECT_EQ(b.fake.args_of("resource_set"), std::vector<std::string>{"fake.hd|hd-textures|pack|/games/packs/hd"});
    EXPECT_STREQ(b.model->mod_status, "Texture pack folder verified. Changes apply on PLAY.");
    EXPECT_FALSE(g_picker.open) << "nothing else is missing";
    b.frames(2);
    EXPECT_EQ(drawn_color("Verified"), green());
    EXPECT_TRUE(drew("hd")) << "the folder's name";

    // With the pack chosen, switching off and on asks for nothing.
    b.click(checkbox_of("HD Textures"));
    b.click(checkbox_of("HD Textures"));
    EXPECT_EQ(b.fake.args_of("feature_enable").back(), "fake.hd|hd-textures|1");
    EXPECT_FALSE(g_picker.open);
}

// The button picks the folder again at any time.
TEST(TexturePack, TheButtonPicksAFolder) {
    ModPageBench b(hd_textures());
    show_features(b);
    b.click(drawn_at("Select Texture Pack Folder"));
    ASSERT_TRUE(g_picker.open);
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    builtin_picker_finish("/games/packs/other");
    EXPECT_EQ(b.fake.args_of("resource_set"), std::vector<std::string>{"fake.hd|hd-textures|pack|/games/packs/other"});
    EXPECT_TRUE(b.fake.args_of("feature_enable").empty()) << "choosing the pack does not switch the feature";
}

// From the Quick Mods list the same prompt runs; cancelling it leaves the
// feature on and says where to choose the pack.
TEST(TexturePack, QuickModsSwitchAsksTooAndACancelSaysWhereToChoose) {
    ModPageBench b(hd_textures());
    b.draw([&b] { draw_quick_mods(b.model.get(), nullptr); });
    b.frames(2);
    b.click(drawn_at("HD Textures"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"fake.hd|hd-textures|1"});
    ASSERT_TRUE(g_picker.open);
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    builtin_picker_finish(nullptr);
    EXPECT_TRUE(b.fake.args_of("resource_set").empty());
    EXPECT_STREQ(b.model->mod_status, "Texture pack folder not selected. Select it under Files before PLAY.");
    EXPECT_EQ(b.fake.find_feature("fake.hd", "hd-textures")->enabled, 1);
}

}  // namespace
