// The value texts of mod options, folder URLs and the features list's order
// and search, without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fake_mod_provider.h"
#include "test_files.h"
#include "ui/mods/mod_folder_url.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_page_parts.h"
#include "ui/mods/mod_pages.h"

namespace {

const int64_t kMin = INT64_MIN, kMax = INT64_MAX;

TEST(ModOptionValues, WholeNumbersStayInsideTheirBoundsAndGridWithoutOverflow) {
    struct {
        int64_t value, min, max, step, stored;
    } cases[] = {
        {57, 0, 100, 10, 50},              // snapped down onto the grid
        {1000, 0, 100, 10, 100},           // clamped to the top
        {-5, 0, 100, 10, 0},               // and to the bottom
        {95, 3, 100, 10, 93},              // the grid starts at min
        {kMax, kMin, kMax, 1, kMax},       // the whole int64 range
        {kMin, kMin, kMax, 1, kMin},
        {kMax, kMin, kMax, 10, kMax - 5},  // a grid from INT64_MIN: 2^64 - 1 = 5 (mod 10)
        {kMax, kMin, kMax, kMax, kMax - 1},
        {kMax, kMax - 5, kMax, 10, kMax - 5},  // a step past the top bound
        {kMin, kMin, kMin + 3, 10, kMin},
        {5, 0, 9, 0, 5},                   // a step of 0 counts as 1
        {5, 0, 9, -4, 5},
        {7, 10, 2, 1, 10},                 // bounds the wrong way round give min
    };
    // A stored value is min plus a whole number of steps, rounded down: 95 from 3 in tens gives 3
    // + 9 * 10 = 93. The distance from kMin to kMax is 2^64 - 1, too large for int64_t, so it
    // cannot be taken by plain signed subtraction. With a step of kMax two steps fit, and kMin + 2
    // * kMax is kMax - 1.
    for (const auto &c : cases) {
        EXPECT_EQ(mod_int_commit(c.value, c.min, c.max, c.step), c.stored)
            << c.value << " in " << c.min << ".." << c.max << " step " << c.step;
    }
}

TEST(ModOptionValues, ValueTextsThatAreNotNumbersReadAsTheLowerBound) {
    struct {
        const char *text;
        int64_t min, max, read;
    } cases[] = {
        {"42", 0, 100, 42},   {"-3", -10, 10, -3}, {"250", 0, 100, 100}, {"", 5, 9, 5},
        {"12abc", 5, 99, 5},  {"abc", 5, 99, 5},   {"1e3", 0, 9999, 0},  {nullptr, 1, 2, 1},
        {"9223372036854775807", kMin, kMax, kMax}, {"-9223372036854775808", kMin, kMax, kMin},
        {"9223372036854775808", 7, kMax, 7},       // out of range: not a number
    };
    // The whole text has to be a number, so "12abc" gives the lower bound 5 and not 12. A number
    // outside the bounds is clamped, as 250 is to 100, but one that does not fit int64_t counts as
    // no number and gives the lower bound, even when the upper bound is nearer.
    for (const auto &c : cases)
        EXPECT_EQ(mod_int_parse(c.text, c.min, c.max), c.read) << (c.text ? c.text : "(null)");
}

TEST(ModOptionValues, ScaledSlidersShowDigitsByScaleAndStoreRoundedWholeNumbers) {
    const std::pair<int64_t, int> digits[] = {{2, 1}, {19, 1}, {20, 2}, {100, 2}, {199, 2}, {200, 3}, {1999, 3},
                                              {2000, 4}, {kMax, 19}};
    // The pairs stand on both sides of each change: d digits serve scales from 2 * 10^(d-1) to
    // just below 2 * 10^d. So 199 gives 2, 200 gives 3, and kMax, about 9.2 * 10^18, gives 19.
    for (const auto &d : digits) EXPECT_EQ(mod_scale_digits(d.first), d.second) << d.first;
    EXPECT_EQ(mod_int_from_scaled(0.25, 100, 0, 300), 25);
    // 0.255 * 100 is 25.5, which is rounded to 26 and not cut to 25.
    EXPECT_EQ(mod_int_from_scaled(0.255, 100, 0, 300), 26);
    // Values this large do not fit an int64_t, and converting them would be undefined, so the
    // bounds have to apply before the conversion. NaN compares false with everything and needs its
    // own answer, the lower bound.
    EXPECT_EQ(mod_int_from_scaled(1e300, 100, 0, 300), 300);
    EXPECT_EQ(mod_int_from_scaled(-1e300, 100, -5, 300), -5);
    EXPECT_EQ(mod_int_from_scaled(std::nan(""), 100, 7, 300), 7);
}

TEST(ModOptionValues, BindingSlotsSplitJoinAndName) {
    struct {
        const char *value;
        std::string slots[3];
        const char *joined;
    } cases[] = {
        {"key:4", {"key:4", "none", "none"}, "key:4"},
        {"none,key:5,none", {"none", "key:5", "none"}, "none,key:5"},
        {"key:4,,wheel:up", {"key:4", "none", "wheel:up"}, "key:4,none,wheel:up"},
        {"a,b,c,d,e", {"a", "b", "c"}, "a,b,c"},
        {"", {"none", "none", "none"}, "none"},
        {nullptr, {"none", "none", "none"}, "none"},
    };
    // Splitting always fills three slots, with "none" for an empty or absent piece, and drops
    // pieces past the third. Joining leaves out "none" only at the end, because one in the middle
    // holds the place of the slots after it: "key:4,,wheel:up" becomes "key:4,none,wheel:up".
    for (const auto &c : cases) {
        std::string slots[3];
        mod_binding_split(c.value, slots);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i], c.slots[i]) << (c.value ? c.value : "(null)") << " " << i;
        EXPECT_EQ(mod_binding_join(slots), c.joined);
    }
    const std::pair<const char *, const char *> names[] = {
        {"none", "Add..."},       {"", "Add..."},           {"wheel:up", "Wheel up"}, {"wheel:down", "Wheel down"},
        {"mouse:1", "Left mouse"}, {"mouse:5", "Mouse X2"},  {"mouse:6", "mouse:6"},   {"key:4", "A"},
        {"key:0", "key:0"},       {"key:512", "key:512"},   {"key:4x", "key:4x"},     {"pad:3", "pad:3"},
    };
    // A text that names no known key or button is shown as it stands, including a number out of
    // range or one with letters after it, such as "key:4x".
    for (const auto &n : names) EXPECT_EQ(mod_binding_slot_text(n.first), n.second) << n.first;
}

