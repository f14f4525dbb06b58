// The ignore and block list: its file read and written, and the store that
// keeps it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <filesystem>
#include <string>

#include "netplay/moderation_file.h"
#include "netplay/palvo_moderation.h"
#include "test_files.h"

namespace {

// The parser gets an array of max entries and returns how many it filled; the vector is then cut
// to that number. The text is passed with its length.
std::vector<ModerationEntry> parse(const std::string &text, int max = kModerationMaxEntries) {
    std::vector<ModerationEntry> out(static_cast<size_t>(max));
    out.resize(static_cast<size_t>(moderation_parse(text.data(), text.size(), out.data(), max)));
    return out;
}

// Uses the same "id|label|level" lines as store(), so a parsed list and the live store can be
// compared with the same kind of text.
std::string entries_of(const std::vector<ModerationEntry> &list) {
    std::string s;
    for (const ModerationEntry &e : list) s += std::string(e.id) + "|" + e.label + "|" + std::to_string(e.level) + "\n";
    return s;
}

// Entries of the store as "id|label|level" lines.
std::string store() {
    std::string s;
    for (int i = 0; i < palvo_moderation_count(); ++i) {
        // The sizes match the longest values kept: an id of 39 bytes and a label of 63, each with
        // its terminator. The level starts at -1 so that a value never filled in would show.
        char id[40], label[64];
        int level = -1;
        EXPECT_TRUE(palvo_moderation_get(i, id, sizeof id, label, sizeof label, &level));
        s += std::string(id) + "|" + label + "|" + std::to_string(level) + "\n";
    }
    return s;
}

// Entries outside the two known sections are dropped, so one under [friends] is lost. A line
// without "=" is an id with no label, and the first "=" ends the id, so later ones belong to the
// label. The parser keeps duplicates. An id of 40 bytes is refused, while a label of 80 is cut to
// 63.
TEST(ModerationFile, ReadsSectionsTrimsAndSkipsWhatItCannotKeep) {
    const std::string id39(39, 'k'), id40(40, 'k');
    const std::string text = "# comment\n"
                             "before = any section\n"
                             "[ignored]\n"
                             "   alice   =   Alice A.  \t\r\n"
                             "; also a comment\n"
                             "noname\n"
                             "dup = first\n"
                             "dup = second\n"
                             "[friends]\n"
                             "carol = skipped\n"
                             "  [blocked]  \n"
                             "bob=Bob = the builder\n" +
                             id39 + " = long\n" + id40 + " = too long\n"
                             "semi;colon = x\nhash#id = x\nbr[acket = x\n = no id\n" +
                             "eve = " + std::string(600, 'e') + "\n"  // overlong: dropped whole, tail too
                             "last = " + std::string(80, 'L') + "\n";
    EXPECT_EQ(entries_of(parse(text)), "alice|Alice A.|1\n"
                                       "noname||1\n"
                                       "dup|first|1\n"
                                       "dup|second|1\n"
                                       "bob|Bob = the builder|2\n" +
                                           id39 + "|long|2\n"
                                                  "semi;colon|x|2\nhash#id|x|2\nbr[acket|x|2\n"
                                                  "last|" +
                                           std::string(63, 'L') + "|2\n");
}

TEST(ModerationFile, StopsAtItsLimitAndWritesWhatItReads) {
    std::string text = "[blocked]\n";
    for (int i = 0; i < 600; ++i) text += "id" + std::to_string(i) + " = P" + std::to_string(i) + "\n";
    const std::vector<ModerationEntry> list = parse(text);
    // The first 512 of the 600 entries are kept, id0 to id511, and the rest are ignored.
    ASSERT_EQ(list.size(), 512u);
    EXPECT_STREQ(list[511].id, "id511");
    // Written and read again, the same list.
    EXPECT_EQ(entries_of(parse(moderation_format(list.data(), 512))), entries_of(list));

    // Formatting just the first entry shows that a section without entries gets no heading.
    const std::string only_blocked = moderation_format(list.data(), 1);
    EXPECT_EQ(only_blocked, std::string(kModerationHeader) + "\n[blocked]\nid0 = P0\n");
    // The length is fixed here, so any edit of the header text must update this number too.
    EXPECT_EQ(std::string(kModerationHeader).size(), 561u);
}

// The store is shared by the process. Loading from a fresh folder without a file empties it, so no
// test sees entries left by another.
class ModerationStore : public ::testing::Test {
  protected:
    void SetUp() override { palvo_moderation_load(dir.path().c_str()); }
    std::string file() { return testfs::read_file(dir.file("moderation.ini")); }
    testfs::TempDir dir;
};

// Level 0 removes an entry, 1 ignores and 2 blocks. The file groups entries by section, ignored
// ones first, whatever order they were added in.
TEST_F(ModerationStore, ChangesAreSavedAtOnceAndRemovalMovesTheLastEntry) {
    palvo_moderation_set("nobody", "N", 0);
    EXPECT_FALSE(testfs::exists(dir.file("moderation.ini"))) << "removing an unknown id writes nothing";

    palvo_moderation_set("a1", "Ann", 1);
    palvo_moderation_set("b2", "Ben", 2);
    palvo_moderation_set("c3", "Cat", 2);
    EXPECT_EQ(file(), std::string(kModerationHeader) + "\n[ignored]\na1 = Ann\n\n[blocked]\nb2 = Ben\nc3 = Cat\n");
    EXPECT_EQ(palvo_moderation_level("b2"), 2);
    EXPECT_TRUE(palvo_moderation_is_ignored("b2")) << "blocked counts as ignored";
    EXPECT_FALSE(palvo_moderation_is_blocked("a1"));
    EXPECT_EQ(palvo_moderation_level(""), 0);
    EXPECT_EQ(palvo_moderation_level(nullptr), 0);

    palvo_moderation_set("a1", "", 2);  // an empty label keeps the old one
    // The last entry moves into the gap: a1, b2, c3 becomes c3, b2. The file is written in that
    // order too, so loading it again gives the same list. A null label is accepted here.
    palvo_moderation_set("a1", nullptr, 0);
    EXPECT_EQ(store(), "c3|Cat|2\nb2|Ben|2\n");

    palvo_moderation_load(dir.path().c_str());
    EXPECT_EQ(store(), "c3|Cat|2\nb2|Ben|2\n");
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "moderation.ini")
        << "no temporary file is left behind";
}

