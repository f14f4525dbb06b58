// Memory-card slots, Transfer Pak ports and the battery save as the model
// keeps them: what each operation stores and asks of the host's hooks, and
// that a save is never lost or left half-written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "memcard_reader.h"
#include "model/launcher_model.h"
#include "model/model_pak_kinds.h"
#include "model/model_save_media.h"
#include "test_files.h"

namespace {

// Fixture that plays the host's side of the model. A test edits the descriptor d or the settings s
// and then calls init(), and calls it again after later edits, so each part of a test runs on a
// model set up from the current values. Paths come from file(), which places them in this test's
// own temporary folder.
struct SaveMedia : ::testing::Test {
    testfs::TempDir dir;
    PalvoLauncherCGameDescriptor d{};
    PalvoLauncherCSettings s{};
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    SaveMedia() { d.console_name = "PLAYSTATION"; }
    // The pak options are registered without a model, so they outlast the one held here. One test
    // registers a local array, and dropping the pointer here keeps the next test from reading that
    // array after its scope has ended.
    ~SaveMedia() override { palvo_launcher_set_n64_pak_options(0, nullptr); }
    void init() { launcher_model_init(m.get(), &s, &d, nullptr); }
    std::string file(const std::string &name) const { return dir.file(name); }
};

// Inspection hook that fails for a path containing "unreadable" and otherwise marks two entries.
// Index 1 is the second block and must show up in the result, while index 15 must be left out of
// it.
int32_t describe_card(const char *path, LauncherMemcardInfo *info) {
    if (strstr(path, "unreadable")) return 0;
    info->blocks[1] = 1;
    info->blocks[15] = 1;  // past the fifteen blocks
    return 1;
}

TEST_F(SaveMedia, UsedBlocksComeFromTheHookThePreviewOrNothing) {
    init();
    launcher_model_set_memcard_path(m.get(), 0, "a.mcd");
    launcher_model_set_memcard_path(m.get(), 1, "b.mcd");
    // The result is a bit mask with block 1 in the lowest bit, not a number of blocks. Blocks 1, 3
    // and 6 give 1 + 4 + 32 = 37, and blocks 1 and 4 give 1 + 8 = 9.
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 0), 37) << "blocks 1, 3 and 6 as a preview";
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 1), 9) << "blocks 1 and 4";
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 2), 0);
    EXPECT_EQ(launcher_model_memcard_blocks_used(nullptr, 0), 0);

    d.inspect_memcard = describe_card;
    init();
    launcher_model_set_memcard_path(m.get(), 0, "card.mcd");
    launcher_model_set_memcard_path(m.get(), 1, "unreadable.mcd");
    // The hook marked index 1, which is bit 1 and so the value 2. If index 15 were counted as
    // well, the mask would be 32770.
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 0), 2);
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 1), 0) << "a card the hook cannot describe is empty";
    // A null path empties the slot. The inspected flag has to go with it, or the blocks of the
    // removed card would still be taken as known.
    launcher_model_set_memcard_path(m.get(), 0, nullptr);
    EXPECT_STREQ(m->settings.memcard_path[0], "");
    EXPECT_EQ(m->memcard_inspected[0], 0);

    // The slot still holds "unreadable.mcd" from above, so a refused path can be told from one
    // that was cut or that emptied the slot. The reason has to reach the user through error_text.
    launcher_model_set_memcard_path(m.get(), 1, std::string(600, 'x').c_str());
    EXPECT_STREQ(m->settings.memcard_path[1], "unreadable.mcd") << "a path too long is refused, not cut";
    EXPECT_NE(std::string(m->error_text).find("too long"), std::string::npos);
}

TEST_F(SaveMedia, ANewCardIsFormattedAndNeverReplacesAFile) {
    init();
    const std::string fresh = file("fresh.mcd");
    // Slots count from 0, so this makes the card of the second slot. One call has to write the
    // file, put its path into the slot and mark it as new.
    launcher_model_new_memcard(m.get(), 1, fresh.c_str());
    EXPECT_EQ(m->settings.memcard_path[1], fresh);
    EXPECT_EQ(m->memcard_new[1], 1);
    EXPECT_EQ(launcher_model_memcard_blocks_used(m.get(), 1), 0) << "a card made here is empty";
    // The file is read back from disk and judged by a separate reader, which returns the problems
    // it finds as text. An empty string therefore means a properly formatted blank card.
    EXPECT_EQ(memcard_reader::problems_of_blank_card(testfs::read_file(fresh)), "");

    const std::string taken = file("taken.mcd");
    // The content need not be a card: the mere presence of a file must stop the creation. Both
    // sides are checked, the untouched bytes and the slot, which must not point to a card that was
    // not made.
    testfs::write_file(taken, "someone's saves");
    launcher_model_new_memcard(m.get(), 1, taken.c_str());
    EXPECT_EQ(m->settings.memcard_path[1], fresh) << "the slot keeps its card";
    EXPECT_EQ(testfs::read_file(taken), "someone's saves");
    // Index 2 would be a third slot. The refusal has to come before the file is created, or a card
    // belonging to no slot would be left on disk.
    launcher_model_new_memcard(m.get(), 2, file("other.mcd").c_str());
    EXPECT_FALSE(testfs::exists(file("other.mcd"))) << "no third slot";
}

