// The PlayStation "start from" scan over saves folders the tests write, and
// the hand-over of the choice through the environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "media/psx_start_from.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_start_from.h"
#include "start_from_files.h"
#include "test_files.h"

namespace {

using namespace start_files;

// The scan accepts a replay only with exactly one start chunk, either of these two. Which one it
// is decides the default label: "Replay" or "Replay from power-on".
const Chunk kStart = {kStartTag, {}};
const Chunk kPowerOn = {kPowerOnTag, {}};

// Each test gets a fresh folder that plays two parts: its saves subfolder is what gets scanned,
// and the folder itself is where the scan looks for the codegen header. Without a header, no
// entry's build can be checked.
class StartFrom : public ::testing::Test {
  protected:
    testfs::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string saves = dir.file("saves");

    void SetUp() override {
        mkdir(saves.c_str(), 0755);
        for (const char *sub : {"scph1001", "openbios", "replays"}) mkdir((saves + "/" + sub).c_str(), 0755);
    }
    // The time is set after the contents, because writing would move it again. Files that use the
    // default share one time, so a test that depends on newest-first order must pass its own
    // times.
    std::string write(const std::string &rel, const Bytes &contents, time_t mtime = 1700000000) {
        const std::string path = saves + "/" + rel;
        testfs::write_file(path, text(contents));
        set_mtime(path, mtime);
        return path;
    }
    void codegen_header(const std::string &body) {
        testfs::write_file(dir.file("overlay_codegen_hash.h"), body);
    }
    // The buffer holds 48 entries, enough for 24 states and 24 replays, and is then cut to the
    // count the scan returned. A caller that does not need the summary may leave it out.
    std::vector<LauncherStartEntry> scan(LauncherStartSummary *summary = nullptr) {
        std::vector<LauncherStartEntry> out(48);
        LauncherStartSummary local;
        const int n = psx_start_scan(saves.c_str(), dir.path().c_str(), out.data(), 48, summary ? summary : &local);
        out.resize(size_t(n));
        return out;
    }
};

// Names count slots from 0 and labels from 1, so slot03 reads "Slot 4". A name without a disc part
// gives disc 0, while an explicit disc0 is refused. Slot 12, an added suffix and an upper-case
// extension are refused too.
TEST_F(StartFrom, StateFileNames) {
    const struct {
        const char *name;
        bool listed;
        int slot, disc;
        const char *label;
    } cases[] = {
        {"state_0000ABCD_slot00.pst", true, 0, 0, "Slot 1"},
        {"state_0000ABCD_disc2_slot03.pst", true, 3, 2, "Slot 4"},
        {"state_abcd_slot7.pst", true, 7, 0, "Slot 8"},
        {"state_0000ABCD_disc0_slot03.pst", false, 0, 0, nullptr},
        {"state_0000ABCD_slot12.pst", false, 0, 0, nullptr},
        {"state_0000ABCD_slot01.pst.bak", false, 0, 0, nullptr},
        {"state_0000ABCD_slot01.PST", false, 0, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string("scph1001/") + c.name, state(1));
        const std::vector<LauncherStartEntry> e = scan();
        ASSERT_EQ(e.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(e[0].kind, 1);
            EXPECT_EQ(e[0].slot, c.slot);
            EXPECT_EQ(e[0].disc, c.disc);
            EXPECT_STREQ(e[0].label, c.label);
            EXPECT_EQ(std::string(e[0].path), path);
            EXPECT_EQ(e[0].build, 0) << "no codegen header: not checked";
        }
        // Each case expects exactly one entry or none, so its file must be gone before the next
        // case scans.
        std::remove(path.c_str());
    }
    // A wrong magic or an empty file is passed over.
    Bytes wrong = state(1);
    wrong[0] = 'X';
    write("scph1001/state_0000ABCD_slot01.pst", wrong);
    write("scph1001/state_0000ABCD_slot02.pst", {});
    EXPECT_TRUE(scan().empty());
}

// The newest state is in scph1001 for game 0000ABCD, so only the three states sharing both are
// listed. The one in openbios and the one for 00001111 are counted as hidden_other, which gives 2,
// and not as older states.
TEST_F(StartFrom, TheNewestStateDecidesTheBiosAndGameListed) {
    write("scph1001/state_0000ABCD_slot00.pst", state(1), 1000);
    write("scph1001/state_0000ABCD_slot01.pst", state(1), 3000);
    write("scph1001/state_0000ABCD_slot02.pst", state(1), 3000);
    write("openbios/state_0000ABCD_slot03.pst", state(1), 2000);
    write("scph1001/state_00001111_slot04.pst", state(1), 2500);
    LauncherStartSummary sum;
    const std::vector<LauncherStartEntry> e = scan(&sum);
    ASSERT_EQ(e.size(), 3u);
    // Equal times go by path.
    EXPECT_EQ(e[0].slot, 1);
    EXPECT_EQ(e[1].slot, 2);
    EXPECT_EQ(e[2].slot, 0);
    EXPECT_EQ(sum.hidden_other, 2);
    EXPECT_EQ(sum.older_states, 0);

    // Adds 27 states to the three already there, 30 in all, so 24 are listed and 6 counted as
    // older. The disc number keeps the names distinct, and i % 12 keeps the slot within the
    // accepted 0 to 11.
    for (int i = 5; i < 32; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "scph1001/state_0000ABCD_disc%d_slot%02d.pst", i, i % 12);
        write(name, state(1), 4000 + i);
    }
    const std::vector<LauncherStartEntry> many = scan(&sum);
    ASSERT_EQ(many.size(), 24u);
    EXPECT_EQ(many[0].disc, 31) << "newest first";
    EXPECT_EQ(sum.older_states, 30 - 24);
}