// A label comes from another player, so each line break in it turns into a space and spaces at the
// end are trimmed. Otherwise "Eve\n[blocked]" would open a section of its own when the file is
// read. Ids that would not read back as written are refused rather than altered.
TEST_F(ModerationStore, PeerTextsNeverAddLinesOrEntries) {
    palvo_moderation_set("acc1", "Eve\n[blocked]\nx=1", 1);
    palvo_moderation_set("acc2", "Mal\r\n# [ignored]\r", 2);
    for (const char *bad : {"x=1", "a;b", "[blocked]", "#x", "a\nb", "a\rb", " lead", "trail "}) {
        palvo_moderation_set(bad, "Bad", 2);
    }
    const std::string text = file();
    EXPECT_EQ(text, std::string(kModerationHeader) +
                        "\n[ignored]\nacc1 = Eve [blocked] x=1\n\n[blocked]\nacc2 = Mal  # [ignored]\n");
    palvo_moderation_load(dir.path().c_str());
    EXPECT_EQ(store(), "acc1|Eve [blocked] x=1|1\nacc2|Mal  # [ignored]|2\n");

    palvo_moderation_set(std::string(45, 'z').c_str(), "Long", 2);
    // The id of 45 bytes was stored under its first 39, so the lookup with 39 finds it.
    EXPECT_EQ(palvo_moderation_level(std::string(39, 'z').c_str()), 2) << "ids are cut to 39 bytes";
}