TEST_F(SaveMedia, SlotLimitAndSwitches) {
    // The host's count limits the number the caller asks for, so 2 becomes 1. A count of 0 sets no
    // limit, and the 2 asked for comes back unchanged.
    d.card_slot_count = 1;
    init();
    EXPECT_EQ(launcher_model_memcard_slot_count(m.get(), 2), 1);
    d.card_slot_count = 0;
    init();
    EXPECT_EQ(launcher_model_memcard_slot_count(m.get(), 2), 2);
    // The starting value is read rather than assumed, because initialisation may choose it. Any
    // non-zero value counts as on and must toggle to 0.
    const int before = m->settings.memcard_enabled[0];
    launcher_model_toggle_memcard(m.get(), 0);
    EXPECT_EQ(m->settings.memcard_enabled[0], before ? 0 : 1);
    launcher_model_toggle_memcard(m.get(), 5);  // ignored
}

// The host fills fixed text fields; one written to its last byte must not
// run into the next field when shown.
int32_t describe_cartridge(const char *rom, const char *save, LauncherTpakInfo *info) {
    // memset leaves no terminating zero in any of the three fields. A strlen on them would run on
    // into the bytes behind, so the model must end each text itself before it is shown.
    memset(info->cart_title, 'C', sizeof info->cart_title);
    memset(info->save_title, 'S', sizeof info->save_title);
    memset(info->save_id, 'I', sizeof info->save_id);
    // The kind records whether a save path was passed. That lets the test see that setting a save
    // runs the hook again with the new path, not just stores it.
    info->cart_kind = save ? 2 : 1;
    // A failure is reported only after the fields were filled. The model therefore has to discard
    // what a failed hook wrote, and cannot rely on the fields still being empty.
    return strcmp(rom, "broken.gb") != 0;
}

TEST_F(SaveMedia, TransferPakCartridgesAreDescribedWithinTheirFields) {
    d.console_name = "NINTENDO 64";
    d.max_players = 2;
    d.pak_port_count = 2;
    d.inspect_tpak = describe_cartridge;
    init();
    launcher_model_set_tpak_rom(m.get(), 1, "red.gb");
    EXPECT_EQ(m->settings.pak_kind[1], 1) << "a cartridge switches the Transfer Pak on";
    ASSERT_EQ(m->tpak_inspected[1], 1);
    // The last byte of each field gives way to the terminator, so a completely filled field shows
    // one character less than its size.
    EXPECT_EQ(strlen(m->tpak_info[1].cart_title), sizeof m->tpak_info[1].cart_title - 1);
    EXPECT_EQ(strlen(m->tpak_info[1].save_title), sizeof m->tpak_info[1].save_title - 1);
    EXPECT_EQ(strlen(m->tpak_info[1].save_id), sizeof m->tpak_info[1].save_id - 1);
    launcher_model_set_tpak_save(m.get(), 1, "red.sav");
    EXPECT_EQ(m->tpak_info[1].cart_kind, 2);
    // The hook has just filled the title with 'C' and then returned 0. Neither that text nor the
    // description of the earlier cartridge may remain.
    launcher_model_set_tpak_rom(m.get(), 1, "broken.gb");
    EXPECT_EQ(m->tpak_inspected[1], 0);
    EXPECT_STREQ(m->tpak_info[1].cart_title, "");
    // Clearing takes out the ROM and the save and also returns the pak kind to 0, undoing the
    // switch made when the cartridge was set.
    launcher_model_clear_tpak(m.get(), 1);
    EXPECT_STREQ(m->settings.tpak_rom[1], "");
    EXPECT_STREQ(m->settings.tpak_save[1], "");
    EXPECT_EQ(m->settings.pak_kind[1], 0);

    d.console_name = "SUPER NINTENDO";  // its ports are the host's
    d.pak_port_count = 0;
    init();
    launcher_model_set_tpak_rom(m.get(), 0, "red.gb");
    launcher_model_set_n64_pak_kind(m.get(), 0, 1);
    EXPECT_STREQ(m->settings.tpak_rom[0], "") << "no pak ports: every pak operation is ignored";
    EXPECT_EQ(m->settings.pak_kind[0], 0);
}

