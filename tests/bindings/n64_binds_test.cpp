/*
 * Tests the N64 binding store, which maps a device, an input and one of two slots to a kind and
 * value pair, kept as one text line per slot. Most tests load a file with the init call, change it
 * through the setters, then compare the text on disk or read the pairs back. Others call the line
 * parser and the label function directly, with no file. Device 0 is written with the prefix kb and
 * device 1 with pad.
 */
#include <gtest/gtest.h>

#include "bindings/tox_n64_binds.h"
#include "bindings/tox_n64_binds_file.h"
#include "store_test_util.h"

namespace {

// Input numbers as the store counts them, so the order matters: kZ must stay 2 and kDpadUp 4.
enum { kA, kB, kZ, kStart, kDpadUp };

struct Bind {
    int kind, value;
    bool operator==(const Bind &o) const { return kind == o.kind && value == o.value; }
};

// Starts from -9, which no test expects, so a getter that leaves its outputs unset shows up as a
// mismatch.
Bind get(const char *path, int device, int input, int slot) {
    Bind b = {-9, -9};
    tox_n64_binds_get(path, device, input, slot, &b.kind, &b.value);
    return b;
}

TEST(N64Binds, FirstWriteListsTheDefaults) {
    testfs::TempDir dir;
    std::string path = dir.file("input.cfg");
    tox_n64_binds_init(path.c_str());
    // Loading a missing file only sets the defaults in memory; the first write creates it.
    EXPECT_FALSE(testfs::exists(path));
    tox_n64_binds_reset_device(path.c_str(), 0);
    EXPECT_EQ(testfs::read_file(path), store_fixture("n64/input_created.cfg"));
}

TEST(N64Binds, HandEditedFileRoundTripsAfterOneEdit) {
    testfs::TempDir dir;
    std::string path = place_fixture(dir, "n64/input_edit.cfg", "input.cfg");
    tox_n64_binds_init(path.c_str());
    EXPECT_EQ(get(path.c_str(), 0, kB, 0), (Bind{1, 29})); // spaces around "=": ignored
    EXPECT_EQ(get(path.c_str(), 0, kZ, 1), (Bind{0, -1}));  // only slot 0 listed
    EXPECT_EQ(get(path.c_str(), 0, kStart, 1), (Bind{0, -1})); // slot 1 before slot 0 is lost
    EXPECT_EQ(get(path.c_str(), 1, kZ, 1), (Bind{3, 5}));
    tox_n64_binds_set(path.c_str(), 0, kDpadUp, 1, 1, 26);
    EXPECT_EQ(testfs::read_file(path), store_fixture("n64/input_edit.golden.cfg"));
}

TEST(N64Binds, FieldsRead) {
    struct Case {
        const char *line;
        Bind bind;
    } cases[] = {{"kb.A.0=key:44", {1, 44}},        {"kb.A.0=key:515", {1, 515}},     {"kb.A.0=none", {0, -1}},
                 {"kb.A.0=button:3", {2, 3}},       {"kb.A.0=axis-:5", {4, 5}},       {"kb.A.0=joyaxis+:9", {6, 9}},
                 {"kb.A.0=joybtn:255", {5, 255}},   {"kb.A.0=joybtn:256", {0, -1}},   {"kb.A.0=key:0", {0, -1}},
                 {"kb.A.0=button:26", {0, -1}},     {"kb.A.0=axis+:-1", {0, -1}},     {"kb.A.0=key:44\r\r", {1, 44}},
                 {"kb.A.0=key:4x", {1, 27}},        {"kb.A.0=Key:44", {1, 27}},       {"kb.A.0=key:", {1, 27}},
                 {"kb.A.0 = key:44", {1, 27}},      {"kb.a.0=key:44", {1, 27}},       {"kb.A.2=key:44", {1, 27}},
                 {"kb.A=key:44", {1, 27}},          {"KB.A.0=key:44", {1, 27}},       {"kb.A.x=key:44", {1, 27}}};
    for (const Case &c : cases) {
        N64Binds b;
        // Slot 0 of A defaults to key 27, which tells two outcomes apart. A line that is not
        // understood, such as "key:4x", leaves 27 in place, while a well-formed line with a value
        // out of range, such as "joybtn:256", unbinds the slot and gives {0, -1}.
        n64_binds_defaults(&b);
        n64_binds_parse(c.line, &b);
        EXPECT_EQ((Bind{b.b[0][kA][0].kind, b.b[0][kA][0].value}), c.bind) << c.line;
    }
}

// Left out, an unbound slot 0 would take its default back at the next load.
TEST(N64Binds, UnboundSlotZeroStaysUnbound) {
    testfs::TempDir dir;
    std::string path = dir.file("input.cfg");
    tox_n64_binds_init(path.c_str());
    // Kind 0 unbinds whatever value comes with it: the 12 is dropped and reads back as -1.
    tox_n64_binds_set(path.c_str(), 0, kA, 0, 0, 12);
    tox_n64_binds_set(path.c_str(), 1, kZ, 1, 0, -1);
    std::string text = testfs::read_file(path);
    EXPECT_NE(text.find("\nkb.A.0=none\nkb.B.0=key:29\n"), std::string::npos);
    // An unbound slot 1 gets no line at all. Slot 0 being listed is enough to keep the default {3,
    // 5} from returning at the next load.
    EXPECT_NE(text.find("\npad.Z.0=axis+:4\npad.START.0=button:6\n"), std::string::npos);
    tox_n64_binds_init(path.c_str());
    EXPECT_EQ(get(path.c_str(), 0, kA, 0), (Bind{0, -1}));
    EXPECT_EQ(get(path.c_str(), 1, kZ, 1), (Bind{0, -1}));
    EXPECT_EQ(get(path.c_str(), 0, kZ, 1), (Bind{1, 44}));
}

TEST(N64Binds, RefusalsAndDefaults) {
    testfs::TempDir dir;
    std::string path = dir.file("input.cfg");
    tox_n64_binds_init(path.c_str());
    // Four refusals in turn: an unknown kind, an axis number past the last, a device past the last
    // and an input past the last. None may change a bind or create the file.
    tox_n64_binds_set(path.c_str(), 0, kA, 0, 8, 1);
    tox_n64_binds_set(path.c_str(), 0, kA, 0, 3, 6);
    tox_n64_binds_set(path.c_str(), 2, kA, 0, 1, 4);
    tox_n64_binds_set(path.c_str(), 0, 18, 0, 1, 4);
    EXPECT_FALSE(testfs::exists(path));
    EXPECT_EQ(get(path.c_str(), 0, kA, 0), (Bind{1, 27}));
    EXPECT_EQ(get(path.c_str(), 0, kA, 2), (Bind{0, -1}));
    Bind d = {-9, -9};
    tox_n64_binds_default(1, kZ, 1, &d.kind, &d.value);
    EXPECT_EQ(d, (Bind{3, 5}));
    tox_n64_binds_default(0, kStart, 1, &d.kind, &d.value);
    EXPECT_EQ(d, (Bind{1, 88}));
}

TEST(N64Binds, NoPathMeansInputCfgInTheWorkingFolder) {
    testfs::TempDir dir;
    testfs::ScopedCwd cwd(dir.path());
    tox_n64_binds_init(nullptr);
    // The empty path here and the null one above both lead to input.cfg, a relative name, hence
    // the switch of working folder.
    tox_n64_binds_set("", 1, kA, 0, 2, 3);
    EXPECT_NE(testfs::read_file(dir.file("input.cfg")).find("\npad.A.0=button:3\n"), std::string::npos);
}

TEST(N64Binds, Labels) {
    struct Case {
        int kind, value;
        const char *text;
    } cases[] = {{1, 225, "Left Shift"},    {1, 300, "Key 300"},     {2, 0, "A"},          {2, 14, "D-Pad Right"},
                 {2, 20, "Button"},         {2, -1, "Button"},       {3, 4, "LT"},         {3, 0, "L-Stick Right"},
                 {3, 9, "Axis+"},           {4, 1, "L-Stick Up"},    {4, 5, "RT"},         {4, 7, "Axis-"},
                 {5, 3, "Btn 3"},           {6, 2, "Axis 2+"},       {7, 2, "Axis 2-"},    {0, 5, "\xE2\x80\x94"},
                 {9, 0, "\xE2\x80\x94"}};
    // Values outside a kind's named range fall back to a general word, as 20 does to "Button", and
    // kinds 0 and 9 share one placeholder.
    for (const Case &c : cases) {
        char out[32];
        tox_n64_binds_label(c.kind, c.value, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.kind << " " << c.value;
    }
    // Two characters and the terminator fit. The placeholder is three bytes long and is dropped
    // whole, while a plain label is cut short to "D-".
    char small[3] = "xx";
    tox_n64_binds_label(0, 0, small, sizeof small);
    EXPECT_STREQ(small, "");
    tox_n64_binds_label(2, 11, small, sizeof small);
    EXPECT_STREQ(small, "D-");
    // Passes if it returns: a null buffer must be left alone even when the size is not zero.
    tox_n64_binds_label(2, 11, nullptr, 8);
}

} // namespace
