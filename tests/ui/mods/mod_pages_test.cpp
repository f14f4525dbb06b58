// The features and packages pages and a feature's files, drawn without a
// window: what they list and in which order, what a click hands to the
// provider, and provider texts drawn as they stand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "mod_page_bench.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/psx_settings_pages.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Shadows the fixture's own builder for this file: it adds the category, which
// FakeModProvider::feature does not take, and leaves out the concealed argument. The feature is on
// by default, so a first click on its check box asks the provider for 0.
PalvoLauncherCModFeature feature(const char *package, const char *id, const char *title, const char *category,
                                 int enabled = 1) {
    PalvoLauncherCModFeature f = FakeModProvider::feature(package, id, title, enabled);
    FakeModProvider::put(f.category, category);
    return f;
}

// The body is stored in the bench and drawn again by each later frame, click or type, so a test
// calls this once and then only moves the mouse. Two frames are drawn because sizes measured in
// the first can move things in the second, and clicks aim at where text was last drawn.
void show_features(ModPageBench &b) {
    b.draw([&b] { draw_mod_features(b.model.get(), nullptr); });
    b.frames(2);
}

// As show_features, for the packages page. Changes a test makes to the scenario or the provider
// table after building the bench have to come before this call if the first frames are to show
// them.
void show_packages(ModPageBench &b) {
    b.draw([&b] { draw_mod_packages(b.model.get(), nullptr); });
    b.frames(2);
}

// The drawn text is kept without spaces, so the wanted text loses its own before the search. The
// result is the offset of the first match; a text that was not drawn gives npos, the largest
// size_t, which compares as later than any real offset.
size_t order_of(const std::string &text) { return drawn_text().find(unspaced(text)); }

// The scenario gives Display enhancements first and the feature without a category last, so the
// order checked here comes from the page: General, which takes the empty category, then
// Diagnostics, then Display enhancements.
TEST(ModFeaturesPage, ListsByCategoryInOrderAndSwitchesThroughTheProvider) {
    FakeModScenario s;
    s.conceal = 1;
    s.features = {feature("qvds-adaptive", "aw", "Adaptive Widescreen", "Display enhancements"),
                  feature("qvds-diagnostics", "diagnostics", "Gameplay Diagnostics", "Diagnostics"),
                  feature("psx.feature.rewind", "rewind", "Rewind Buffer", "Diagnostics"),
                  feature("misc", "loose", "Loose Feature", "")};
    // Goes straight to the fixture's builder, because its fifth argument marks the feature as
    // concealed. The mark works together with s.conceal above.
    s.features.push_back(FakeModProvider::feature("misc", "hidden", "Hidden Feature", 1, 1));
    ModPageBench b(s);
    show_features(b);
    ASSERT_NE(order_of("Loose Feature"), std::string::npos);
    EXPECT_LT(order_of("General"), order_of("Loose Feature"));
    EXPECT_LT(order_of("Loose Feature"), order_of("Diagnostics"));
    EXPECT_LT(order_of("Gameplay Diagnostics"), order_of("Display enhancements"));
    EXPECT_LT(order_of("Display enhancements"), order_of("Adaptive Widescreen"));
    EXPECT_FALSE(drew("Rewind Buffer"));   // shown on a settings page instead
    EXPECT_FALSE(drew("Hidden Feature"));  // concealed by the provider

    // The check box is found 20 pixels left of the title. The feature started at 1, so the
    // provider receives package, id and 0, joined by bars in the fake's record.
    b.click(checkbox_of("Gameplay Diagnostics"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"qvds-diagnostics|diagnostics|0"});
    // A switch that succeeds leaves the status line empty; only Disable all and the refusals
    // report in words.
    EXPECT_STREQ(b.model->mod_status, "");
    EXPECT_EQ(b.fake.find_feature("qvds-diagnostics", "diagnostics")->enabled, 0);
}

