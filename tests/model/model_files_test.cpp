// Initialisation steps that read files or ask host hooks: the start image,
// the game password, memory cards and Transfer Paks.
#include <gtest/gtest.h>

#include <memory>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "model/launcher_model.h"

namespace {

// A private working folder for one test; removed with its files afterwards.
struct TempCwd {
    std::string dir;
    std::string old;
    // The working folder belongs to the whole process, so the old one is kept for the destructor
    // to return to.
    TempCwd() {
        char buf[4096];
        old = getcwd(buf, sizeof buf) ? buf : ".";
        // mkdtemp overwrites the six X's with the name it picked, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/model_files_XXXXXX";
        dir = mkdtemp(tmpl);
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~TempCwd() {
        // Leave the folder before deleting it, or the process would be left in a working folder
        // that no longer exists.
        EXPECT_EQ(chdir(old.c_str()), 0);
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
};

void write_file(const std::string &path, const std::string &bytes) {
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Builds a 22-byte record: an 8-byte tag, the byte 1, twelve digit bytes and a checksum. The
// checksum starts as 0x9A ^ digits[0]; for each further digit it is multiplied by 33, XORed with
// the digit and cut to 8 bits. Digits 1, 2 give 0x9B, then 0x9B * 33 = 0x13FB, XOR 2 = 0x13F9,
// kept as 0xF9.
std::string password_record(const unsigned char digits[12], bool break_checksum = false) {
    // The explicit length keeps the tag's closing NUL; without it the string would stop at seven
    // bytes and the later fields would move up by one.
    std::string r("ZQXPASS\0", 8);
    r += '\x01';
    unsigned h = 0x9Au ^ digits[0];
    for (int i = 1; i < 12; ++i) h = ((h * 33u) ^ digits[i]) & 0xFFu;
    for (int i = 0; i < 12; ++i) r += static_cast<char>(digits[i]);
    // XOR with 1 flips a single bit, so a broken record differs from a good one in its last byte
    // alone.
    r += static_cast<char>(break_checksum ? h ^ 1u : h);
    return r;
}

// cwd comes first so that the temporary folder is entered before the other members are built and
// is removed after the model is gone.
struct FilesFixture : ::testing::Test {
    TempCwd cwd;
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    FilesFixture() {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
    }
    // Tests change d, s or the files and call this again on the same model, so a repeated start
    // must not keep values from the one before.
    void init(const char *game = "") { launcher_model_init(m.get(), &s, &d, game); }
};

} // namespace

TEST_F(FilesFixture, StartImageFromPathOrCache) {
    write_file("game.nds", "rom bytes");
    write_file("remembered.nds", "other rom");
    init("game.nds");
    EXPECT_STREQ(m->rom_path, "game.nds");
    EXPECT_EQ(m->rom_set, 1);
    EXPECT_STREQ(m->rom_file_name, "game.nds");

    // Only "/" separates folders here: a backslash is part of the name.
    write_file("back\\slash.nds", "rom bytes");
    init((cwd.dir + "/back\\slash.nds").c_str());
    EXPECT_STREQ(m->rom_file_name, "back\\slash.nds");
    init("game.nds");

    // The given image is missing, so the remembered path is taken from rom.cfg, with its CR LF cut
    // off.
    write_file("rom.cfg", cwd.dir + "/remembered.nds\r\n");
    init("missing.nds");
    EXPECT_EQ(m->rom_path, cwd.dir + "/remembered.nds");

    // A cache naming a lost file is skipped for the next one.
    d.rom_cache_name = "qvds.cfg";
    write_file("qvds.cfg", "gone.nds\n");
    init("missing.nds");
    EXPECT_EQ(m->rom_path, cwd.dir + "/remembered.nds");

    // qvds.cfg still names a lost file and rom.cfg is now gone, so the search goes on to disc.cfg.
    unlink("rom.cfg");
    write_file("disc.cfg", "game.nds\n");
    init("missing.nds");
    EXPECT_STREQ(m->rom_path, "game.nds");

    // Nothing there and nothing remembered: no image is chosen yet, rather
    // than one the player lost.
    unlink("disc.cfg");
    init("missing.nds");
    EXPECT_EQ(m->rom_set, 0);
    EXPECT_STREQ(m->rom_path, "");
    EXPECT_STREQ(m->rom_message, "");

    // The host's default that is there but cannot be read stays, with why.
    ASSERT_EQ(mkdir("folder.nds", 0755), 0);
    init("folder.nds");
    EXPECT_STREQ(m->rom_path, "folder.nds");
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "This file could not be read: it is a folder.");
}

TEST_F(FilesFixture, LockedPathIsSelectedThenFixed) {
    // The remembered file exists too, so this also shows that a cache does not displace the host's
    // path.
    write_file("rom.cfg", "elsewhere.nds\n");
    write_file("elsewhere.nds", "x");
    // The lock must not stop the first selection made by init(); it makes the later
    // launcher_model_set_rom() call do nothing.
    d.lock_rom_path = 1;
    d.artwork_dir = "art";
    // A non-zero flag is stored as 1, whatever its value.
    d.offers_quick_mods = 5;
    init("fixed.nds");
    EXPECT_STREQ(m->rom_path, "fixed.nds");
    EXPECT_EQ(m->lock_rom_path, 1);
    EXPECT_STREQ(m->artwork_dir, "art");
    EXPECT_EQ(m->offers_quick_mods, 1);
    launcher_model_set_rom(m.get(), "elsewhere.nds");
    EXPECT_STREQ(m->rom_path, "fixed.nds");
}

TEST_F(FilesFixture, PasswordFromRecordOrText) {
    const unsigned char digits[12] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5};
    // The 100 zero bytes put the record exactly at password_record_offset.
    write_file("save.bin", std::string(100, '\0') + password_record(digits));
    d.password_record_path = "save.bin";
    d.password_record_offset = 100;
    d.password_text_path = "password.txt";
    write_file("password.txt", "ignored while a record path is set\n");
    init();
    EXPECT_STREQ(m->password_text, "1234-5678-8765");

