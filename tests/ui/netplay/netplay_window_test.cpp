// Netplay as a player meets it, in a real window under a virtual X server
// with the fake service: entry, sign-in, a browser of 200 lobbies, hosting
// and joining a locked lobby, and the port a host advertises.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "held_udp_ports.h"
#include "media/palvoui_checksum.h"
#include "nav_report.h"
#include "png_probe.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Where things sit in the 1100 x 880 window: the footer's NETPLAY and Host
// Lobby, the mode page's online card, the sign-in button, the Host Lobby
// form's Create Lobby, the Join of the fifth lobby row (a locked one), and
// the Join Lobby dialog's password field and Join.
const char kNetplay[] = "click:769,818";
const char kOnlineCard[] = "click:678,274";
const char kSignIn[] = "click:144,279";
const char kHostLobby[] = "click:119,818";
const char kCreateLobby[] = "click:524,618";
const char kJoinFifthRow[] = "click:701,323";
const char kPasswordField[] = "click:515,432";
const char kJoinButton[] = "click:551,482";
// The middle of the lobby table's first row, and its row height.
const int kFirstRowY = 196, kRowH = 32;

class NetplayWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }

    testfs::ProgramResult run(const std::string &netplay, const std::vector<std::string> &steps,
                              const testfs::EnvChanges &env = {}) {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[netplay]\n"
                                      "address = 192.168.1.20|Wired\naddress = 10.8.0.2|VPN\n" +
                                          netplay);
        script_.clear();
        for (const std::string &step : steps) script_ += step + ";";
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), env));
    }

    std::string shot(const std::string &name) const { return "shot:" + dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
};

bool has(const testfs::ProgramResult &r, const std::string &line) { return r.out.find(line) != std::string::npos; }

int count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string sha1_hex(const std::string &text) {
    uint8_t digest[20];
    char hex[41];
    palvoui_sha1_compute(text.data(), text.size(), digest);
    palvoui_sha1_hex(digest, hex);
    return hex;
}

TEST_F(NetplayWindow, EntrySignInBrowseHostAndJoinWithAPassword) {
    const std::string password = "s3cret-Pass\xC3\xA9";
    const testfs::ProgramResult r =
        run("lobbies = 200\nplayers = 40\nsignin_on_start = 1\naccount = ada_discord\nenter_room = 0\n"
            "chat = Bob|hello there\n",
            {"mark", kNetplay, "mark", kOnlineCard, "mark", kSignIn, "mark", shot("browser.png"), kHostLobby,
             "mark", kCreateLobby, "mark", kJoinFifthRow, "mark", kPasswordField, "mark", "text:" + password,
             "mark", kJoinButton, "mark"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, " view 8\n")) << r.out;
    EXPECT_TRUE(has(r, " view 9\n")) << r.out;
    EXPECT_TRUE(has(r, " view 3\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] netplay call create_lobby Ada's Lobby 192.168.1.20:7777 lan=0 max=4\n")) << r.out;
    EXPECT_EQ(count(r.out, "netplay call join_lobby "), 1) << r.out;
    EXPECT_TRUE(has(r, "[test-host] netplay call join_lobby room-005 0.0.0.0:")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] netplay join password sha1=" + sha1_hex(password) + "\n")) << r.out;

    // The password is nowhere but in the script that typed it.
    EXPECT_EQ(r.out.find("s3cret"), std::string::npos);
    EXPECT_EQ(r.err.find("s3cret"), std::string::npos);
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(testfs::read_file(entry.path()).find("s3cret"), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(testfs::exists(dir_.file("saves/netplay/network settings")));

    // The browser shows the table filled with rows, alternating backgrounds
    // from the first to the tenth (the fourth lies under the pointer).
    PngImage png;
    ASSERT_TRUE(png.load(dir_.file("browser.png")));
    const long even = png.at(30, kFirstRowY + 12), odd = png.at(30, kFirstRowY + kRowH + 12);
    EXPECT_FALSE(png_near(even, odd, 2)) << png_hex(even);
    for (int row : {2, 4, 5, 6, 7, 8, 9}) {
        EXPECT_TRUE(png_near(png.at(30, kFirstRowY + row * kRowH + 12), row % 2 ? odd : even, 2)) << row;
    }
}

TEST_F(NetplayWindow, HostingOnlineAdvertisesTheFirstFreePortNearTheChosenOne) {
    const std::vector<std::string> steps = {"mark", kNetplay, "mark", kOnlineCard, "mark", kHostLobby,
                                            "mark", kCreateLobby, "mark", shot("host.png")};
    std::filesystem::create_directories(dir_.file("saves/netplay"));
    {
        HeldUdpPorts held(3);
        ASSERT_NE(held.base(), 0);
        if (!held.next_is_free()) GTEST_SKIP() << "the port after the held ones is taken";
        const std::string p = std::to_string(held.base()), advertised = std::to_string(held.base() + 3);
        testfs::write_file(dir_.file("saves/netplay/network settings"), "preferred_port=" + p + "\n");
        const testfs::ProgramResult r = run("signin = 2\nenter_room = 0\n", steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has(r, "[test-host] netplay call create_lobby Ada's Lobby 192.168.1.20:" + advertised + " lan=0"))
            << r.out;
        EXPECT_TRUE(has(r, "[test-host] netplay host port \"" + advertised + "\"\n")) << r.out;
    }
    HeldUdpPorts all(32);
    ASSERT_NE(all.base(), 0);
    const std::string p = std::to_string(all.base());
    testfs::write_file(dir_.file("saves/netplay/network settings"), "preferred_port=" + p + "\n");
    const testfs::ProgramResult r = run("signin = 2\nenter_room = 0\n", steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(has(r, "netplay call create_lobby")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] netplay host error \"No free UDP port near " + p + ". Try again.\"\n")) << r.out;
}