// The glyphs of text where it was first drawn whole, none of them clipped;
// empty when it was not.
std::vector<DrawnGlyph> glyphs_of(const std::string &text) {
    // Only the list's own window is read, since the details of the selected feature can draw the
    // same title again.
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs("##mod_feature_list");
    std::string all;
    // One character is added for each glyph, so an offset in this string is also an index into
    // glyphs. The slice taken below relies on that.
    for (const DrawnGlyph &g : glyphs) all += g.c;
    const std::string want = unspaced(text);
    const size_t at = all.find(want);
    if (at == std::string::npos) return {};
    std::vector<DrawnGlyph> found(glyphs.begin() + long(at), glyphs.begin() + long(at + want.size()));
    // One clipped glyph empties the whole result, so a caller that gets glyphs back knows the text
    // was drawn in full and in this order.
    for (const DrawnGlyph &g : found)
        if (g.clipped) return {};
    return found;
}

// A row whose package line is wider than the list reads whole: broken at
// its spaces (a version stays on one line, a word too long for the row goes
// on over more), no ellipsis, the row as tall as its lines; a click on any
// line selects it, and the next row starts below it.
TEST(ModFeaturesPage, ARowLongerThanTheListReadsWholeOverMoreLines) {
    FakeModScenario s;
    s.features = {feature("qvds-diagnostics", "diagnostics", "Gameplay Diagnostics", "Diagnostics"),
                  feature("pkg.with.an.identifier.far.too.long.for.any.row.of.the.list", "long", "Long Identifier",
                          "Diagnostics")};
    FakeModProvider::put(s.features[0].package_title, "QVDS Gameplay Diagnostics With A Longer Name");
    FakeModProvider::put(s.features[0].version, "1.0.0");
    ModPageBench b(s);
    // The second row starts selected so that the click on the first one has a selection to change.
    b.model->selected_mod_feature = 1;
    show_features(b);
    // Title, package name and version are looked up as one run, which also proves that nothing is
    // drawn between them.
    const std::vector<DrawnGlyph> package =
        glyphs_of("Gameplay Diagnostics QVDS Gameplay Diagnostics With A Longer Name 1.0.0");
    ASSERT_FALSE(package.empty()) << drawn_text();
    // The last five glyphs are the five characters of 1.0.0.
    const std::vector<DrawnGlyph> version(package.end() - 5, package.end());
    // The first glyph belongs to the title on line one. A version two line heights lower is on
    // line three or below; the 1 taken off leaves a pixel for rounding.
    EXPECT_GT(version.front().centre.y, package.front().centre.y + 2 * ImGui::GetTextLineHeight() - 1)
        << "over three lines at least";
    for (const DrawnGlyph &g : version)
        EXPECT_NEAR(g.centre.y, version.front().centre.y, ImGui::GetTextLineHeight() / 2) << "1.0.0 on one line";
    const std::vector<DrawnGlyph> id =
        glyphs_of("Long Identifier pkg.with.an.identifier.far.too.long.for.any.row.of.the.list");
    ASSERT_FALSE(id.empty()) << drawn_text();
    // "LongIdentifierp" has 15 characters, so index 15 is the second letter of the package id, on
    // the line where the id begins. The last glyph must be lower than that.
    EXPECT_GT(id.back().centre.y, id[std::string("LongIdentifierp").size()].centre.y) << "the id over more lines";
    EXPECT_GT(id.front().centre.y, version.front().centre.y) << "the next row starts below the grown one";
    // U+2026 is the ellipsis character, which a shortened row would have drawn.
    EXPECT_TRUE(drawn_codepoint(0x2026, "##mod_feature_list").empty());
    // The version is on the last line of the grown row, so this click proves that the row's
    // clickable area covers its added lines and not just the first.
    b.click(version.front().centre);
    EXPECT_EQ(b.model->selected_mod_feature, 0);
    b.click(id.back().centre);
    EXPECT_EQ(b.model->selected_mod_feature, 1);
}

