/*
 * Checks the Game Boy key store on two levels. The tox_gb_binds calls take the path of the
 * preferences file and are tested by what they return and what they leave on disk. Beneath them, a
 * GbBinds table of eight actions with two slots is filled with defaults, overlaid with the text of
 * a file, cleared of duplicates and written back as text. Key code 0 means unbound throughout, and
 * a key may serve one slot at a time.
 */
#include <gtest/gtest.h>

#include "bindings/tox_gb_binds.h"
#include "bindings/tox_gb_binds_file.h"
#include "store_test_util.h"

namespace {

// The values index GbBinds::keys and are passed as action numbers, so their order has to match the
// store's. kSelect is 7, which makes 8 the first action out of range.
enum { kUp, kDown, kLeft, kRight, kA, kB, kStart, kSelect };

// Loading without a file must not create one; the reset is the first change and writes eight
// actions times two slots.
TEST(GbBinds, FirstChangeCreatesTheSixteenLines) {
    testfs::TempDir dir;
    std::string path = dir.file("runtime_prefs.ini");
    tox_gb_binds_init(path.c_str());
    EXPECT_FALSE(testfs::exists(path));
    tox_gb_binds_reset(path.c_str());
    EXPECT_EQ(testfs::read_file(path), store_fixture("gb/runtime_prefs_created.ini"));
}

TEST(GbBinds, RuntimeFileRoundTripsAfterOneEdit) {
    testfs::TempDir dir;
    std::string path = place_fixture(dir, "gb/runtime_prefs_edit.ini", "runtime_prefs.ini");
    tox_gb_binds_init(path.c_str());
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kSelect, 1), 229);
    // Taking Right Shift for start's alternate frees select's alternate.
    tox_gb_binds_set_slot(path.c_str(), kStart, 1, 229);
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kSelect, 1), 0);
    // Compared as a whole, so a change to any line besides those of the two slots fails too.
    EXPECT_EQ(testfs::read_file(path), store_fixture("gb/runtime_prefs_edit.golden.ini"));
}

// The cases show who wins. A line in the file beats a default: a takes 82 from up, which the file
// does not mention. Between lines, slot 0 beats slot 1, and within one slot the lower action wins
// whatever the order in the file: up keeps 100 although down's line comes first.
TEST(GbBinds, DuplicatesAtLoad) {
    struct Case {
        const char *file;
        int action, slot, key;     // who keeps the key
        int lost_action, lost_slot; // who loses it
    } cases[] = {
        {"keyboard.a.0=key:82\n", kA, 0, 82, kUp, 0},
        {"keyboard.a.1=key:100\nkeyboard.b.0=key:100\n", kB, 0, 100, kA, 1},
        {"keyboard.start.1=key:100\nkeyboard.select.0=key:100\n", kSelect, 0, 100, kStart, 1},
        {"keyboard.down.0=key:100\nkeyboard.up.0=key:100\n", kUp, 0, 100, kDown, 0},
    };
    for (const Case &c : cases) {
        GbBinds b;
        gb_binds_defaults(&b);
        // Overlays the defaults, so slots that the text leaves out keep theirs. Duplicates can be
        // settled only afterwards, when both sources are in the table.
        gb_load_prefs(c.file, &b);
        gb_resolve_duplicates(&b);
        EXPECT_EQ(b.keys[c.action][c.slot], c.key) << c.file;
        EXPECT_EQ(b.keys[c.lost_action][c.lost_slot], 0) << c.file;
    }
}

// A result of 0 means that the line was taken but leaves the slot unbound; 82, up's default, means
// that it was ignored. 4294967300 is 2^32 + 4 and would pass as key 4 if it were cut to 32 bits.
TEST(GbBinds, ValuesRead) {
    struct Case {
        const char *line;
        int key;
    } cases[] = {{"keyboard.up.0=key:44", 44},  {"keyboard.up.0 \t= key:44 ", 44}, {"keyboard.up.0=none", 0},
                 {"keyboard.up.0=key:600", 0},  {"keyboard.up.0=key:-1", 0},       {"keyboard.up.0=key:515", 0},  {"keyboard.up.0=key:100", 100}, {"keyboard.up.0=key:4294967300", 0},
                 {"keyboard.up.0=bogus", 82},   {"Keyboard.up.0=key:44", 82},      {"# keyboard.up.0=key:44", 82},
                 {"keyboard.up.0=key:4\nkeyboard.up.0=key:44", 44}};
    for (const Case &c : cases) {
        GbBinds b;
        gb_binds_defaults(&b);
        gb_load_prefs(c.line, &b);
        EXPECT_EQ(b.keys[kUp][0], c.key) << c.line;
    }
}

TEST(GbBinds, OneKeyServesOneSlot) {
    testfs::TempDir dir;
    std::string path = dir.file("runtime_prefs.ini");
    tox_gb_binds_init(path.c_str());
    // 82 is the default of up's first slot, so giving it to a's alternate has to unbind up.
    tox_gb_binds_set_slot(path.c_str(), kA, 1, 82);
    EXPECT_EQ(tox_gb_binds_get(path.c_str(), kUp), 0);
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kA, 1), 82);
    // Unbinding touches only its own slot.
    tox_gb_binds_set_slot(path.c_str(), kDown, 0, 0);
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kDown, 1), 22);
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kA, 1), 82);
    // Mouse buttons and codes the runtime cannot read are refused.
    std::string before = testfs::read_file(path);
    for (int code : {513, 512, 1000, -1}) tox_gb_binds_set_slot(path.c_str(), kB, 0, code);
    // Action 8 and slot 2 are each one past the last valid index.
    tox_gb_binds_set_slot(path.c_str(), 8, 0, 4);
    tox_gb_binds_set_slot(path.c_str(), kB, 2, 4);
    EXPECT_EQ(tox_gb_binds_get(path.c_str(), kB), 27);
    EXPECT_EQ(testfs::read_file(path), before);
    EXPECT_EQ(tox_gb_binds_default(kSelect, 1), 229);
    EXPECT_EQ(tox_gb_binds_default(kStart, 1), 0);
    EXPECT_EQ(tox_gb_binds_default(9, 0), 0);
    // Starts over on the same path, to check the bindings as a new start would find them.
    tox_gb_binds_init(path.c_str());
    EXPECT_EQ(tox_gb_binds_get_slot(path.c_str(), kA, 1), 82);
    EXPECT_EQ(tox_gb_binds_get(path.c_str(), kDown), 0);
}

// The reader lets the last copy of a line win, so every copy is rewritten.
TEST(GbBinds, EveryCopyOfALineIsRewritten) {
    GbBinds b;
    gb_binds_defaults(&b);
    b.keys[kUp][0] = 44;
    // Two copies of one line, the second with stray spaces, come back in the plain form with the
    // new key. The missing line for slot 1 is added behind the last copy, with its default 26.
    std::string text = gb_write_prefs("keyboard.up.0=key:4\nx=1\n keyboard.up.0 =key:5\n", b);
    // rfind with position 0 can match at the very start alone, so this tests that the text begins
    // with these lines.
    EXPECT_EQ(text.rfind("keyboard.up.0=key:44\nx=1\nkeyboard.up.0=key:44\nkeyboard.up.1=key:26\n", 0), 0u);
}

} // namespace
