// The Quick Mods list of the SAVES panel and the features page's "Show in
// Quick Mods", drawn without a window over the fake provider: which features
// the list holds and in which order, and what a click hands the provider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_text.h"
#include "mod_page_bench.h"
#include "ui/mods/mod_pages.h"

namespace {

PalvoLauncherCModFeature quick(const char *package, const char *id, const char *title, int enabled, int on_list,
                               int concealed = 0) {
    PalvoLauncherCModFeature f = FakeModProvider::feature(package, id, title, enabled, concealed);
    FakeModProvider::put(f.category, "Look");
    f.quick = on_list;
    return f;
}

FakeModScenario scenario() {
    FakeModScenario s;
    s.conceal = 1;
    s.features = {quick("pkg", "zeta", "Zeta Sound", 1, 1), quick("pkg", "alpha", "Alpha Look", 0, 1),
                  quick("pkg", "beta", "Beta Off List", 1, 0), quick("psx.feature.rewind", "rewind", "Rewind Buffer", 1, 1),
                  quick("pkg", "secret", "Secret Thing", 1, 1, 1)};
    s.features[0].attention = 1;
    FakeModProvider::put(s.features[0].status, "Needs the sound pack.");
    return s;
}

void show_quick(ModPageBench &b) {
    b.draw([&b] { draw_quick_mods(b.model.get(), nullptr); });
    b.frames(2);
}

TEST(QuickMods, ListsTheQuickFeaturesInOrderAndSwitchesThem) {
    ModPageBench b(scenario());
    show_quick(b);
    EXPECT_TRUE(drew("Quick Mods")) << drawn_text();
    const std::string text = drawn_text();
    ASSERT_NE(text.find("AlphaLook"), std::string::npos) << text;
    EXPECT_LT(text.find("AlphaLook"), text.find("ZetaSound")) << "sorted by title within the category";
    EXPECT_FALSE(drew("Beta Off List"));
    EXPECT_FALSE(drew("Rewind Buffer")) << "a settings page's feature";
    EXPECT_FALSE(drew("Secret Thing")) << "concealed by the provider";

    // The title toggles as the check box does.
    b.click(drawn_at("Alpha Look"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"pkg|alpha|1"});
    b.click(checkbox_of("Zeta Sound"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), (std::vector<std::string>{"pkg|alpha|1", "pkg|zeta|0"}));
    EXPECT_EQ(b.fake.find_feature("pkg", "zeta")->enabled, 0);
    EXPECT_STREQ(b.model->mod_status, "");

    // A feature that needs attention says why on hover.
    b.frame(drawn_at("Zeta Sound"));
    b.frame(drawn_at("Zeta Sound"));
    EXPECT_TRUE(drew("Needs the sound pack.")) << drawn_text();

    // While the mods cannot be opened the list only shows.
    b.model->job_busy = 1;
    b.click(drawn_at("Alpha Look"));
    b.click(checkbox_of("Zeta Sound"));
    b.model->job_busy = 0;
    EXPECT_EQ(b.fake.args_of("feature_enable").size(), 2u);
}

TEST(QuickMods, ShowInQuickModsPutsTheSelectedFeatureOnTheList) {
    ModPageBench b(scenario());
    b.model->offers_quick_mods = 1;
    b.model->selected_mod_feature = 2;  // Beta Off List
    b.draw([&b] { draw_mod_features(b.model.get(), nullptr); });
    b.frames(2);
    ASSERT_TRUE(drew("Show in Quick Mods")) << drawn_text();
    b.click(drawn_at("Show in Quick Mods"));
    EXPECT_EQ(b.fake.args_of("set_quick"), std::vector<std::string>{"pkg|beta|1"});
    EXPECT_STREQ(b.model->mod_status, "");
    show_quick(b);
    EXPECT_TRUE(drew("Beta Off List")) << drawn_text();

    // Taken off again, and a refusal reaches the status line.
    b.draw([&b] { draw_mod_features(b.model.get(), nullptr); });
    b.frames(1);
    b.fake.scenario.slot_result = 0;
    b.fake.scenario.last_error = "The quick list is read-only.";
    b.click(drawn_at("Show in Quick Mods"));
    EXPECT_EQ(b.fake.args_of("set_quick").back(), "pkg|beta|0");
    EXPECT_STREQ(b.model->mod_status, "The quick list is read-only.");
    b.fake.scenario.slot_result = 1;
    show_quick(b);
    EXPECT_TRUE(drew("Beta Off List")) << "refused: still on the list";

    // A host without Quick Mods has no such switch.
    b.model->offers_quick_mods = 0;
    b.draw([&b] { draw_mod_features(b.model.get(), nullptr); });
    b.frames(2);
    EXPECT_FALSE(drew("Show in Quick Mods"));
}

}  // namespace
