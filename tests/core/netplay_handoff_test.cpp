/*
 * Starts the launcher driver with an environment variable that names a match record, so that it
 * hands the match to the game and returns without a window. A fake netplay table plays the game
 * and its answers decide how far the handoff gets. The outcome is read from the return value, the
 * error output, the JSON reply beside the record, the session left in the settings and the chosen
 * path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "core/api/palvo_launcher_api.h"
#include "fake_netplay.h"
#include "test_files.h"

namespace {

// The tests adjust the descriptor, the fake or the record and then call run, more than once if
// needed. The record member steers both the variable and the place where status looks, so
// reassigning it moves both.
class Handoff : public ::testing::Test {
  protected:
    void SetUp() override {
        memset(&settings, 0, sizeof settings);
        memset(&descriptor, 0, sizeof descriptor);
        memset(&mods, 0, sizeof mods);
        descriptor.netplay = &fake.table;
        record = dir.file("match record.txt");
        testfs::write_file(record, "accept me");
    }
    // Runs the driver with PALVO_NETPLAY_LAUNCH naming the record.
    int run(const PalvoLauncherCGameDescriptor *d) {
        // Set anew for each run because the driver removes it.
        setenv("PALVO_NETPLAY_LAUNCH", record.c_str(), 1);
        ::testing::internal::CaptureStderr();
        int r = palvo_launcher_run_window("t", &settings, d, nullptr, "/games/q.nds", out, sizeof out);
        err = ::testing::internal::GetCapturedStderr();
        // The variable has to be gone after a failure as well; left in place, a later run or a
        // child process would inherit it and take the same record again.
        EXPECT_EQ(getenv("PALVO_NETPLAY_LAUNCH"), nullptr);
        return r;
    }
    std::string status() { return testfs::read_file(record + ".status"); }
    // The reason goes in as it stands, so the caller passes it already escaped for JSON.
    std::string failure(const std::string &why) { return "{\"ok\":false,\"why\":\"" + why + "\"}\n"; }

    testfs::TempDir dir;
    std::string record, err;
    FakeNetplay fake;
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
    PalvoLauncherCModProvider mods;
    // The marker text shows whether the driver wrote a path here.
    char out[1024] = "untouched";
};

TEST_F(Handoff, WithoutANetplayTableTheRunFails) {
    const char *kWhy = "this build of the game cannot start a match it did not negotiate itself; update the game";
    // No descriptor at all and a descriptor without a table have to give the same reason.
    EXPECT_EQ(run(nullptr), 1);
    EXPECT_EQ(err, std::string("netplay handoff: ") + kWhy + "\n");
    EXPECT_EQ(status(), failure(kWhy));
    descriptor.netplay = nullptr;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure(kWhy));
    EXPECT_STREQ(out, "untouched");
}

TEST_F(Handoff, AcceptedRecordCarriesTheSessionByteForByte) {
    EXPECT_EQ(run(&descriptor), 0);
    EXPECT_EQ(status(), "{\"ok\":true}\n");
    // Compares raw bytes, so a copy made field by field that missed one would be caught.
    EXPECT_EQ(memcmp(&settings.netplay_session, &fake.session, sizeof fake.session), 0);
    EXPECT_EQ(fake.record, "accept me");
    EXPECT_EQ(fake.taken, 1);
    EXPECT_STREQ(out, "/games/q.nds");
    EXPECT_EQ(err, "netplay handoff: " + record + " -> session 4242, slot 1\n");
}

TEST_F(Handoff, NoWindowNoModelNoSettingsFile) {
    const std::string config = dir.file("config.ini");
    // Volume 5 in the file against 100 in the settings: had the driver loaded the file, the 5
    // would show, and had it saved, the file would change.
    testfs::write_file(config, "[Sound]\nVolume = 5\n");
    descriptor.console_name = "SUPER NINTENDO";
    descriptor.settings_path = config.c_str();
    settings.volume = 100;
    EXPECT_EQ(run(&descriptor), 0);
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(testfs::read_file(config), "[Sound]\nVolume = 5\n");
    EXPECT_FALSE(testfs::exists(dir.file("launcher-window.ini")));
}

TEST_F(Handoff, RecordSizeLimits) {
    const size_t kMax = 4194304;
    // 4194304 bytes is the largest record accepted; one byte more and the empty record fail with
    // the same message.
    struct {
        size_t size;
        int result;
    } cases[] = {{0, 1}, {kMax + 1, 1}, {kMax, 0}};
    for (const auto &c : cases) {
        testfs::write_file(record, std::string(c.size, 'r'));
        EXPECT_EQ(run(&descriptor), c.result) << c.size;
        if (c.result == 1) {
            EXPECT_EQ(status(), failure("the launch record " + record + " is empty or too large")) << c.size;
        } else {
            EXPECT_EQ(fake.record.size(), kMax);
        }
    }
}

// The steps fail in the order the driver takes them: the game applies the record, settles the
// match, yields a valid session, then clears its mods. Each part first mends the answer that
// stopped the run before, so that the next step is reached.
TEST_F(Handoff, FailureReasons) {
    fake.apply_result = 5;
    // The reply escapes the quotes and the backslash and turns the tab into a blank.
    fake.refusal = "bad \"seat\" \\ here\tnow";
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("bad \\\"seat\\\" \\\\ here now"));

    // With no text from the game the driver supplies a reason of its own.
    fake.refusal = "";
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("the game refused the launch record"));

    fake.apply_result = 0;
    fake.pending_result = 0;
    fake.error = "E42";
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("the game could not settle the match: E42"));
    fake.error = nullptr;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("the game could not settle the match"));

    fake.pending_result = 1;
    // A settled match whose session is not marked valid counts as unsettled.
    fake.session.valid = 0;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("the game could not settle the match"));
    fake.session.valid = 1;

    mods.match_mods = [](void *, const char *) -> int32_t { return 0; };
    descriptor.mod_provider = &mods;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("the game's mods could not be cleared for the match"));
    EXPECT_EQ(fake.taken, 0);
    // None of the failures above may leave part of a session in the settings.
    for (unsigned char b : std::string(reinterpret_cast<char *>(&settings.netplay_session), sizeof settings.netplay_session))
        EXPECT_EQ(b, 0);

    std::string missing = dir.file("gone.txt");
    record = missing;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(err, "netplay handoff: cannot read the launch record " + missing + "\n");
}

// The reply stays JSON whatever bytes the message holds: a record path of
// other bytes than UTF-8, or a long path whose message is cut inside a
// character, gives U+FFFD for the bytes that are no UTF-8.
TEST_F(Handoff, ReplyIsUtf8JsonForAnyPath) {
    // The file does not exist, so its path lands in the message. The byte E9 is not UTF-8 where it
    // stands, and both of them are replaced separately by the three bytes of U+FFFD.
    const std::string latin1 = dir.file("r\xE9sum\xE9.txt");
    record = latin1;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure("cannot read the launch record " + dir.path() + "/r\xEF\xBF\xBDsum\xEF\xBF\xBD.txt"));

    // "cannot read the launch record " + the path is cut at 511 bytes, inside
    // the two bytes of an e with acute accent.
    std::string folder = dir.path();
    // The length is built from folders because common file systems limit one name to 255 bytes.
    // With a folder of 300 bytes the prefix has 331, which leaves 179 letters for the name.
    while (folder.size() < 300) {
        folder += "/" + std::string(100, 'd');
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    }
    const std::string prefix = "cannot read the launch record " + folder + "/";
    // Prefix and letters fill 510 bytes, so C3 is byte 511, the last one kept, and A9 is cut off.
    // The lone C3 then becomes U+FFFD.
    const std::string name = std::string(510 - prefix.size(), 'a') + "\xC3\xA9.txt";
    record = folder + "/" + name;
    EXPECT_EQ(run(&descriptor), 1);
    EXPECT_EQ(status(), failure(prefix + std::string(510 - prefix.size(), 'a') + "\xEF\xBF\xBD"));
}

} // namespace
