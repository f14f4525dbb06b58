// Netplay by keys alone and by a pad alone, through the test host's walks
// (host_walk.h) in a real window with the fake service: a host moves a guest
// to an open seat from the seat row's menu, Left on an open seat keeps a
// focus the player can see, a lobby row the focus comes to is the selected
// one, the browser does not move while queued for automatch, each chat
// shows its newest line whenever it comes into sight, Host Lobby says under
// Create Lobby why it is disabled, Right from its address box goes to Port
// with the address kept, B or Escape while typing a chat line or a join
// password ends the typing and keeps what was typed, a name its column cuts
// is read whole in a tooltip, a seat row's menu opens on Enter or A, a
// disabled PLAY is reached to read why, and "Report sent…" comes into sight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

// Ada hosts four seats and two spectator places online; Bo (with an
// account) and Cy are seated, Gus watches. P4 and S2 are open.
const char kRoom[] =
    "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nin_room = 1\nhost = 1\nroom_size = 4\n"
    "spectators = 2|8\nmember = Ada|0|-1|lhr\nmember = Bo|1|48|r|DE|acc-bo\nmember = Cy|2|95|r\n"
    "member = Gus|8|60|rs\n";

// The online browser: twelve lobbies, the server chat, automatch without a
// queue list (a press queues at once); a join does not enter the room.
const char kBrowser[] =
    "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\naddress = 192.168.1.20|Wired\nlobbies = 12\n"
    "players = 5\nchat = Bob|hello there\nenter_room = 0\n";

// Where the focus came to rest after a press of a walk's step.
struct Rest {
    std::string id, window, text;
    float x = 0, y = 0, w = 0, h = 0;
    std::string seen;  // the part of the screen its window shows
    bool ring = false, in_sight = false;
};

std::vector<Rest> rests(const std::string &out, const std::string &walk) {
    std::vector<Rest> found;
    const std::string head = "[test-host] walk " + walk + " focus ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) != 0) continue;
        Rest r;
        const std::string rest = line.substr(head.size());
        char id[16] = "", window[256] = "";
        if (std::sscanf(rest.c_str(), "%15s in %255s at %f,%f size %f,%f", id, window, &r.x, &r.y, &r.w, &r.h) != 6) {
            found.push_back(r);
            continue;
        }
        r.id = id;
        r.window = window;
        const size_t seen = rest.find(", seen "), text = rest.find(" text "), ring = rest.rfind(" ring ");
        if (seen != std::string::npos) r.seen = rest.substr(seen + 7, rest.find(' ', seen + 7) - seen - 7);
        if (text != std::string::npos && ring != std::string::npos && ring > text)
            r.text = rest.substr(text + 6, ring - text - 6);
        if (ring != std::string::npos) {
            r.ring = rest.compare(ring, 9, " ring on ") == 0;
            r.in_sight = rest.compare(rest.size() - 9, 9, " sight in") == 0;
        }
        found.push_back(r);
    }
    return found;
}

std::string shown(const std::vector<Rest> &path) {
    std::string text;
    for (const Rest &r : path)
        text += r.id + " in " + r.window + " at " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) +
                " text " + r.text + (r.ring && r.in_sight ? "" : " (not in sight with its ring)") + "\n";
    return text;
}

bool starts(const std::string &text, const std::string &prefix) { return text.rfind(prefix, 0) == 0; }

bool ends(const std::string &text, const std::string &suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "[test-host] walk NAME cell ID TEXT" (cell_texts.h): each cell's id
// ("--------" for a text) and text.
std::vector<std::pair<std::string, std::string>> cells(const std::string &out, const std::string &walk) {
    std::vector<std::pair<std::string, std::string>> found;
    const std::string head = "[test-host] walk " + walk + " cell ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) != 0) continue;
        const std::string rest = line.substr(head.size());
        const size_t space = rest.find(' ');
        if (space != std::string::npos) found.emplace_back(rest.substr(0, space), rest.substr(space + 1));
    }
    return found;
}

// The last rest of a walk in a dialog whose name holds a space (the rests'
// reading stops at it): the line as it is.
std::string last_rest_line(const std::string &out, const std::string &walk) {
    const size_t last = out.rfind("[test-host] walk " + walk + " focus ");
    return last == std::string::npos ? std::string() : out.substr(last, out.find('\n', last) - last);
}

int count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class NetplayByKeysAndPad : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        testfs::link_release_assets(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    // The test host with the netplay lines and the walks, each walk in a
    // window run of its own at that size, by the keys or the pad.
    testfs::ProgramResult run(const std::string &netplay, const std::string &size, const std::string &walks,
                              const char *scale = nullptr) {
        testfs::write_file(dir_.file("host.ini"),
                           "[descriptor]\ntitle = Netplay Walk\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                               dir_.file("game.nds") + "\n[netplay]\n" + netplay + "[run]\nwalk = " +
                               (pad() ? "pad" : "keys") + "\nwalk_size = " + size + "\n" + walks);
        // The script only keeps frames coming; the host's walks end the runs.
        script_ = "wait:1000000";
        testfs::EnvChanges env;
        if (scale) env.push_back({"JNX_FORCE_SCALE", scale});
        // Walks that take no screenshot lay their frames out undrawn.
        if (walks.find("shot = ") == std::string::npos) env.push_back({"JNX_TEST_NO_DRAW", "1"});
        testfs::XServerOptions server;
        server.timeout_s = 200;
        const std::vector<std::string> argv = testfs::under_x_server(
            {test_host_program(dir_.path()), dir_.file(""), dir_.file("host.ini")}, server);
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), env));
    }

    bool pad() const { return GetParam(); }
    std::string file(const std::string &name) const { return dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
};

