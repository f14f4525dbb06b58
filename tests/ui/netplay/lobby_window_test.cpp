// The lobby room as a player meets it, in a real window under a virtual X
// server with the fake service: eight seats and a spectator table, a chat
// line with colour emoji, dragging a player to the spectators, the host's
// PLAY, and names holding a code point of the emoji sprites' range in every
// place a peer's text shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

// Eight seats, six taken, and four spectator places from number 8. The chat
// line holds a flag, a skin-toned thumb, a joined family and text.
const char kRoom[] =
    "in_room = 1\nhost = 1\nroom_size = 8\nspectators = 4|8\n"
    "member = Ada|0|-1|lhr\nmember = Bo|1|48|r\nmember = Cy|2|95|r\nmember = Dee|3|130|r\n"
    "member = Eve|4|20|r\nmember = Finn|5|210|r\nmember = Gus|8|60|rs\n"
    "lobby_chat = Bo|GG \xF0\x9F\x87\xAF\xF0\x9F\x87\xB5 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 well played\n";

// Where things sit in the 1100 x 880 window: P2's drag handle, the second
// spectator row, the host's PLAY, and the middle of the chat's first line.
const int kHandleX = 38, kP2Y = 263, kS2Y = 686;
const char kPlay[] = "click:970,818";
const int kChatY = 188;

class LobbyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_assets(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    testfs::ProgramResult run(const std::string &netplay, const std::vector<std::string> &steps,
                              const std::string &more = "") {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                                          dir_.file("game.nds") + "\n[netplay]\n" + netplay + more);
        script_.clear();
        for (const std::string &step : steps) script_ += step + ";";
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    std::string shot(const std::string &name) const { return "shot:" + dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
};

bool has(const testfs::ProgramResult &r, const std::string &line) { return r.out.find(line) != std::string::npos; }

// The frame in which the host saw the UI script's mark (the launcher at
// rest after the steps before it).
int mark_frame(const testfs::ProgramResult &r, int mark) { return reported_mark_frame(r.out, "[test-host] ", mark); }

// Pixels in the box [x0, x1) x [y - 8, y + 8) that pass the test.
template <typename Test>
int pixels(const PngImage &png, int x0, int x1, int y, Test test) {
    int n = 0;
    for (int yy = y - 8; yy < y + 8; ++yy) {
        for (int x = x0; x < x1; ++x) {
            const long c = png.at(x, yy);
            n += test(int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255);
        }
    }
    return n;
}

bool coloured(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 60; }
// Grey and clearly lighter than the chat's dark background.
bool grey(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) < 24 && r + g + b > 270; }

