// The netplay network settings file's text.
#include <gtest/gtest.h>

#include <string>

#include "netplay/network_settings_file.h"

namespace {

NetworkSettings parse(const std::string &text) {
    NetworkSettings s;
    network_settings_parse(text.data(), text.size(), &s);
    return s;
}

TEST(NetworkSettingsFile, ReadsExactKeysAndSkipsTheRest) {
    const NetworkSettings s = parse("lobby_url_old=wss://old\r\n"
                                    "lobby_url=\r\n"
                                    "junk line\n"
                                    "preferred_ip=192.168.1.5\r\n"
                                    "preferred_port=7790=x\n"
                                    "other=1\n"
                                    "lobby_url=" + std::string(400, 'u') + "\n"  // overlong: skipped
                                    "lobby_url=wss://lobby.example/a=b\r");
    EXPECT_STREQ(s.lobby_url, "wss://lobby.example/a=b");
    EXPECT_STREQ(s.preferred_ip, "192.168.1.5");
    EXPECT_STREQ(s.preferred_port, "7790=x") << "only the first '=' splits";

    const NetworkSettings empty = parse("lobby_url=\npreferred_ip=\n");
    EXPECT_STREQ(empty.lobby_url, "");
    EXPECT_STREQ(empty.preferred_ip, "");
    const NetworkSettings cut = parse("preferred_port=12345678901234567890\n");
    EXPECT_STREQ(cut.preferred_port, "123456789012345");
}

TEST(NetworkSettingsFile, WritesThreeLinesAndNoLineBreakOfAValue) {
    EXPECT_EQ(network_settings_format("wss://l", "10.0.0.2", "7777"),
              "lobby_url=wss://l\npreferred_ip=10.0.0.2\npreferred_port=7777\n");
    const std::string text = network_settings_format("wss://l\npreferred_ip=6.6.6.6", "10.0.0.2\r\nx=y", nullptr);
    EXPECT_EQ(text, "lobby_url=wss://l\npreferred_ip=10.0.0.2\npreferred_port=\n");
    const NetworkSettings back = parse(text);
    EXPECT_STREQ(back.preferred_ip, "10.0.0.2");
}

}  // namespace