TEST_F(SaveMedia, PakKindsFollowTheSettingsOrTheHostsChoices) {
    d.console_name = "NINTENDO 64";
    d.max_players = 4;
    d.pak_port_count = 4;
    // A row gives the stored value and ROM before the call, the kind asked for, and what is stored
    // and reported afterwards. A stored 0 lets the cartridge decide: with "red.gb" the pak already
    // counts as on, so asking for 1 leaves 0, while asking for 0 has to store -1. Without host
    // options, kind 2 is taken as 1, as the rows {-1, "", 2} and {1, "", 2} show.
    struct Case {
        int stored;
        const char *rom;
        int kind, expected_stored, expected_kind;
    } cases[] = {
        {0, "", 1, 1, 1},     {0, "", 0, 0, 0},      {0, "red.gb", 0, -1, 0}, {0, "red.gb", 1, 0, 1},
        {-1, "", 0, -1, 0},   {-1, "", 2, 1, 1},     {1, "", 0, -1, 0},       {1, "", 2, 1, 1},
    };
    for (const Case &c : cases) {
        // The values go into s before init(), so each row starts from a fresh model and not from
        // what the previous row stored.
        s.pak_kind[2] = c.stored;
        snprintf(s.tpak_rom[2], sizeof s.tpak_rom[2], "%s", c.rom);
        init();
        launcher_model_set_n64_pak_kind(m.get(), 2, c.kind);
        EXPECT_EQ(m->settings.pak_kind[2], c.expected_stored) << c.stored << " " << c.rom << " " << c.kind;
        EXPECT_EQ(launcher_model_n64_pak_kind(m.get(), 2), c.expected_kind) << c.stored << " " << c.rom;
    }
    s.pak_kind[2] = 0;
    s.tpak_rom[2][0] = '\0';
    init();
    // With no ROM a stored 0 is off, so the first toggle stores 1. The second stores -1 and not 0,
    // because 0 would hand the choice back to the cartridge.
    launcher_model_toggle_tpak(m.get(), 2);
    EXPECT_EQ(m->settings.pak_kind[2], 1);
    launcher_model_toggle_tpak(m.get(), 2);
    EXPECT_EQ(m->settings.pak_kind[2], -1);

    // Once the host registers its array, kinds are read from and written to it. Port 1 reports the
    // array's 2, which the settings alone would turn into 1, and the 1 at port 2 makes the
    // Transfer Pak count as enabled.
    int32_t kinds[4] = {0, 2, 1, 0};
    palvo_launcher_set_n64_pak_options(6, kinds);
    EXPECT_EQ(launcher_model_n64_pak_options(), 6);
    EXPECT_EQ(launcher_model_n64_pak_kind(m.get(), 1), 2);
    EXPECT_EQ(launcher_model_tpak_enabled(m.get(), 2), 1);
    launcher_model_set_n64_pak_kind(m.get(), 3, 2);
    EXPECT_EQ(kinds[3], 2) << "the host's own array holds the choice";
    launcher_model_toggle_tpak(m.get(), 0);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(m->settings.pak_kind[0], 0) << "the settings stay as they were";
}

// Host callback that builds the path from the folder passed as user data. The string is static
// because only a pointer is returned: a local one would be gone before the caller read it. The
// pointer holds until the next call.
const char *save_for_game(void *user, const char *game) {
    static std::string path;
    path = std::string(static_cast<const char *>(user)) + "/" + (game[0] ? "game.srm" : "none.srm");
    return path.c_str();
}