TEST_F(LobbyWindow, RoomOfEightSeatsWithEmojiChatAndDragToTheSpectators) {
    const testfs::ProgramResult r =
        run(kRoom, {"mark", shot("room.png"), "press:" + std::to_string(kHandleX) + "," + std::to_string(kP2Y),
                    "move:60,300", "move:200,500", "move:300," + std::to_string(kS2Y),
                    "move:302," + std::to_string(kS2Y), "release:302," + std::to_string(kS2Y), "mark"},
            "[run]\nwindows_at = mark 1\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int frame = mark_frame(r, 1);
    // The room's seat tables and chat keep their rows inside the window
    // and draw nothing past their clips.
    expect_view_fits(r.out, "[test-host] ", frame, 1100.0f, "no panels", "room of eight seats");
    // The seat pane scrolls when the seats outgrow it; the chat stays beside it.
    const std::vector<ReportedWindow> windows = reported_windows(r.out, "[test-host] ", frame);
    const ReportedWindow *seats = reported_named(windows, "lobby_seats");
    const ReportedWindow *side = reported_named(windows, "lobby_side");
    ASSERT_TRUE(seats && side) << r.out;
    EXPECT_FALSE(rects_overlap(*seats, *side));
    EXPECT_LE(side->x + side->w, 1100.0f);
    EXPECT_TRUE(has(r, "[test-host] frame 1 view 7\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] netplay call move_member 1 9\n")) << r.out;
    EXPECT_NE(r.err.find("[tox] color emoji backend: freetype; flags: bundled sheet"), std::string::npos) << r.err;

    PngImage png;
    ASSERT_TRUE(png.load(dir_.file("room.png")));
    ASSERT_EQ(png.width, 1100);
    ASSERT_EQ(png.height, 880);
    // After "GG": the flag, the thumb and the family, each a glyph of its
    // own in colour (the font draws families as grey figures on a grey
    // tile), then the text in the font's light grey.
    EXPECT_GT(pixels(png, 772, 794, kChatY, coloured), 40) << "flag";
    EXPECT_GT(pixels(png, 798, 819, kChatY, coloured), 40) << "thumb";
    EXPECT_GT(pixels(png, 822, 844, kChatY, grey), 40) << "family";
    EXPECT_EQ(pixels(png, 822, 844, kChatY, coloured), 0) << "family";
    EXPECT_GT(pixels(png, 847, 921, kChatY, grey), 40) << "text";
    EXPECT_EQ(pixels(png, 847, 921, kChatY, coloured), 0) << "text";
    EXPECT_EQ(pixels(png, 745, 767, kChatY, coloured), 0) << "\"GG\"";
}

// Texts of peers holding U+E000, the code point of the first sprite, and a
// red circle. The first sprite is the green square in the local player's
// own name, drawn before any of them: wherever a peer's U+E000 became a
// sprite, green would show.
#define PEER(a, b) "\xEE\x80\x80" a "\xF0\x9F\x94\xB4" b
const char kGreenName[] = "Ada\xF0\x9F\x9F\xA9";

bool greenish(int r, int g, int b) { return g > r + 25 && g > b + 25; }
bool red(int r, int g, int b) { return r > g + 50 && r > b + 40; }

// Where the test host found a text after a frame: "frame F found TEXT at X,Y".
bool found_at(const testfs::ProgramResult &r, int frame, const std::string &what, int *x, int *y) {
    const std::string line = "[test-host] frame " + std::to_string(frame) + " found " + what + " at ";
    const size_t at = r.out.find(line);
    return at != std::string::npos && std::sscanf(r.out.c_str() + at + line.size(), "%d,%d", x, y) == 2 && *x >= 0;
}

// In a room, leaving is the footer's "Leave Lobby": Escape and pad B, which
// go back on other views, leave the player in the room.
TEST_F(LobbyWindow, EscapeAndPadBStayInTheRoom) {
    const testfs::ProgramResult r =
        run(kRoom, {"mark", "key:escape", "mark", "padattach", "mark", "padbutton:1", "mark", "padbutton:1", "mark"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(has(r, "[test-host] frame 1 view 7\n")) << r.out;
    size_t views = 0;
    for (size_t at = r.out.find(" view "); at != std::string::npos; at = r.out.find(" view ", at + 1)) ++views;
    EXPECT_EQ(views, 1u) << "the view changed: " << r.out;
    EXPECT_FALSE(has(r, "netplay call leave_lobby")) << r.out;
}

TEST_F(LobbyWindow, PeerTextsShowTheirEmojiAndNeverASpriteOfTheRange) {
    // The room, online: a seated peer, a spectator, and a chat line whose
    // sender's menu leads to the report dialog.
    const std::string room = std::string("mode = 2\nin_room = 1\nroom_size = 4\nspectators = 4|8\n") +
                             "member = " + kGreenName + "|0|-1|lr|\nmember = " PEER("Jq", "Xv") "|1|48|hr|\n" +
                             "member = " PEER("Kp", "Yw") "|8|60|rs|\n" +
                             "lobby_chat = " PEER("Mn", "Wu") "|gg well played|acc-mn|msg-7\n";
    const testfs::ProgramResult r =
        run(room, {"mark", shot("room.png"), "click:735,188,3", "mark", shot("menu.png"), "click:765,316", "mark",
                   shot("report.png")},
            "[run]\nfind_at = mark 1|Ada\nfind_at = mark 1|Jq\nfind_at = mark 1|Kp\nfind_at = mark 2|Mn|1\n"
            "find_at = mark 3|Mn|1\nfind_at = mark 3|Reportingamessagefrom\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    struct Probe {
        const char *shot, *what;
        int frame;
        const char *text;
    };
    const Probe probes[] = {
        {"room.png", "the seat table", 1, "Jq"},
        {"room.png", "the spectators", 1, "Kp"},
        {"menu.png", "the player menu", 2, "Mn|1"},
        {"report.png", "the report dialog", 3, "Mn|1"},
    };
    int x = 0, y = 0;
    PngImage png;
    ASSERT_TRUE(png.load(dir_.file("room.png")));
    ASSERT_TRUE(found_at(r, mark_frame(r, 1), "Ada", &x, &y)) << r.out;
    ASSERT_GT(pixels(png, x, x + 60, y, greenish), 40) << "the first sprite is the green square";
    ASSERT_TRUE(found_at(r, mark_frame(r, 3), "Reportingamessagefrom", &x, &y)) << "the report dialog opened\n" << r.out;
    for (const Probe &p : probes) {
        ASSERT_TRUE(png.load(dir_.file(p.shot))) << p.shot;
        ASSERT_TRUE(found_at(r, mark_frame(r, p.frame), p.text, &x, &y)) << p.what << "\n" << r.out;
        // From the first character of the name (the U+E000) to its end.
        EXPECT_EQ(pixels(png, x - 16, x + 45, y, greenish), 0) << p.what << ": a sprite for the U+E000";
        EXPECT_GT(pixels(png, x - 16, x + 45, y, red), 40) << p.what << ": the red circle";
    }

    // The automatch list of the online browser: a queue's label and its
    // description.
    const testfs::ProgramResult b = run(
        "mode = 2\nsignin = 2\nconnected = 1\nqueue = casual|" PEER("Jq", "Xv") "|for " PEER("Kp", "Yw") "\n"
        "queue = ranked|Ranked|Best of three\n",
        {"mark", "mark", "click:980,818", "mark", shot("automatch.png")},
        std::string("[settings]\nplayer_name = ") + kGreenName +
            "\n[run]\nview_at = mark 1:3\nfind_at = mark 3|Ada\nfind_at = mark 3|Jq\nfind_at = mark 3|Kp\n");
    ASSERT_EQ(b.exit_code, 0) << b.err;
    ASSERT_TRUE(png.load(dir_.file("automatch.png")));
    const int listed = mark_frame(b, 3);
    ASSERT_TRUE(found_at(b, listed, "Ada", &x, &y)) << b.out;
    ASSERT_GT(pixels(png, x, x + 60, y, greenish), 40) << "the first sprite is the green square";
    for (const char *text : {"Jq", "Kp"}) {
        ASSERT_TRUE(found_at(b, listed, text, &x, &y)) << text << "\n" << b.out;
        EXPECT_EQ(pixels(png, x - 16, x + 45, y, greenish), 0) << "the automatch list, " << text;
        EXPECT_GT(pixels(png, x - 16, x + 45, y, red), 40) << "the automatch list, " << text;
    }
}
#undef PEER

TEST_F(LobbyWindow, HostsPlayStartsTheMatchWithTheSettingsInOrder) {
    // The match starting ends the window.
    const testfs::ProgramResult r = run(kRoom, {"mark", kPlay, "wait:1000"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> want = {"set_rollback 1", "set_input_delay 10", "set_prediction 14",
                                           "set_mods_ready 1", "start_match"};
    size_t at = 0;
    for (const std::string &call : want) {
        const size_t found = r.out.find("[test-host] netplay call " + call + "\n", at);
        ASSERT_NE(found, std::string::npos) << call << "\n" << r.out;
        at = found;
    }
    EXPECT_TRUE(has(r, "[test-host] netplay taken=1\n")) << r.out;
    EXPECT_TRUE(has(r, "[test-host] result=0 ")) << r.out;
}

// The room's footer in the small windows, with a mod provider so that Mods
// shows: Leave Lobby, Settings, Mods and the host's PLAY (a guest's note
// that the host starts) flow onto another row when one is too narrow, so
// that no control of the root window (the footer and the header) overlaps
// another control and every control lies inside the window.
TEST_F(LobbyWindow, FooterFlowsOntoMoreRowsInSmallWindows) {
    const struct {
        const char *who;
        const char *room;
        std::vector<const char *> footer;
    } rooms[] = {
        {"host", kRoom, {"LeaveLobby", "Settings", "Mods", "PLAY"}},
        {"guest", "in_room = 1\nroom_size = 2\nmember = Ada|0|-1|lr\nmember = Bo|1|48|hr\n",
         {"LeaveLobby", "RoomInfo", "ViewMods"}},
    };
    for (const auto &room : rooms) {
        for (const auto &size : {std::make_pair(640, 480), std::make_pair(800, 600)}) {
            const std::string what = std::string(room.who) + " at " + std::to_string(size.first) + "x" +
                                     std::to_string(size.second);
            const testfs::ProgramResult r = run(
                room.room, {"size:" + std::to_string(size.first) + "x" + std::to_string(size.second), "mark"},
                "[mods]\nfeature = pkg|speed|Speed|1\n[run]\ncontrols_at = mark 1\nfind_at = mark 1|Waitingforthehost\n");
            ASSERT_EQ(r.exit_code, 0) << what << r.err;
            const int frame = mark_frame(r, 1);
            const std::vector<ReportedControl> controls = reported_controls(r.out, "[test-host] ", frame);
            std::set<std::string> footer;
            for (const ReportedControl &c : controls) {
                if (!c.visible()) continue;
                const std::string name = c.id + " \"" + c.text + "\" at " + std::to_string(int(c.x)) + "," +
                                         std::to_string(int(c.y)) + " size " + std::to_string(int(c.w)) + "," +
                                         std::to_string(int(c.h));
                EXPECT_GE(c.shown_x0(), 0.0f) << what << ": " << name;
                EXPECT_GE(c.shown_y0(), 0.0f) << what << ": " << name;
                EXPECT_LE(c.x + c.w, float(size.first)) << what << ": " << name;
                EXPECT_LE(c.y + c.h, float(size.second)) << what << ": " << name;
                if (c.window != "##launcher") continue;
                footer.insert(c.text);
                for (const ReportedControl &o : controls) {
                    if (&o == &c || !o.visible()) continue;
                    const float ow = std::min(c.shown_x1(), o.shown_x1()) - std::max(c.shown_x0(), o.shown_x0());
                    const float oh = std::min(c.shown_y1(), o.shown_y1()) - std::max(c.shown_y0(), o.shown_y0());
                    EXPECT_FALSE(ow > 0.5f && oh > 0.5f) << what << ": " << name << " overlaps " << o.id << " \""
                                                         << o.text << "\" at " << o.x << "," << o.y;
                }
            }
            for (const char *label : room.footer) EXPECT_TRUE(footer.count(label)) << what << ": " << label;
            EXPECT_EQ(reported_cut_text(r.out, "[test-host] ", frame), "none") << what;
            // The guest's note stands beside the buttons, whole.
            int x = 0, y = 0;
            if (std::string(room.who) != "guest") continue;
            ASSERT_TRUE(found_at(r, frame, "Waitingforthehost", &x, &y)) << what << "\n" << r.out;
            for (const ReportedControl &c : controls) {
                EXPECT_FALSE(c.window == "##launcher" && c.x - 8 <= x && x <= c.x + c.w + 8 && c.y <= y &&
                             y <= c.y + c.h)
                    << what << ": the note at " << x << "," << y << " on " << c.text;
            }
        }
    }
}

// An online room: Ada hosts, Bo (who has an account) and Cy are seated.
const char kOnlineRoom[] =
    "mode = 2\nsignin = 2\nconnected = 1\nin_room = 1\nhost = 1\nroom_size = 4\n"
    "member = Ada|0|-1|lhr\nmember = Bo|1|48|r|DE|acc-bo\nmember = Cy|2|95|r\n";

// The room opens with the focus on its first seat row, not on the seat
// table's header; on Bo's row below, the Menu key and the pad's X open the
// player menu that a right click on Bo's name opens; B closes it again.
TEST_F(LobbyWindow, TheContextKeyOnASeatRowOpensItsPlayersMenu) {
    const testfs::ProgramResult r =
        run(kOnlineRoom,
            {"size:800x600", "padattach", "mark", "key:Down", "mark", "key:Menu", "mark", "padbutton:1", "mark",
             "padbutton:2", "mark"},
            "[run]\nnav = 1\nfind_at = mark 1|P1\nfind_at = mark 1|Bo\nfind_at = mark 3|IgnorePlayer\n"
            "find_at = mark 4|IgnorePlayer\nfind_at = mark 5|IgnorePlayer\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int p1_x = 0, p1_y = 0, bo_x = 0, bo_y = 0, x = 0, y = 0;
    ASSERT_TRUE(found_at(r, mark_frame(r, 1), "P1", &p1_x, &p1_y) && found_at(r, mark_frame(r, 1), "Bo", &bo_x, &bo_y))
        << r.out;
    const std::vector<ReportedNav> navs = reported_navs(r.out, "[test-host] ");
    const ReportedNav *opened = nullptr, *row = nullptr;
    for (const ReportedNav &n : navs) {
        if (n.id.empty()) continue;
        if (!opened) opened = &n;
        if (!row && n.contains(float(bo_x), float(bo_y))) row = &n;
    }
    ASSERT_TRUE(opened && row) << r.out;
    EXPECT_TRUE(opened->contains(float(p1_x), float(p1_y))) << "the room opens on P1's row, at " << opened->x << ","
                                                          << opened->y;
    EXPECT_NE(row->window.find("/lobby_seats_"), std::string::npos) << row->window;
    EXPECT_GT(row->w, 300.0f) << "the row, not the name";
    EXPECT_TRUE(found_at(r, mark_frame(r, 3), "IgnorePlayer", &x, &y)) << "the Menu key\n" << r.out;
    EXPECT_FALSE(found_at(r, mark_frame(r, 4), "IgnorePlayer", &x, &y)) << "B closed the menu";
    EXPECT_TRUE(found_at(r, mark_frame(r, 5), "IgnorePlayer", &x, &y)) << "the pad's X\n" << r.out;
}

// Backspace and the pad's Start take the focus from the seats to the
// footer's first button, Leave Lobby (Enter would still have to press it).
TEST_F(LobbyWindow, StartAndBackspaceTakeTheFocusToTheFootersFirstButton) {
    const testfs::ProgramResult r =
        run(kOnlineRoom,
            {"size:800x600", "padattach", "mark", "key:Down", "mark", "key:Backspace", "mark", "key:Up", "mark",
             "padbutton:6", "mark"},
            "[run]\nnav = 1\ncontrols_at = mark 1\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int opened = mark_frame(r, 1);
    std::string leave;
    for (const ReportedControl &c : reported_controls(r.out, "[test-host] ", opened)) {
        if (c.text == "LeaveLobby") leave = c.id;
    }
    ASSERT_FALSE(leave.empty()) << r.out;
    for (char &c : leave) c = char(std::tolower(c));
    // The focus goes: the second seat, Leave Lobby, the page above it, Leave Lobby.
    std::vector<std::string> where;
    for (const ReportedNav &n : reported_navs(r.out, "[test-host] ")) {
        if (n.frame <= opened || n.id.empty()) continue;
        const std::string place = n.id == leave ? "leave" : n.window.find("/body_") != std::string::npos ? "page" : "";
        if (!place.empty() && (where.empty() || where.back() != place)) where.push_back(place);
        if (n.id == leave) {
            EXPECT_TRUE(n.ring);
        }
    }
    EXPECT_EQ(where, (std::vector<std::string>{"page", "leave", "page", "leave"})) << r.out;
}

// The room's texts wrap at the width the window gives them: at 640 x 480,
// with the page scrolled down to the host's hint under the spectators, the
// hint is drawn to its last word and no glyph is cut at a side. (Glyphs
// past a clip rectangle's edge are not drawn at all: the find sees a text
// cut at the window's edge.)
TEST_F(LobbyWindow, TheRoomsHintWrapsInASmallWindow) {
    const testfs::ProgramResult r =
        run("in_room = 1\nhost = 1\nroom_size = 4\nspectators = 2|8\nmember = Ada|0|-1|lhr\n"
            "member = Bo|1|48|r\nmember = Gus|8|60|rs\n",
            {"size:640x480", "mark", "mark", "mark"},
            "[run]\npage_down_at = mark 1\npage_down_at = mark 2\ncontrols_at = mark 3\n"
            "find_at = mark 3|somebodyinoroutofplay.\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int x = 0, y = 0;
    ASSERT_TRUE(found_at(r, mark_frame(r, 3), "somebodyinoroutofplay.", &x, &y)) << r.out;
    EXPECT_GT(y, 120) << "the hint is in sight";
    EXPECT_LT(y, 380) << "the hint is in sight";
    EXPECT_EQ(reported_cut_text(r.out, "[test-host] ", mark_frame(r, 3)), "none");
}

}  // namespace