// Replays have a cap of their own: the newest 24 are kept after the states,
// equal times going by path, and the rest are counted.
TEST_F(StartFrom, TheNewest24ReplaysFollowTheStates) {
    // Makes 30 replays and 30 states. The newest state has time 5029 and the oldest replay 8971,
    // so states can come first only because of their kind, not their time. The frame count i + 1
    // identifies each replay later on.
    for (int i = 0; i < 30; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "replays/r%02d-boot-20240131-235959Z.psxrpl", i);
        // r00 and r01 share the newest time; r29 is the oldest.
        write(name, replay({kStart}, uint32_t(i + 1)), 9000 - (i < 2 ? 0 : i));
        // Discs start at 1 because a name with disc0 is not listed.
        std::snprintf(name, sizeof name, "scph1001/state_0000ABCD_disc%d_slot%02d.pst", i + 1, i % 12);
        write(name, state(1), 5000 + i);
    }
    // Invalid replays are never counted among the older ones.
    write("replays/bad-boot-20240131-235959Z.psxrpl", replay({{0x302, {}}}), 9500);
    write("replays/notes.txt", bytes("x"), 9600);

    LauncherStartSummary sum;
    const std::vector<LauncherStartEntry> e = scan(&sum);
    ASSERT_EQ(e.size(), 48u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(e[i].kind, 1) << i;
    EXPECT_EQ(e[0].disc, 30) << "the newest state first";
    std::vector<std::string> replays;
    for (size_t i = 24; i < 48; ++i) {
        EXPECT_EQ(e[i].kind, 2) << i;
        // The three characters after the last slash are the replay's short name, such as "r07".
        const std::string path = e[i].path;
        replays.push_back(path.substr(path.rfind('/') + 1, 3));
    }
    std::vector<std::string> newest;
    for (int i = 0; i < 24; ++i) newest.push_back((i < 10 ? "r0" : "r") + std::to_string(i));
    EXPECT_EQ(replays, newest);
    // Frames are i + 1, so 1 is r00 and 24 is r23, the last replay within the cap.
    EXPECT_EQ(e[24].frames, 1u);
    EXPECT_EQ(e[47].frames, 24u);
    EXPECT_EQ(sum.older_states, 6);
    EXPECT_EQ(sum.older_replays, 6);
    EXPECT_EQ(sum.hidden_other, 0);

    // Without states the replays come first and the cap is the same.
    std::filesystem::remove_all(saves + "/scph1001");
    const std::vector<LauncherStartEntry> only = scan(&sum);
    ASSERT_EQ(only.size(), 24u);
    EXPECT_EQ(only[0].kind, 2);
    EXPECT_EQ(sum.older_states, 0);
    EXPECT_EQ(sum.older_replays, 6);
}