// In a format string %s and %n would be acted on, and in an ImGui label "##" hides what follows
// while "###" makes the id depend only on the part from there on. The texts hold all of these, so
// a page that passes them on as formats or labels fails here.
TEST(ModFeaturesPage, ProviderTextsShowAsTheyStandAndNeverJoinIds) {
    FakeModScenario s;
    s.features = {feature("pkg", "a###x", "Title %s%n", "Cat ###x"), feature("pkg", "b###x", "Other ###x", "Cat ###x")};
    FakeModProvider::put(s.features[0].description, "Says %n%n%n");
    FakeModProvider::put(s.features[0].status, "State ##hidden?");
    // The option belongs to the first feature, the one whose details are open, and starts as true
    // so that a click has to send false.
    fake_mods::add_option(s, "pkg", "a###x", FakeModProvider::option("o###x", 0, "Opt %s%n ###x", "true"));
    ModPageBench b(s);
    show_features(b);
    for (const char *text : {"Title %s%n", "Cat ###x", "Other ###x", "Says %n%n%n", "State ##hidden?", "Opt %s%n ###x"})
        EXPECT_TRUE(drew(text)) << text;

    // Ids made of the whole text: "a###x" and "b###x" are two rows.
    b.click(checkbox_of("Other ###x"));
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"pkg|b###x|0"});
    // The option of a###x is still drawn after the click on the other row's check box: switching a
    // feature does not select it.
    b.click(drawn_at("Opt %s%n ###x"));
    EXPECT_EQ(b.fake.args_of("feature_set_option"), std::vector<std::string>{"pkg|a###x|o###x|false"});
}

// Both features share one package id and their own ids differ only before "###", so the groups
// stay apart only if the whole feature id goes into the widget ids.
TEST(PsxSettingsGroups, ProviderTextsShowAsTheyStandAndNeverJoinIds) {
    FakeModScenario s;
    s.features = {feature("psx.enhancement.crt-filter", "a###x", "Scanlines %s%n ##hidden", "Cat"),
                  feature("psx.enhancement.crt-filter", "b###x", "Curvature ###x", "Cat")};
    ModPageBench b(s);
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "psx");
    b.draw([&b, &theme] { psx_settings_card(b.model.get(), &theme, "Effects"); });
    b.frames(2);
    EXPECT_TRUE(drew("Scanlines %s%n ##hidden"));
    EXPECT_TRUE(drew("Curvature ###x"));
    ASSERT_TRUE(drew("Enabled"));
    // The second argument of drawn_at counts matches from 0, and x is -1 when there is no such
    // match. Finding number 1 but not number 2 means exactly two "Enabled" boxes, one for each
    // open group.
    ASSERT_NE(drawn_at("Enabled", 1).x, -1.0f);
    ASSERT_EQ(drawn_at("Enabled", 2).x, -1.0f);

    // Each group folds on its own: the ids hold the whole package and feature ids.
    b.click(drawn_at("Curvature ###x"));
    b.frames(1);
    EXPECT_TRUE(drew("Curvature ###x"));
    EXPECT_NE(drawn_at("Enabled").x, -1.0f);
    EXPECT_EQ(drawn_at("Enabled", 1).x, -1.0f);
    // The box that is left lies above the second header, so it belongs to the first group and the
    // click folded only the second.
    EXPECT_LT(drawn_at("Enabled").y, drawn_at("Curvature ###x").y);
}

TEST(ModFeaturesPage, SearchFindsStageTagsAndTheDetailsShowOnlyWhatTheListShows) {
    FakeModScenario s;
    s.features = {feature("pkg", "one", "First Thing", "A"), feature("pkg", "two", "Probe Tool", "B")};
    // Neither title contains the search word used below. Stage 2 is what makes Probe Tool match,
    // and the row shows it as the tag DEV.
    s.features[1].stage = 2;
    ModPageBench b(s);
    b.model->selected_mod_feature = 0;
    std::snprintf(b.model->mods_search, sizeof b.model->mods_search, "DEVELOPER");
    show_features(b);
    EXPECT_TRUE(drew("DEV"));
    // "First Thing" is hidden from the list, and so from the details: they
    // show the row the list still shows, selected.
    EXPECT_FALSE(drew("First Thing"));
    EXPECT_EQ(b.model->selected_mod_feature, 1);
    // The first match is the row in the list; the second, further right than 330, is the title in
    // the details.
    EXPECT_GT(drawn_at("Probe Tool", 1).x, 330.0f);

    std::snprintf(b.model->mods_search, sizeof b.model->mods_search, "nothing like it");
    b.frames(1);
    EXPECT_TRUE(drew("No matching features."));
    EXPECT_TRUE(drew("Install or select a feature to configure it."));
    EXPECT_FALSE(drew("Probe Tool"));

    // A selection past the end moves to the last feature.
    b.model->mods_search[0] = '\0';
    b.model->selected_mod_feature = 7;
    b.frames(1);
    EXPECT_EQ(b.model->selected_mod_feature, 1);
}

