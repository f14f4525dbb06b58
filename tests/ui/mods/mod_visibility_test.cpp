/*
 * Checks which mod features and packages the launcher lists, given each feature's own flags and
 * the provider's conceal switch. One test passes single features straight to the per-feature
 * calls; the others fill a fake provider's scenario and query packages and counts through its
 * function table. Each case builds its own fake, so changes to the table do not carry over.
 */
#include <gtest/gtest.h>

#include "fake_mod_provider.h"
#include "ui/mods/mod_visibility.h"

namespace {

TEST(ModVisibility, FeatureListingFollowsConcealAndEnabled) {
    // The last two fields are the expected results. A concealed, disabled feature stays unlisted
    // even when the provider conceals nothing, so listed 0 does not imply concealed_now 1.
    struct {
        const char *package;
        int concealed, enabled, provider_conceals;
        bool with_provider;
        int listed, concealed_now;
    } cases[] = {
        {"pkg", 0, 0, 1, true, 1, 0},
        {"pkg", 1, 1, 0, true, 1, 0},
        {"pkg", 1, 1, 1, true, 0, 1},
        {"pkg", 1, 0, 0, true, 0, 0},
        {"pkg", 1, 0, 1, true, 0, 1},
        {"pkg", 1, 1, 0, false, 1, 0},
        {"pkg", 1, 0, 0, false, 0, 0},
        {"psx.runtime.settings", 0, 1, 0, true, 0, 0},
    };
    for (const auto &c : cases) {
        FakeModProvider fake;
        fake.table.conceal = c.provider_conceals;
        const PalvoLauncherCModFeature f = FakeModProvider::feature(c.package, "f", "F", c.enabled, c.concealed);
        const PalvoLauncherCModProvider *p = c.with_provider ? &fake.table : nullptr;
        EXPECT_EQ(launcher_mod_feature_listed(p, &f), c.listed) << c.package << c.concealed << c.enabled;
        EXPECT_EQ(launcher_mod_feature_concealed(p, &f), c.concealed_now) << c.concealed << c.provider_conceals;
    }
    EXPECT_EQ(launcher_mod_feature_listed(nullptr, nullptr), 0);
    EXPECT_EQ(launcher_mod_feature_concealed(nullptr, nullptr), 0);
}

TEST(ModVisibility, PackageHiddenOnlyWhenAllItsFeaturesAreConcealedByTheProvider) {
    FakeModProvider fake;
    auto &features = fake.scenario.features;
    features.push_back(FakeModProvider::feature("hidden", "a", "A", 1, 1));
    features.push_back(FakeModProvider::feature("hidden", "b", "B", 0, 1));
    features.push_back(FakeModProvider::feature("mixed", "c", "C", 1, 1));
    features.push_back(FakeModProvider::feature("mixed", "d", "D", 1, 0));
    features.push_back(FakeModProvider::feature("psx.runtime.settings", "e", "E", 1, 0));
    // Points into the fake's table, so later edits to conceal and feature_get take effect through
    // the same p.
    const PalvoLauncherCModProvider *p = &fake.table;

    fake.table.conceal = 1;
    EXPECT_EQ(launcher_mod_package_listed(p, "hidden"), 0);
    EXPECT_EQ(launcher_mod_package_listed(p, "mixed"), 1);
    // Having no features does not count as having all of them concealed.
    EXPECT_EQ(launcher_mod_package_listed(p, "no-features"), 1);
    EXPECT_EQ(launcher_mod_package_listed(p, nullptr), 1);
    EXPECT_EQ(launcher_mod_listed_feature_count(p), 1);  // only d

    fake.table.conceal = 0;
    // The package returns although b is still unlisted: package listing depends on concealment,
    // not on listed features.
    EXPECT_EQ(launcher_mod_package_listed(p, "hidden"), 1);
    EXPECT_EQ(launcher_mod_listed_feature_count(p), 3);  // a, c and d; b is disabled

    EXPECT_EQ(launcher_mod_package_listed(nullptr, "hidden"), 1);
    EXPECT_EQ(launcher_mod_listed_feature_count(nullptr), 0);
    // Without feature_get no feature can be examined, so the package stays listed even with
    // conceal on, while the count drops to 0.
    fake.table.feature_get = nullptr;
    fake.table.conceal = 1;
    EXPECT_EQ(launcher_mod_package_listed(p, "hidden"), 1);
    EXPECT_EQ(launcher_mod_listed_feature_count(p), 0);
}

TEST(ModVisibility, FeaturesThatCannotBeReadAreSkipped) {
    FakeModProvider fake;
    fake.scenario.features.push_back(FakeModProvider::feature("hidden", "a", "A", 1, 1));
    fake.table.conceal = 1;
    // The provider claims more features than it can fill.
    fake.table.feature_count = [](void *) { return int32_t(3); };
    // Only index 0 is filled; the two unreadable entries must not pass for visible features and
    // bring the package back.
    EXPECT_EQ(launcher_mod_package_listed(&fake.table, "hidden"), 0);
    EXPECT_EQ(launcher_mod_listed_feature_count(&fake.table), 0);
}

}  // namespace
