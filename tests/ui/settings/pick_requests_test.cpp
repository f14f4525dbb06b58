/*
 * Checks how requests for game images, disc slots, BIOS files and other files are built, shown and
 * answered. With no display set, a request opens the built-in picker in the global g_picker, where
 * title, patterns and start folder can be read, and builtin_picker_finish then delivers a path, or
 * null for a cancel. With the fake zenity, the answer is already in the model when the request
 * call returns. Because g_picker and the remembered folders outlive a test, the fixture resets
 * them, and a NoDialog or FakeZenity must exist before the request is made.
 */
#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_dialog.h"
#include "model/launcher_model.h"
#include "model/model_rom.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/pick_folders.h"
#include "ui/settings/pick_requests.h"

namespace {

using testfs::ScopedEnv;
using testfs::TempDir;

// The null in the middle is deliberate: callers pass a count of 3, and the request must skip the
// hole and still reach "*.srl" after it.
const char *const kRomPatterns[] = {"*.nds", nullptr, "*.srl"};

struct PickRequests : ::testing::Test {
    TempDir dir;
    // Declared after dir because members are built in order and this one needs dir.path(). The
    // relative starts such as "cards/one.mcd" further down depend on it.
    testfs::ScopedCwd cwd{dir.path()};
    ScopedEnv no_hint{"PALVO_DISC_HINT", nullptr};
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    std::vector<std::string> disc_files;
    std::vector<LauncherDiscRow> rows;

    // The descriptor and settings are plain C structs, so they are zeroed first; otherwise fields
    // a test leaves alone would hold indeterminate values.
    PickRequests() {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
        testfs::write_file(dir.file("game.nds"), std::string(4096, '\0'));
        testfs::write_file(dir.file("hint.nds"), std::string(4096, '\0'));
    }
    // Kept out of the constructor so that a test can fill d and s first. A test that changes them
    // later calls it again.
    void init(const char *game = "") { launcher_model_init(m.get(), &s, &d, game); }
    void SetUp() override { pick_forget_folders(); }
    void TearDown() override {
        // Some tests end with a request still open, so a fresh picker keeps it from leaking into
        // the next test.
        g_picker = BuiltinPicker{};
        pick_forget_folders();
    }
};

TEST_F(PickRequests, RomRequestStartsAtTheSelectedImageElseTheHint) {
    init();
    // An empty title becomes "Select game file" and a null filter becomes an empty string. The
    // request only describes what to ask, so on_done is still unset here.
    PickRequest r = rom_pick_request(m.get(), "", kRomPatterns, 3, nullptr, true);
    EXPECT_EQ(r.title, "Select game file");
    EXPECT_EQ(r.patterns, (std::vector<std::string>{"*.nds", "*.srl"}));
    EXPECT_EQ(r.filter, "");
    EXPECT_EQ(r.start_dir, "");
    EXPECT_TRUE(r.embedded);
    EXPECT_FALSE(r.on_done);

    {
        ScopedEnv hint("PALVO_DISC_HINT", dir.path().c_str());  // a folder: ignored
        EXPECT_EQ(rom_pick_request(m.get(), "T", nullptr, 0, "F", false).start_dir, "");
    }
    // This hint stays set to the end of the test, so the selected image is seen to win over it,
    // and the hint to take over again once that image is deleted.
    ScopedEnv hint("PALVO_DISC_HINT", dir.file("hint.nds").c_str());
    EXPECT_EQ(rom_pick_request(m.get(), "T", nullptr, 0, "F", false).start_dir, dir.file("hint.nds"));

    launcher_model_set_rom(m.get(), dir.file("game.nds").c_str());
    ASSERT_EQ(std::string(launcher_model_rom_path(m.get())), dir.file("game.nds"));
    EXPECT_EQ(rom_pick_request(m.get(), "T", nullptr, 0, "F", false).start_dir, dir.file("game.nds"));
    std::remove(dir.file("game.nds").c_str());  // a deleted game image is skipped
    EXPECT_EQ(rom_pick_request(m.get(), "T", nullptr, 0, "F", false).start_dir, dir.file("hint.nds"));
}

// With a game selected, only its own requests start with it in the name
// field; a request for any other file starts in that file's folder when it
// names one, else in the game's folder, with the name field empty and the
// list focused.
TEST_F(PickRequests, OnlyTheGameImagesOwnRequestsStartWithTheGameInTheNameField) {
    mkdir(dir.file("cards").c_str(), 0755);
    testfs::write_file(dir.file("cards/one.mcd"), "x");
    init();
    NoDialog none;
    launcher_model_set_rom(m.get(), dir.file("game.nds").c_str());
    request_rom_picker(m.get(), "Select ROM", kRomPatterns, 3, nullptr, false);
    EXPECT_EQ(std::string(g_picker.dir), dir.path());
    // For the game's own request the name field holds the full path, while dir holds only its
    // folder.
    EXPECT_EQ(std::string(g_picker.name), dir.file("game.nds"));
    EXPECT_TRUE(g_picker.focus_name);

    const struct Case {
        const char *what;
        const char *start;
        std::string folder;
    } cases[] = {
        {"no start of its own", nullptr, dir.path()},
        {"a file of its own", "cards/one.mcd", dir.file("cards")},
        {"its file gone", "cards/two.mcd", dir.path()},
        {"a folder of its own", "cards", dir.file("cards")},
    };
    // No request is finished here, so each call replaces what g_picker showed before. The first
    // pass must therefore clear the game path left in the name field by the request above.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui_pick_file_at(m.get(), c.start, "Select memory card image", {"*.mcd"}, nullptr, nullptr);
        ASSERT_TRUE(g_picker.open);
        EXPECT_EQ(std::string(g_picker.dir), c.folder);
        EXPECT_STREQ(g_picker.name, "");
        EXPECT_FALSE(g_picker.focus_name);
        EXPECT_TRUE(g_picker.focus_list);
    }
}

