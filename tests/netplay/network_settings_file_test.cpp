// The netplay network settings file's text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "model/launcher_model.h"
#include "netplay/network_settings_file.h"
#include "platform/files/launcher_files.h"
#include "test_files.h"
#include "ui/netplay/netplay_session.h"

namespace {

// Hands the parser a pointer and a length, and returns the settings by value so that a test can
// check several fields of one text.
NetworkSettings parse(const std::string &text) {
    NetworkSettings s;
    network_settings_parse(text.data(), text.size(), &s);
    return s;
}

// One text mixes the lines a hand-edited file may hold: both kinds of line ending, an unknown key,
// a line without '=' and repeated keys.
TEST(NetworkSettingsFile, ReadsExactKeysAndSkipsTheRest) {
    // A key that merely starts like a known one is not taken for it. The empty and the
    // 400-character lobby_url do not keep the later one from being read, and the last line counts
    // although it ends in a bare carriage return.
    const NetworkSettings s = parse("lobby_url_old=wss://old\r\n"
                                    "lobby_url=\r\n"
                                    "junk line\n"
                                    "preferred_ip=192.168.1.5\r\n"
                                    "preferred_port=7790=x\n"
                                    "other=1\n"
                                    "lobby_url=" + std::string(400, 'u') + "\n"  // overlong: skipped
                                    "lobby_url=wss://lobby.example/a=b\r");
    // The value keeps its own '=', and the carriage return is not part of it.
    EXPECT_STREQ(s.lobby_url, "wss://lobby.example/a=b");
    EXPECT_STREQ(s.preferred_ip, "192.168.1.5");
    EXPECT_STREQ(s.preferred_port, "7790=x") << "only the first '=' splits";

    const NetworkSettings empty = parse("lobby_url=\npreferred_ip=\n");
    EXPECT_STREQ(empty.lobby_url, "");
    EXPECT_STREQ(empty.preferred_ip, "");
    // A port that is too long is shortened, unlike the long address above, which is skipped: 20
    // digits go in and the first 15 stay.
    const NetworkSettings cut = parse("preferred_port=12345678901234567890\n");
    EXPECT_STREQ(cut.preferred_port, "123456789012345");
}

// The format has one setting per line, so a line break inside a value would start another setting
// when the file is read back.
TEST(NetworkSettingsFile, WritesThreeLinesAndNoLineBreakOfAValue) {
    EXPECT_EQ(network_settings_format("wss://l", "10.0.0.2", "7777"),
              "lobby_url=wss://l\npreferred_ip=10.0.0.2\npreferred_port=7777\n");
    const std::string text = network_settings_format("wss://l\npreferred_ip=6.6.6.6", "10.0.0.2\r\nx=y", nullptr);
    EXPECT_EQ(text, "lobby_url=wss://l\npreferred_ip=10.0.0.2\npreferred_port=\n");
    // Reading the text back confirms that the address from its own argument is the one that
    // counts.
    const NetworkSettings back = parse(text);
    EXPECT_STREQ(back.preferred_ip, "10.0.0.2");
}

// The file lives under the working folder; a folder that may not be written
// keeps the host's settings from being saved, and the line on standard
// error says which file and why.
TEST(NetworkSettingsFile, AFileThatCannotBeWrittenSaysSoWithTheReason) {
    testfs::TempDir dir;
    // The settings path is relative, so the temporary folder has to be the working folder during
    // the save.
    testfs::ScopedCwd cwd(dir.path());
    ASSERT_TRUE(launcher_make_dirs("saves/netplay"));
    // Without write permission on the folder, no new file can be created in it.
    ASSERT_EQ(chmod("saves/netplay", 0555), 0);
    auto m = std::make_unique<LauncherModel>();
    // Zeroing the model leaves its texts empty, apart from the two set below.
    std::memset(m.get(), 0, sizeof *m);
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "10.0.0.2");
    std::snprintf(m->np_host_port, sizeof m->np_host_port, "7790");
    testing::internal::CaptureStderr();
    // Root is not held back by permission bits, so the save has to run without those rights to
    // fail at all. The result says whether the file appeared.
    const int saved = testfs::run_unprivileged([&] {
        np_save_network_settings(m.get());
        return testfs::exists("saves/netplay/network settings") ? 1 : 0;
    });
    const std::string err = testing::internal::GetCapturedStderr();
    // Write permission comes back before the temporary folder goes out of scope.
    chmod("saves/netplay", 0755);
    EXPECT_EQ(saved, 0);
    // Compares the entire captured output, so a second message or a missing line end fails as
    // well.
    EXPECT_EQ(err, std::string("[launcher] netplay: cannot write \"saves/netplay/network settings\": ") +
                       launcher_file_error_text(EACCES) + "\n");
}

}  // namespace
