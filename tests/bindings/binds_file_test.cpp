/*
 * Exercises the bindings file helpers on real files and the text and key-name helpers on plain
 * strings. Each file test has its own temporary folder, and the permission tests make their calls
 * through testfs::run_unprivileged, because root is not held back by mode bits. The text tests pin
 * down exact byte limits and the treatment of NUL, control characters and UTF-8.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_key_names.h"
#include "core/utf8_cut.h"
#include "test_files.h"

namespace {

using namespace std::string_literals;

// Tells a replaced file from a rewritten one: renaming a new file over the path changes the inode,
// writing into the old file keeps it.
ino_t inode_of(const std::string &path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(BindsFile, WritesThroughASiblingAndInPlaceOnlyWhenTheFolderTakesNoNewFile) {
    testfs::TempDir dir;
    const std::string path = dir.file("keybinds.ini");
    ASSERT_EQ(binds_file_write(path.c_str(), "one\n"), 1);
    EXPECT_EQ(testfs::read_file(path), "one\n");
    ino_t before = inode_of(path);
    ASSERT_EQ(binds_file_write(path.c_str(), "two\n"), 1);
    EXPECT_EQ(testfs::read_file(path), "two\n");
    EXPECT_NE(inode_of(path), before); // replaced, not rewritten
    // The file itself must be writable for the unprivileged user, so that only the folder stands
    // in the way of the next write.
    chmod(path.c_str(), 0666);

    // Without write permission on the folder no sibling can be created, which leaves writing in
    // place as the only way to update the file.
    chmod(dir.path().c_str(), 0555);
    // Both outcomes are folded into the single int that comes back: 0 only if the existing file
    // was updated and the new one refused.
    EXPECT_EQ(testfs::run_unprivileged([&] {
                  bool in_place = binds_file_write(path.c_str(), "three\n") == 1;
                  bool no_new = binds_file_write(dir.file("other.ini").c_str(), "x") == 0;
                  return in_place && no_new ? 0 : 1;
              }),
              0);
    chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(testfs::read_file(path), "three\n");
    EXPECT_FALSE(testfs::exists(dir.file("other.ini")));
}

// Renaming over a file needs permission on the folder, not on the file, so a read-only target has
// to be respected separately.
TEST(BindsFile, LeavesAFileThatMayNotBeWritten) {
    testfs::TempDir dir;
    const std::string path = dir.file("input.ini");
    testfs::write_file(path, "mine\n");
    chmod(path.c_str(), 0444);
    EXPECT_EQ(testfs::run_unprivileged([&] { return binds_file_write(path.c_str(), "theirs\n"); }), 0);
    EXPECT_EQ(testfs::read_file(path), "mine\n");
    EXPECT_EQ(binds_file_write(nullptr, "x"), 0);
    EXPECT_EQ(binds_file_write("", "x"), 0);
}

TEST(BindsFile, ReadTellsMissingFromUnreadable) {
    testfs::TempDir dir;
    // Starts non-empty to show that reading a missing file clears the string.
    std::string text = "stale";
    EXPECT_EQ(binds_file_read(dir.file("none.ini").c_str(), &text), BINDS_READ_MISSING);
    EXPECT_EQ(text, "");
    // A folder exists but cannot be read as a text file, so it must not be reported as missing.
    EXPECT_EQ(binds_file_read(dir.path().c_str(), &text), BINDS_READ_FAILED);
    testfs::write_file(dir.file("a.ini"), "x\n");
    EXPECT_EQ(binds_file_read(dir.file("a.ini").c_str(), &text), BINDS_READ_OK);
    EXPECT_EQ(text, "x\n");
}

TEST(BindsFile, LinesAsTheReadersSeeThem) {
    std::string long_line(300, 'k');
    // The s suffix keeps the NUL and what follows it in the string; a plain literal would end
    // there. Of the 300 k's only 255 survive, and the rest does not become a line of its own.
    auto lines = binds_file_lines("a = b\r\n\n" + long_line + "\nnul\0after\nlast"s);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a = b\r");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(255, 'k'));
    EXPECT_EQ(lines[3], "nul");
    EXPECT_EQ(lines[4], "last");
    EXPECT_TRUE(binds_file_lines("").empty());
    EXPECT_EQ(binds_trim(" \t\v\f x y \r"), "x y");
    // Only ASCII letters change: the two bytes of the capital E with acute stay as they are.
    EXPECT_EQ(binds_lower("AbC\xC3\x89"), "abc\xC3\x89");
}

TEST(BindsFile, TextsLoseControlCharactersAndAreCutBetweenCharacters) {
    EXPECT_EQ(binds_clean_text("Pad\n[Section]\r\x01\x7f\t2"), "Pad[Section]2");
    EXPECT_EQ(binds_clean_text("Manette \xC3\xA9"), "Manette \xC3\xA9");
    EXPECT_EQ(binds_clean_text(nullptr), "");
    // Room for three bytes and the terminator: "a" and one two-byte character fit exactly, whereas
    // "ab" and such a character would need five, so the whole character is dropped.
    char out[4];
    utf8_copy(out, sizeof out, "a\xC3\xA9\xC3\xA9");
    EXPECT_STREQ(out, "a\xC3\xA9");
    utf8_copy(out, sizeof out, "ab\xC3\xA9");
    EXPECT_STREQ(out, "ab");
    utf8_copy(out, sizeof out, nullptr);
    EXPECT_STREQ(out, "");
}

// Names are matched without regard to case, and the aliases count only for reading: 513 is read
// from "LMB" but written as "Mouse1". "Mouse3" has no alias here and reads as 0.
TEST(BindsKeyNames, CodesAndNamesBothWays) {
    const BindsKeyAlias aliases[] = {{"esc", 41}, {"lmb", 513}};
    const struct {
        const char *name;
        int code;
    } reads[] = {{"Escape", 41}, {"escape", 41}, {"ESC", 41},  {"LMB", 513}, {"Mouse3", 0},
                 {"None", 0},    {"", 0},        {"Keypad 7", 95}, {"unknown", 0}};
    for (const auto &r : reads) EXPECT_EQ(binds_key_from_name(r.name, aliases, 2), r.code) << r.name;
    // Mouse buttons are written as code - 512, so 513 to 517 give Mouse1 to Mouse5, while 512 and
    // 518 on either side give "None".
    const struct {
        int code;
        const char *name;
    } writes[] = {{0, "None"}, {513, "Mouse1"}, {517, "Mouse5"}, {518, "None"}, {512, "None"},
                  {100, "None"}, {229, "Right Shift"}, {-3, "None"}, {290, "EndCall"}};
    for (const auto &w : writes) EXPECT_STREQ(binds_key_name(w.code), w.name) << w.code;
}

} // namespace
