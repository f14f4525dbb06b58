/*
 * Checks how the launcher remembers the chosen image, discs and firmware in small text files, and
 * how it picks an image from them at start. The fixture tests fill a LauncherModel by hand, call
 * the lm_ functions and then look at the files left in two temporary folders. One folder is the
 * process's current directory and is never passed as an argument, so the fixture has to change
 * into it before a test runs; the other is passed in, or null to leave it out. A host can also be
 * told through callbacks, which here copy what they receive into a PersistCalls.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "core/launcher_save_notice.h"
#include "model/launcher_model.h"
#include "model/model_sidecar.h"
#include "platform/launcher_files.h"
#include "test_files.h"

namespace {

// A model in a working folder `work`, with `exe` standing in for the
// executable's folder.
class Sidecars : public ::testing::Test {
  protected:
    // The image really exists on disk, because several calls under test treat a path that cannot
    // be opened differently from one that can. Tests that need a missing image or another console
    // change the model afterwards.
    void SetUp() override {
        m = std::make_unique<LauncherModel>();
        m->profile = &kSystemProfileNds;
        game = work.file("game.nds");
        testfs::write_file(game, "rom");
        snprintf(m->rom_path, sizeof m->rom_path, "%s", game.c_str());
        m->rom_set = 1;
    }
    std::string in_work(const char *name) { return testfs::read_file(work.file(name)); }
    std::string in_exe(const char *name) { return testfs::read_file(exe.file(name)); }

    testfs::TempDir work, exe;
    // Must stay below work: members are built in declaration order and this initializer calls
    // work.path(). Destruction runs in reverse, so cwd ends before the folder it points into.
    testfs::ScopedCwd cwd{work.path()};
    std::unique_ptr<LauncherModel> m;
    std::string game;
};

// What the host callbacks received. The strings are copies, so a test can compare them after the
// call has returned.
struct PersistCalls {
    int media = 0, discs = 0;
    std::string game, firmware;
    std::vector<std::string> disc_paths;
};

// The user pointer is the model's persist_user and must be a PersistCalls. Both texts are assigned
// to std::string, which does not accept null, so a setup without firmware has to arrive as an
// empty string.
void record_media(void *user, const char *g, const char *f) {
    PersistCalls *c = static_cast<PersistCalls *>(user);
    c->media++;
    c->game = g;
    c->firmware = f;
}

void record_discs(void *user, const char *const *paths, int32_t count, const char *f) {
    PersistCalls *c = static_cast<PersistCalls *>(user);
    c->discs++;
    // Replaces the list from an earlier call, so disc_paths shows only the latest report while the
    // discs counter keeps adding up.
    c->disc_paths.assign(paths, paths + count);
    c->firmware = f;
}

// With a single image the same line goes to rom.cfg and disc.cfg. The firmware file follows
// bios_required: the first call removes it, the second writes it once the model asks for firmware
// and has a path.
TEST_F(Sidecars, OneImageGoesToRomAndDiscFilesInBothFolders) {
    // A leftover from an earlier setup. Without it, the later check that bios.cfg is gone would
    // pass even if nothing were deleted.
    testfs::write_file(work.file("bios.cfg"), "old\n");
    PersistCalls calls;
    m->persist_media = record_media;
    m->persist_user = &calls;
    lm_persist_setup_sidecars_in(m.get(), exe.path().c_str());
    for (const testfs::TempDir *folder : {&work, &exe}) {
        EXPECT_EQ(testfs::read_file(folder->file("rom.cfg")), game + "\n");
        EXPECT_EQ(testfs::read_file(folder->file("disc.cfg")), game + "\n");
    }
    EXPECT_FALSE(testfs::exists(work.file("bios.cfg")));
    EXPECT_EQ(calls.media, 1);
    EXPECT_EQ(calls.game, game);
    EXPECT_EQ(calls.firmware, "");

    m->bios_required = 1;
    snprintf(m->settings.bios_path, sizeof m->settings.bios_path, "/fw/bios.bin");
    lm_persist_setup_sidecars_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_exe("bios.cfg"), "/fw/bios.bin\n");
    EXPECT_EQ(calls.firmware, "/fw/bios.bin");
}

// The disc set reaches disc.cfg only when at least one disc can be opened. With both paths missing
// the file holds just the image, yet the callback still gets both paths. With persist_disc_set
// present, persist_media is not called.
TEST_F(Sidecars, DiscSetIsJoinedWhenADiscOpens) {
    LauncherDiscRow rows[2] = {{1, "Disc 1", "/missing/d1.cue"}, {2, "Disc 2", "/missing/d2.cue"}};
    m->disc_set = rows;
    m->disc_count = 2;
    PersistCalls calls;
    m->persist_media = record_media;
    m->persist_disc_set = record_discs;
    m->persist_user = &calls;
    lm_persist_setup_sidecars_in(m.get(), nullptr);
    EXPECT_EQ(in_work("disc.cfg"), game + "\n");
    EXPECT_EQ(calls.discs, 1);
    EXPECT_EQ(calls.media, 0);
    EXPECT_EQ(calls.disc_paths, (std::vector<std::string>{"/missing/d1.cue", "/missing/d2.cue"}));

    std::string chosen = work.file("d2.cue");
    testfs::write_file(chosen, "cue");
    // A path in disc_paths takes the place of the one in the row with the same index. Now disc 2
    // opens, so both lines are written in row order, including disc 1, which is still missing.
    snprintf(m->disc_paths[1], sizeof m->disc_paths[1], "%s", chosen.c_str());
    lm_persist_setup_sidecars_in(m.get(), nullptr);
    EXPECT_EQ(in_work("disc.cfg"), "/missing/d1.cue\n" + chosen + "\n");
    EXPECT_EQ(calls.disc_paths[1], chosen);
}

// With no_sidecar_files set, neither the setup call nor the cart call touches the files, but the
// media callback still runs, since it is then the host's way to learn the choice.
TEST_F(Sidecars, HostKeepsTheSetupItselfWithNoSidecarFiles) {
    testfs::write_file(work.file("rom.cfg"), "kept\n");
    PersistCalls calls;
    m->no_sidecar_files = 1;
    m->persist_media = record_media;
    m->persist_user = &calls;
    lm_persist_setup_sidecars_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_work("rom.cfg"), "kept\n");
    EXPECT_FALSE(testfs::exists(exe.file("rom.cfg")));
    EXPECT_EQ(calls.media, 1);
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_work("rom.cfg"), "kept\n");
}

// A null model means there is no setup to remember: all three files go, in both folders.
TEST_F(Sidecars, NullModelDeletesTheSidecars) {
    for (const char *name : {"rom.cfg", "disc.cfg", "bios.cfg"}) {
        testfs::write_file(work.file(name), "x\n");
        testfs::write_file(exe.file(name), "x\n");
    }
    lm_persist_setup_sidecars_in(nullptr, exe.path().c_str());
    for (const char *name : {"rom.cfg", "disc.cfg", "bios.cfg"}) {
        EXPECT_FALSE(testfs::exists(work.file(name))) << name;
        EXPECT_FALSE(testfs::exists(exe.file(name))) << name;
    }
}

// When digests are pinned, rom_verdict decides whether the path is stored. The test sets the
// verdict by hand; while it is unset, the old line stays and no new file appears in the second
// folder.
TEST_F(Sidecars, CacheRemembersOnlyAVerifiedImageWhenTheHostPinsADigest) {
    const char *pins[] = {"5f1c3a9e7b24d6c08e13f7a2b9d4c6e1a0f38b57"};
    m->rom_sha1 = pins;
    m->rom_sha1_count = 1;
    testfs::write_file(work.file("rom.cfg"), "before\n");
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_work("rom.cfg"), "before\n");
    EXPECT_FALSE(testfs::exists(exe.file("rom.cfg")));

    m->rom_verdict = 1;
    // A relative name this time. The stored line must be the full path, as the program may later
    // start from another directory.
    snprintf(m->rom_path, sizeof m->rom_path, "game.nds");
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_work("rom.cfg"), game + "\n");
    EXPECT_EQ(in_exe("rom.cfg"), game + "\n");
}

TEST_F(Sidecars, CacheSkipsDiscConsolesSetupHostsAndMissingImages) {
    // Every case changes one thing in the model and is undone by copying this back, so no case
    // inherits the change of the one before.
    LauncherModel base = *m;
    m->profile = &kSystemProfilePsx;
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    *m = base;
    m->setup_enabled = 1;
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    *m = base;
    snprintf(m->rom_path, sizeof m->rom_path, "%s", work.file("gone.nds").c_str());
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    // One check covers the three calls above, as a write by any of them would have left the file.
    // The last call, with the model unchanged, does write, which shows that the changed fields
    // caused the skips.
    EXPECT_FALSE(testfs::exists(work.file("rom.cfg")));
    *m = base;
    lm_persist_cart_rom_in(m.get(), exe.path().c_str());
    EXPECT_EQ(in_work("rom.cfg"), game + "\n");
}

// The cache holds one line: an image whose path holds a line break is not
// remembered, the path remembered before stays, and the window is told.
TEST_F(Sidecars, APathWithALineBreakLeavesTheRememberedImage) {
    // The notices are shared by the whole process, so they are cleared here for the count below
    // and again at the end for later tests.
    launcher_save_notices_reset();
    testfs::write_file(work.file("rom.cfg"), game + "\n");
    for (const char *name : {"line\nfeed.nds", "carriage\rreturn.nds"}) {
        const std::string odd = work.file(name);
        testfs::write_file(odd, "rom");
        snprintf(m->rom_path, sizeof m->rom_path, "%s", odd.c_str());
        lm_persist_cart_rom_in(m.get(), exe.path().c_str());
        EXPECT_EQ(in_work("rom.cfg"), game + "\n");
        EXPECT_FALSE(testfs::exists(exe.file("rom.cfg")));
    }
    // Two bad names tried against two folders would give four notices if each failure added one.
    // Two shows that a repeated failure for the same file is reported once.
    ASSERT_EQ(launcher_save_notice_count(), 2) << "once for each copy of the file";
    char text[1280];
    launcher_save_notice_text(0, text, sizeof text);
    EXPECT_EQ(std::string(text), "Could not save " + work.file("rom.cfg") + ": the image's path holds a line break.");
    launcher_save_notices_reset();
}

// The order is the default image if it exists, the named cache, rom.cfg, then the first line of
// disc.cfg. An entry whose image is gone is passed over, and if nothing is found the default comes
// back even though it is missing.
TEST_F(Sidecars, StartChoiceTriesTheCacheThenRomAndDiscFiles) {
    std::string remembered = work.file("remembered.nds");
    testfs::write_file(remembered, "rom");
    m->rom_cache_name = "game.cache";
    char out[512];

    lm_start_rom_choice_in(m.get(), game.c_str(), exe.path().c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), game);

    std::string missing_default = work.file("default.nds");
    testfs::write_file(work.file("game.cache"), work.file("deleted.nds") + "\r\n");
    testfs::write_file(exe.file("rom.cfg"), remembered + "\n");
    lm_start_rom_choice_in(m.get(), missing_default.c_str(), exe.path().c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), remembered);

    std::remove(exe.file("rom.cfg").c_str());
    testfs::write_file(work.file("disc.cfg"), remembered + "\nsecond line\n");
    lm_start_rom_choice_in(m.get(), missing_default.c_str(), exe.path().c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), remembered);

    // This name equals disc.cfg apart from case, so disc.cfg does not count as a separate
    // fallback. The good path inside it is ignored and the default is returned.
    m->rom_cache_name = "DISC.CFG";
    std::remove(work.file("game.cache").c_str());
    std::remove(work.file("disc.cfg").c_str());
    testfs::write_file(exe.file("disc.cfg"), remembered + "\n");
    lm_start_rom_choice_in(m.get(), missing_default.c_str(), exe.path().c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), missing_default);
}

// The longest path the cache stores (1,023 bytes) is read back whole, also
// with a Windows line end; one byte more is never stored.
TEST_F(Sidecars, TheLongestStoredPathReadsBack) {
    std::string folder = work.path();
    // Each round adds 151 bytes and the loop ends at 823 to 973. The file name then takes the
    // remaining 199 to 49 bytes, below the usual limit of 255 for one name, which a single long
    // name would exceed.
    while (folder.size() < 1023 - 200) {
        folder += "/" + std::string(150, 'd');
        ASSERT_TRUE(launcher_make_dirs(folder.c_str()));
    }
    const std::string longest = folder + "/" + std::string(1023 - folder.size() - 1, 'g');
    ASSERT_EQ(longest.size(), 1023u);
    testfs::write_file(longest, "rom");
    // The model holds a relative path; the cache holds its full form.
    testfs::ScopedCwd in_folder(folder);
    snprintf(m->rom_path, sizeof m->rom_path, "%s", longest.substr(folder.size() + 1).c_str());
    lm_persist_cart_rom_in(m.get(), nullptr);
    ASSERT_EQ(testfs::read_file("rom.cfg"), longest + "\n");
    // Room for 1,023 bytes and the terminator.
    char out[1024];
    ASSERT_EQ(lm_try_cached_rom_name_in("rom.cfg", nullptr, out), 1);
    EXPECT_EQ(std::string(out), longest);
    testfs::write_file("rom.cfg", longest + "\r\n");
    ASSERT_EQ(lm_try_cached_rom_name_in("rom.cfg", nullptr, out), 1);
    EXPECT_EQ(std::string(out), longest);
    // The extra "./" names the same existing file with 1,025 bytes, so only the length can make
    // the read fail. The answer is 0, not a shortened path.
    testfs::write_file("rom.cfg", folder + "/./" + longest.substr(folder.size() + 1) + "\n");
    EXPECT_EQ(lm_try_cached_rom_name_in("rom.cfg", nullptr, out), 0);
}

// A plain name is joined to the folder. A name with a separator, or with text after a drive
// prefix, is used as it stands, while "C:" alone counts as a plain name.
TEST(SidecarNames, CandidatePathsAndSameNames) {
    struct {
        const char *folder, *name;
        int ok;
        const char *path;
    } cases[] = {
        {"/opt/q", "rom.cfg", 1, "/opt/q/rom.cfg"},
        {"/opt/q", "cfg/rom.cfg", 1, "cfg/rom.cfg"},
        {"/opt/q", "C:rom.cfg", 1, "C:rom.cfg"},
        {"/opt/q", "C:", 1, "/opt/q/C:"},
        {nullptr, "rom.cfg", 1, "rom.cfg"},
        {"/opt/q", "", 0, ""},
    };
    for (const auto &c : cases) {
        char out[64];
        EXPECT_EQ(lm_cache_candidate_path(c.folder, c.name, out, sizeof out), c.ok) << c.name;
        EXPECT_STREQ(out, c.path) << c.name;
    }
    // The joined path needs 15 bytes. The bare name would just fit into 8, but the call fails
    // instead of dropping the folder.
    char tiny[8];
    EXPECT_EQ(lm_cache_candidate_path("/opt/q", "rom.cfg", tiny, sizeof tiny), 0);

    // Only the part after the last slash or backslash is compared, without regard to case.
    EXPECT_EQ(lm_same_cache_name("/a/ROM.cfg", "c:\\b\\rom.CFG"), 1);
    EXPECT_EQ(lm_same_cache_name("rom.cfg", "disc.cfg"), 0);
    EXPECT_EQ(lm_same_cache_name("", "rom.cfg"), 0);
}

} // namespace