    // A wrong checksum gives an empty password. password.txt is still there, but it does not serve
    // as a fallback while a record path is set.
    write_file("save.bin", std::string(100, '\0') + password_record(digits, true));
    init();
    EXPECT_STREQ(m->password_text, "");

    // The checksum is computed over these digits and is right, so it is the digit 9 that gets the
    // record refused.
    unsigned char bad[12] = {1, 2, 3, 4, 5, 6, 7, 9, 1, 1, 1, 1};
    write_file("save.bin", std::string(100, '\0') + password_record(bad));
    init();
    EXPECT_STREQ(m->password_text, "");

    // 21 of the 22 bytes remain: the checksum is cut off and the record counts as unusable.
    write_file("save.bin", std::string(100, '\0') + password_record(digits).substr(0, 21));
    init();
    EXPECT_STREQ(m->password_text, "");

    // With no record path the text file is read, and its first line is taken without the CR LF.
    d.password_record_path = nullptr;
    write_file("password.txt", "1111-2222-3333\r\nsecond line\n");
    init();
    EXPECT_STREQ(m->password_text, "1111-2222-3333");
    write_file("password.txt", "");
    init();
    EXPECT_STREQ(m->password_text, "");
}

TEST_F(FilesFixture, MemoryCardsInspectedAtStart) {
    d.inspect_memcard = [](const char *path, LauncherMemcardInfo *info) -> int32_t {
        if (strcmp(path, "card0.mcd") != 0) return 0;
        info->blocks[0] = 1;
        // A value other than 0 marks a block as used, so 9 sets one bit just as 1 does. The mask
        // below is 1 + 4 + 16384 = 0x4005.
        info->blocks[2] = 9;
        info->blocks[14] = 1;
        info->blocks[15] = 1; // not a block
        return 1;
    };
    strcpy(s.memcard_path[0], "card0.mcd");
    // The hook answers 0 for this path, which leaves the second slot marked as not inspected.
    strcpy(s.memcard_path[1], "card1.mcd");
    init();
    EXPECT_EQ(m->memcard_inspected[0], 1);
    EXPECT_EQ(m->memcard_blocks[0], (1u << 0) | (1u << 2) | (1u << 14));
    EXPECT_EQ(m->memcard_inspected[1], 0);
    EXPECT_EQ(m->memcard_new[0], 0);
}

TEST_F(FilesFixture, TransferPaksInspectedOnShownPorts) {
    // The hook is a lambda without captures, so the counter must be static, and it is reset
    // because a static keeps its value between runs.
    static int calls;
    calls = 0;
    d.console_name = "NINTENDO 64";
    d.max_players = 4;
    d.pak_port_count = 2; // pak ports follow the players on this console
    d.inspect_tpak = [](const char *rom, const char *save, LauncherTpakInfo *info) -> int32_t {
        ++calls;
        snprintf(info->cart_title, sizeof info->cart_title, "%s", rom);
        // Port 3 has an empty save path and is expected to show "(none)", so the model must pass
        // null for a save that is not set.
        snprintf(info->save_title, sizeof info->save_title, "%s", save ? save : "(none)");
        // The titles are already written when bad.gb is refused, so the empty title expected below
        // means that the model discards them.
        return strcmp(rom, "bad.gb") != 0;
    };
    strcpy(s.tpak_rom[0], "red.gb");
    strcpy(s.tpak_save[0], "red.sav");
    strcpy(s.tpak_rom[2], "bad.gb");
    strcpy(s.tpak_rom[3], "blue.gb");
    init();
    EXPECT_EQ(launcher_model_pak_ports(m.get()), 4);
    EXPECT_EQ(calls, 3); // port 1 has no cartridge
    EXPECT_EQ(m->tpak_inspected[0], 1);
    EXPECT_STREQ(m->tpak_info[0].save_title, "red.sav");
    EXPECT_EQ(m->tpak_inspected[1], 0);
    EXPECT_EQ(m->tpak_inspected[2], 0);
    EXPECT_STREQ(m->tpak_info[2].cart_title, ""); // a failed inspection leaves nothing
    EXPECT_STREQ(m->tpak_info[3].save_title, "(none)");

    // Two ports remain, and of ports 0 and 1 the first alone has a cartridge, hence one call.
    d.console_name = "SUPER NINTENDO"; // bounded by the host's ports
    calls = 0;
    init();
    EXPECT_EQ(launcher_model_pak_ports(m.get()), 2);
    EXPECT_EQ(calls, 1);
    d.pak_port_count = 0;
    init();
    EXPECT_EQ(launcher_model_pak_ports(m.get()), 0);
}
