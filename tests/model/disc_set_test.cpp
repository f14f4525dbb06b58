// Disc sets: path keys, which disc a picked file belongs to, labels, filling
// the later discs from the first, the disc check and its note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gates_fixture.h"
#include "model/model_discs.h"

namespace {

// Checks how the model handles a game of several discs: turning paths into comparable keys,
// mapping a picked file to its disc, filling in missing discs and judging the selected image. The
// DiscSet fixture turns a list of paths into host rows and starts the model on them. Picks and
// path changes then go through the model, and the tests read back the selected index, the per-disc
// paths and rom_path. Disc checks take their result from g_verify and g_verify_answer, which must
// be set before init or a new pick, since either one runs the check.
struct KeyCase {
    const char *path;
    const char *key;
    const char *stem;
};

// The key keeps the folder and the stem does not. Both functions return the length written, so a
// result can be checked without measuring the buffer.
TEST(DiscPaths, KeyAndStemDropOnlyTheLastExtensionAndKeepCase) {
    // The awkward rows: a dot in a folder name is no extension, a leading dot belongs to the name,
    // a backslash separates folders, and a trailing slash leaves an empty stem.
    const KeyCase cases[] = {
        {"/games/Game.bin", "/games/Game", "Game"},
        {"/games/Game (Disc 1).cue", "/games/Game (Disc 1)", "Game (Disc 1)"},
        {"/games/Game.v1.iso", "/games/Game.v1", "Game.v1"},
        {"/games.d/Game", "/games.d/Game", "Game"},
        {"/games/.hidden", "/games/.hidden", ".hidden"},
        {"/GAMES/GAME.BIN", "/GAMES/GAME", "GAME"},
        {"C:\\Games\\Game.bin", "C:\\Games\\Game", "Game"},
        {"/games/", "/games/", ""},
        {"", "", ""},
    };
    for (const KeyCase &c : cases) {
        char key[512], stem[128];
        EXPECT_EQ(lm_path_key(c.path, key, sizeof key), strlen(c.key)) << c.path;
        EXPECT_STREQ(key, c.key) << c.path;
        EXPECT_EQ(lm_path_stem(c.path, stem, sizeof stem), strlen(c.stem)) << c.path;
        EXPECT_STREQ(stem, c.stem) << c.path;
    }
    char key[512], stem[128];
    // One slash and 510 letters make 511 characters, which fill the 512-byte buffer with the
    // terminator. One more gives length 0 and an empty key, because a cut key could equal that of
    // another file.
    std::string longest = "/" + std::string(510, 'a');
    EXPECT_EQ(lm_path_key(longest.c_str(), key, sizeof key), 511u);
    EXPECT_EQ(lm_path_key((longest + "b").c_str(), key, sizeof key), 0u);
    EXPECT_STREQ(key, "");
    // A stem is cut where a key is refused: of 200 letters, 127 fit beside the terminator.
    EXPECT_EQ(lm_path_stem(("/x/" + std::string(200, 'n') + ".bin").c_str(), stem, sizeof stem), 127u);
}

// A PlayStation game of several discs, with rows pointing wherever a test says.
struct DiscSet : ::testing::Test {
    ModelBench b{"PLAYSTATION"};
    // The rows hold pointers into these strings, so the vector must stay alive and unchanged for
    // as long as the model uses the rows.
    std::vector<std::string> paths;
    std::vector<LauncherDiscRow> rows;