// Of the five features only Alpha and Beta may be switched: PGXP belongs to a settings page,
// Secret is concealed and the last one is off already.
TEST(ModFeaturesPage, DisableAllIsAllOrNothingAndLeavesSettingsAndConcealedFeatures) {
    FakeModScenario s;
    s.conceal = 1;
    s.features = {feature("pkg", "a", "Alpha", "X"), feature("psx.enhancement.pgxp", "pgxp", "PGXP", "X"),
                  FakeModProvider::feature("pkg", "secret", "Secret", 1, 1), feature("pkg", "b", "Beta", "X"),
                  feature("pkg", "off", "Off Already", "X", 0)};
    {
        // This bench ends with its block, because the picker, the binding capture and the current
        // ImGui context are shared and the second bench sets them up anew. The bench works on a
        // copy of s, so Alpha and Beta are on again for the second run.
        ModPageBench b(s);
        show_features(b);
        b.click(drawn_at("Disable all"));
        EXPECT_EQ(b.fake.args_of("feature_enable"), (std::vector<std::string>{"pkg|a|0", "pkg|b|0"}));
        EXPECT_STREQ(b.model->mod_status, "All mod features disabled. Changes apply on PLAY.");
    }
    s.refused = {"b"};
    ModPageBench b(s);
    show_features(b);
    b.click(drawn_at("Disable all"));
    // Alpha goes off, Beta is refused, and Alpha is switched back on. The third call is that undo,
    // so a refusal leaves the features as they were before the click.
    EXPECT_EQ(b.fake.args_of("feature_enable"), (std::vector<std::string>{"pkg|a|0", "pkg|b|0", "pkg|a|1"}));
    EXPECT_STREQ(b.model->mod_status, "Cannot switch b.");
    EXPECT_EQ(b.fake.find_feature("pkg", "a")->enabled, 1);
}

TEST(ModFeatureFiles, SwitchingOnAsksForEachMissingRequiredFileInTurn) {
    FakeModScenario s;
    fake_mods::add_files(s);
    ModPageBench b(s);
    b.model->selected_mod_feature = 0;
    show_features(b);
    b.click(checkbox_of("Needs Files"));
    // The provider is asked to switch the feature on before any file is picked; the questions for
    // missing files follow from that.
    EXPECT_EQ(b.fake.args_of("feature_enable"), std::vector<std::string>{"fake.files|needs-files|1"});
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Game data");
    EXPECT_EQ(g_picker.kind, PICK_OPEN_FILE);
    EXPECT_EQ(g_picker.patterns, (std::vector<std::string>{"*.bin", "*.dat"}));
    EXPECT_EQ(g_picker.filter, "Data files");
    builtin_picker_finish("/games/other/data.bin");
    EXPECT_EQ(b.fake.args_of("resource_set"), std::vector<std::string>{"fake.files|needs-files|data|/games/other/data.bin"});
    // Accepted: the next one is asked for, a folder.
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Music folder");
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    // A null path stands for a cancelled pick. It ends the round of questions and leaves a message
    // naming what is still missing.
    builtin_picker_finish(nullptr);
    EXPECT_STREQ(b.model->mod_status, "Music folder not selected. Select it under Files before PLAY.");
    EXPECT_FALSE(g_picker.open);

    // Off and on again: the data file is there, so the music folder comes first.
    b.frames(1);
    // The feature stayed on after the cancelled pick, so the first click switches it off and only
    // the second one starts the questions again.
    b.click(checkbox_of("Needs Files"));
    b.click(checkbox_of("Needs Files"));
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Music folder");
}