TEST(ModOptionValues, AudioBufferPositionsAndWords) {
    struct {
        int ms, position;
        const char *word;
    } cases[] = {{10, 0, "Experimental"},  {20, 0, "Experimental / Unstable"}, {65, 9, "Experimental"},
                 {70, 10, "Recommended"},  {72, 10, "More reserve"},           {180, 32, "More reserve"},
                 {200, 32, "More reserve"}};
    // Positions count steps of 5 ms from 20 ms: 65 gives (65 - 20) / 5 = 9, and 72 falls to 10.
    // Values outside 20 to 180 take the nearest end, 0 or 32. The word goes by the milliseconds
    // and not by the position, so 70 and 72 share position 10 but read differently.
    for (const auto &c : cases) {
        EXPECT_EQ(mod_audio_buffer_position(c.ms), c.position) << c.ms;
        EXPECT_STREQ(mod_audio_buffer_word(c.ms), c.word) << c.ms;
    }
    EXPECT_EQ(mod_audio_buffer_ms(9), 65);  // one step left of 72
}

TEST(ModOptionValues, PatternListsSkipEmptyPiecesAndKeepSpaces) {
    // The commas at the start, in the middle and at the end would each give an empty pattern.
    EXPECT_EQ(mod_split_patterns(",*.bin,,*.dat,"), (std::vector<std::string>{"*.bin", "*.dat"}));
    EXPECT_EQ(mod_split_patterns(" *.a"), (std::vector<std::string>{" *.a"}));
    EXPECT_TRUE(mod_split_patterns("").empty());
    EXPECT_TRUE(mod_split_patterns(nullptr).empty());
}