// In the smallest window the host opens Bo's seat menu, with the context
// key (Menu, pad X) or with Enter or pad A on the row (a seat row has no
// action of its own but its menu; Space does as Enter), on "Move to seat…",
// and picks the first open seat, P4: the service is asked to move P2's
// member to P4, as the drag asks, and the focus comes back to the room in
// sight with its ring. In a LAN room, where players have no menu of their
// own, Cy's row offers the move as well, to the spectator table. The open
// seat P4 has no menu: Left or A there leaves the focus on its row, not on
// the row's drag handle, which draws no ring.
TEST_P(NetplayByKeysAndPad, TheSeatRowsMenuOpensOnTheContextKeyOrOnAAndMovesAGuestToAnOpenSeat) {
    const struct {
        const char *opens, *on_open_seat;
    } cases[] = {{"menu", "left"}, {"activate", "activate"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("opened by ") + c.opens);
        const std::string open = std::string("press = ") + c.opens + "\n";
        std::string walks =
            "[walk]\nname = online\nexplore = 0\nwait = Leave Lobby\npress = down until P2\n" + open +
            "press = activate\npress = activate\n"
            "[walk]\nname = lan\nexplore = 0\nnetplay = lan\nwait = Leave Lobby\npress = down until P3\n" + open +
            "press = activate\npress = down until S2\npress = activate\n"
            "[walk]\nname = open_seat\nexplore = 0\nwait = Leave Lobby\npress = down until P4\npress = " +
            c.on_open_seat + "\n";
        const bool space = std::string(c.opens) == "activate" && !pad();
        if (space) {
            walks += "[walk]\nname = space\nexplore = 0\nwait = Leave Lobby\npress = down until P2\nkey = space\n"
                     "report = menu\n";
        }
        const testfs::ProgramResult r = run(kRoom, "640x480", walks);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;

        const std::vector<Rest> online = rests(r.out, "online");
        ASSERT_GE(online.size(), 4u) << r.out;
        const size_t n = online.size();
        const Rest &row = online[n - 4], &menu = online[n - 3], &seats = online[n - 2], &back = online[n - 1];
        EXPECT_TRUE(starts(row.text, "P2")) << shown(online);
        EXPECT_TRUE(starts(menu.text, "Movetoseat")) << "the menu opens on the move\n" << shown(online);
        EXPECT_TRUE(starts(menu.window, "##Popup_")) << shown(online);
        EXPECT_EQ(seats.text, "P4") << "the first open seat\n" << shown(online);
        EXPECT_TRUE(starts(seats.window, "##Menu_")) << shown(online);
        EXPECT_NE(back.window.find("/lobby_seats_"), std::string::npos) << "back in the room\n" << shown(online);
        for (const Rest &rest : online) EXPECT_TRUE(rest.ring && rest.in_sight) << shown(online);

        const std::vector<Rest> lan = rests(r.out, "lan");
        ASSERT_GE(lan.size(), 4u) << r.out;
        bool lan_opened = false;
        for (const Rest &rest : lan)
            lan_opened = lan_opened || (starts(rest.window, "##Popup_") && starts(rest.text, "Movetoseat"));
        EXPECT_TRUE(lan_opened) << "the row's menu opens\n" << shown(lan);
        EXPECT_TRUE(starts(lan[lan.size() - 2].text, "S2")) << shown(lan);
        EXPECT_NE(lan.back().window.find("/lobby_seats_"), std::string::npos) << shown(lan);

        // Bo (slot 1) to P4 (slot 3), then Cy (slot 2) to S2 (slot 9), each once.
        EXPECT_EQ(count(r.out, "[test-host] netplay call move_member "), 2) << r.out;
        EXPECT_NE(r.out.find("[test-host] netplay call move_member 1 3\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("[test-host] netplay call move_member 2 9\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Could not move"), std::string::npos) << r.out;

        const std::vector<Rest> open_seat = rests(r.out, "open_seat");
        ASSERT_GE(open_seat.size(), 2u) << r.out;
        const Rest &seat = open_seat[open_seat.size() - 2], &after = open_seat.back();
        ASSERT_TRUE(starts(seat.text, "P4Openslot")) << shown(open_seat);
        EXPECT_EQ(after.id, seat.id) << "no menu: the focus stays on the row\n" << shown(open_seat);
        EXPECT_TRUE(after.ring && after.in_sight) << shown(open_seat);

        if (space) {
            // "[test-host] walk space report menu focus ..."
            const std::vector<Rest> menu_by_space = rests(r.out, "space report menu");
            ASSERT_EQ(menu_by_space.size(), 1u) << r.out;
            EXPECT_TRUE(starts(menu_by_space[0].window, "##Popup_") && starts(menu_by_space[0].text, "Movetoseat"))
                << shown(menu_by_space);
        }
    }
}

// A lobby row chosen with the mouse stays selected only until the focus
// moves: two rows down by keys or pad, the row the focus is on is the one
// drawn selected (the chosen one looks like any other row again), and its
// Join joins it.
TEST_P(NetplayByKeysAndPad, TheLobbyRowTheFocusComesToIsTheSelectedOne) {
    const testfs::ProgramResult r =
        run(kBrowser, "800x600",
            "[walk]\nname = rows\nexplore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\n"
            "click = @Lobby 002\nshot = " + file("chosen.png") + "\npress = down*2\nshot = " + file("moved.png") +
                "\npress = right\npress = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "rows");
    ASSERT_GE(path.size(), 4u) << r.out;
    const Rest &row = path[1], &join = path[2];
    ASSERT_TRUE(starts(row.text, "?Lobby004")) << shown(path);
    EXPECT_TRUE(row.ring && row.in_sight) << shown(path);
    EXPECT_EQ(join.text, "Join") << shown(path);
    EXPECT_NE(r.out.find("[test-host] netplay call join_lobby room-004 "), std::string::npos) << r.out;

    // Rows alternate their backgrounds: Lobby 002 and Lobby 006 (the second
    // and sixth rows) have the same one unless a row is selected or focused.
    const float pitch = 32.0f, mid = row.y + row.h * 0.5f;
    auto row_y = [&](int index) { return int(mid + float(index - 3) * pitch); };
    auto same_row_colour = [&](const PngImage &png, int a, int b) {
        for (int x = 280; x <= 340; x += 10)
            if (!png_near(png.at(x, row_y(a)), png.at(x, row_y(b)), 2)) return false;
        return true;
    };
    PngImage chosen, moved;
    ASSERT_TRUE(chosen.load(file("chosen.png")) && moved.load(file("moved.png")));
    ASSERT_FALSE(same_row_colour(chosen, 1, 5)) << "the chosen row is drawn selected";
    EXPECT_TRUE(same_row_colour(moved, 1, 5)) << "the chosen row is no longer drawn selected: "
                                              << png_hex(moved.at(300, row_y(1))) << " "
                                              << png_hex(moved.at(300, row_y(5)));
}

// While queued, "0 waiting" shows under the wide footer's Automatch button,
// which now reads "Queued 0:00"; the page does not scroll for it: the button
// and its window's visible part stand where they stood before the queue,
// and after it.
TEST_P(NetplayByKeysAndPad, TheBrowserDoesNotMoveWhileQueuedForAutomatch) {
    for (const auto &size : {std::make_pair("800x600", (const char *)nullptr), std::make_pair("1600x1200", "2")}) {
        SCOPED_TRACE(size.first);
        const testfs::ProgramResult r =
            run(kBrowser, size.first,
                "[walk]\nname = queue\nexplore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\n"
                "press = footer\npress = right until ?Automatch\npress = activate\nshot = " + file("queued.png") +
                    "\npress = activate\n",
                size.second);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<Rest> path = rests(r.out, "queue");
        ASSERT_GE(path.size(), 3u) << r.out;
        const Rest &idle = path[path.size() - 3], &queued = path[path.size() - 2], &after = path.back();
        ASSERT_TRUE(starts(idle.text, "?Automatch")) << shown(path);
        ASSERT_TRUE(starts(queued.text, "?Queued0:00")) << shown(path);
        ASSERT_TRUE(starts(after.text, "?Automatch")) << shown(path);
        for (const Rest *rest : {&queued, &after}) {
            EXPECT_EQ(rest->x, idle.x) << shown(path);
            EXPECT_EQ(rest->y, idle.y) << shown(path);
            EXPECT_EQ(rest->seen, idle.seen) << "the window's visible part\n" << shown(path);
        }
        EXPECT_NE(r.out.find("[test-host] netplay call automatch_join \n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("[test-host] netplay call automatch_leave\n"), std::string::npos) << r.out;
    }
}

// At 640 x 480 the browser's actions sit in the footer's "Actions" menu:
// choosing Automatch turns its row into "Queued 0:00", which keeps the
// focus and its ring, and Enter or A on it leaves the queue.
TEST_P(NetplayByKeysAndPad, TheActionsMenuKeepsItsRingOnQueued) {
    const testfs::ProgramResult r =
        run(kBrowser, "640x480",
            "[walk]\nname = actions\nexplore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\n"
            "press = footer\npress = activate\npress = down until ?Automatch\npress = activate\npress = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "actions");
    ASSERT_GE(path.size(), 3u) << r.out;
    const Rest &queued = path[path.size() - 2], &left = path.back();
    EXPECT_TRUE(starts(queued.text, "?Queued0:00")) << shown(path);
    EXPECT_TRUE(queued.ring && queued.in_sight) << shown(path);
    EXPECT_TRUE(starts(left.text, "?Automatch")) << shown(path);
    EXPECT_NE(r.out.find("[test-host] netplay call automatch_leave\n"), std::string::npos) << r.out;
}

// Twenty-one lines in each chat, more than its log shows at any size; the
// newest comes last, from Cy, and a line Ada sends is added. Ada is in
// Bo's room of two seats, and the browser lists three lobbies.
std::string busy_chats() {
    std::string lines =
        "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nlobbies = 3\nin_room = 1\nroom_size = 2\n"
        "member = Bo|0|40|hr|DE|acc-bo\nmember = Ada|1|-1|l\nchat_echo = 1\n";
    for (int i = 1; i <= 20; ++i) {
        const std::string n = std::to_string(i);
        lines += "chat = Bo|server line " + n + "\nlobby_chat = Bo|room line " + n + "|acc-bo|m" + n + "\n";
    }
    return lines + "chat = Cy|the newest server line\nlobby_chat = Cy|the newest room line|acc-cy|m21\n";
}

// "[test-host] walk NAME report LABEL scroll WINDOW at Y of MAX" of the
// chat log inside the region `within`: Y and MAX; -1, -1 when none.
std::pair<int, int> reported_scroll(const std::string &out, const std::string &walk, const std::string &label,
                                    const std::string &within) {
    const std::string head = "[test-host] walk " + walk + " report " + label + " scroll ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) != 0) continue;
        char name[512] = "";
        int y = -1, max = -1;
        if (std::sscanf(line.c_str() + head.size(), "%511s at %d of %d", name, &y, &max) == 3 &&
            std::strstr(name, (within + "_").c_str()) && std::strstr(name, "/##chat_log_"))
            return {y, max};
    }
    return {-1, -1};
}

// A chat opens at its newest line, as it did before its view was left: in
// the room, in the browser after leaving the room, in the room again after
// joining, in the browser again. The room's log is at its end as the room
// opens (it is partly in sight there); the browser's is out of sight until
// Down comes to the first name it shows, and it is at its end then. Once
// the keys or the pad alone have brought the whole chat into sight, its
// newest line is drawn whole inside the log, which is at its end. A line
// Ada sends to the room is followed there.
TEST_P(NetplayByKeysAndPad, EachChatShowsItsNewestLineEveryTimeItComesIntoSight) {
    const std::string room_chat = "lobby_side", server_chat = "netplay_server_chat";
    auto room = [&](const std::string &label) {
        return "wait = Leave Lobby\nreport = " + label +
               "_entered\nreach = Send\nshows = ##chat_log|the newest room line\nreport = " + label + "\n";
    };
    auto browser = [&](const std::string &label) {
        return "press = footer\npress = activate\nwait = Join\npress = down until Bo\nreport = " + label +
               "_entered\npress = down until Message everyone\nshows = ##chat_log|the newest server line\nreport = " +
               label + "\n";
    };
    const std::string join = "press = up until ?Lobby 001\npress = right until Join\npress = activate\n";
    // Typed on a keyboard, with a pad too.
    const std::string say = "reach = Message the lobby\nkey = Return\ntype = a word from ada\nkey = Return\n"
                            "shows = ##chat_log|a word from ada\nreport = said\n";
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const testfs::ProgramResult r = run(busy_chats(), size,
                                            "[walk]\nname = chats\nexplore = 0\n" + room("room") + browser("browser") +
                                                join + room("room_again") + browser("browser_again") + join +
                                                "wait = Leave Lobby\n" + say);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        for (const std::string at :
             {"room_entered", "room", "browser_entered", "browser", "room_again_entered", "room_again",
              "browser_again_entered", "browser_again", "said"}) {
            SCOPED_TRACE(at);
            const std::pair<int, int> scroll =
                reported_scroll(r.out, "chats", at, at[0] == 'b' ? server_chat : room_chat);
            EXPECT_GT(scroll.second, 0) << "more lines than the log shows\n" << r.out;
            // Down onto the first name the browser's log shows may scroll
            // it by less than a line to show the name with its ring.
            const int slack = at.find("browser") == 0 && at.find("_entered") != std::string::npos ? 26 : 0;
            EXPECT_GE(scroll.first, scroll.second - slack) << "the log at its end\n" << r.out;
        }
        for (const Rest &rest : rests(r.out, "chats")) EXPECT_TRUE(rest.ring && rest.in_sight) << r.out;
        EXPECT_NE(r.out.find("[test-host] netplay call lobby_chat_send a word from ada\n"), std::string::npos)
            << r.out;
    }
}

// With no network address to advertise, Host Lobby opened by the keys or
// the pad alone says why Create Lobby is disabled in a line under it,
// drawn whole in the dialog, and the focus stays in the dialog in sight.
TEST_P(NetplayByKeysAndPad, HostLobbyWithoutAnAddressSaysWhyUnderCreateLobby) {
    const std::string no_address =
        "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nlobbies = 3\n";
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const testfs::ProgramResult r =
            run(no_address, size,
                "[walk]\nname = host\nexplore = 0\nreach = NETPLAY\npress = activate\nwait = Online Netplay\n"
                "reach = Online Netplay\npress = activate\nwait = ada_discord\nreach = Host Lobby via Actions\n"
                "press = activate\nshows = Host Lobby|No network address to advertise. Connect to a network, then "
                "open Host Lobby again.\nshot = " + file(std::string("host_") + size + ".png") + "\n");
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        // The dialog's name holds a space, which the rests' reading does not
        // take: its last rest is read from the line as it is.
        const size_t last = r.out.rfind("[test-host] walk host focus ");
        ASSERT_NE(last, std::string::npos) << r.out;
        const std::string rest = r.out.substr(last, r.out.find('\n', last) - last);
        EXPECT_NE(rest.find(" in Host Lobby at "), std::string::npos) << rest;
        EXPECT_NE(rest.find(" ring on sight in"), std::string::npos) << rest;
        EXPECT_EQ(r.out.find("netplay call create_lobby"), std::string::npos) << r.out;
    }
}

// Two addresses to advertise, Ethernet listed first. In Host Lobby, opened by
// the keys or the pad alone, the player chooses Wi-Fi from the address
// box's list (A or Enter opens it on the address shown) and goes Right, the
// way to Port: the focus comes to Port, the address stays Wi-Fi, and the
// lobby is created on the Wi-Fi address.
TEST_P(NetplayByKeysAndPad, RightFromTheAddressBoxGoesToPortAndKeepsTheAddress) {
    const std::string two_addresses = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nlobbies = 3\n"
                                      "address = 192.168.1.20|Ethernet\naddress = 192.168.1.31|Wi-Fi\nenter_room = 0\n";
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        // The address chosen in the run before is remembered there.
        std::remove(file("saves/netplay/network settings").c_str());
        // The footer's first button: Host Lobby, or at 640 x 480 the Actions
        // menu, which opens on it.
        const std::string host_lobby = std::string("press = footer\npress = activate\n") +
                                       (std::strcmp(size, "640x480") == 0 ? "press = activate\n" : "");
        const testfs::ProgramResult r =
            run(two_addresses, size,
                "[walk]\nname = host\nexplore = 0\nnetplay = online\nview = netplay\nwait = Join\n" + host_lobby +
                "wait = Create Lobby\nreach = Ethernet\n"
                "press = activate\npress = down\npress = activate\npress = right\npress = right\n"
                "press = down until Cancel\npress = right until Create Lobby\npress = activate\n");
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        // The rests in the dialog, read from their lines (its name holds a
        // space): the list opened on Ethernet, the address shown, Wi-Fi
        // below it, the box showing Wi-Fi, Port after Right, and Port again
        // after a second Right, with nothing beyond it.
        std::vector<std::string> texts;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (!starts(line, "[test-host] walk host focus ")) continue;
            const size_t text = line.find(" text "), ring = line.rfind(" ring ");
            if (text == std::string::npos || ring == std::string::npos || ring < text) continue;
            texts.push_back(line.substr(text + 6, ring - text - 6));
            EXPECT_NE(line.find(" ring on sight in"), std::string::npos) << line;
        }
        const auto at = std::find(texts.begin(), texts.end(), "Ethernet(192.168.1.20)");
        ASSERT_NE(at, texts.end()) << r.out;
        ASSERT_GE(texts.end() - at, 5) << r.out;
        EXPECT_EQ(at[1], "Wi-Fi(192.168.1.31)");
        EXPECT_EQ(at[2], "Wi-Fi(192.168.1.31)") << "the box shows the address chosen";
        EXPECT_EQ(at[3], "7777") << "Right from the address box is Port";
        EXPECT_EQ(at[4], "7777");
        const size_t created = r.out.find("[test-host] netplay call create_lobby ");
        ASSERT_NE(created, std::string::npos) << r.out;
        const std::string call = r.out.substr(created, r.out.find('\n', created) - created);
        EXPECT_NE(call.find(" 192.168.1.31:"), std::string::npos) << call;
    }
}

// In the room, a line typed into the chat's field is kept when B or Escape
// ends the typing: the focus stays on the field, ring on, nothing is sent;
// the next B goes to Leave Lobby, the footer's first button, as B in a room
// does, the line still in the field; Send then sends it.
TEST_P(NetplayByKeysAndPad, BOrEscapeWhileTypingAChatLineKeepsTheDraft) {
    const std::string room = std::string(kRoom) + "chat_echo = 1\n";
    const testfs::ProgramResult r =
        run(room, "800x600",
            "[walk]\nname = draft\nexplore = 0\nwait = Leave Lobby\nreach = Message the lobby\npress = activate\n"
            "type = see you at eight\npress = back\nreport = kept\npress = back\nreach = Send\npress = activate\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "draft");
    size_t typed = 0;
    while (typed < path.size() && path[typed].text != "seeyouateight") ++typed;
    ASSERT_LT(typed + 1, path.size()) << shown(path);
    const Rest &kept = path[typed];
    EXPECT_NE(kept.window.find("lobby_"), std::string::npos) << shown(path);
    EXPECT_TRUE(kept.ring && kept.in_sight) << shown(path);
    if (pad()) {
        EXPECT_TRUE(starts(path[typed + 1].text, "LeaveLobby")) << "the next B\n" << shown(path);
    }
    EXPECT_EQ(count(r.out, "[test-host] netplay call lobby_chat_send "), 1) << r.out;
    EXPECT_NE(r.out.find("[test-host] netplay call lobby_chat_send see you at eight\n"), std::string::npos) << r.out;
}

// A locked lobby's password, its typing begun anew by the player (the
// first B or Escape ends the typing the dialog opened with): "abc" typed,
// then B or Escape, which ends the typing and keeps it, the focus staying on
// the field in the dialog; what is typed then goes nowhere, and Join sends
// "abc". In another run the next B or Escape closes the dialog, as its
// Cancel does, and nothing joins.
TEST_P(NetplayByKeysAndPad, BOrEscapeWhileTypingAJoinPasswordKeepsIt) {
    const std::string locked = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\n"
                               "lobby = room-pw|Secret Room|1|2|1\nenter_room = 0\n";
    const std::string to_password = "explore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\n"
                                    "reach = Join\npress = activate\nwait = Cancel\npress = back\n"
                                    "reach = Password\npress = activate\ntype = abc\npress = back\n";
    const testfs::ProgramResult joined =
        run(locked, "800x600",
            "[walk]\nname = join\n" + to_password + "report = kept\ntype = de\npress = down\n"
            "press = right until Join\npress = activate\n");
    ASSERT_EQ(joined.exit_code, 0) << joined.out << joined.err;
    EXPECT_EQ(joined.out.find(" failed: "), std::string::npos) << joined.out;
    const size_t kept = joined.out.find("[test-host] walk join report kept focus ");
    ASSERT_NE(kept, std::string::npos) << joined.out;
    const std::string line = joined.out.substr(kept, joined.out.find('\n', kept) - kept);
    EXPECT_NE(line.find(" in Join Lobby at "), std::string::npos) << line;
    EXPECT_NE(line.find(" text ***Password ring on sight in"), std::string::npos) << "the field, three letters kept\n" << line;
    EXPECT_EQ(count(joined.out, "[test-host] netplay join password sha1="), 1) << joined.out;
    EXPECT_NE(joined.out.find("[test-host] netplay join password sha1=a9993e364706816aba3e25717850c26c9cd0d89d\n"),
              std::string::npos)
        << "Join sends \"abc\"\n" << joined.out;

    const testfs::ProgramResult closed = run(locked, "800x600", "[walk]\nname = close\n" + to_password + "press = back\n");
    ASSERT_EQ(closed.exit_code, 0) << closed.out << closed.err;
    EXPECT_EQ(closed.out.find(" failed: "), std::string::npos) << closed.out;
    const std::string last = last_rest_line(closed.out, "close");
    EXPECT_EQ(last.find(" in Join Lobby at "), std::string::npos) << "the next press closes the dialog\n" << last;
    EXPECT_EQ(closed.out.find("netplay call join_lobby"), std::string::npos) << closed.out;
}

// Bo's seat menu in the smallest window, "Move to seat…" opened: Down from
// its last open seat and Up from its first stay in the submenu (Down went
// on to "Block Player" in the menu behind it), Left goes back to the
// menu's row, and Down from the menu's last row stays there.
TEST_P(NetplayByKeysAndPad, MovesStayInTheSeatMenuOrItsSubmenu) {
    const testfs::ProgramResult r =
        run(kRoom, "640x480",
            "[walk]\nname = menus\nexplore = 0\nwait = Leave Lobby\npress = down until P2\npress = menu\n"
            "press = activate\nreport = first\npress = down*3\nreport = last\npress = up*3\nreport = up\n"
            "press = left\nreport = left\npress = down*12\nreport = bottom\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "menus");
    ASSERT_GE(path.size(), 20u) << r.out;
    const size_t n = path.size();
    // After "report = first": P4; the three Downs; the three Ups; Left; the
    // twelve Downs.
    const Rest &first = path[n - 20];
    std::vector<std::string> texts;
    for (size_t i = n - 19; i < n; ++i) texts.push_back(path[i].text);
    EXPECT_EQ(first.text, "P4") << shown(path);
    EXPECT_TRUE(starts(first.window, "##Menu_")) << shown(path);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(texts[i], "S2") << shown(path);
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(texts[i], "P4") << shown(path);
    EXPECT_TRUE(starts(texts[6], "Movetoseat")) << shown(path);
    EXPECT_TRUE(starts(path[n - 13].window, "##Popup_")) << shown(path);
    EXPECT_EQ(texts[17], texts[18]) << "Down from the last row stays\n" << shown(path);
    EXPECT_TRUE(starts(texts[18], "Moderationlist")) << shown(path);
    for (const Rest &rest : path) EXPECT_TRUE(rest.ring && rest.in_sight) << shown(path);
    EXPECT_EQ(r.out.find("[test-host] netplay call move_member "), std::string::npos) << "nothing moved\n" << r.out;
}

// A player's menu opened on Bo's seat row stays by that row through a resize
// straight to another size, where the row lies elsewhere (the tables wider,
// the chat beside them, the list scrolled otherwise): its focused row keeps
// its place against Bo's name, as the menu opened, the focus on the same
// item, in sight with its ring. As a guest (Bo hosts) the menu starts on
// "Ignore Player", as the host on "Move to seat…".
TEST_P(NetplayByKeysAndPad, ASeatRowsMenuStaysByItsRowThroughAResize) {
    const std::string guest =
        "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nin_room = 1\nroom_size = 4\n"
        "spectators = 2|8\nmember = Ada|0|-1|lr\nmember = Bo|1|48|hr|DE|acc-bo\nmember = Cy|2|95|r\n"
        "member = Gus|8|60|rs\n";
    // The guest comes up to Bo from Gus, so that the seats are scrolled
    // with Bo's row at their top.
    const struct {
        const char *name, *from, *to;
        bool host;
        const char *reach;
    } cases[] = {{"guest_640_to_1280", "640x480", "1280x960", false, "reach = Gus within lobby_seats\n"},
                 {"guest_640_to_1920", "640x480", "1920x1200", false, "reach = Gus within lobby_seats\n"},
                 {"host_640_to_1920", "640x480", "1920x1200", true, ""},
                 {"host_800_to_1280", "800x600", "1280x960", true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string walks = std::string("[walk]\nname = menu\nexplore = 0\nresize = ") + c.from +
                                  "\nwait = Leave Lobby\n" + c.reach +
                                  "reach = Bo within lobby_seats\nreport = row\npress = menu\n"
                                  "report = opened\nresize = " + c.to + "\nreport = resized\n" +
                                  "shot = " + file("resized.png") + "\npress = back\nreport = back\n";
        const testfs::ProgramResult r = run(c.host ? kRoom : guest, "640x480", walks);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<Rest> row = rests(r.out, "menu report row"), opened = rests(r.out, "menu report opened"),
                                resized = rests(r.out, "menu report resized"), back = rests(r.out, "menu report back");
        ASSERT_TRUE(row.size() == 1 && opened.size() == 1 && resized.size() == 1 && back.size() == 1) << r.out;
        ASSERT_EQ(row[0].text, "Bo") << shown(row);
        ASSERT_TRUE(starts(opened[0].window, "##Popup_")) << shown(opened);
        EXPECT_TRUE(starts(opened[0].text, c.host ? "Movetoseat" : "IgnorePlayer")) << shown(opened);
        EXPECT_EQ(resized[0].id, opened[0].id) << "the same item\n" << shown(resized);
        EXPECT_TRUE(resized[0].ring && resized[0].in_sight) << shown(resized);
        // Bo's name at the new size, once B closed the menu over it.
        EXPECT_EQ(back[0].id, row[0].id) << shown(back);
        EXPECT_NEAR(resized[0].x - back[0].x, opened[0].x - row[0].x, 2.0f)
            << "opened at " << shown(opened) << "by " << shown(row) << "now at " << shown(resized) << "by "
            << shown(back);
        EXPECT_NEAR(resized[0].y - back[0].y, opened[0].y - row[0].y, 2.0f)
            << "opened at " << shown(opened) << "by " << shown(row) << "now at " << shown(resized) << "by "
            << shown(back);
    }
}

// The browser of kBrowser and one more lobby whose name is longer than the
// Lobby column at 640 x 480, the last row; "Lobby 011" is a linked room,
// whose tag ("  [VOV-Oded]") does not fit there either.
std::string long_lobby() { return std::string(kBrowser) + "lobby = room-sun|Sunday Evening Friendly Cup|2|4|0\n"; }

const char kBrowse[] = "explore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\n";

// At 640 x 480 a lobby's name that its column cannot hold ends with an
// ellipsis, no glyph of it cut at the column's edge, and its row shows it
// whole in a tooltip: for the focus the keys or the pad bring to it, and
// for the pointer over it. A row whose name fits shows none.
TEST_P(NetplayByKeysAndPad, ALobbyNameItsColumnCutsEndsWithAnEllipsisAndItsRowShowsItWhole) {
    const testfs::ProgramResult r =
        run(long_lobby(), "640x480",
            std::string("[walk]\nname = focus\n") + kBrowse +
                "press = down until ?Lobby 010\nhides = ##Tooltip|Lobby 010\npress = down\n"
                "shows = ##Tooltip|Lobby 011  [VOV-Oded]\npress = down*2\n"
                "shows = ##Tooltip|Sunday Evening Friendly Cup\ncells = netplay_lobby_table\n"
                "[walk]\nname = pointer\n" + kBrowse +
                "wheel = down*10 over Lobby 003\nhover = @Sunday\nshows = ##Tooltip|Sunday Evening Friendly Cup\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::vector<Rest> path = rests(r.out, "focus");
    ASSERT_GE(path.size(), 3u) << r.out;
    const Rest &linked = path[path.size() - 3], &sunday = path.back();
    EXPECT_TRUE(starts(linked.text, "?Lobby011")) << shown(path);
    EXPECT_TRUE(starts(sunday.text, "?SundayEvening")) << shown(path);
    for (const Rest *rest : {&linked, &sunday}) EXPECT_TRUE(rest->ring && rest->in_sight) << shown(path);
    // The names as the cells draw them: their start and an ellipsis.
    bool linked_cell = false, sunday_cell = false;
    for (const auto &cell : cells(r.out, "focus")) {
        if (cell.first != "--------") continue;
        EXPECT_EQ(cell.second.find('~'), std::string::npos) << "a glyph cut at the column's edge: " << cell.second;
        EXPECT_EQ(cell.second.find("FriendlyCup"), std::string::npos) << cell.second;
        linked_cell = linked_cell || (starts(cell.second, "Lobby011") && ends(cell.second, "\xE2\x80\xA6"));
        sunday_cell = sunday_cell || (starts(cell.second, "SundayEvening") && ends(cell.second, "\xE2\x80\xA6"));
    }
    EXPECT_TRUE(linked_cell && sunday_cell) << r.out;
}

// A player's name that its column cannot hold, among the players online
// at 1280 x 960 (where the panel shows) and in a seat row of the room at
// 640 x 480, ends with an ellipsis; the name, which takes the focus online,
// or the seat row, which has it in a LAN room (where names have no menu),
// shows it whole in a tooltip, for the focus and for the pointer.
TEST_P(NetplayByKeysAndPad, APlayerNameItsColumnCutsShowsWholeInATooltip) {
    const std::string bart = "Bartholomew Featherstonehaugh-Quincy";
    const testfs::ProgramResult online =
        run(std::string(kBrowser) + "player = " + bart + "|acc-bart\n", "1280x960",
            std::string("[walk]\nname = focus\n") + kBrowse + "reach = Bartholomew\nshows = ##Tooltip|" + bart +
                "\ncells = netplay_online_table\n[walk]\nname = pointer\n" + kBrowse +
                "hover = @Bartholomew\nshows = ##Tooltip|" + bart + "\n");
    ASSERT_EQ(online.exit_code, 0) << online.out << online.err;
    EXPECT_EQ(online.out.find(" failed: "), std::string::npos) << online.out;
    bool shortened = false;
    for (const auto &cell : cells(online.out, "focus")) {
        if (!starts(cell.second, "Bartholomew")) continue;
        EXPECT_TRUE(ends(cell.second, "\xE2\x80\xA6")) << cell.second;
        shortened = true;
    }
    EXPECT_TRUE(shortened) << online.out;

    const std::string max = "Maximilian Featherstonehaugh-Worthington";
    const std::string room = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nin_room = 1\nhost = 1\n"
                             "room_size = 4\nmember = Ada|0|-1|lhr\nmember = " + max +
                             "|1|48|r|DE|acc-max\nmember = Cy|2|95|r\n";
    const testfs::ProgramResult seats =
        run(room, "640x480",
            "[walk]\nname = name\nexplore = 0\nwait = Leave Lobby\nreach = Maximilian\nshows = ##Tooltip|" + max +
                "\nreport = at\n[walk]\nname = row\nexplore = 0\nnetplay = lan\nwait = Leave Lobby\npress = down until P2\n"
                "shows = ##Tooltip|" + max + "\ncells = lobby_seats\n"
                "[walk]\nname = pointer\nexplore = 0\nwait = Leave Lobby\nhover = @Maximilian\nshows = ##Tooltip|" +
                max + "\n");
    ASSERT_EQ(seats.exit_code, 0) << seats.out << seats.err;
    EXPECT_EQ(seats.out.find(" failed: "), std::string::npos) << seats.out;
    const std::vector<Rest> name = rests(seats.out, "name report at"), row = rests(seats.out, "row");
    ASSERT_FALSE(name.empty() || row.empty()) << seats.out;
    EXPECT_TRUE(starts(name.back().text, "MaximilianFeatherstone")) << shown(name);
    EXPECT_TRUE(starts(row.back().text, "P2?Maximilian")) << shown(row);
    shortened = false;
    for (const auto &cell : cells(seats.out, "row")) {
        if (cell.first != "--------" || !starts(cell.second, "Maximilian")) continue;
        EXPECT_TRUE(ends(cell.second, "\xE2\x80\xA6")) << cell.second;
        shortened = true;
    }
    EXPECT_TRUE(shortened) << seats.out;
}

// Cy is not ready, so the host's PLAY is disabled, and a line under it says
// why, whole and in sight, in the footer's room kept for it: PLAY stands
// where it stands once every player is ready. The keys or the pad reach it,
// ring on; a press on it starts nothing and leaves the focus there. The
// pointer over it still brings the same text up in its tooltip. The
// browser's Automatch, on a lobby server that offers none, is reached and
// its tooltip shown the same way, as a footer button and as a row of the
// narrow footer's Actions menu.
TEST_P(NetplayByKeysAndPad, ADisabledPlayTakesTheFocusAndALineUnderItSaysWhy) {
    const std::string why = "Waiting for every player to be ready (their copy of the game, or this lobby's mods)";
    std::string waiting = kRoom;
    const std::string ready_cy = "member = Cy|2|95|r\n";
    waiting.replace(waiting.find(ready_cy), ready_cy.size(), "member = Cy|2|95|\n");
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const testfs::ProgramResult r =
            run(waiting, size,
                "[walk]\nname = play\nexplore = 0\nwait = Leave Lobby\nreach = PLAY\nshows = ##launcher|" + why +
                    "\npress = activate\nshows = ##launcher|" + why + "\nreport = pressed\n"
                    "[walk]\nname = pointer\nexplore = 0\nwait = Leave Lobby\nhover = @PLAY\nshows = ##Tooltip|" +
                    why + "\n");
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<Rest> path = rests(r.out, "play");
        ASSERT_FALSE(path.empty()) << r.out;
        const size_t reached = r.out.find("[test-host] walk play step reach PLAY in ");
        ASSERT_NE(reached, std::string::npos) << r.out;
        EXPECT_NE(r.out.find(" text PLAY ring on sight in", reached), std::string::npos) << r.out;
        EXPECT_EQ(path.back().text, "PLAY") << "the press leaves the focus there\n" << shown(path);
        EXPECT_TRUE(path.back().ring && path.back().in_sight) << shown(path);
        EXPECT_EQ(r.out.find("netplay call start_match"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("netplay status \"Could not start"), std::string::npos) << r.out;

        const testfs::ProgramResult ready =
            run(kRoom, size,
                "[walk]\nname = ready\nexplore = 0\nwait = Leave Lobby\nreach = PLAY\nhides = ##launcher|"
                "Waiting for\nreport = at\n");
        ASSERT_EQ(ready.exit_code, 0) << ready.out << ready.err;
        EXPECT_EQ(ready.out.find(" failed: "), std::string::npos) << ready.out;
        const std::vector<Rest> at = rests(ready.out, "ready report at");
        ASSERT_FALSE(at.empty()) << ready.out;
        EXPECT_EQ(at.back().text, "PLAY") << shown(at);
        EXPECT_FLOAT_EQ(at.back().x, path.back().x) << "PLAY stays where it is\n" << shown(at) << shown(path);
        EXPECT_FLOAT_EQ(at.back().y, path.back().y) << "PLAY stays where it is\n" << shown(at) << shown(path);
    }
    const testfs::ProgramResult browser =
        run(std::string(kBrowser) + "automatch = 0\n", "800x600",
            std::string("[walk]\nname = automatch\n") + kBrowse +
                "press = footer\npress = right until ?Automatch\n"
                "shows = ##Tooltip|This lobby server does not offer automatch\npress = activate\n");
    ASSERT_EQ(browser.exit_code, 0) << browser.out << browser.err;
    EXPECT_EQ(browser.out.find(" failed: "), std::string::npos) << browser.out;
    const std::vector<Rest> path = rests(browser.out, "automatch");
    ASSERT_GE(path.size(), 2u) << browser.out;
    EXPECT_TRUE(starts(path[path.size() - 2].text, "?Automatch")) << shown(path);
    EXPECT_EQ(path.back().id, path[path.size() - 2].id) << shown(path);
    EXPECT_TRUE(path.back().ring && path.back().in_sight) << shown(path);
    EXPECT_EQ(browser.out.find("netplay call automatch_join"), std::string::npos) << browser.out;

    // At 640 x 480 it is a row of the footer's Actions menu, where the line
    // under it says why, in sight with it; the press leaves the menu open.
    const testfs::ProgramResult actions =
        run(std::string(kBrowser) + "automatch = 0\n", "640x480",
            std::string("[walk]\nname = actions\n") + kBrowse +
                "press = footer\npress = activate\npress = down until ?Automatch\n"
                "shows = ##Popup_|This lobby server does not offer automatch\npress = activate\n"
                "shows = ##Popup_|This lobby server does not offer automatch\n");
    ASSERT_EQ(actions.exit_code, 0) << actions.out << actions.err;
    EXPECT_EQ(actions.out.find(" failed: "), std::string::npos) << actions.out;
    const std::vector<Rest> row = rests(actions.out, "actions");
    ASSERT_GE(row.size(), 2u) << actions.out;
    EXPECT_TRUE(starts(row.back().text, "?Automatch")) << shown(row);
    EXPECT_EQ(row.back().id, row[row.size() - 2].id) << shown(row);
    EXPECT_TRUE(starts(row.back().window, "##Popup_")) << "the menu stays open\n" << shown(row);
    EXPECT_TRUE(row.back().ring && row.back().in_sight) << shown(row);
    EXPECT_EQ(actions.out.find("netplay call automatch_join"), std::string::npos) << actions.out;
}

// Pixels of the focus ring's colour in the screenshot, around the rest's
// rectangle: none where something drawn over the focus hides it.
long ring_pixels(const std::string &shot, const Rest &rest) {
    return png_count_near(shot, png_rgb(0.22f, 0.882f, 0.902f), 48, int(rest.x) - 4, int(rest.y) - 4,
                          int(rest.x + rest.w) + 4, int(rest.y + rest.h) + 4);
}

// Ada reports Zed's line in the room's chat, far below the status line in
// a small window: "Report sent to the moderation queue." comes into sight
// whole (pinned at the top of the page, where the page cannot show both)
// while the focus stays on Zed's name, in sight with its ring, which the
// line does not cover. Once the focus moves on the line is only in its
// place again; a second report brings it up anew. The same from the server
// chat of the browser.
TEST_P(NetplayByKeysAndPad, ReportSentComesIntoSightWithTheFocusKept) {
    const std::string sent = "Report sent to the moderation queue.";
    auto report = [&](const std::string &who, const std::string &label) {
        return "reach = " + who + "\npress = activate\npress = down until Report\npress = activate\n"
               "reach = Send Report\npress = activate\nshows = ##launcher|" + sent + "\nreport = " + label +
               "\nshot = " + file(label + ".png") + "\n";
    };
    for (const char *size : {"640x480", "800x600"}) {
        SCOPED_TRACE(size);
        const std::string at = std::string("_") + size;
        const testfs::ProgramResult r =
            run(std::string(kRoom) + "lobby_chat = Zed|spam spam|acc-zed|m1\n", size,
                "[walk]\nname = room\nexplore = 0\nwait = Leave Lobby\n" + report("Zed", "first" + at) +
                    "press = down\nhides = ##launcher|" + sent + "\n" + report("Zed", "second" + at));
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        EXPECT_EQ(count(r.out, "[test-host] netplay call report_messages "), 2) << r.out;
        for (const std::string &label : {"first" + at, "second" + at}) {
            SCOPED_TRACE(label);
            const std::vector<Rest> rest = rests(r.out, "room report " + label);
            ASSERT_EQ(rest.size(), 1u) << r.out;
            EXPECT_EQ(rest[0].text, "Zed") << shown(rest);
            EXPECT_NE(rest[0].window.find("/##chat_log_"), std::string::npos) << shown(rest);
            EXPECT_TRUE(rest[0].ring && rest[0].in_sight) << shown(rest);
            EXPECT_GT(ring_pixels(file(label + ".png"), rest[0]), 20) << "the ring is hidden\n" << shown(rest);
        }
    }
    const testfs::ProgramResult browser =
        run("mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nlobbies = 12\nchat = Bob|spam|acc-bob|s1\n"
            "enter_room = 0\n",
            "640x480", std::string("[walk]\nname = browser\n") + kBrowse + report("Bob", "browser"));
    ASSERT_EQ(browser.exit_code, 0) << browser.out << browser.err;
    EXPECT_EQ(browser.out.find(" failed: "), std::string::npos) << browser.out;
    const std::vector<Rest> rest = rests(browser.out, "browser report browser");
    ASSERT_EQ(rest.size(), 1u) << browser.out;
    EXPECT_EQ(rest[0].text, "Bob") << shown(rest);
    EXPECT_TRUE(rest[0].ring && rest[0].in_sight) << shown(rest);
    EXPECT_GT(ring_pixels(file("browser.png"), rest[0]), 20) << shown(rest);
}

// A locked lobby's "Join Lobby" has one field, its password, which takes
// the keys as the dialog opens: "abc" typed straight away is kept, the
// first B or Escape ends the typing (the dialog stays, the focus on the
// field with its ring) and Join sends "abc". With nothing typed, the first
// B or Escape ends the typing too, and only the next closes the dialog,
// nothing joined.
TEST_P(NetplayByKeysAndPad, TheJoinPasswordTakesTheKeysAsItsDialogOpens) {
    const std::string locked = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\n"
                               "lobby = room-pw|Secret Room|1|2|1\nenter_room = 0\n";
    const std::string open = "explore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\nreach = Join\n"
                             "press = activate\nwait = Cancel\n";
    const testfs::ProgramResult r =
        run(locked, "800x600",
            "[walk]\nname = typed\n" + open + "type = abc\npress = back\nreport = kept\npress = down\n"
            "press = right until Join\npress = activate\n"
            "[walk]\nname = empty\n" + open + "press = back\nreport = ended\npress = back\nreport = closed\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::string kept = last_rest_line(r.out, "typed report kept");
    EXPECT_NE(kept.find(" in Join Lobby at "), std::string::npos) << "the first press ends the typing\n" << r.out;
    EXPECT_NE(kept.find(" text ***Password ring on sight in"), std::string::npos) << kept;
    EXPECT_EQ(count(r.out, "[test-host] netplay join password sha1="), 1) << r.out;
    EXPECT_NE(r.out.find("[test-host] netplay join password sha1=a9993e364706816aba3e25717850c26c9cd0d89d\n"),
              std::string::npos)
        << "Join sends \"abc\"\n" << r.out;

    const std::string ended = last_rest_line(r.out, "empty report ended");
    EXPECT_NE(ended.find(" in Join Lobby at "), std::string::npos) << "nothing typed, the dialog stays\n" << r.out;
    EXPECT_NE(ended.find(" text Password ring on sight in"), std::string::npos) << ended;
    const std::string closed = last_rest_line(r.out, "empty report closed");
    ASSERT_FALSE(closed.empty()) << r.out;
    EXPECT_EQ(closed.find(" in Join Lobby at "), std::string::npos) << "the next press closes it\n" << closed;
}

// `n` lobbies put at the top of the list, as a live server lists them, all
// in one change.
std::string lobbies_above(int n, char first) {
    std::string change = "change = netplay ";
    for (int i = 0; i < n; ++i) {
        const std::string tag(1, char(first + i));
        change += (i ? " ; " : "") + std::string("lobby_at = 0|room-") + tag + "|Added " + tag + "|1|4|0";
    }
    return change + "\n";
}

// The lobby list changes under the focus, as a live server's does, and each
// press acts on the lobby the focus was on. The ring on Lobby 004's Join:
// three lobbies come above it, six rows above it go, ten more come above it
// (out of the table's sight at 640 x 480); each time the focus stays on its
// Join, in sight with its ring, and A joins Lobby 004; so after the list is
// turned upside down. Lobby 005 is locked:
// its "Join Lobby" names it, the password is typed, two lobbies come above,
// and Join sends the password to Lobby 005. Once Lobby 005 has gone, Join in
// its dialog says so and sends nothing.
TEST_P(NetplayByKeysAndPad, APressActsOnTheLobbyTheFocusWasOnWhileTheListChanges) {
    const std::string locked = "press = down until ?Lobby 005\npress = right\npress = activate\nwait = Cancel\n"
                               "shows = Join Lobby|Lobby 005\ntype = abc\npress = back\n";
    const std::string join = "press = down\npress = right until Join\npress = activate\n";
    const testfs::ProgramResult r =
        run(kBrowser, "640x480",
            std::string("[walk]\nname = rows\n") + kBrowse + "press = down until ?Lobby 004\npress = right\n" +
                lobbies_above(3, 'a') + "report = added\npress = activate\nchange = netplay lobbies_gone = 0|6\n"
                "report = gone\npress = activate\n" + lobbies_above(10, 'd') + "report = many\npress = activate\n"
                "change = netplay lobbies_reversed = 1\nreport = reversed\npress = activate\n"
                "[walk]\nname = locked\n" + kBrowse + locked + lobbies_above(2, 'a') + join +
                "[walk]\nname = left\n" + kBrowse + locked + "change = netplay lobby_gone = room-005\n" + join +
                "wait = Cancel\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    for (const char *at : {"added", "gone", "many", "reversed"}) {
        SCOPED_TRACE(at);
        const std::vector<Rest> rest = rests(r.out, std::string("rows report ") + at);
        ASSERT_EQ(rest.size(), 1u) << r.out;
        EXPECT_EQ(rest[0].text, "Join") << shown(rest);
        EXPECT_TRUE(rest[0].ring && rest[0].in_sight) << shown(rest);
    }
    EXPECT_EQ(count(r.out, "[test-host] netplay call join_lobby room-004 "), 4) << r.out;
    EXPECT_EQ(count(r.out, "[test-host] netplay call join_lobby room-005 "), 1) << r.out;
    EXPECT_EQ(count(r.out, "[test-host] netplay call join_lobby "), 5) << "nothing else joined\n" << r.out;
    EXPECT_EQ(count(r.out, "[test-host] netplay join password sha1=a9993e364706816aba3e25717850c26c9cd0d89d\n"), 1)
        << "the password goes to Lobby 005 alone\n" << r.out;
    EXPECT_NE(r.out.find("[test-host] netplay status \"Selected lobby is no longer available.\"\n"), std::string::npos)
        << r.out;
}

// In the players online (1280 x 960, where the panel shows), the focus on
// Player 003's name: two players come above, the focus stays on the name,
// in sight with its ring, and A opens Player 003's menu.
TEST_P(NetplayByKeysAndPad, ThePlayerOnlineTheFocusIsOnKeepsItWhileTheListChanges) {
    const testfs::ProgramResult r =
        run(kBrowser, "1280x960",
            std::string("[walk]\nname = players\n") + kBrowse + "reach = Player 003\n"
            "change = netplay player_at = 0|Zed|acc-zed ; player_at = 0|Yan|acc-yan\nreport = added\n"
            "change = netplay player_gone = acc-yan\nreport = gone\npress = activate\nshows = ##Popup|Player 003\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    for (const char *at : {"added", "gone"}) {
        SCOPED_TRACE(at);
        const std::vector<Rest> rest = rests(r.out, std::string("players report ") + at);
        ASSERT_EQ(rest.size(), 1u) << r.out;
        EXPECT_EQ(rest[0].text, "Player003") << shown(rest);
        EXPECT_TRUE(rest[0].ring && rest[0].in_sight) << shown(rest);
    }
}

// In the room of kRoom, as its host, the ring on the Kick of Cy in P3: Cy
// moves to P4 as Dee sits down in P3, and A kicks Cy, in P4; the focus
// stays on Cy's row, in sight with its ring. Once Cy has left, the focus
// stays on the emptied seat. As a guest, with the ring on Cy's row in P3,
// the same change, and A opens Cy's menu, not Dee's.
TEST_P(NetplayByKeysAndPad, APressActsOnTheRoomMemberTheFocusWasOnWhenSeatsChange) {
    const std::string moves = "change = netplay member_seat = Cy|3 ; member = Dee|2|30|r|DE|acc-dee\n";
    const testfs::ProgramResult host =
        run(kRoom, "640x480",
            "[walk]\nname = host\nexplore = 0\nwait = Leave Lobby\npress = down until P3\npress = right\n"
            "report = kick\n" + moves + "report = moved\npress = activate\nchange = netplay member_gone = Cy\n"
            "report = left\n");
    ASSERT_EQ(host.exit_code, 0) << host.out << host.err;
    EXPECT_EQ(host.out.find(" failed: "), std::string::npos) << host.out;
    const std::vector<Rest> kick = rests(host.out, "host report kick"), moved = rests(host.out, "host report moved"),
                            left = rests(host.out, "host report left");
    ASSERT_TRUE(kick.size() == 1 && moved.size() == 1 && left.size() == 1) << host.out;
    EXPECT_EQ(moved[0].x, kick[0].x) << shown(moved);
    EXPECT_GT(moved[0].y, kick[0].y) << "on Cy's Kick, a row down\n" << shown(kick) << shown(moved);
    EXPECT_TRUE(moved[0].ring && moved[0].in_sight) << shown(moved);
    EXPECT_EQ(count(host.out, "[test-host] netplay call kick_member "), 1) << host.out;
    EXPECT_NE(host.out.find("[test-host] netplay call kick_member 3\n"), std::string::npos) << "Cy, in P4\n" << host.out;
    EXPECT_TRUE(starts(left[0].text, "P4Openslot")) << "the emptied seat\n" << shown(left);
    EXPECT_TRUE(left[0].ring && left[0].in_sight) << shown(left);

    const std::string guest_room = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nin_room = 1\n"
                                   "room_size = 4\nmember = Bo|0|40|hr|DE|acc-bo\nmember = Ada|1|-1|l\n"
                                   "member = Cy|2|95|r|DE|acc-cy\n";
    const testfs::ProgramResult guest =
        run(guest_room, "640x480",
            "[walk]\nname = guest\nexplore = 0\nwait = Leave Lobby\npress = down until P3\n" + moves +
                "report = moved\npress = activate\nshows = ##Popup|Cy\nhides = ##Popup|Dee\n");
    ASSERT_EQ(guest.exit_code, 0) << guest.out << guest.err;
    EXPECT_EQ(guest.out.find(" failed: "), std::string::npos) << guest.out;
    const std::vector<Rest> row = rests(guest.out, "guest report moved");
    ASSERT_EQ(row.size(), 1u) << guest.out;
    EXPECT_TRUE(starts(row[0].text, "P4?Cy")) << shown(row);
    EXPECT_TRUE(row[0].ring && row[0].in_sight) << shown(row);
}

// Enter or A on a lobby row joins it as its Join does: Lobby 004 at once,
// the locked Lobby 005 through its "Join Lobby". At 640 x 480 the name its
// column cuts shows whole in a tooltip for the focus on its row's Join too.
TEST_P(NetplayByKeysAndPad, APressOnALobbyRowJoinsItAndItsJoinShowsItsCutName) {
    const testfs::ProgramResult r =
        run(long_lobby(), "640x480",
            std::string("[walk]\nname = row\n") + kBrowse + "press = down until ?Lobby 004\npress = activate\n"
                "press = down\npress = activate\nshows = Join Lobby|Lobby 005\n"
                "[walk]\nname = join\n" + kBrowse + "press = down until ?Sunday\npress = right\n"
                "shows = ##Tooltip|Sunday Evening Friendly Cup\nreport = join\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    EXPECT_EQ(count(r.out, "[test-host] netplay call join_lobby "), 1) << r.out;
    EXPECT_NE(r.out.find("[test-host] netplay call join_lobby room-004 "), std::string::npos) << r.out;
    const std::vector<Rest> join = rests(r.out, "join report join");
    ASSERT_EQ(join.size(), 1u) << r.out;
    EXPECT_EQ(join[0].text, "Join") << shown(join);
}

// Ignored & Blocked with one player in it, opened from Bo's seat menu in
// the room: Remove empties the list, and the focus goes to the nearest
// control, Close, in sight with its ring; the next A or Enter closes the
// dialog.
TEST_P(NetplayByKeysAndPad, AfterTheLastRemoveTheFocusIsOnCloseWithItsRing) {
    testfs::write_file(file("moderation.ini"), "[ignored]\nacc-zed = Zed\n");
    const testfs::ProgramResult r =
        run(kRoom, "800x600",
            "[walk]\nname = list\nexplore = 0\nwait = Leave Lobby\nreach = Bo within lobby_seats\npress = menu\n"
            "reach = Moderation list\npress = activate\nwait = Remove\nreach = Remove\npress = activate\n"
            "wait = Close\nreport = removed\npress = activate\nhides = Ignored|Close\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const size_t at = r.out.find("[test-host] walk list report removed focus ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_NE(line.find(" in Ignored & Blocked at "), std::string::npos) << line;
    EXPECT_TRUE(ends(line, " text Close ring on sight in")) << line;
}

// A double tap is one press: the page or dialog the first press opens takes
// no press for a quarter of a second from its first frame. Leave Lobby
// pressed twice 120 ms apart leaves the room, and the browser it comes back
// to, the focus on the Join that entered the room, joins nothing; A twice
// on Online Netplay opens the sign-in page, and the sign-in does not start.
TEST_P(NetplayByKeysAndPad, ADoubleTapIsOnePressOnThePageItOpens) {
    const std::string browser = "mode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nlobbies = 3\n"
                                "room_on_join = 1\nroom_size = 2\nmember = Ada|0|-1|l\nmember = Bo|1|48|hr\n";
    const testfs::ProgramResult left =
        run(browser, "800x600",
            "[walk]\nname = leave\nexplore = 0\nnetplay = online\nview = netplay\nwait = ada_discord\nreach = Join\n"
            "press = activate\nwait = Leave Lobby\npress = footer\npress = activate*2 every 120\nwait = Host Lobby\n"
            "report = back\n");
    ASSERT_EQ(left.exit_code, 0) << left.out << left.err;
    EXPECT_EQ(left.out.find(" failed: "), std::string::npos) << left.out;
    EXPECT_EQ(count(left.out, "[test-host] netplay call join_lobby "), 1) << "the room left is not joined again\n"
                                                                          << left.out;
    EXPECT_EQ(count(left.out, "[test-host] netplay call leave_lobby"), 1) << left.out;
    const std::vector<Rest> back = rests(left.out, "leave report back");
    EXPECT_EQ(back.size(), 1u) << left.out;
    for (const Rest &at : back) {
        EXPECT_EQ(at.text, "Join") << shown(back);
        EXPECT_TRUE(at.ring && at.in_sight) << shown(back);
    }

    const testfs::ProgramResult signin =
        run("mode = 2\nsignin = 0\nconnected = 1\n", "800x600",
            "[walk]\nname = online\nexplore = 0\nreach = NETPLAY\npress = activate\nwait = Online Netplay\n"
            "reach = Online Netplay\npress = activate*2 every 120\nwait = Sign in with Discord\nreport = page\n");
    ASSERT_EQ(signin.exit_code, 0) << signin.out << signin.err;
    EXPECT_EQ(signin.out.find(" failed: "), std::string::npos) << signin.out;
    EXPECT_EQ(signin.out.find("[test-host] netplay call signin_start"), std::string::npos) << signin.out;
    const std::vector<Rest> page = rests(signin.out, "online report page");
    ASSERT_EQ(page.size(), 1u) << signin.out;
    EXPECT_TRUE(page[0].ring && page[0].in_sight) << shown(page);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NetplayByKeysAndPad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "pad" : "keys"; });

}  // namespace