TEST_F(PickRequests, ChosenGameImageIsSelectedAndACancelKeepsTheOldOne) {
    init();
    NoDialog none;
    request_rom_picker(m.get(), "Select ROM", kRomPatterns, 3, "Nintendo DS ROM (.nds .srl)", false);
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Select ROM");
    builtin_picker_finish(dir.file("game.nds").c_str());
    EXPECT_EQ(std::string(launcher_model_rom_path(m.get())), dir.file("game.nds"));

    request_rom_picker(m.get(), "Select ROM", kRomPatterns, 3, nullptr, false);
    builtin_picker_finish(nullptr);
    EXPECT_EQ(std::string(launcher_model_rom_path(m.get())), dir.file("game.nds"));

    // Sets DISPLAY again over the NoDialog above, so the native route runs. The script exits with
    // 0 and prints the path, which is why no builtin_picker_finish call follows.
    FakeZenity zenity(0, dir.file("hint.nds"));
    request_rom_picker(m.get(), "Select ROM", kRomPatterns, 3, nullptr, false);
    EXPECT_EQ(std::string(launcher_model_rom_path(m.get())), dir.file("hint.nds"));
}

TEST_F(PickRequests, DiscRequestStoresThePathOfItsSlotOnly) {
    for (const char *name : {"disc1.cue", "disc2.cue", "new2.cue"}) {
        testfs::write_file(dir.file(name), "FILE \"x.bin\" BINARY\n");
        disc_files.push_back(dir.file(name));
    }
    // The rows borrow c_str() pointers, so they are built only after all three names are in
    // disc_files; a later push_back could reallocate the vector and leave them dangling.
    rows = {LauncherDiscRow{0, "Disc 1", disc_files[0].c_str()}, LauncherDiscRow{0, "Disc 2", disc_files[1].c_str()}};
    d.disc_set = rows.data();
    d.disc_set_count = 2;
    init();
    NoDialog none;
    const std::string before0 = m->disc_paths[0], before1 = m->disc_paths[1];
    // Slots count from zero, so 1 is "Disc 2". The cancel must leave both paths alone, and the
    // later choice of new2.cue must change only disc_paths[1].
    request_disc_slot_picker(m.get(), 1, "Select Disc 2 (.cue/.bin/.car/.chd)", kDiscPatterns, kDiscPatternCount,
                             kDiscFilter, true);
    ASSERT_TRUE(g_picker.open);
    EXPECT_TRUE(g_picker.embedded);
    EXPECT_EQ(g_picker.patterns, (std::vector<std::string>{"*.cue", "*.bin", "*.img", "*.iso", "*.car", "*.chd"}));
    EXPECT_EQ(g_picker.filter, "Disc image (.cue .bin .img .iso .car .chd)");
    builtin_picker_finish(nullptr);
    EXPECT_EQ(m->disc_paths[0], before0);
    EXPECT_EQ(m->disc_paths[1], before1);

    request_disc_slot_picker(m.get(), 1, "", kDiscPatterns, kDiscPatternCount, kDiscFilter, true);
    EXPECT_STREQ(g_picker.title, "Select game file");
    builtin_picker_finish(disc_files[2].c_str());
    EXPECT_EQ(m->disc_paths[0], before0);
    EXPECT_EQ(std::string(m->disc_paths[1]), disc_files[2]);
}

TEST_F(PickRequests, BiosRequestUsesTheHostPatternsElseBinAndRom) {
    init();
    NoDialog none;
    request_bios_picker(m.get(), nullptr, false);
    EXPECT_STREQ(g_picker.title, "Select BIOS file");
    EXPECT_EQ(g_picker.patterns, (std::vector<std::string>{"*.bin", "*.rom"}));
    EXPECT_EQ(g_picker.filter, "BIOS image (.bin .rom)");

    // Host patterns replace the default pair, and the null entry is skipped, leaving two of three.
    // The filter text then loses its list of extensions, since ".bin .rom" would no longer
    // describe them.
    const char *const host[] = {"bios7.bin", nullptr, "bios9.bin"};
    d.bios_patterns = host;
    d.bios_pattern_count = 3;
    // Written to s before the second init, which hands the settings to the model, so the request
    // finds a stored file to start from.
    snprintf(s.bios_path, sizeof s.bios_path, "%s", dir.file("game.nds").c_str());
    init();
    request_bios_picker(m.get(), "", true);
    EXPECT_STREQ(g_picker.title, "Select BIOS file");
    EXPECT_EQ(g_picker.patterns, (std::vector<std::string>{"bios7.bin", "bios9.bin"}));
    EXPECT_EQ(g_picker.filter, "BIOS image");
    EXPECT_TRUE(g_picker.embedded);
    EXPECT_EQ(std::string(g_picker.dir), dir.path());  // started at the stored file's folder
    EXPECT_STREQ(g_picker.name, "") << "a file to replace, not to take again";
    const std::string stored = m->settings.bios_path;
    builtin_picker_finish(nullptr);
    EXPECT_EQ(std::string(m->settings.bios_path), stored);
}

}  // namespace