    LauncherModel *init(std::vector<std::string> suggested, const char *game = "") {
        paths = std::move(suggested);
        rows.clear();
        // Built after the move, so each pointer refers to the string's final place. Number 0 and a
        // null label make the model name a disc by its position.
        for (const std::string &p : paths) rows.push_back(LauncherDiscRow{0, nullptr, p.c_str()});
        // Taken only once the vector is complete, because a growing vector may move its rows and
        // leave this pointer dangling.
        b.d.disc_set = rows.data();
        b.d.disc_set_count = static_cast<int32_t>(rows.size());
        return b.init(game);
    }
};

// A pick is compared first by key, the full path without extension, then by stem if just one row
// has it. Failing both, it belongs to the selected disc.
TEST_F(DiscSet, PickedFileSelectsItsDiscByKeyThenByUniqueStem) {
    std::string one = b.file("Game (Disc 1).bin"), two = b.file("Game (Disc 2).bin");
    LauncherModel *m = init({one, two});
    EXPECT_EQ(m->disc_selected, 0);

    // Same path with another extension: disc 2, whose slot keeps its path.
    launcher_model_set_rom(m, b.dir.file("Game (Disc 2).cue").c_str());
    EXPECT_EQ(launcher_model_disc_selected(m), 1);
    // An empty slot means the row's suggested path still applies, so a match selects the disc
    // without overriding its path.
    EXPECT_STREQ(m->disc_paths[1], "");
    EXPECT_EQ(m->settings.disc_number, 2);

    // The same name in another folder: matched by its unique stem.
    launcher_model_set_rom(m, "/elsewhere/Game (Disc 1).iso");
    EXPECT_EQ(launcher_model_disc_selected(m), 0);
    EXPECT_STREQ(m->disc_paths[0], "");
    EXPECT_EQ(m->settings.disc_number, 1);

    // Letter case makes another file: no match, so the pick fills the slot
    // of the selected disc.
    std::string upper = b.dir.file("GAME (DISC 2).BIN");
    // Disc 1 is selected from the step before, so its slot takes the file although the name says
    // disc 2.
    launcher_model_set_rom(m, upper.c_str());
    EXPECT_EQ(launcher_model_disc_selected(m), 0);
    EXPECT_EQ(m->disc_paths[0], upper);
    EXPECT_STREQ(launcher_model_disc_path(m, 0), upper.c_str());
}

TEST_F(DiscSet, SameNameInTwoFoldersMatchesNeitherByStem) {
    LauncherModel *m = init({"/a/Game.bin", "/b/Game.bin"});
    // Selecting the second disc first makes the result distinct from the default selection. The
    // stem "Game" fits both rows, so the pick goes to this slot.
    launcher_model_select_disc(m, 1);
    launcher_model_set_rom(m, "/c/Game.chd");
    EXPECT_EQ(m->disc_selected, 1);
    EXPECT_STREQ(m->disc_paths[1], "/c/Game.chd");
    EXPECT_STREQ(m->disc_paths[0], "");
}

TEST_F(DiscSet, LabelsNumbersAndSuggestedNames) {
    LauncherModel *m = init({"/a/One.bin", "C:\\b\\Two.bin", "/c/Three.bin"});
    // Changed after init and still seen below, so the model reads the host's rows in place. A
    // label beats a number, and a number beats the position.
    rows[1].number = 5;
    rows[2].label = "Bonus disc";
    EXPECT_EQ(launcher_model_disc_count(m), 3);
    EXPECT_STREQ(launcher_model_disc_label(m, 0), "Disc 1");
    EXPECT_STREQ(launcher_model_disc_label(m, 1), "Disc 5");
    EXPECT_STREQ(launcher_model_disc_label(m, 2), "Bonus disc");
    // An index out of range or a null model yields an empty string, 0 or -1, so callers need no
    // check of their own.
    EXPECT_STREQ(launcher_model_disc_label(m, 3), "");
    EXPECT_EQ(launcher_model_disc_number(m, -1), 0);
    EXPECT_STREQ(launcher_model_disc_suggested_name(m, 1), "Two.bin");
    EXPECT_STREQ(launcher_model_disc_path(m, 9), "");
    EXPECT_EQ(launcher_model_discs_ready_count(m), 0);
    EXPECT_EQ(launcher_model_disc_count(nullptr), 0);
    EXPECT_EQ(launcher_model_disc_selected(nullptr), -1);
}

// An empty path ends the set, so the third row is lost as well and the count is 1 although the
// host passed 3.
TEST_F(DiscSet, RowsStopAtTheFirstWithoutPath) {
    LauncherModel *m = init({"/a/One.bin", "", "/c/Three.bin"});
    EXPECT_EQ(launcher_model_disc_count(m), 1);
}

struct AutofillCase {
    const char *source;        // name of disc 1, present
    const char *sibling;       // name of the disc 2 file on disk
    int filled;                // expected result
};

// The number after "disc" or "cd" in the present disc's name is replaced by the missing disc's
// number. The slot is filled only if that file exists.
TEST_F(DiscSet, AutofillRenumbersTheFirstDiscsName) {
    // In the "Disc 10" row, swapping just the 1 would give "Disc 20", which does exist on disk.
    // Only the check for a following digit keeps the result at 0.
    const AutofillCase cases[] = {
        {"Game (Disc 1).bin", "Game (Disc 2).bin", 1},
        {"Game (DISC 1).bin", "Game (DISC 2).bin", 1},   // the word keeps its case
        {"game_disc1.bin", "game_disc2.bin", 1},         // no separator
        {"Game CD1.bin", "Game CD2.bin", 1},             // cd after both forms of disc
        {"Game (Disc 10).bin", "Game (Disc 20).bin", 0}, // a digit follows the 1
        {"Game (Disc 1).bin", "Game (Disc 3).bin", 0},   // no such file
    };
    for (const AutofillCase &c : cases) {
        SCOPED_TRACE(c.source);
        // Each row needs its own folder: the first one writes "Game (Disc 2).bin", which would let
        // the last row succeed if they shared one.
        testfs::TempDir dir;
        std::string source = dir.file(c.source), sibling = dir.file(c.sibling);
        testfs::write_file(source, "1");
        testfs::write_file(sibling, "2");
        LauncherModel *m = init({source, "/missing/two.bin"});
        EXPECT_EQ(launcher_model_autofill_sibling_discs(m), c.filled);
        EXPECT_EQ(std::string(launcher_model_disc_path(m, 1)), c.filled ? sibling : "/missing/two.bin");
    }
}

TEST_F(DiscSet, AutofillReplacesEveryOccurrenceAndSkipsPresentDiscs) {
    // The folders carry the number too. Changing only the file name would look for "Disc 1/Game
    // Disc 2.bin", which is never written.
    ASSERT_EQ(mkdir(b.dir.file("Disc 1").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(b.dir.file("Disc 2").c_str(), 0755), 0);
    std::string one = b.file("Disc 1/Game Disc 1.bin"), two = b.file("Disc 2/Game Disc 2.bin");
    std::string three = b.file("elsewhere.bin");
    // The first row's file is missing, so the second row, the first one present, serves as the
    // source. The fourth is present and must keep its path.
    LauncherModel *m = init({"/missing/first.bin", one, "/missing/third.bin", three});
    rows[0].number = 1; // the same number as the source: never filled
    rows[1].number = 1;
    rows[2].number = 2;
    // Only the third row qualifies: it is missing and has a number other than the source's. The
    // result counts the slots filled.
    EXPECT_EQ(launcher_model_autofill_sibling_discs(m), 1);
    EXPECT_STREQ(launcher_model_disc_path(m, 0), "/missing/first.bin");
    EXPECT_EQ(std::string(launcher_model_disc_path(m, 2)), two);
    EXPECT_EQ(std::string(launcher_model_disc_path(m, 3)), three);
    EXPECT_EQ(launcher_model_discs_ready_count(m), 3);
}

TEST_F(DiscSet, SelectingDiscsAndStartEntries) {
    std::string one = b.file("One.bin"), two = b.file("Two.bin");
    LauncherModel *m = init({one, two});
    // Entries are written straight into the model. Their disc field holds a disc number counted
    // from 1, so 2 means index 1.
    m->start_count = 2;
    m->start_entries[0].kind = 1; // a save state made on disc 2
    m->start_entries[0].disc = 2;
    m->start_entries[1].kind = 2; // a replay
    m->settings.record_replay = 1;

    EXPECT_EQ(launcher_model_select_start(m, 0), 0);
    EXPECT_EQ(m->start_selected, 0);
    EXPECT_EQ(m->disc_selected, 1);
    EXPECT_EQ(m->rom_path, two);
    // Picking a start entry also switches off the replay recording that was turned on above.
    EXPECT_EQ(m->settings.record_replay, 0);

    // Going back to disc 1 drops the save state of disc 2.
    launcher_model_select_disc(m, 0);
    // The entry belongs to disc 2 and could not start from disc 1, so the selection falls back to
    // -1, meaning none.
    EXPECT_EQ(m->start_selected, -1);
    EXPECT_EQ(m->rom_path, one);

    EXPECT_EQ(launcher_model_select_start(m, 1), 1);
    EXPECT_EQ(m->start_selected, 1);
    launcher_model_select_disc(m, 1);
    EXPECT_EQ(m->start_selected, 1); // a replay needs no particular disc
    // The index comes back unchanged even when out of range. Whether the selection took effect
    // shows only in start_selected.
    EXPECT_EQ(launcher_model_select_start(m, 7), 7);
    EXPECT_EQ(m->start_selected, -1);
}

TEST_F(DiscSet, SettingDiscPathsAndPairingSubchannelFiles) {
    std::string one = b.file("One.bin");
    LauncherModel *m = init({one, "/missing/Two.bin"});
    std::string other = b.file("Other.bin");
    launcher_model_set_disc_path(m, 0, other.c_str());
    EXPECT_EQ(m->rom_path, other); // the selected disc follows at once
    // This disc is not the selected one, so its slot changes while rom_path stays with the first
    // disc.
    launcher_model_set_disc_path(m, 1, "/x/Two.bin");
    EXPECT_STREQ(m->disc_paths[1], "/x/Two.bin");
    EXPECT_EQ(m->rom_path, other);

    // 512 bytes, one over the limit, so the slot keeps its earlier path and the error text
    // explains why.
    std::string too_long = "/" + std::string(511, 'x');
    launcher_model_set_disc_path(m, 1, too_long.c_str());
    EXPECT_STREQ(m->disc_paths[1], "/x/Two.bin");
    EXPECT_STREQ(m->error_text, "The path is too long (at most 511 bytes).");

    // The extension is recognised in capitals as well, and such a file never becomes a disc path
    // itself. No pairing callback is set yet, hence the general message.
    launcher_model_set_disc_path(m, 1, "/x/Two.SBI");
    EXPECT_STREQ(m->error_text, "Select a supported disc first, then select its matching SBI file.");
    EXPECT_STREQ(m->disc_paths[1], "/x/Two.bin");

    // Static, because the lambda must convert to a plain function pointer and so cannot capture a
    // local variable.
    static int answer;
    b.d.pair_sbi = [](const char *disc, const char *sbi, char *out, int32_t cap, char *msg, int32_t msg_cap) -> int32_t {
        if (!answer) {
            snprintf(msg, static_cast<size_t>(msg_cap), "no pairing for %s", sbi);
            return 0;
        }
        snprintf(out, static_cast<size_t>(cap), "%s+sbi", disc);
        return 1;
    };
    // The model was initialised before b.d received the callback, so its own copy has to be set
    // too.
    m->pair_sbi = b.d.pair_sbi;
    answer = 0;
    launcher_model_set_disc_path(m, 1, "/x/Two.sbi");
    EXPECT_STREQ(m->disc_paths[1], "/x/Two.bin");
    EXPECT_STREQ(m->error_text, "no pairing for /x/Two.sbi");
    // On success the callback's output replaces the slot's path. It was given the current path,
    // "/x/Two.bin", so the slot gains the "+sbi" ending.
    answer = 1;
    launcher_model_set_disc_path(m, 1, "/x/Two.sbi");
    EXPECT_STREQ(m->disc_paths[1], "/x/Two.bin+sbi");
}

LauncherDiscVerifyResult g_verify;
int g_verify_answer;
// Returning 0 means the host has no verdict, and the model then ignores the result even though it
// has been filled in.
int32_t scripted_verifier(const char *, LauncherDiscVerifyResult *out) {
    EXPECT_EQ(out->verdict, 0); // zeroed by the model
    *out = g_verify;
    return g_verify_answer;
}

TEST_F(DiscSet, CheckTakesTheHostsVerdictOrFallsBackToTheBuiltInSerial) {
    std::string one = b.file("One.bin");
    b.d.verify_disc = scripted_verifier;
    b.d.region = "PAL";
    memset(&g_verify, 0, sizeof g_verify);
    // No terminator is left in the field, so the model must bound its copy. It keeps 15 characters
    // and ends the string itself.
    memset(g_verify.serial, 'S', sizeof g_verify.serial); // not terminated
    memcpy(g_verify.title, "Quorvel", 8);
    // Any nonzero value counts as yes; the model stores it as 1.
    g_verify.region_ok = 7;
    g_verify.verdict = 2;
    g_verify.tracks = 3;
    g_verify_answer = 1;
    LauncherModel *m = init({one}, one.c_str());
    EXPECT_EQ(std::string(m->disc_check.serial), std::string(15, 'S'));
    EXPECT_EQ(m->disc_check.region_ok, 1);
    EXPECT_EQ(m->disc_check.verdict, 2);
    EXPECT_EQ(m->disc_check.tracks, 3);
    EXPECT_STREQ(m->disc_check.title, "Quorvel");
    EXPECT_EQ(m->action, 0);

    // g_verify still holds the row of S characters, so a ten-character serial with a dash shows
    // that the built-in check supplied it. The region comes from b.d.region.
    g_verify_answer = 0;
    launcher_model_set_rom(m, one.c_str());
    EXPECT_EQ(strlen(m->disc_check.serial), 10u);
    EXPECT_EQ(m->disc_check.serial[4], '-');
    EXPECT_STREQ(m->disc_check.region, "PAL");
    EXPECT_EQ(m->disc_check.verdict, 1);

    launcher_model_set_rom(m, "");
    EXPECT_STREQ(m->disc_check.serial, "");
    EXPECT_EQ(m->disc_check.verdict, 0);

    g_verify_answer = 1;
    // A verifier can ask for the launcher to close, which the model passes on through
    // verifier_abort and action 2.
    g_verify.close_launcher = 1;
    launcher_model_set_rom(m, one.c_str());
    EXPECT_EQ(m->verifier_abort, 1);
    EXPECT_EQ(m->action, 2);
}

// The first four fields are the inputs; the rest are the flags expected in the model's disc check.
struct FlagCase {
    bool netplay, image;
    int verdict, tracks;
    uint8_t matches, header, applies, unknown;
};

// Verdicts 1 and 2 count as a matching image with a good header. The track check applies whenever
// netplay is on, and the count is unknown only if an image was checked and tracks is 0 or less.
TEST_F(DiscSet, CheckFlagsFollowTheVerdictTheTrackCountAndNetplay) {
    std::string one = b.file("One.bin");
    b.d.verify_disc = scripted_verifier;
    g_verify_answer = 1;
    PalvoLauncherCNetplayCallbacks netplay;
    memset(&netplay, 0, sizeof netplay);
    const FlagCase cases[] = {
        {false, true, 1, 0, 1, 1, 0, 0}, {false, true, 2, 2, 1, 1, 0, 0}, {false, true, 3, 2, 0, 0, 0, 0},
        {false, true, 4, 0, 0, 0, 0, 0}, {true, true, 1, 2, 1, 1, 1, 0},  {true, true, 1, 0, 1, 1, 1, 1},
        {true, true, 3, -1, 0, 0, 1, 1}, {true, false, 0, 0, 0, 0, 1, 0},
    };
    for (const FlagCase &c : cases) {
        // Cleared for each row so that nothing from the previous result can reach the next check.
        memset(&g_verify, 0, sizeof g_verify);
        g_verify.verdict = c.verdict;
        g_verify.tracks = c.tracks;
        b.d.netplay_enabled = c.netplay ? 1 : 0;
        // The callbacks are all null; passing the struct along with the enabled flag is enough for
        // the model to count netplay as present.
        b.d.netplay = c.netplay ? &netplay : nullptr;
        LauncherModel *m = init({one}, c.image ? one.c_str() : "");
        const LauncherDiscCheck &k = m->disc_check;
        const std::string at = "netplay " + std::to_string(c.netplay) + " image " + std::to_string(c.image) +
                               " verdict " + std::to_string(c.verdict) + " tracks " + std::to_string(c.tracks);
        EXPECT_EQ(k.image_matches, c.matches) << at;
        EXPECT_EQ(k.iso_header_ok, c.header) << at;
        EXPECT_EQ(k.track_check_applies, c.applies) << at;
        EXPECT_EQ(k.track_count_unknown, c.unknown) << at;
    }
}

struct NoteCase {
    const char *serial;
    const char *expected;
    const char *note;
};

TEST_F(DiscSet, WrongSerialNoteAndItsReveal) {
    std::string one = b.file("One.bin");
    b.d.verify_disc = scripted_verifier;
    memset(&g_verify, 0, sizeof g_verify);
    g_verify.verdict = 3;
    g_verify.serial_state = 2;
    g_verify_answer = 1;
    // One row per wording: both serials known, no expected serial given, and no serial found on
    // the disc.
    const NoteCase cases[] = {
        {"SLUS-11111", "SLUS-22222", "This disc is SLUS-11111. This build needs SLUS-22222."},
        {"SLUS-11111", "", "This disc is SLUS-11111. This build is made for another disc."},
        {"", "SLUS-22222", "No serial was found on this disc. This build needs SLUS-22222."},
    };
    // Declared outside the loop because the reveal checks further down use the model from the last
    // row.
    LauncherModel *m = nullptr;
    for (const NoteCase &c : cases) {
        safe_copy(g_verify.serial, sizeof g_verify.serial, c.serial);
        safe_copy(g_verify.expected_serial, sizeof g_verify.expected_serial, c.expected);
        // Init runs the disc check, so both serials have to be in g_verify before this call.
        m = init({one}, one.c_str());
        char note[256];
        bool serial = false;
        EXPECT_STREQ(launcher_model_disc_note(m, note, sizeof note, &serial), c.note);
        EXPECT_TRUE(serial);
        EXPECT_TRUE(launcher_model_disc_serial_refused(m));
        EXPECT_EQ(launcher_model_disc_serial_ok(m), false);
    }
    // A check grants two reveals. The third call returns false until a new pick runs the check
    // again.
    EXPECT_TRUE(launcher_model_disc_note_reveal(m));
    EXPECT_TRUE(launcher_model_disc_note_reveal(m));
    EXPECT_FALSE(launcher_model_disc_note_reveal(m));
    launcher_model_set_rom(m, one.c_str()); // selecting again reveals it again
    EXPECT_TRUE(launcher_model_disc_note_reveal(m));

    // With no buffer to write to, the result is an empty string even though a note is due.
    EXPECT_STREQ(launcher_model_disc_note(m, nullptr, 0, nullptr), "");
}

TEST_F(DiscSet, VerifierNoteShowsOnlyForNetplayWithoutConfirmedTracks) {
    std::string one = b.file("One.bin");
    b.d.verify_disc = scripted_verifier;
    memset(&g_verify, 0, sizeof g_verify);
    safe_copy(g_verify.serial, sizeof g_verify.serial, "SLUS-11111");
    safe_copy(g_verify.note, sizeof g_verify.note, "Track 2 differs from the known dump.");
    // An accepted verdict, so there is no wrong-serial note to take precedence and only the
    // verifier's own note could appear.
    g_verify.verdict = 2;
    g_verify_answer = 1;
    PalvoLauncherCNetplayCallbacks netplay;
    memset(&netplay, 0, sizeof netplay);
    char note[256];
    // Starts as true so that the false expected below proves the call wrote to it.
    bool serial = true;

    LauncherModel *m = init({one}, one.c_str());
    EXPECT_STREQ(launcher_model_disc_note(m, note, sizeof note, &serial), "");
    EXPECT_FALSE(serial);
    EXPECT_TRUE(launcher_model_disc_serial_ok(m));

    b.d.netplay_enabled = 1;
    b.d.netplay = &netplay;
    m = init({one}, one.c_str());
    // Twelve bytes hold 11 characters and the terminator, so the note is cut after "dif".
    EXPECT_STREQ(launcher_model_disc_note(m, note, 12, &serial), "Track 2 dif");
    EXPECT_FALSE(launcher_model_disc_note_reveal(m));

    // Once the tracks are confirmed the note disappears, although netplay is still on and the text
    // is still set.
    g_verify.tracks_flag = 1;
    m = init({one}, one.c_str());
    EXPECT_STREQ(launcher_model_disc_note(m, note, sizeof note, &serial), "");
}

} // namespace
