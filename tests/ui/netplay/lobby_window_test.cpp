// The lobby room as a player meets it, in a real window under Xvfb with the
// fake service: eight seats and a spectator table, a chat line with colour
// emoji, dragging a player to the spectators and the host's PLAY.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "window_rects.h"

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
        mkdir(dir_.file("assets").c_str(), 0755);
        symlink(PALVO_RELEASE_DIR "/assets/fonts", dir_.file("assets/fonts").c_str());
        symlink(PALVO_RELEASE_DIR "/assets/img", dir_.file("assets/img").c_str());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    testfs::ProgramResult run(const std::string &netplay, const std::vector<std::string> &steps,
                              const std::string &more = "") {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Netplay Test\n[settings]\nplayer_name = Ada\n[game]\npath = " +
                                          dir_.file("game.nds") + "\n[netplay]\n" + netplay + more);
        script_.clear();
        for (const std::string &step : steps) script_ += step + ";";
        const std::vector<std::string> argv = {"/usr/bin/timeout", "-s", "KILL", "120", "/usr/bin/xvfb-run", "-a",
                                               "-n", std::to_string(6400 + getpid() % 2000), "-s",
                                               "-screen 0 1920x1200x24", test_host_program(dir_.path()), dir_.path(),
                                               host_file};
        const Env env = {{"JNX_SCRIPT", script_.c_str()},     {"JNX_TEST_HIDDEN", "1"},
                         {"LIBGL_ALWAYS_SOFTWARE", "1"},       {"LP_NUM_THREADS", "0"},
                         {"PALVO_MESSAGEBOX_STDERR_ONLY", "1"}};
        return testfs::run_program(argv, dir_.path(), env);
    }

    std::string shot(const std::string &name) const { return "shot:" + dir_.file(name); }

    testfs::TempDir dir_;
    std::string script_;
};

bool has(const testfs::ProgramResult &r, const std::string &line) { return r.out.find(line) != std::string::npos; }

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
        run(kRoom, {"wait:20", shot("room.png"), "press:" + std::to_string(kHandleX) + "," + std::to_string(kP2Y),
                    "move:60,300", "move:200,500", "move:300," + std::to_string(kS2Y),
                    "move:302," + std::to_string(kS2Y), "release:302," + std::to_string(kS2Y), "wait:3"},
            "[run]\nwindows_at = 20\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The room's seat tables and chat keep their rows inside the window
    // and draw nothing past their clips.
    expect_view_fits(r.out, "[test-host] ", 20, 1100.0f, "no panels", "room of eight seats");
    // The seat pane scrolls when the seats outgrow it; the chat stays beside it.
    const std::vector<ReportedWindow> windows = reported_windows(r.out, "[test-host] ", 20);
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

TEST_F(LobbyWindow, HostsPlayStartsTheMatchWithTheSettingsInOrder) {
    const testfs::ProgramResult r = run(kRoom, {"wait:10", kPlay, "wait:5"});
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

}  // namespace