TEST(ModFolderUrl, PathsBecomePercentEncodedFileUrls) {
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Games\\My Pack", "file:///C:/Games/My%20Pack"},
        {"\\\\server\\share\\mods", "file://server/share/mods"},
        {"/home/ann/mods/a/../b", "file:///home/ann/mods/b"},
        {"/tmp/caf\xc3\xa9 #1", "file:///tmp/caf%C3%A9%20%231"},
        {"/x/a:b", "file:///x/a%3Ab"},
    };
    // The colon stays only after a drive letter, and a server name becomes the URL's host. Other
    // bytes are encoded one by one, so the two bytes of "é" give %C3%A9, and "#" has to become %23
    // or it would start a fragment.
    for (const auto &c : cases) EXPECT_EQ(launcher_directory_path_url(c.first), c.second) << c.first;
}

TEST(ModFolderUrl, OnlyAnExistingFolderGivesAUrl) {
    testfs::TempDir dir;
    testfs::write_file(dir.file("file.txt"), "x");
    std::string url, error;
    EXPECT_TRUE(launcher_directory_url(dir.path().c_str(), &url, &error));
    EXPECT_EQ(url, launcher_directory_path_url(dir.path()));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(launcher_directory_url("", &url, &error));
    EXPECT_EQ(error, "No folder selected.");
    // The URL of the successful call before is cleared, so a caller cannot open the old folder
    // after a failure.
    EXPECT_TRUE(url.empty());
    // A path that exists but is a file gets the same answer as one that is gone.
    EXPECT_FALSE(launcher_directory_url(dir.file("file.txt").c_str(), &url, &error));
    EXPECT_EQ(error, "The selected folder does not exist.");
    EXPECT_FALSE(launcher_directory_url(dir.file("gone").c_str(), &url, &error));
    EXPECT_EQ(error, "The selected folder does not exist.");
}

TEST(ModFeatureList, OrderAndSearch) {
    PalvoLauncherCModFeature a = FakeModProvider::feature("p", "b", "Zed"), b = FakeModProvider::feature("p", "a", "Zed"),
                             c = FakeModProvider::feature("p", "c", "Alpha");
    FakeModProvider::put(c.category, "Video");
    EXPECT_TRUE(mod_feature_less(b, a));  // same category and title: by id
    EXPECT_TRUE(mod_feature_less(a, c));  // the empty category first
    // Sorting needs a strict order, in which no feature comes before itself.
    EXPECT_FALSE(mod_feature_less(a, a));

    PalvoLauncherCModFeature dev = FakeModProvider::feature("tools.pkg", "probe", "Frame Probe");
    // The stage is searched by its word: 2 puts "developer" into the searched text, and
    // "experimental" stays out.
    dev.stage = 2;
    EXPECT_TRUE(mod_query_in("developer", mod_feature_haystack(dev)));
    EXPECT_TRUE(mod_query_in("TOOLS.PKG", mod_feature_haystack(dev)));
    EXPECT_FALSE(mod_query_in("experimental", mod_feature_haystack(dev)));
    // An empty search matches, so a blank search box hides no feature.
    EXPECT_TRUE(mod_query_in("", mod_feature_haystack(dev)));
    // Only ASCII letters fold: "É" does not match "é".
    EXPECT_FALSE(mod_query_in("\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9"));

    PalvoLauncherCModPackage pack = FakeModProvider::package("fake.alpha", "Alpha Pack", "1.0");
    FakeModProvider::put(pack.author, "Ann");
    EXPECT_TRUE(mod_text_matches("ann", pack));
    EXPECT_TRUE(mod_text_matches("pack fake", pack));  // across the joining space
    EXPECT_FALSE(mod_text_matches("1.0", pack));     // the version is not searched
}

}  // namespace
