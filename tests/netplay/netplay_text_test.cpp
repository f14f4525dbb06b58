// Service texts are read within their bounds whatever the service wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "netplay/netplay_text.h"

namespace {

// The size passed in counts the terminator, so a copy into n bytes yields at most n - 1 bytes of
// text. The source may lack a terminator as long as it holds the bytes the copy needs, which rules
// out measuring it with strlen first.
TEST(NetplayText, TextResultsAreReadNoFurtherThanTheCopyNeeds) {
    // Eight bytes and no terminator: the sanitizer build reports any read
    // past them.
    std::unique_ptr<char[]> raw(new char[8]);
    // Exactly fills the allocation, leaving no zero byte to stop at.
    std::memcpy(raw.get(), "abcdefgh", 8);
    char out[9];
    // Seven characters and a terminator fill the eight bytes allowed, so the copy has to stop on
    // its limit.
    EXPECT_STREQ(np_text_copy(out, 8, raw.get()), "abcdefg");
    EXPECT_STREQ(np_text_copy(out, 5, raw.get()), "abcd");
    // A null source reads as an empty text.
    EXPECT_STREQ(np_text_copy(out, sizeof out, nullptr), "");
    // The accented letter is the two bytes C3 A9. Four bytes of text fit here, so "ab" and the
    // whole letter stay and the z is dropped.
    EXPECT_STREQ(np_text_copy(out, 5, "ab\xC3\xA9z"), "ab\xC3\xA9");
    // With one byte less, only C3 would fit, so the letter goes entirely and two bytes remain.
    EXPECT_STREQ(np_text_copy(out, 4, "ab\xC3\xA9z"), "ab") << "a character is never cut in two";
}

// Filling a record with one nonzero byte leaves no terminator in it, so strlen would run from one
// field into the next. After np_seal each field checked must end in its own last byte, giving a
// length of its size minus one.
TEST(NetplayText, RecordsEndInsideEveryTextField) {
    PalvoLauncherCNetplayLobby lobby;
    std::memset(&lobby, 'x', sizeof lobby);
    np_seal(&lobby);
    EXPECT_EQ(std::strlen(lobby.id), sizeof lobby.id - 1);
    EXPECT_EQ(std::strlen(lobby.name), sizeof lobby.name - 1);
    EXPECT_EQ(std::strlen(lobby.country), sizeof lobby.country - 1);

    PalvoLauncherCNetplayChatLine line;
    std::memset(&line, 'y', sizeof line);
    // The same call takes a chat line; both of the fields checked here need their own terminator.
    np_seal(&line);
    EXPECT_EQ(std::strlen(line.text), sizeof line.text - 1);
    EXPECT_EQ(std::strlen(line.message_id), sizeof line.message_id - 1);

    // A field that ends inside a character loses the whole character.
    std::memset(&lobby, 'x', sizeof lobby);
    // The two-byte letter sits in the last two bytes. The terminator takes the place of the second
    // byte, and the first, now alone, must go too, so the length is size - 2 and not size - 1.
    lobby.name[sizeof lobby.name - 2] = '\xC3';
    lobby.name[sizeof lobby.name - 1] = '\xA9';
    np_seal(&lobby);
    EXPECT_EQ(std::strlen(lobby.name), sizeof lobby.name - 2);
}

// Hosts compiled against these records find fields by fixed position, so a changed number here
// means they would read the wrong bytes. Sizes alone would miss two fields of equal size trading
// places; the offsets sampled along the larger records narrow down where a shift began.
TEST(NetplayRecords, LayoutsAreThoseHostsBuildAgainst) {
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayCallbacks), 1000u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, get_lobby_url), 8u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, create_lobby), 104u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, set_mods_ready), 184u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, server_connecting), 360u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, cancel_downloads), 400u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, spectator_base), 608u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, name_rejected), 712u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, lan_rescan), 800u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, room_max_players), 928u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, browser_opened), 960u);
    // 992 + 8 = 1000, so this entry fills the end of the record, and anything appended after it
    // also changes the size checked above.
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayCallbacks, network_settings_applied), 992u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplaySession), 248u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplaySession, session_number), 140u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayLobby), 240u);
    // 236 leaves four bytes up to the record's size of 240.
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayLobby, latency_estimated), 236u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayMember), 424u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayMember, needed_files), 168u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayOnlinePlayer), 184u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayAddress), 128u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayQueue), 292u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayMatchOffer), 204u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayPlanEntry), 684u);
    EXPECT_EQ(offsetof(PalvoLauncherCNetplayPlanEntry, host_runs), 300u);
    EXPECT_EQ(sizeof(PalvoLauncherCNetplayChatLine), 412u);
}

}  // namespace