TEST(ModFeatureFiles, TheFilesSectionOffersWhatEachKindAllows) {
    FakeModScenario s;
    fake_mods::add_files(s);
    FakeModProvider::put(s.resources[0].resource.path, "/games/data.bin");  // required, set
    FakeModProvider::put(s.resources[2].resource.path, "/games/extra");     // optional, set
    s.resources[2].resource.import = 1;
    ModPageBench b(s);
    b.fake.table.resource_import = nullptr;
    show_features(b);
    EXPECT_TRUE(drew("Change file"));
    EXPECT_TRUE(drew("Select folder"));  // the music folder
    EXPECT_TRUE(drew("Extra content (optional)"));
    // Equal first and last offsets rule out a second button. They would also be equal if there
    // were none, but then drawn_at below would give y as -1 and that check would fail.
    EXPECT_EQ(drawn_text().find("Clearselection"), drawn_text().rfind("Clearselection"));  // once: the optional one
    EXPECT_GT(drawn_at("Clear selection").y, drawn_at("Extra content").y);

    // The file-or-folder resource also offers a folder; marked for import
    // without an import slot, the path goes to resource set.
    b.click(drawn_at("Select folder", 1));
    ASSERT_TRUE(g_picker.open);
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    EXPECT_STREQ(g_picker.title, "Extra content");
    builtin_picker_finish("/games/extra2");
    EXPECT_EQ(b.fake.args_of("resource_set"), std::vector<std::string>{"fake.files|needs-files|extra|/games/extra2"});
    EXPECT_STREQ(b.model->mod_status, "Extra content verified. Changes apply on PLAY.");

    b.frames(1);
    b.click(drawn_at("Clear selection"));
    // Clearing is sent as a resource_set with an empty path. The record still holds the earlier
    // pick, so only its last entry is compared.
    EXPECT_EQ(b.fake.args_of("resource_set").back(), "fake.files|needs-files|extra|");
    EXPECT_STREQ(b.model->mod_status, "Extra content selection cleared. Changes apply on PLAY.");
}