// "#", ";" and "[" are part of an id anywhere but at its start, so such ids
// are kept; "=" ends an id, and ";" would split the blocked list sent to the
// service, so blocking such an id is refused; each refusal says why.
TEST_F(ModerationStore, IdsWithSignsAreKeptWhereTheFileReadsThemBack) {
    palvo_moderation_set("mallory#1234", "Mal", 1);
    palvo_moderation_set("a;b", "AB", 1);
    palvo_moderation_set("x[y]", "XY", 2);
    // The same sign is accepted in an ignored id above but refused here, because only blocked ids
    // go into the joined list.
    palvo_moderation_set("a;b2", "AB2", 2);
    palvo_moderation_set("k=v", "KV", 1);
    EXPECT_EQ(store(), "mallory#1234|Mal|1\na;b|AB|1\nx[y]|XY|2\n");
    palvo_moderation_load(dir.path().c_str());
    EXPECT_EQ(store(), "mallory#1234|Mal|1\na;b|AB|1\nx[y]|XY|2\n");
    // Null means the id is allowed at that level; otherwise the result is the text that gives the
    // reason, which for "a;b" must name the sign itself.
    EXPECT_EQ(palvo_moderation_refusal("mallory#1234", 2), nullptr);
    EXPECT_EQ(palvo_moderation_refusal("a;b", 1), nullptr);
    ASSERT_NE(palvo_moderation_refusal("a;b", 2), nullptr);
    EXPECT_NE(std::string(palvo_moderation_refusal("a;b", 2)).find("\";\""), std::string::npos);
    for (const char *bad : {"k=v", "#x", ";x", "[x", " x", "x\t", "a\nb", ""})
        EXPECT_NE(palvo_moderation_refusal(bad, 1), nullptr) << bad;

    // One in the file by hand is kept, but never sent split in two.
    testfs::write_file(dir.file("moderation.ini"), "[blocked]\nab = A\nc;d = C\ne = E\n");
    palvo_moderation_load(dir.path().c_str());
    char out[32];
    // The entry c;d is left out of the list. Joined in, it would read as two ids, c and d, that
    // nobody blocked.
    palvo_moderation_blocked_list(out, sizeof out);
    EXPECT_STREQ(out, "ab;e");
}

// The result is the full length without the terminator, whatever the buffer holds: 1 + 1 + 2 + 1 +
// 1 = 6 for "a;bb;c". A null buffer of size 0 only measures, and a result not below the capacity
// tells the caller that the list was cut.
TEST_F(ModerationStore, BlockedListJoinsIdsAndReportsTheWholeLength) {
    // Filled beforehand, so that the empty list has to write its terminator to pass.
    char out[16] = "untouched";
    EXPECT_EQ(palvo_moderation_blocked_list(out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    palvo_moderation_set("a", "", 2);
    palvo_moderation_set("ignored", "", 1);
    palvo_moderation_set("bb", "", 2);
    palvo_moderation_set("c", "", 2);
    EXPECT_EQ(palvo_moderation_blocked_list(nullptr, 0), 6);
    EXPECT_EQ(palvo_moderation_blocked_list(out, sizeof out), 6);
    EXPECT_STREQ(out, "a;bb;c");
    EXPECT_EQ(palvo_moderation_blocked_list(out, 5), 6);
    EXPECT_STREQ(out, "a;bb");
}

// Saving a list that was never read would wipe the entries on disk. After the failed load the
// store holds only the new entry, x1, and every save is refused, so the file keeps its content.
TEST(ModerationLoad, AFileThatCannotBeReadIsNeverReplaced) {
    testfs::TempDir dir;
    const std::string path = dir.file("moderation.ini");
    testfs::write_file(path, "[blocked]\nkeep = Me\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // A privileged user could read the file despite mode 0, and the load would then succeed, so
    // the steps run without privileges.
    const int saved = testfs::run_unprivileged([&] {
        palvo_moderation_load(dir.path().c_str());
        palvo_moderation_set("x1", "X", 2);
        return palvo_moderation_count() == 1 && palvo_moderation_save() == -1 ? 1 : 0;
    });
    EXPECT_EQ(saved, 1);
    // The mode has to be restored before the file can be read for the comparison.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(testfs::read_file(path), "[blocked]\nkeep = Me\n");
}

// The folder does not exist, so loading finds nothing and the write fails. The change stays in
// memory and still takes effect, and the message names the full path, followed by the reason.
TEST(ModerationLoad, AListThatCannotBeWrittenSaysSoWithTheReason) {
    testfs::TempDir dir;
    const std::string gone = dir.file("no-such-folder");
    palvo_moderation_load(gone.c_str());
    // Capture begins after the load, so the text checked below comes from the change and not from
    // loading.
    testing::internal::CaptureStderr();
    palvo_moderation_set("x1", "X", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(palvo_moderation_is_ignored("x1"), 1) << "the list in memory keeps the change";
    EXPECT_EQ(palvo_moderation_save(), -1);
    EXPECT_NE(err.find("cannot write \"" + gone + "/moderation.ini\": "), std::string::npos) << err;
}

}  // namespace