// With the keys alone: NETPLAY in the footer (Backspace takes the focus
// there from Browse For ROM, the window's focus without an image), the
// online card, then the first lobby's Join, where the browser opens with
// the focus; in the room the game-image prompt goes with Escape, and from
// the first seat, where the room opens with the focus, across to the chat,
// where the first line's name takes the focus with its ring.
TEST_F(NetplayWindow, AJoinAndAChatLineByKeysAlone) {
    const std::string chat = dir_.file("chat.png");
    const testfs::ProgramResult r = run(
        "signin = 2\nlobbies = 3\nlobby_chat = Bob|hello there\nlobby_chat = Cy|second line\n[run]\nnav = 1\n",
        {"mark", "key:Backspace", "key:Return", "key:Right", "key:Return", "mark", "key:Return", "mark",
         "key:escape", "mark", "key:Right", "mark", "shot:" + chat});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(script_.find("click:"), std::string::npos);
    EXPECT_TRUE(has(r, "[test-host] netplay call join_lobby room-001 0.0.0.0:")) << r.out;
    EXPECT_TRUE(has(r, " view 7\n")) << r.out;
    const std::vector<ReportedNav> navs = reported_navs(r.out, "[test-host] ");
    ASSERT_FALSE(navs.empty());
    const ReportedNav &line = navs.back();
    EXPECT_NE(line.window.find("/##chat_log_"), std::string::npos) << line.window;
    EXPECT_TRUE(line.ring);
    PngImage png;
    ASSERT_TRUE(png.load(chat));
    // The ring's colour just outside the name, above and below it.
    const long ring = png_rgb(0.22f, 0.882f, 0.902f);
    int above = 0, below = 0;
    for (int x = int(line.x) + 2; x < int(line.x + line.w) - 2; ++x)
        for (int d = 1; d <= 5; ++d) {
            above += png_near(png.at(x, int(line.y) - d), ring, 48);
            below += png_near(png.at(x, int(line.y + line.h) + d - 1), ring, 48);
        }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

// The online browser, signed in, with three lobbies and the server chat.
const char kOnlineBrowser[] = "mode = 2\nsignin = 2\nconnected = 1\nlobbies = 3\nchat = Bob|hello there\n";

// The browser steps in a window of that size: the view, then the steps.
std::vector<std::string> in_browser(const std::string &size, std::vector<std::string> steps) {
    steps.insert(steps.begin(), {"size:" + size, "mark", "view:netplay", "mark"});
    return steps;
}

// Where the window's height leaves the server chat no room under the lobby
// table, the page scrolls and the chat follows the table: the arrow keys, or
// the d-pad, go down the rows and the chat's line to its input, which the
// page scrolls into sight; a message typed there (Backspace edits it) is
// sent. (The pad's A does not start an edit: the library leaves that to
// Enter.)
TEST_F(NetplayWindow, TheServerChatFollowsTheTableInShortWindowsAndTakesAMessageByKeys) {
    const struct {
        const char *size;
        bool pad;
    } cases[] = {{"800x600", false}, {"640x480", false}, {"640x480", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.size) + (c.pad ? " by pad" : " by keys"));
        std::vector<std::string> steps = {"padattach", "mark"};
        for (int i = 0; i < 4; ++i) steps.insert(steps.end(), {c.pad ? "padbutton:12" : "key:Down", "mark"});
        if (!c.pad) {
            steps.insert(steps.end(), {"key:Return", "mark", "text:hello allx", "mark", "key:Backspace", "mark",
                                       "key:Return", "mark"});
        }
        const testfs::ProgramResult r =
            run(std::string(kOnlineBrowser) + "[run]\nnav = 1\nwindows_at = mark 2\n", in_browser(c.size, steps));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::vector<ReportedWindow> windows =
            reported_windows(r.out, "[test-host] ", reported_mark_frame(r.out, "[test-host] ", 2));
        const ReportedWindow *body = reported_named(windows, "body");
        const ReportedWindow *table = reported_named(windows, "netplay_lobbies");
        const ReportedWindow *chat = reported_named(windows, "netplay_server_chat");
        ASSERT_TRUE(body && table && chat) << r.out;
        EXPECT_GE(chat->y, table->y + table->h) << "the chat follows the table";
        EXPECT_GT(body->content_h, body->h) << "the page scrolls";
        EXPECT_LT(table->y + table->h, body->y + body->h) << "the chat's title shows under the table";

        const std::vector<ReportedNav> navs = reported_navs(r.out, "[test-host] ");
        ASSERT_FALSE(navs.empty());
        const ReportedNav &input = navs.back();
        EXPECT_NE(input.window.find("/netplay_server_chat_"), std::string::npos) << input.window;
        EXPECT_EQ(input.window.find("##chat_log"), std::string::npos) << input.window;
        EXPECT_TRUE(input.ring);
        EXPECT_GE(input.y, body->y);
        EXPECT_LE(input.y + input.h, body->y + body->h) << "the input is in sight";
        if (!c.pad) {
            EXPECT_TRUE(has(r, "[test-host] netplay call server_chat_send hello all\n")) << r.out;
        }
    }
}