// The part before "-boot-" must not be empty or contain a dash or a dot. The time must end in Z,
// and an optional number after it is accepted at 2 and 99 but refused at 0 and 100.
TEST_F(StartFrom, ReplayNames) {
    const struct {
        const char *name;
        bool listed;
    } cases[] = {
        {"race_1-boot-20240131-235959Z.psxrpl", true},
        {"r-boot-20240131-235959Z-2.psxrpl", true},
        {"r-boot-20240131-235959Z-99.psxrpl", true},
        {"r-boot-20240131-235959Z-0.psxrpl", false},
        {"r-boot-20240131-235959Z-100.psxrpl", false},
        {"r-boot-20240131-235959.psxrpl", false},
        {"-boot-20240131-235959Z.psxrpl", false},
        {"a-b-boot-20240131-235959Z.psxrpl", false},
        {"a.b-boot-20240131-235959Z.psxrpl", false},
        {"r-boot-20240131-235959Z.PSXRPL", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string("replays/") + c.name, replay({kStart}));
        EXPECT_EQ(scan().size(), c.listed ? 1u : 0u);
        std::remove(path.c_str());
    }
}

// A refused chunk drops the whole replay, while an unusable title or build line only falls back to
// the default label or to build 0. Build is 0 for not known, 1 for the header's hash and 2 for
// another one.
TEST_F(StartFrom, ReplayContents) {
    // The header writes the hash as 0x1A2B and the replay as 1a2b; they must match as numbers, not
    // as text.
    codegen_header("#define PSX_OVERLAY_CODEGEN_HASH 0x1A2B\n");
    const Bytes title97(97, 'T');
    // An unknown tag is tolerated when bit 31 is set and refuses the file when it is clear, yet
    // 0x80000106 is refused despite the bit. The title with "%s" must come back unchanged, which
    // it would not if it were used as a format string. A codegen entry counts only at the start of
    // a line.
    const struct {
        const char *name;
        Bytes file;
        bool listed;
        const char *label;
        int build;
    } cases[] = {
        {"plain", replay({kStart}), true, "Replay", 0},
        {"power on", replay({kPowerOn}), true, "Replay from power-on", 0},
        {"two starts", replay({kStart, kPowerOn}), false, nullptr, 0},
        {"no start", replay({{0x302, {}}}), false, nullptr, 0},
        {"unknown tag below bit 31", replay({kStart, {0x309, {}}}), false, nullptr, 0},
        {"reserved block tag", replay({kStart, {0x80000106, {}}}), false, nullptr, 0},
        {"allowed block tag", replay({kStart, {0x80000111, {1, 2, 3}}}), true, "Replay", 0},
        {"unknown tag with bit 31", replay({kStart, {0x80004000, {1}}}), true, "Replay", 0},
        {"size one byte long", replay({kStart}, 3, 1), false, nullptr, 0},
        {"title", replay({kStart, {0x80000305, bytes("Boss rush 100%s")}}), true, "Boss rush 100%s", 0},
        {"title of 97 bytes", replay({kPowerOn, {0x80000305, title97}}), true, "Replay from power-on", 0},
        {"title with a line feed", replay({kStart, {0x80000305, bytes("a\nb")}}), true, "Replay", 0},
        {"same build", replay({kStart, {0x80000308, bytes("tool=x\ncodegen=1a2b\n")}}), true, "Replay", 1},
        {"other build", replay({kStart, {0x80000308, bytes("codegen=ffff")}}), true, "Replay", 2},
        {"codegen mid-line", replay({kStart, {0x80000308, bytes("x codegen=1a2b")}}), true, "Replay", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same name, so each file replaces the one before and nothing has to
        // be removed.
        const std::string path = write("replays/r-boot-20240131-235959Z.psxrpl", c.file);
        const std::vector<LauncherStartEntry> e = scan();
        ASSERT_EQ(e.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        EXPECT_EQ(e[0].kind, 2);
        // A replay has no slot; -1 keeps it apart from slot 0, which is a real one.
        EXPECT_EQ(e[0].slot, -1);
        EXPECT_EQ(e[0].frames, 3u);
        EXPECT_STREQ(e[0].label, c.label);
        EXPECT_EQ(e[0].build, c.build);
        EXPECT_EQ(std::string(e[0].path), path);
    }
}

// The states carry hashes 5 and 6, and the newer one, with 5, is listed first. A bare 5 is not
// taken as a hash, but 0x5 and 006 are. In the last case the longer name HASHX must be passed
// over: its 0x5 would swap the two results.
TEST_F(StartFrom, TheCodegenHeaderDecidesWhichBuildMadeAState) {
    write("scph1001/state_0000ABCD_slot00.pst", state(0x5), 2000);
    write("scph1001/state_0000ABCD_slot01.pst", state(0x6), 1000);
    const struct {
        const char *header;
        int hash_found;
        int build0, build1;
    } cases[] = {
        {"#define PSX_OVERLAY_CODEGEN_HASH 5\n", 0, 0, 0},
        {"#define PSX_OVERLAY_CODEGEN_HASH 0x5\n", 1, 1, 2},
        {"#define PSX_OVERLAY_CODEGEN_HASHX 0x5\n#define PSX_OVERLAY_CODEGEN_HASH\t  006\n", 1, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        codegen_header(c.header);
        LauncherStartSummary sum;
        const std::vector<LauncherStartEntry> e = scan(&sum);
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(sum.hash_found, c.hash_found);
        EXPECT_EQ(e[0].build, c.build0);
        EXPECT_EQ(e[1].build, c.build1);
    }
    // The toolchain's own header comes first.
    mkdir(dir.file("overlay_toolchain").c_str(), 0755);
    mkdir(dir.file("overlay_toolchain/include").c_str(), 0755);
    testfs::write_file(dir.file("overlay_toolchain/include/overlay_codegen_hash.h"),
                       "#define PSX_OVERLAY_CODEGEN_HASH 0x123456789\n");
    uint32_t hash = 0;
    ASSERT_EQ(psx_start_codegen_hash(dir.path().c_str(), &hash), 1);
    // The value needs more than 32 bits and is held at the maximum; plain truncation would give
    // 0x23456789.
    EXPECT_EQ(hash, 0xFFFFFFFFu);
}

// A state's picture is in a .thumb file beside it, while a replay carries its own inside. A
// thumbnail that cannot be used leaves its path empty, but the state stays listed.
TEST_F(StartFrom, ThumbnailsAndFilesThatCannotBeShown) {
    const std::string state_path = write("scph1001/state_0000ABCD_slot00.pst", state(1));
    write("scph1001/state_0000ABCD_slot00.thumb", thumb(4, 3));
    Bytes short_thumb = thumb(4, 3);
    short_thumb.pop_back();
    write("scph1001/state_0000ABCD_slot01.pst", state(1), 1600000000);
    write("scph1001/state_0000ABCD_slot01.thumb", short_thumb);
    // Width 2 and height 2 as little-endian 16-bit numbers, followed by 2 * 2 * 4 = 16 bytes of
    // pixels. The resize fills only the bytes after the first four.
    Bytes chunk = {2, 0, 2, 0};
    chunk.resize(4 + 2 * 2 * 4, 0x22);
    write("replays/r-boot-20240131-235959Z.psxrpl", replay({kStart, {0x80000304, chunk}}));
    const std::vector<LauncherStartEntry> e = scan();
    ASSERT_EQ(e.size(), 3u);
    // Cuts off the four characters of ".pst" to get the name of the picture file.
    EXPECT_EQ(std::string(e[0].thumb_path), state_path.substr(0, state_path.size() - 4) + ".thumb");
    EXPECT_EQ(e[0].thumb_offset, 12u);
    EXPECT_EQ(e[0].thumb_width, 4);
    EXPECT_EQ(e[0].thumb_height, 3);
    EXPECT_STREQ(e[1].thumb_path, "") << "a thumbnail shorter than its pixels is left out";
    EXPECT_EQ(e[2].kind, 2);
    EXPECT_EQ(std::string(e[2].thumb_path), std::string(e[2].path));
    // The offset points at the pixels: 28 bytes before the first chunk, 8 for the start chunk with
    // no contents, then 8 for this chunk's head and 4 for its width and height, 48 in all.
    EXPECT_EQ(e[2].thumb_offset, 28u + 8u + 12u);
    EXPECT_EQ(e[2].thumb_width, 2);
}

// The hand-over through the environment, as the driver does it after the
// window closed.
class StartHandover : public StartFrom {
  protected:
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    void SetUp() override {
        // The base must run first, as it creates the folders that write() puts files into.
        StartFrom::SetUp();
        PalvoLauncherCGameDescriptor d;
        PalvoLauncherCSettings s;
        std::memset(&d, 0, sizeof d);
        std::memset(&s, 0, sizeof s);
        d.console_name = "PLAYSTATION";
        d.console_key = "psx";
        launcher_model_init(m.get(), &s, &d, "");
        ASSERT_EQ(m->start_offered, 1);
    }
    // An unset variable gets a text of its own, so it cannot be mistaken for one set to an empty
    // value.
    static std::string env(const char *name) {
        const char *v = std::getenv(name);
        return v ? v : "(unset)";
    }
};

// The hand-over removes only variables it set itself. The steps build on each other: a state is
// applied, then a replay, then no choice, and each call must clear what the one before left
// behind.
TEST_F(StartHandover, TheChoiceReachesTheEnvironmentAsOneValue) {
    write("scph1001/state_0000ABCD_slot04.pst", state(1), 2000);
    const std::string replay_path = write("replays/my_run-boot-20240131-235959Z-3.psxrpl", replay({kStart}), 1000);
    // Takes the folder above saves, not saves itself. The state becomes entry 0 and the replay
    // entry 1, since states come first.
    psx_start_from_load(m.get(), dir.path().c_str(), nullptr);
    ASSERT_EQ(launcher_model_start_count(m.get()), 2);
    // Fixes both starting values, so the result does not depend on the environment the tests were
    // started in.
    unsetenv("PSX_LOAD_SLOT");
    setenv("PSX_REPLAY_FILE", "inherited", 1);

    launcher_model_select_start(m.get(), 0);
    psx_start_from_apply(m.get(), 0);
    EXPECT_EQ(env("PSX_LOAD_SLOT"), "4");
    EXPECT_EQ(env("PSX_REPLAY_FILE"), "inherited") << "not set here, so left alone";

    launcher_model_select_start(m.get(), 1);
    psx_start_from_apply(m.get(), 0);
    EXPECT_EQ(env("PSX_LOAD_SLOT"), "(unset)") << "set by an earlier hand-over, so removed";
    EXPECT_EQ(env("PSX_REPLAY_FILE"), replay_path);

    // Recording a replay drops the choice; power on removes what was set.
    m->settings.record_replay = 1;
    launcher_model_start_sync(m.get());
    EXPECT_EQ(launcher_model_start_selected(m.get()), -1);
    psx_start_from_apply(m.get(), 0);
    // The earlier "inherited" value does not come back: the hand-over replaced it, and removing
    // its own value leaves the variable unset.
    EXPECT_EQ(env("PSX_REPLAY_FILE"), "(unset)");

    // The hand-over had already removed its own PSX_LOAD_SLOT, so this new value counts as
    // somebody else's and must survive the next call.
    setenv("PSX_LOAD_SLOT", "7", 1);
    psx_start_from_apply(m.get(), 1);
    EXPECT_EQ(env("PSX_LOAD_SLOT"), "7") << "inherited from the parent";
    // Clears the value for tests that run later in the same process.
    unsetenv("PSX_LOAD_SLOT");
}

// Of 60 entries the first 48 places are filled, so index 47 is the last valid one and 48 gives
// null. A negative count is taken as an empty list.
TEST_F(StartHandover, TheModelKeepsAtMost48Entries) {
    std::vector<LauncherStartEntry> many(60);
    for (LauncherStartEntry &e : many) {
        std::memset(&e, 0, sizeof e);
        e.kind = 1;
    }
    launcher_model_select_start(m.get(), -1);
    launcher_model_set_start_entries(m.get(), many.data(), 60, nullptr);
    EXPECT_EQ(launcher_model_start_count(m.get()), 48);
    EXPECT_EQ(launcher_model_start_entry(m.get(), 48), nullptr);
    launcher_model_set_start_entries(m.get(), many.data(), -1, nullptr);
    EXPECT_EQ(launcher_model_start_count(m.get()), 0);
    // Both start with values a hand-over without a choice would not give, so the checks show that
    // it resets them as well as returning 0.
    int slot = 9;
    const char *path = "x";
    EXPECT_EQ(launcher_model_start_handover(m.get(), &slot, &path), 0);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(path, nullptr);
}

}  // namespace