TEST_F(SaveMedia, TheSavePathAndSize) {
    init();
    // With neither a fixed path nor a callback there is no save path, and the answer is null, not
    // an empty string.
    EXPECT_EQ(launcher_model_native_save_path(m.get()), nullptr);
    d.native_save_path = "static.srm";
    init();
    EXPECT_STREQ(launcher_model_native_save_path(m.get()), "static.srm");
    d.native_save_path_for_rom = save_for_game;
    d.native_save_user = const_cast<char *>(dir.path().c_str());
    init();
    // No game has been chosen, so the callback receives an empty name and answers with "none.srm".
    // The fixed path is still set, which shows the order of preference.
    EXPECT_EQ(launcher_model_native_save_path(m.get()), dir.file("none.srm")) << "the host's callback wins";

    // A result of -1 means there is no save file, whereas 0 is the size of a file that exists but
    // is empty. Callers must keep the two apart.
    EXPECT_EQ(launcher_native_save_size(file("missing.srm").c_str()), -1);
    EXPECT_EQ(launcher_native_save_size(""), -1);
    EXPECT_EQ(launcher_native_save_size(dir.path().c_str()), -1) << "a folder is no save";
    testfs::write_file(file("empty.srm"), "");
    EXPECT_EQ(launcher_native_save_size(file("empty.srm").c_str()), 0);
    // Five bytes beyond 8192 show that the exact size is returned, not one rounded to a block.
    testfs::write_file(file("game.srm"), std::string(8192 + 5, 's'));
    EXPECT_EQ(launcher_native_save_size(file("game.srm").c_str()), 8197);
}

// Adds a save path in the temporary folder. The descriptor holds only a pointer, so path_text is a
// member and keeps the characters alive as long as the fixture. The path is set in the
// constructor, before a test calls init().
struct SaveFiles : SaveMedia {
    std::string save, path_text;
    SaveFiles() {
        save = file("game.srm");
        path_text = save;
        d.native_save_path = path_text.c_str();
    }
};

TEST_F(SaveFiles, ImportReplacesTheSaveAndKeepsTheOldOneAsBackup) {
    init();
    testfs::write_file(file("new.srm"), "new save");
    launcher_model_import_sram(m.get(), file("new.srm").c_str());
    EXPECT_EQ(testfs::read_file(save), "new save");
    EXPECT_FALSE(testfs::exists(save + ".bak")) << "there was no save to keep";

    // The second import finds a save in place. The earlier bytes must end up in the .bak file, and
    // neither temporary file may remain after success.
    testfs::write_file(file("newer.srm"), std::string(20000, 'n'));
    launcher_model_import_sram(m.get(), file("newer.srm").c_str());
    EXPECT_EQ(testfs::read_file(save), std::string(20000, 'n'));
    EXPECT_EQ(testfs::read_file(save + ".bak"), "new save");
    EXPECT_FALSE(testfs::exists(save + ".import.tmp"));
    EXPECT_FALSE(testfs::exists(save + ".bak.tmp"));

    // None of these three calls may touch the save or its backup. Importing the save onto itself
    // matters most: making a backup first would overwrite the older "new save" with a copy of the
    // current file.
    launcher_model_import_sram(m.get(), save.c_str());  // onto itself
    launcher_model_import_sram(m.get(), file("missing.srm").c_str());
    launcher_model_import_sram(m.get(), "");
    EXPECT_EQ(testfs::read_file(save), std::string(20000, 'n'));
    EXPECT_EQ(testfs::read_file(save + ".bak"), "new save");
}

TEST_F(SaveFiles, StaleTemporaryFilesOfAKilledImportDoNotBlockTheNext) {
    init();
    testfs::write_file(save, "old");
    // Both temporary names are already taken. An import that insisted on creating them anew would
    // fail from here on, and one that appended would carry the old halves into the save or its
    // backup.
    testfs::write_file(save + ".import.tmp", "half of an earlier import");
    testfs::write_file(save + ".bak.tmp", "half of an earlier backup");
    testfs::write_file(file("new.srm"), "new");
    launcher_model_import_sram(m.get(), file("new.srm").c_str());
    EXPECT_EQ(testfs::read_file(save), "new");
    EXPECT_EQ(testfs::read_file(save + ".bak"), "old");
    EXPECT_FALSE(testfs::exists(save + ".import.tmp"));
}

