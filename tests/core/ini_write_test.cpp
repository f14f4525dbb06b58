/*
 * Exercises the ini key writer and reader on real files in a temporary folder, comparing the whole
 * file after a write so that a stray change anywhere shows. The writer answers 1 when the file
 * holds the wanted entry, even if nothing had to change, and 0 when it refuses or fails; after a 0
 * the old file must still be there as it was. The reader follows the same matching of sections and
 * keys, so what one writes the other finds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/launcher_ini.h"
#include "test_files.h"

namespace {

const std::string kFixtures = PALVO_TEST_FIXTURES "/ini/";

class IniGolden : public ::testing::TestWithParam<const char *> {};

// Each fixture sets Volume = 80 in [Sound]; <name>.before is the file before
// (none: the file is missing) and <name>.after the file expected afterwards.
TEST_P(IniGolden, SetsVolumeInSound) {
    testfs::TempDir dir;
    const std::string name = GetParam();
    const std::string path = dir.file("config.ini");
    if (testfs::exists(kFixtures + name + ".before")) testfs::write_file(path, testfs::read_file(kFixtures + name + ".before"));
    // An assertion, not an expectation: after a failed write the comparison below would say
    // nothing useful.
    ASSERT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"), 1);
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(kFixtures + name + ".after"));
}

// The lambda turns the fixture name into the last part of the test name, so a new fixture needs a
// unique name of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, IniGolden,
                         ::testing::Values("key_other_case", "commented_key",
                                           "missing_section", "missing_file",
                                           "crlf_lines", "append_in_section",
                                           "empty_section", "empty_file",
                                           "longer_key_kept", "duplicate_keys",
                                           "unclosed_section"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST(IniWrite, NamesThatWouldNotReadBackAreRefused) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    // Written as they are, these names would read back differently: a "]" closes the header early,
    // a "=" splits the key early, edge blanks are trimmed, and a leading "#", ";" or "[" makes the
    // entry a comment or a header.
    const char *bad[][2] = {{"", "Volume"}, {"Sound", ""},     {" Sound", "Volume"}, {"Sound", "Volume "},
                            {"So]und", "Volume"}, {"Sound", "Vol=ume"}, {"Sound", "#Volume"}, {"Sound", ";Volume"},
                            {"Sound", "[Volume"}};
    for (const auto &b : bad) EXPECT_EQ(launcher_ini_kv_write(path.c_str(), b[0], b[1], "80"), 0) << b[0] << b[1];
    // A section name of 64 characters is already too long and is refused, not cut.
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), std::string(64, 's').c_str(), "Volume", "80"), 0);
    // The file did not exist before, so a refusal that still created it would show here.
    EXPECT_FALSE(testfs::exists(path));
}

// Every line end becomes one line feed at the first write, so writing the
// same again finds nothing to change.
TEST(IniWrite, ASecondWriteOfTheSameKeyChangesNothing) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    // Two carriage returns and a line feed count as one line end, and so do the two bare carriage
    // returns that close the file; neither may leave an empty line behind.
    testfs::write_file(path, "[Sound]\r\r\nVolume = 1\r\r\n[General]\r\r");
    ASSERT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"), 1);
    const std::string once = testfs::read_file(path);
    EXPECT_EQ(once, "[Sound]\nVolume = 80\n[General]\n");
    ASSERT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"), 1);
    EXPECT_EQ(testfs::read_file(path), once);
}

TEST(IniWrite, NullValueWritesEmptyValue) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    // Null is written like empty text, so the entry keeps the blank after its equals sign.
    ASSERT_EQ(launcher_ini_kv_write(path.c_str(), "zapper", "mouse", nullptr), 1);
    EXPECT_EQ(testfs::read_file(path), "[zapper]\nmouse = \n");
}

TEST(IniWrite, LineBreaksInSectionKeyOrValueAreRefused) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    const std::string before = "[Sound]\nVolume = 100\n";
    testfs::write_file(path, before);
    // Written unchecked, this value would add a [General] section with a SkipLauncher key of its
    // own.
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80\n[General]\nSkipLauncher = 1"), 0);
    // A lone carriage return counts as a line break too, even as the last character of the value.
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80\r"), 0);
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Vol\nume", "80"), 0);
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "So\rund", "Volume", "80"), 0);
    EXPECT_EQ(testfs::read_file(path), before);
}

TEST(IniWrite, ValueTooLongForTheEntryLineIsRefusedNotCut) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    const std::string before = "[Graphics]\nShader = old\n";
    testfs::write_file(path, before);
    std::string fits(767 - std::string("Shader = ").size(), 's');
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Graphics", "Shader", (fits + "x").c_str()), 0);
    EXPECT_EQ(testfs::read_file(path), before);
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Graphics", "Shader", fits.c_str()), 1);
    EXPECT_EQ(testfs::read_file(path), "[Graphics]\nShader = " + fits + "\n");
}

TEST(IniWrite, PathThatIsAFolderIsNeverReplaced) {
    testfs::TempDir dir;
    const std::string path = dir.file("config.ini");
    // A folder stands where the file should be; the write has to fail and leave it a folder.
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"), 0);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(IniWrite, UnreadableFileIsNeverReplaced) {
    testfs::TempDir dir;
    const std::string path = dir.file("config.ini");
    // Taking the unreadable file for an empty one would write a fresh [Sound] section and lose
    // [Private]; this text makes such a loss visible.
    const std::string before = "[Sound]\nVolume = 100\n[Private]\nToken = keep\n";
    testfs::write_file(path, before);
    chmod(path.c_str(), 0);
    // Root may read files whatever their mode, so the write runs without privileges for the mode 0
    // to have an effect.
    int result = testfs::run_unprivileged([&] { return launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"); });
    EXPECT_EQ(result, 0);
    // Makes the file readable again for the comparison.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(testfs::read_file(path), before);
}

TEST(IniWrite, FailedWriteLeavesTheOldFileWhole) {
    testfs::TempDir dir;
    const std::string path = dir.file("config.ini");
    const std::string before = "[Sound]\nVolume = 100\nEnableAudio = 1\n";
    testfs::write_file(path, before);
    chmod(path.c_str(), 0666);
    // The file is open to all but its folder takes no new entries, so a new file cannot be made
    // beside the old one. The writer has to report that and not fall back to overwriting the old
    // file in place.
    chmod(dir.path().c_str(), 0555);
    int result = testfs::run_unprivileged([&] { return launcher_ini_kv_write(path.c_str(), "Sound", "Volume", "80"); });
    chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(testfs::read_file(path), before);
}

TEST(IniWrite, KeepsPermissionsAndWritesThroughALink) {
    testfs::TempDir dir;
    const std::string target = dir.file("real.ini");
    const std::string link = dir.file("link.ini");
    testfs::write_file(target, "[Sound]\nVolume = 100\n");
    // Mode 0600 is narrower than a new file usually gets, so a replacement made with default
    // permissions would be noticed.
    chmod(target.c_str(), 0600);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(launcher_ini_kv_write(link.c_str(), "Sound", "Volume", "80"), 1);
    struct stat st;
    // lstat looks at the link itself, where stat would follow it; a link replaced by a plain file
    // would fail here.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testfs::read_file(target), "[Sound]\nVolume = 80\n");
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace

namespace {

TEST(IniRead, FindsTheKeyOfTheSectionAsTheWriterMatchesIt) {
    testfs::TempDir dir;
    const std::string path = dir.file("a.ini");
    // The lookup of zapper and mouse has to ignore case, pass over the commented line, trim the
    // blanks, tab and carriage return around the value, and not take the mouse key of [other].
    testfs::write_file(path, "key = top\n[Zapper]\n# mouse = commented\nMouse =  false \t\r\n[other]\nmouse = no\n");
    char out[16];
    EXPECT_EQ(launcher_ini_kv_read(path.c_str(), "zapper", "mouse", out, sizeof out), 1);
    EXPECT_STREQ(out, "false");
    EXPECT_EQ(launcher_ini_kv_read(path.c_str(), "zapper", "crosshair", out, sizeof out), 0);
    // A key that is not found also clears the buffer, which still held "false" from the read
    // before.
    EXPECT_STREQ(out, "");
    // "false" needs 6 bytes with its terminator, so a buffer of 5 gives a failure and not "fals".
    EXPECT_EQ(launcher_ini_kv_read(path.c_str(), "zapper", "mouse", out, 5), 0);
    EXPECT_EQ(launcher_ini_kv_read(dir.file("none.ini").c_str(), "zapper", "mouse", out, sizeof out), 0);
}

} // namespace
