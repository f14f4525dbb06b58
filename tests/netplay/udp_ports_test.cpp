// Probing local UDP ports and the port part of endpoint texts.
#include <gtest/gtest.h>

#include <cstring>

#include "held_udp_ports.h"
#include "netplay/udp_ports.h"

namespace {

// HeldUdpPorts keeps a run of neighbouring ports in use, and a base of 0 means that no such run
// was found. The search must step over held ports, yet look no further than its span.
TEST(UdpPorts, TheSearchPassesHeldPortsAndGivesUpAfterItsSpan) {
    HeldUdpPorts three(3);
    ASSERT_NE(three.base(), 0);
    const int p = three.base();
    EXPECT_FALSE(launcher_udp_port_available(p));
    // Something else on the machine may be using the port after the run, so the exact answer is
    // checked only when that port is free.
    if (three.next_is_free()) {
        EXPECT_EQ(launcher_udp_find_free_port(p, 32), p + 3);
    }
    // A span of 3 covers p, p + 1 and p + 2, all of them held.
    EXPECT_EQ(launcher_udp_find_free_port(p, 3), -1);

    // The first three ports are still held here, so this run lies elsewhere.
    HeldUdpPorts all(kNetplayPortSpan);
    ASSERT_NE(all.base(), 0);
    EXPECT_EQ(launcher_udp_find_free_port(all.base(), 0), -1) << "a span of 0 is 32 ports";
}

TEST(UdpPorts, SearchesNeverLeaveThePortRange) {
    EXPECT_FALSE(launcher_udp_port_available(0));
    EXPECT_FALSE(launcher_udp_port_available(65536));
    // A start of 0 becomes 7777 and a span of 0 becomes 32, so the last port tried is 7777 + 31 =
    // 7808. Ports in use on the machine decide which one is found, or whether any is.
    const int found = launcher_udp_find_free_port(0, 0);  // 7777 .. 7808
    EXPECT_TRUE(found == -1 || (found >= 7777 && found <= 7808)) << found;
    // Only 65534 and 65535 are left of the 32 asked for; the search ends there and does not wrap
    // round.
    const int top = launcher_udp_find_free_port(65534, 32);
    EXPECT_TRUE(top == -1 || top == 65534 || top == 65535) << top;
}

TEST(UdpPorts, GuestBindNeedsRoomForAnyPort) {
    char small[15];
    EXPECT_EQ(launcher_udp_prepare_guest_bind(small, sizeof small), -1);
    char bind[16];
    ASSERT_EQ(launcher_udp_prepare_guest_bind(bind, sizeof bind), 0);
    EXPECT_EQ(std::strncmp(bind, "0.0.0.0:", 8), 0);
    const int port = std::atoi(bind + 8);
    // Guests search 32 ports from 7778, one above the default 7777, which makes 7809 the last.
    EXPECT_GE(port, 7778);
    EXPECT_LE(port, 7809);
}

// Splitting at the last colon keeps the colons of an IPv6 address out of the port. A null text, a
// missing number, a non-number and a number outside 1 to 65535 give the default 7777.
TEST(Endpoints, PortIsTheNumberAfterTheLastColon) {
    struct Case {
        const char *text;
        int port;
    } cases[] = {{"10.0.0.1:7800", 7800}, {"[::1]:9000", 9000}, {"host:0", 7777},  {"host:65536", 7777},
                 {"host:65535", 65535},   {"host:", 7777},      {"host", 7777},    {"", 7777},
                 {nullptr, 7777},         {"a:b:12", 12},       {"host:x1", 7777}, {"host:-5", 7777}};
    for (const Case &c : cases) EXPECT_EQ(launcher_endpoint_port(c.text), c.port) << (c.text ? c.text : "(null)");
}

// The text is changed in place: an existing port is replaced, a missing one is appended, and a
// missing host becomes 0.0.0.0. A port outside 1 to 65535 returns -1 and leaves the text as it
// was.
TEST(Endpoints, SettingThePortKeepsTheHost) {
    struct Case {
        const char *before;
        int port;
        const char *after;
        int result;
    } cases[] = {{"10.0.0.1:7777", 7780, "10.0.0.1:7780", 0}, {":7777", 9000, "0.0.0.0:9000", 0},
                 {"10.0.0.1", 9000, "10.0.0.1:9000", 0},      {"", 1, "0.0.0.0:1", 0},
                 {"10.0.0.1:7777", 0, "10.0.0.1:7777", -1},   {"10.0.0.1:7777", 65536, "10.0.0.1:7777", -1}};
    for (const Case &c : cases) {
        char text[96];
        std::snprintf(text, sizeof text, "%s", c.before);
        EXPECT_EQ(launcher_endpoint_set_port(text, sizeof text, c.port), c.result) << c.before;
        EXPECT_STREQ(text, c.after);
    }
    // A refusal for lack of room must leave the old endpoint whole, not half rewritten.
    char tight[12] = "1.2.3.4:77";
    EXPECT_EQ(launcher_endpoint_set_port(tight, sizeof tight, 65535), -1) << "1.2.3.4:65535 needs 14 bytes";
    EXPECT_STREQ(tight, "1.2.3.4:77");
    // Here the size given is smaller than the text already in the buffer.
    EXPECT_EQ(launcher_endpoint_set_port(tight, 3, 80), -1);
    EXPECT_EQ(launcher_endpoint_set_port(nullptr, 96, 80), -1);
}

// Leading zeros are accepted, but signs and spaces are not. The eleven-digit number is larger than
// a 32-bit integer, so it must be refused and not wrap into the valid range.
TEST(Endpoints, TypedPortsAreDigitsForming1To65535) {
    for (const char *ok : {"1", "65535", "007777"}) EXPECT_TRUE(launcher_port_text_valid(ok)) << ok;
    for (const char *bad : {"", "0", "65536", "77a7", "-1", " 80", "99999999999"}) {
        EXPECT_FALSE(launcher_port_text_valid(bad)) << bad;
    }
}

}  // namespace