TEST_F(SaveFiles, AnImportKilledAtAnyMomentLeavesTheOldOrTheNewSave) {
    init();
    // The two saves differ in both length and letter, so a cut or mixed file equals neither. The
    // three million bytes of the new one give the kill time to land in the middle of the copy.
    const std::string old_save(300000, 'o'), new_save(3000000, 'N');
    testfs::write_file(file("new.srm"), new_save);
    for (int round = 0; round < 12; ++round) {
        testfs::write_file(save, old_save);
        // The child works on its own copy of the model, but on the same files. It leaves through
        // _exit, which skips the destructors and exit handlers, so the fixture is torn down only
        // by the parent.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            launcher_model_import_sram(m.get(), file("new.srm").c_str());
            _exit(0);
        }
        // The delay grows by 1.5 ms a round, from 0 to 16.5 ms in round 11, so the kills are
        // spread over different stages of the import.
        const timespec pause{0, long(round) * 1500000L};
        nanosleep(&pause, nullptr);
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. If it has already
        // finished, it stays a zombie until waitpid, and the signal does no harm.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = testfs::read_file(save);
        EXPECT_TRUE(now == old_save || now == new_save) << "round " << round << ": " << now.size() << " bytes";
        // A kill may come before the backup is made, so its absence is accepted. A backup that
        // does exist under its final name must be complete.
        if (testfs::exists(save + ".bak")) {
            const std::string backup = testfs::read_file(save + ".bak");
            EXPECT_TRUE(backup == old_save) << "round " << round << ": a backup of " << backup.size() << " bytes";
        }
        // The backup is removed so that the next round cannot mistake it for its own. Temporary
        // files are left where they are, so later rounds also have to cope with them.
        unlink((save + ".bak").c_str());
    }
    testfs::write_file(save, old_save);
    launcher_model_import_sram(m.get(), file("new.srm").c_str());
    EXPECT_EQ(testfs::read_file(save), new_save) << "whatever a killed import left, the next one works";
}

TEST_F(SaveFiles, ClearKeepsABackupFirst) {
    init();
    testfs::write_file(save, "progress");
    // The older backup has to give way, since the save about to be removed holds the newer
    // progress.
    testfs::write_file(save + ".bak", "an older backup");
    launcher_model_clear_sram(m.get());
    EXPECT_FALSE(testfs::exists(save));
    EXPECT_EQ(testfs::read_file(save + ".bak"), "progress");

    // With no save left, the call must stop before the backup step, or the only remaining copy
    // could be lost.
    launcher_model_clear_sram(m.get());  // no save: nothing to do
    EXPECT_EQ(testfs::read_file(save + ".bak"), "progress");

    mkdir(save.c_str(), 0755);  // not a file: left alone
    launcher_model_clear_sram(m.get());
    struct stat st;
    EXPECT_EQ(stat(save.c_str(), &st), 0);
}

TEST_F(SaveMedia, APasswordIsCheckedThenWrittenIntoItsRecord) {
    const std::string host_file = file("host.bin");
    d.password_record_path = host_file.c_str();
    // The record starts far behind the end of a 100-byte file, so the commit has to lengthen the
    // file without disturbing what is in it.
    d.password_record_offset = 4000;
    testfs::write_file(host_file, std::string(100, 'h'));
    init();
    // Blanks, tabs and line ends are dropped, and twelve accepted digits are stored in groups of
    // four. The refused rows are too short, too long or empty, or differ from the first row in a
    // single digit: a 9 for the 5, or a 0 for the 8.
    const struct {
        const char *text;
        bool taken;
    } cases[] = {
        {"1234-5678-8765", true}, {" 8888 1111\t2222\r\n", true}, {"1234-5678-87", false},
        {"1234-5678-8769", false}, {"1234-5678-0765", false},    {"1234-5678-8765-1", false},
        {"", false},
    };
    std::string expected = "1234-5678-8765";
    for (const auto &c : cases) {
        launcher_model_password_commit(m.get(), c.text);
        // The expectation changes only for accepted rows, so a refused text must leave the
        // previous password standing. The first character is enough to tell the two accepted ones
        // apart.
        if (c.taken) expected = c.text[0] == '1' ? "1234-5678-8765" : "8888-1111-2222";
        EXPECT_EQ(std::string(m->password_text), expected) << c.text;
    }
    const std::string bytes = testfs::read_file(host_file);
    // The end at 4022 is the offset 4000 plus a record of 22 bytes. Bytes 100 to 3999, 3900 in
    // all, lie between the old end and the record and must read as zeros.
    ASSERT_EQ(bytes.size(), 4022u) << "extended to the record's end";
    EXPECT_EQ(bytes.substr(0, 100), std::string(100, 'h'));
    EXPECT_EQ(bytes.substr(100, 3900), std::string(3900, '\0'));
    // The length is given because the literal contains a zero byte. Without it the string would
    // end after seven characters and the comparison with eight bytes would fail.
    EXPECT_EQ(bytes.substr(4000, 8), std::string("ZQXPASS\0", 8));

    const std::string text_file = file("password.txt");
    // With a text path in place of a record, the password is taken as typed, without the digit
    // check. The file gets a closing newline, which password_text does not.
    d.password_record_path = nullptr;
    d.password_text_path = text_file.c_str();
    init();
    launcher_model_password_commit(m.get(), "anything goes");
    EXPECT_EQ(testfs::read_file(text_file), "anything goes\n");
    EXPECT_STREQ(m->password_text, "anything goes");
}

}  // namespace
