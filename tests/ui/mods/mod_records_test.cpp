/*
 * Checks what the launcher's model makes of the records and errors a mod provider hands it. The
 * fake provider's function table goes to the mod_get functions, with records filled to the last
 * byte, an index out of range or a slot removed, and the tests inspect what lands in the caller's
 * record. Texts must end inside their fields, link counts must fit the array, and a refusal must
 * not leave old data behind. The later tests cover the fallback texts for package files and the
 * status line that mod_note_error writes into the model.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "fake_mod_provider.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "ui/mods/mod_status.h"

namespace {

// Taking the array by reference keeps its size N. strnlen stops after N bytes and returns N when
// it finds no terminator, so the check itself never reads past the field.
template <size_t N> bool ends_inside(const char (&field)[N]) { return strnlen(field, N) < N; }

// A provider that fills every byte of every record: no text is terminated
// and the counts are huge.
class Unterminated : public ::testing::Test {
  protected:
    Unterminated() {
        fake.scenario.unterminated = true;
        // One feature and one package make index 0 a request the provider answers.
        fake.scenario.features.resize(1);
        fake.scenario.packages.resize(1);
    }
    FakeModProvider fake;
    const PalvoLauncherCModProvider *p = &fake.table;
};

TEST_F(Unterminated, FeatureAndPackageTextsEndInsideTheirFieldsAndLinksStayInTheArray) {
    PalvoLauncherCModFeature f;
    ASSERT_EQ(mod_get_feature(p, 0, &f), 1);
    for (auto *field : {f.id, f.package_id, f.category}) EXPECT_LT(std::strlen(field), 96u);
    // Only the last byte is given up: 95 characters stay and the terminator takes the 96th.
    EXPECT_EQ(std::strlen(f.id), 95u);
    EXPECT_TRUE(ends_inside(f.version) && ends_inside(f.package_title) && ends_inside(f.title) &&
                ends_inside(f.author) && ends_inside(f.description) && ends_inside(f.source_label) &&
                ends_inside(f.source_url) && ends_inside(f.status));
    // The huge count is cut to the 8 entries of the array, so the loop that follows, like any
    // reader going by the count, stays within it.
    EXPECT_EQ(f.author_link_count, 8);
    for (const auto &link : f.author_links) EXPECT_TRUE(ends_inside(link.name) && ends_inside(link.url));

    PalvoLauncherCModPackage k;
    ASSERT_EQ(mod_get_package(p, 0, &k), 1);
    EXPECT_TRUE(ends_inside(k.id) && ends_inside(k.version) && ends_inside(k.title) && ends_inside(k.author) &&
                ends_inside(k.description) && ends_inside(k.license) && ends_inside(k.source_label) &&
                ends_inside(k.source_url) && ends_inside(k.status));
    EXPECT_EQ(k.author_link_count, 8);
}

TEST_F(Unterminated, EveryOtherRecordEndsInsideItsFields) {
    PalvoLauncherCModOption o;
    ASSERT_EQ(mod_get_feature_option(p, "pkg", "feat", 0, &o), 1);
    EXPECT_TRUE(ends_inside(o.key) && ends_inside(o.label) && ends_inside(o.description) && ends_inside(o.group) &&
                ends_inside(o.value) && ends_inside(o.default_value));
    // Options and choices are read through one function for features and another for packages, and
    // both have to terminate the texts they return.
    ASSERT_EQ(mod_get_package_option(p, "pkg", 0, &o), 1);
    EXPECT_TRUE(ends_inside(o.value));
    PalvoLauncherCModChoice c;
    ASSERT_EQ(mod_get_feature_choice(p, "pkg", "feat", "key", 0, &c), 1);
    EXPECT_TRUE(ends_inside(c.value) && ends_inside(c.label));
    ASSERT_EQ(mod_get_package_choice(p, "pkg", "key", 0, &c), 1);
    EXPECT_TRUE(ends_inside(c.label));
    PalvoLauncherCModVersion v;
    ASSERT_EQ(mod_get_version(p, "pkg", 0, &v), 1);
    EXPECT_TRUE(ends_inside(v.version));
    PalvoLauncherCModResource r;
    ASSERT_EQ(mod_get_resource(p, "pkg", "feat", 0, &r), 1);
    EXPECT_TRUE(ends_inside(r.key) && ends_inside(r.label) && ends_inside(r.description) && ends_inside(r.path) &&
                ends_inside(r.status) && ends_inside(r.patterns) && ends_inside(r.filter) && ends_inside(r.kind));
    PalvoLauncherCModIssue i;
    ASSERT_EQ(mod_get_validation(p, "pkg", "feat", 0, &i), 1);
    EXPECT_TRUE(ends_inside(i.subject) && ends_inside(i.message) && ends_inside(i.involved_first) &&
                ends_inside(i.involved_second));
    // Load errors use the same record type as validation issues but come through their own
    // function.
    ASSERT_EQ(mod_get_load_error(p, 0, &i), 1);
    EXPECT_TRUE(ends_inside(i.message));
}

TEST(ModRecords, AnUnterminatedTextIsCutAtAWholeCharacter) {
    PalvoLauncherCModFeature f;
    std::memset(&f, 0, sizeof f);
    for (size_t i = 0; i < sizeof f.title; i += 3) std::memcpy(f.title + i, "\xE2\x82\xAC", 3);  // 128 = 42*3 + 2
    f.author_link_count = -4;
    mod_seal(&f);
    // 42 whole characters of three bytes make 126. The two bytes left in the field are the start
    // of a 43rd, and keeping them would leave broken UTF-8 at the end.
    EXPECT_EQ(std::strlen(f.title), 126u);
    EXPECT_EQ(f.author_link_count, 0);
    std::snprintf(f.id, sizeof f.id, "%s", "kept");
    // Sealing again must not touch a text that already ends inside its field.
    mod_seal(&f);
    EXPECT_STREQ(f.id, "kept");
}

TEST(ModRecords, MissingSlotsOrRefusalsLeaveAZeroRecord) {
    FakeModProvider fake;
    fake.scenario.features.push_back(FakeModProvider::feature("pkg", "a", "A"));
    PalvoLauncherCModFeature f;
    // Filled with a visible byte first, so an empty id afterwards shows that the record was
    // cleared and not just left alone.
    std::memset(&f, 'x', sizeof f);
    EXPECT_EQ(mod_get_feature(&fake.table, 5, &f), 0);
    EXPECT_EQ(f.id[0], '\0');
    EXPECT_EQ(mod_get_feature(nullptr, 0, &f), 0);
    fake.table.feature_get = nullptr;
    EXPECT_EQ(mod_get_feature(&fake.table, 0, &f), 0);
    // Only the call with index 5 reached the provider; without a provider or without the slot
    // there is nothing to call.
    EXPECT_EQ(fake.count("feature_get"), 1);
}

TEST(ModRecords, PackageFileDefaults) {
    PalvoLauncherCModProvider p;
    std::memset(&p, 0, sizeof p);
    EXPECT_STREQ(mod_package_extension(&p), ".duderu");
    EXPECT_STREQ(mod_package_description(nullptr), "PSXPalvo mod package (.duderu)");
    // An empty text counts the same as a missing one.
    p.package_extension = "";
    p.package_description = "";
    EXPECT_STREQ(mod_package_extension(&p), ".duderu");
    EXPECT_STREQ(mod_package_description(&p), "PSXPalvo mod package (.duderu)");
    p.package_extension = ".ndsmod";
    p.package_description = "Nintendo DS mod package";
    EXPECT_STREQ(mod_package_extension(&p), ".ndsmod");
    EXPECT_STREQ(mod_package_description(&p), "Nintendo DS mod package");
}

TEST(ModNoteError, StatusLineFromTheLastErrorOrTheGeneralText) {
    FakeModProvider fake;
    auto m = std::make_unique<LauncherModel>();
    m->mod_provider = &fake.table;
    // 302 bytes, of which the status line keeps 255: the two-byte first letter and 253 times "e".
    const std::string long_text = "\xC3\xA9" + std::string(300, 'e');
    struct {
        const char *last_error;
        bool slot;
        std::string expect;
    } cases[] = {
        {"Disk full", true, "Disk full"},
        {"", true, "The mod operation failed."},
        {"ignored", false, "The mod operation failed."},
        {long_text.c_str(), true, long_text.substr(0, 255)},
    };
    // Kept aside because the case without a slot clears it in the table, and the case after that
    // needs it back.
    const auto slot = fake.table.last_error;
    for (const auto &c : cases) {
        fake.scenario.last_error = c.last_error;
        fake.table.last_error = c.slot ? slot : nullptr;
        mod_note_error(m.get());
        EXPECT_EQ(std::string(m->mod_status), c.expect);
    }
    m->mod_provider = nullptr;
    mod_note_error(m.get());
    EXPECT_STREQ(m->mod_status, "The mod operation failed.");
    // Without a model there is nowhere to write; the call only has to return.
    mod_note_error(nullptr);
}

}  // namespace
