/*
 * Drives the mod text path registry and launcher_mod_text_path_set against fake mod providers. A
 * registry entry is addressed by provider table, package, feature and option key, and the same
 * register call adds, replaces or, given a null spec, removes it. Lookups go through the fixture's
 * get(), which shows whether an entry exists and can copy its spec out. The fixture tests share
 * one process-wide registry, so each must leave it without entries of its own. The last test
 * stands apart: it checks which provider slot a chosen value is sent to and what is refused before
 * any slot is called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "core/api/palvo_launcher_api.h"
#include "fake_mod_provider.h"
#include "ui/mods/mod_text_paths.h"

namespace {

// Zeroing the struct first leaves every pattern slot past count as an empty string. count is
// stored as given while the loop stops at eight patterns, so callers wanting a count out of range
// set it afterwards.
PalvoLauncherCModTextPath spec_with(const char *label, int count, const char *pattern = "*.txt") {
    PalvoLauncherCModTextPath spec;
    std::memset(&spec, 0, sizeof spec);
    std::snprintf(spec.label, sizeof spec.label, "%s", label);
    spec.count = count;
    for (int i = 0; i < count && i < 8; ++i) std::snprintf(spec.patterns[i], sizeof spec.patterns[i], "%s", pattern);
    return spec;
}

// Each test owns its providers and removes their entries, since the registry
// lives for the process.
class TextPaths : public ::testing::Test {
  protected:
    // The limit test ends with 128 entries held between both providers; without this cleanup a
    // test running after it in the same process would have its new entries refused.
    void TearDown() override {
        palvo_launcher_unregister_mod_text_paths(&a.table);
        palvo_launcher_unregister_mod_text_paths(&b.table);
    }
    // Answers 1 for a found entry and 0 otherwise; leaving out null asks only whether the entry
    // exists.
    int get(const FakeModProvider &p, const char *package, const char *feature, const char *key,
            PalvoLauncherCModTextPath *out = nullptr) {
        return palvo_launcher_get_mod_text_path_v1(&p.table, package, feature, key, out);
    }
    // Two providers let tests use the same ids under both and show that the entries stay separate.
    FakeModProvider a, b;
};

// The ids allow only 2 * 3 * 3 * 3 = 54 different entries, below the limit of 128, so every
// registration here must succeed. The fixed seed repeats the same sequence of operations on each
// run.
TEST_F(TextPaths, BehavesLikeAMapUnderRandomOperations) {
    using Key = std::tuple<int, int, int, int>;  // provider, package, feature, option
    // Only the label is modelled. It carries the step number, so a lookup that returns an older
    // registration of the same key is noticed.
    std::map<Key, std::string> model;
    std::mt19937 rng(1234);
    const char *packages[] = {"p0", "p1", "p2"};
    const char *features[] = {"", "f1", "f2"};
    const char *keys[] = {"k0", "k1", "k2"};
    for (int step = 0; step < 3000; ++step) {
        const Key key{int(rng() % 2), int(rng() % 3), int(rng() % 3), int(rng() % 3)};
        const FakeModProvider &p = std::get<0>(key) ? b : a;
        const char *package = packages[std::get<1>(key)], *feature = features[std::get<2>(key)],
                   *option = keys[std::get<3>(key)];
        // An empty feature id may also arrive as null.
        const char *feature_arg = feature[0] || rng() % 2 ? feature : nullptr;
        // Half of the steps register or replace, a quarter remove and a quarter look up, so
        // lookups meet both present and absent keys.
        switch (rng() % 4) {
        case 0:
        case 1: {
            const std::string label = "label " + std::to_string(step);
            // The remainder by 9 gives 0 to 8, the full range of accepted pattern counts.
            const PalvoLauncherCModTextPath spec = spec_with(label.c_str(), int(rng() % 9));
            ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&p.table, package, feature_arg, option, &spec), 1);
            model[key] = label;
            break;
        }
        case 2:
            // This must answer 1 even when the model has no such key.
            ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&p.table, package, feature_arg, option, nullptr), 1);
            model.erase(key);
            break;
        default: {
            // Left uninitialised on purpose: the empty label expected after a miss shows that the
            // lookup clears the output itself.
            PalvoLauncherCModTextPath out;
            const auto it = model.find(key);
            ASSERT_EQ(get(p, package, feature_arg, option, &out), it != model.end() ? 1 : 0) << step;
            EXPECT_EQ(std::string(out.label), it != model.end() ? it->second : "") << step;
        }
        }
    }
    // With the first provider's entries dropped, each key left in the model must be found only if
    // it belongs to the second one.
    palvo_launcher_unregister_mod_text_paths(&a.table);
    for (const auto &entry : model) {
        const Key &key = entry.first;
        const FakeModProvider &p = std::get<0>(key) ? b : a;
        const int expect = std::get<0>(key) ? 1 : 0;
        EXPECT_EQ(get(p, packages[std::get<1>(key)], features[std::get<2>(key)], keys[std::get<3>(key)]), expect);
    }
}

TEST_F(TextPaths, RefusesTheEntryPastTheLimitButStillReplaces) {
    const PalvoLauncherCModTextPath spec = spec_with("Text files", 1);
    for (int i = 0; i < 128; ++i) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "feat", key.c_str(), &spec), 1) << i;
    }
    // The limit counts the entries of all providers together: b has none yet, but a already holds
    // 128.
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&b.table, "pkg", "feat", "key128", &spec), 0);
    EXPECT_EQ(get(b, "pkg", "feat", "key128"), 0);

    const PalvoLauncherCModTextPath other = spec_with("Logs", 2, "*.log");
    // Replacing key77 needs no new slot, so it works while the registry is full. The second
    // pattern checked below was empty in the old spec, which shows the whole spec was exchanged.
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "feat", "key77", &other), 1);
    PalvoLauncherCModTextPath out;
    ASSERT_EQ(get(a, "pkg", "feat", "key77", &out), 1);
    EXPECT_STREQ(out.label, "Logs");
    EXPECT_EQ(out.count, 2);
    EXPECT_STREQ(out.patterns[1], "*.log");

    // Removing one makes room again.
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "feat", "key3", nullptr), 1);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&b.table, "pkg", "feat", "key128", &spec), 1);
}

TEST_F(TextPaths, RefusedArgumentsChangeNothing) {
    const PalvoLauncherCModTextPath good = spec_with("Text", 1);
    // Registered with a null feature, while the refused calls below pass an empty one. Both name
    // the same entry, so a bad spec that got stored would overwrite this label.
    ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", nullptr, "key", &good), 1);
    const std::string id96(96, 'i'), id95(95, 'i');

    // All eight patterns are filled in, leaving the count of 9 as the only reason to refuse.
    PalvoLauncherCModTextPath nine = spec_with("Nine", 8);
    nine.count = 9;
    PalvoLauncherCModTextPath negative = spec_with("Negative", 0);
    negative.count = -1;
    // The label fills its whole array with no terminating zero; long_pattern does the same to a
    // pattern.
    PalvoLauncherCModTextPath unterminated = spec_with("", 1);
    std::memset(unterminated.label, 'l', sizeof unterminated.label);
    // The second pattern is empty although count is 2, so it lies within the patterns in use.
    PalvoLauncherCModTextPath empty_pattern = spec_with("Empty", 2);
    empty_pattern.patterns[1][0] = '\0';
    PalvoLauncherCModTextPath long_pattern = spec_with("Long", 1);
    std::memset(long_pattern.patterns[0], 'p', sizeof long_pattern.patterns[0]);
    for (const PalvoLauncherCModTextPath *bad : {&nine, &negative, &unterminated, &empty_pattern, &long_pattern}) {
        EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "", "key", bad), 0) << bad->count;
    }
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(nullptr, "pkg", "", "key", &good), 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "", "", "key", &good), 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, nullptr, "", "key", &good), 0);
    // A removal has its ids checked too: an empty key is refused, unlike a valid key that is
    // merely absent.
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "", "", nullptr), 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, id96.c_str(), "", "key", &good), 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", id96.c_str(), "key", &good), 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "", id96.c_str(), &good), 0);

    PalvoLauncherCModTextPath out;
    ASSERT_EQ(get(a, "pkg", "", "key", &out), 1);
    EXPECT_STREQ(out.label, "Text");
    // out still holds the count of 1 from the lookup above, so reading 0 afterwards proves that a
    // failed lookup clears it.
    EXPECT_EQ(get(a, "pkg", id96.c_str(), "key", &out), 0);
    EXPECT_EQ(out.count, 0);

    // Edge values that are allowed: 95-byte ids, an empty label, no patterns.
    const PalvoLauncherCModTextPath bare = spec_with("", 0);
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, id95.c_str(), id95.c_str(), id95.c_str(), &bare), 1);
    // Removing what is not there succeeds.
    EXPECT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "nothing", "key", nullptr), 1);
}

TEST_F(TextPaths, UnregisterRemovesOnlyThatProvidersEntries) {
    const PalvoLauncherCModTextPath spec = spec_with("Text", 1);
    ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&a.table, "pkg", "", "key", &spec), 1);
    ASSERT_EQ(palvo_launcher_register_mod_text_path_v1(&b.table, "pkg", "", "key", &spec), 1);
    palvo_launcher_unregister_mod_text_paths(&a.table);
    EXPECT_EQ(get(a, "pkg", "", "key"), 0);
    EXPECT_EQ(get(b, "pkg", "", "key"), 1);
}

// A non-empty feature id goes to the feature slot, an empty or null one to the package slot, hence
// one call and two. A value of 127 bytes is the longest accepted.
TEST(TextPathSet, RoutesByFeatureIdAndRefusesLongValues) {
    FakeModProvider fake;
    const std::string v127(127, 'v'), v128(128, 'v');
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "feat", "key", v127.c_str()), 1);
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "", "key", "value"), 1);
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", nullptr, "key", "value"), 1);
    EXPECT_EQ(fake.count("feature_set_option"), 1);
    EXPECT_EQ(fake.count("package_set_option"), 2);

    // Starting from an empty log shows that none of the refusals below reached the provider.
    fake.clear_log();
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "feat", "key", v128.c_str()), 0);
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "feat", nullptr, "value"), 0);
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, nullptr, "feat", "key", "value"), 0);
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "feat", "key", nullptr), 0);
    EXPECT_EQ(launcher_mod_text_path_set(nullptr, "pkg", "feat", "key", "value"), 0);
    EXPECT_TRUE(fake.calls().empty());

    // A refusal by the provider's own slot is passed back as 0.
    fake.scenario.slot_result = 0;
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "feat", "key", "value"), 0);
    fake.table.package_set_option = nullptr;
    // The slot result is set back to 1 so that the 0 expected next can come only from the missing
    // package slot.
    fake.scenario.slot_result = 1;
    EXPECT_EQ(launcher_mod_text_path_set(&fake.table, "pkg", "", "key", "value"), 0);
}

}  // namespace