TEST(ModFeatureFiles, OpenFolderHandsTheFolderToTheDesktopOpener) {
    testfs::TempDir dir;
    const std::string music = dir.file("my music"), record = dir.file("opened.txt");
    ASSERT_EQ(mkdir(music.c_str(), 0755), 0);
    // Stands in for the desktop's opener and records its first argument. It writes to a .part file
    // and renames it, so once the record exists it is complete and the wait below cannot read half
    // of it.
    testfs::write_file(dir.file("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + record + ".part\"\nmv \"" +
                                                 record + ".part\" \"" + record + "\"\n");
    chmod(dir.file("xdg-open").c_str(), 0755);
    FakeModScenario s;
    fake_mods::add_files(s);
    FakeModProvider::put(s.resources[1].resource.path, music);
    ModPageBench b(s);
    show_features(b);
    {
        // The test's folder comes first so that its xdg-open is found before an installed one;
        // /usr/bin and /bin stay for the mv in the script.
        testfs::ScopedEnv path("PATH", (dir.path() + ":/usr/bin:/bin").c_str());
        b.click(drawn_at("Open folder"));
    }
    EXPECT_STREQ(b.model->mod_status, "Music folder opened.");
    b.frames(1);  // the status line above the page moves it down
    // The opener runs on its own, so its record may appear after the click returns. The wait is at
    // most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !testfs::exists(record); ++i) usleep(10000);
    // The path arrives as a file URL, with the space in "my music" written as %20.
    EXPECT_EQ(testfs::read_file(record), "file://" + dir.path() + "/my%20music\n");

    {
        // No opener can be found on this path, while the folder itself still exists, so the
        // message blames the opener.
        testfs::ScopedEnv path("PATH", dir.file("nothing-here").c_str());
        b.click(drawn_at("Open folder"));
    }
    EXPECT_STREQ(b.model->mod_status, "Could not open folder: The system folder opener failed.");
    // rmdir needs an empty folder, which this one is. With the folder gone the message names the
    // folder and not the opener.
    ASSERT_EQ(rmdir(music.c_str()), 0);
    b.click(drawn_at("Open folder"));
    EXPECT_STREQ(b.model->mod_status, "Could not open folder: The selected folder does not exist.");
}

// Returned by value, so a test can add options or change packages without touching another test's
// scenario.
FakeModScenario packages() {
    FakeModScenario s;
    fake_mods::add_packages(s);
    return s;
}

// The fake's table offers features here, so switching on and off belongs to the features page, and
// this page shows no enabled state. PackageOptionsOfAPackageProviderFollowTheSearch takes the
// features away and gets both the mark and the box.
TEST(ModPackagesPage, AFeatureProviderListsPackagesWithVersionsAndRemovalOnly) {
    ModPageBench b(packages());
    show_packages(b);
    EXPECT_TRUE(drew("Alpha Pack"));
    EXPECT_FALSE(drew("[enabled]"));
    EXPECT_FALSE(drew("Enabled"));
    EXPECT_TRUE(drew("Needs a newer launcher."));  // the beta's problem under its row
    EXPECT_TRUE(drew("by: Ann and Bob"));
    EXPECT_TRUE(drew("License: MIT"));
    EXPECT_TRUE(drew("Source: Project page"));
    // Two versions: the combo previews the current one beside the title.
    const std::string text = drawn_text();
    size_t shown = 0;
    for (size_t at = text.find("1.2.0"); at != std::string::npos; at = text.find("1.2.0", at + 1)) ++shown;
    EXPECT_EQ(shown, 3u);  // row, title line, combo

    // Each name of the author text links to its own page.
    b.frame(drawn_at("Ann"));
    b.frame(drawn_at("Ann"));
    EXPECT_TRUE(drew("https://example.org/ann"));
    b.frame(drawn_at("Bob"));
    b.frame(drawn_at("Bob"));
    EXPECT_TRUE(drew("https://example.org/bob"));
}

TEST(ModPackagesPage, RemovingTheSelectedPackageSelectsTheOneBefore) {
    ModPageBench b(packages());
    b.model->selected_mod_package = 1;
    // The bench already holds its own copy of the scenario, so the change goes to that copy. The
    // version set here comes back in the dialog's question and in the remove call.
    FakeModProvider::put(b.fake.scenario.packages[1].version, "0.3.0");
    b.fake.scenario.packages[1].removable = 1;
    show_packages(b);
    b.click(drawn_at("Remove"));
    b.frames(1);  // a new dialog measures itself first
    EXPECT_TRUE(drew("Remove Beta Pack 0.3.0 from this installation?"));
    // Counted from 0: the page's button is 0, the dialog's title 1, its question 2 and its button
    // 3.
    b.click(drawn_at("Remove", 3));  // the dialog's button, after its title and question
    EXPECT_EQ(b.fake.args_of("remove"), std::vector<std::string>{"fake.beta|0.3.0"});
    // The removed package was at index 1, so the selection moves to 0.
    EXPECT_EQ(b.model->selected_mod_package, 0);
    b.frames(1);
    EXPECT_FALSE(drew("Beta Pack"));
}

TEST(ModPackagesPage, PackageOptionsOfAPackageProviderFollowTheSearch) {
    FakeModScenario s = packages();
    // The empty feature id ties the option to the package itself, which is why the recorded call
    // below has package, option and value but no feature.
    fake_mods::add_option(s, "fake.alpha", "", fake_mods::grouped(FakeModProvider::option("crisp", 0, "Crisp sprites", "false"), "Look"));
    fake_mods::add_option(s, "fake.alpha", "", fake_mods::grouped(FakeModProvider::option("theme", 3, "Title theme", "remix"), "Sound"));
    ModPageBench b(s);
    b.fake.table.feature_count = nullptr;  // a provider of packages only
    show_packages(b);
    EXPECT_TRUE(drew("Alpha Pack 1.2.0 [enabled]"));
    EXPECT_TRUE(drew("Crisp sprites"));
    EXPECT_TRUE(drew("Title theme"));
    b.click(drawn_at("Crisp sprites"));
    EXPECT_EQ(b.fake.args_of("package_set_option"), std::vector<std::string>{"fake.alpha|crisp|true"});

    // The list matches a package by its own texts: "crisp" is only in an
    // option's label, so no package is listed, and the details show none.
    std::snprintf(b.model->mods_search, sizeof b.model->mods_search, "crisp");
    b.frames(1);
    EXPECT_TRUE(drew("No matching packages."));
    EXPECT_TRUE(drew("Install or select a package to configure it."));
    EXPECT_FALSE(drew("Crisp sprites"));
    // The search also filters the options: "sprites" is in the label Crisp sprites but not in
    // Title theme, so only the first is drawn.
    std::snprintf(b.model->mods_search, sizeof b.model->mods_search, "sprites");
    b.frames(1);
    EXPECT_FALSE(drew("No matching packages."));  // "sprites" is in its description
    EXPECT_TRUE(drew("Crisp sprites"));
    EXPECT_FALSE(drew("Title theme"));

    b.model->mods_search[0] = '\0';
    b.frames(1);
    b.click(drawn_at("Enabled"));
    EXPECT_EQ(b.fake.args_of("package_enable"), std::vector<std::string>{"fake.alpha|0"});
}

TEST(ModPackagesPage, InstallingHandsTheChosenFileToTheProviderAndAPlainNameOnly) {
    testfs::TempDir dir;
    // The installed packages live in a folder below the temporary one, so a name that climbs out
    // with "../" would land where the test can look for it.
    const std::string folder = dir.file("packages");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // The id in the package text becomes the installed file's name: fake.gamma is stored as
    // fake.gamma.fakemod, whatever the chosen file was called.
    testfs::write_file(dir.file("gamma.fakemod"), "id=fake.gamma\ntitle=Gamma Pack\nversion=3.0\n");
    testfs::write_file(dir.file("bad.fakemod"), "id=../evil\ntitle=Evil\n");
    FakeModScenario s = packages();
    s.package_dir = folder;
    ModPageBench b(s);
    show_packages(b);
    b.click(drawn_at("Install .fakemod"));
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Install Mod Package");
    EXPECT_EQ(g_picker.patterns, std::vector<std::string>{"*.fakemod"});
    EXPECT_EQ(g_picker.filter, "Fake mod package");
    builtin_picker_finish(dir.file("gamma.fakemod").c_str());
    EXPECT_STREQ(b.model->mod_status, "Package installed. Changes apply when you press PLAY.");
    b.frames(1);
    EXPECT_TRUE(drew("Gamma Pack"));
    EXPECT_TRUE(testfs::exists(folder + "/fake.gamma.fakemod"));

    b.click(drawn_at("Install .fakemod"));
    builtin_picker_finish(dir.file("bad.fakemod").c_str());
    EXPECT_STREQ(b.model->mod_status,
                 "The package name \"../evil\" is not a plain file name; nothing was installed.");
    EXPECT_FALSE(testfs::exists(dir.file("evil.fakemod")));  // where "../evil" would have gone
    b.frames(1);
    EXPECT_FALSE(drew("Evil"));
}

// Needs only an ImGui frame, with no model or provider, because the id helpers work on plain text.
TEST(ModWidgets, IdsOfProviderTextsUseEveryByte) {
    HeadlessImGui gui;
    ImGuiID ids[3] = {};
    gui.frame([&] {
        const char *texts[3] = {"a###x", "b###x", ""};
        for (int i = 0; i < 3; ++i) {
            // Each text opens an id scope of its own and the same inner label is used in all
            // three, so a difference between the ids can come only from the scope. PopID must
            // close it before the next text.
            mod_push_id(texts[i]);
            ids[i] = mod_widget_id("##enabled");
            ImGui::PopID();
        }
        // ImGui starts its hash again at "###", so both labels give the id of "###x". Ids also
        // depend on the current window, so this is checked inside the frame.
        EXPECT_EQ(ImGui::GetID("a###x"), ImGui::GetID("b###x"));  // what the library's own scopes would do
    });
    EXPECT_NE(ids[0], ids[1]);
    // An empty text gives a scope too, with ids apart from those of the first text.
    EXPECT_NE(ids[2], ids[0]);
}

}  // namespace