// The first frame that showed the view, 0 when none did.
int view_frame(const testfs::ProgramResult &r, int view) {
    const std::string line = " view " + std::to_string(view) + "\n";
    const size_t at = r.out.find(line);
    if (at == std::string::npos) return 0;
    const size_t start = r.out.rfind("frame ", at);
    return start == std::string::npos ? 0 : std::atoi(r.out.c_str() + start + 6);
}

bool same_id(const std::string &nav_id, const std::string &control_id) {
    return nav_id.size() == control_id.size() &&
           std::equal(nav_id.begin(), nav_id.end(), control_id.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// With 60 lobbies, Backspace and the pad's Start take the focus from the
// rows to the footer's first button, Host Lobby, in one press. The browser
// opens with the focus on the first row's Join, inside the table: the
// headers, which only name their columns, take no focus.
TEST_F(NetplayWindow, StartAndBackspaceTakeTheFocusToHostLobby) {
    const testfs::ProgramResult r =
        run("mode = 2\nsignin = 2\nconnected = 1\nlobbies = 60\nchat = Bob|hello there\n[run]\nnav = 1\n"
            "controls_at = mark 2\n",
            in_browser("800x600", {"padattach", "mark", "key:Down", "mark", "key:Down", "mark", "key:Backspace",
                                   "mark", "key:Up", "mark", "padbutton:6", "mark"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int frame = reported_mark_frame(r.out, "[test-host] ", 2);
    const std::vector<ReportedControl> controls = reported_controls(r.out, "[test-host] ", frame);
    const ReportedControl *host = nullptr, *join = nullptr;
    for (const ReportedControl &c : controls) {
        if (c.text == "HostLobby" && c.window == "##launcher") host = &c;
        if (!join && c.text == "Join" && c.w < 70.0f) join = &c;
    }
    ASSERT_TRUE(host && join) << r.out;

    std::vector<ReportedNav> navs;
    const int shown = view_frame(r, 3);
    for (const ReportedNav &n : reported_navs(r.out, "[test-host] "))
        if (n.frame >= shown && !n.id.empty()) navs.push_back(n);
    ASSERT_FALSE(navs.empty()) << r.out;
    EXPECT_TRUE(same_id(navs.front().id, join->id)) << "the focus at " << navs.front().x << "," << navs.front().y;
    EXPECT_GE(navs.front().x, join->clip_x0) << "inside the table";
    EXPECT_TRUE(navs.front().ring);

    // The focus goes on: two rows, Host Lobby, a row again, Host Lobby.
    auto in_table = [](const ReportedNav &n) { return n.window.find("/netplay_lobby_table_") != std::string::npos; };
    auto on_host = [&](const ReportedNav &n) { return same_id(n.id, host->id); };
    size_t at = 1;
    int rows = 0;
    for (; at < navs.size() && !on_host(navs[at]); ++at) rows += in_table(navs[at]);
    EXPECT_EQ(rows, 2) << r.out;
    ASSERT_LT(at, navs.size()) << "Backspace reached Host Lobby\n" << r.out;
    EXPECT_TRUE(navs[at].ring);
    while (at < navs.size() && !in_table(navs[at])) ++at;
    ASSERT_LT(at, navs.size()) << "Up went back to the rows\n" << r.out;
    while (at < navs.size() && !on_host(navs[at])) ++at;
    ASSERT_LT(at, navs.size()) << "Start reached Host Lobby\n" << r.out;
    EXPECT_TRUE(navs[at].ring);
}

// The sign-in page's texts wrap at the width the window gives them: at
// 640 x 480, 800 x 600 and 640 x 480 at scale 2 both paragraphs are drawn
// to their last words (glyphs past a clip rectangle's edge are not drawn)
// and no glyph is cut at a side.
TEST_F(NetplayWindow, SignInTextsWrapAtTheWindowsWidth) {
    const struct {
        const char *size, *scale;
    } sizes[] = {{"640x480", nullptr}, {"800x600", nullptr}, {"1280x960", "2"}};
    for (const auto &s : sizes) {
        const std::string what = std::string(s.size) + (s.scale ? " at scale 2" : "");
        testfs::EnvChanges env;
        if (s.scale) env.push_back({"JNX_FORCE_SCALE", s.scale});
        const testfs::ProgramResult r =
            run("mode = 2\nsignin = 0\n[run]\nview_at = mark 1:9\ncontrols_at = mark 2\n"
                "find_at = mark 2|anyotherthatusesit.\nfind_at = mark 2|gobackandpickthosetoplaywithoutsigningin.\n",
                {std::string("size:") + s.size, "mark", "mark"}, env);
        ASSERT_EQ(r.exit_code, 0) << what << r.err;
        ASSERT_TRUE(has(r, " view 9\n")) << what << r.out;
        EXPECT_TRUE(has(r, "found anyotherthatusesit. at ")) << what << r.out;
        EXPECT_FALSE(has(r, "found anyotherthatusesit. at -1,-1")) << what;
        EXPECT_FALSE(has(r, "found gobackandpickthosetoplaywithoutsigningin. at -1,-1")) << what;
        EXPECT_EQ(reported_cut_text(r.out, "[test-host] ", reported_mark_frame(r.out, "[test-host] ", 2)), "none")
            << what;
    }
}

}  // namespace
