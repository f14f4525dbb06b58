// Where the launcher lives and what it reads and writes, as a player meets it:
// this build's host (with a fixture's digest pinned) in a release folder E,
// started in a real window under a virtual X server, through a link, again
// and again, and with FIFOs lying in place of its files.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pinned_window.h"
#include "png_probe.h"
#include "sha1_text.h"

namespace {

using namespace pinned_window;

const char kClickPlay[] = "click:970,818";
const char kTickSkip[] = "click:40,818";
const char kConfirmSkip[] = "click:547,483";

std::vector<std::string> names_in(const std::string &folder) {
    std::vector<std::string> names;
    if (DIR *d = opendir(folder.c_str())) {
        while (struct dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A text as the pinned host prints what a frame drew: without its spaces.
std::string as_drawn(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

bool is_fifo(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class LauncherFolder : public PinnedWindow {
  protected:
    LauncherFolder() : PinnedWindow(true, true) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
        image_ = release_.file("Quorvel DS.nds");
    }

    // Starts the launcher as `program` (the executable or a link to it) in
    // the working folder cwd, in a window when display is set.
    testfs::ProgramResult run(const std::string &program, const std::string &cwd, const std::string &script,
                              const std::vector<std::string> &args = {}, bool display = true,
                              const Env &more = {}) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        testfs::XServerOptions server;
        server.timeout_s = 60;
        if (display)
            argv = testfs::under_x_server(argv, server);
        else
            argv.insert(argv.begin(), {"/usr/bin/timeout", "-s", "KILL", "60"});
        script_ = script;
        Env env = testfs::window_test_env(script_.empty() ? nullptr : script_.c_str(),
                                          {{"QVDS_PINNED_SHA1", sha1_}, {"PALVO_NETPLAY_LAUNCH", nullptr}});
        if (!display) env.insert(env.end(), {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
        env.insert(env.end(), more.begin(), more.end());
        return testfs::run_program(argv, cwd, env);
    }

    std::string image_;
};

// A link in a bin folder, started from the player's home: the launcher finds
// its release beside the real file, works there, and writes nothing where it
// was started or where the link lies.
TEST_F(LauncherFolder, StartedThroughALinkItWorksInItsOwnFolder) {
    testfs::TempDir bin, home;
    const std::string link = bin.file("quorvel");
    ASSERT_EQ(symlink(exe_.c_str(), link.c_str()), 0);
    const std::string via_link = home.file("via-link.png"), direct = home.file("direct.png");

    testfs::ProgramResult r = run(link, home.path(), "mark;shot:" + via_link + ";" + kClickPlay + ";wait:1000");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(record.cwd, release_.path());
    ASSERT_GE(record.args.size(), 5u);
    EXPECT_EQ(record.args[0], release_.file("nds_runner.exe"));
    EXPECT_EQ(record.args[4], image_);
    // E's files: the bindings the runtime reads and the remembered image.
    EXPECT_TRUE(testfs::exists(release_.file("keybinds.ini")));
    EXPECT_EQ(testfs::read_file(release_.file("rom.cfg")), image_ + "\n");
    EXPECT_EQ(names_in(bin.path()), std::vector<std::string>{"quorvel"});
    EXPECT_EQ(names_in(home.path()), std::vector<std::string>{"via-link.png"});

    // Through the link the window looks as it does started from E itself:
    // its fonts and pictures were found.
    r = run(exe_, release_.path(), "mark;shot:" + direct);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    PngImage a, b;
    ASSERT_TRUE(a.load(via_link));
    ASSERT_TRUE(b.load(direct));
    long differing = 0;
    for (int y = 0; y < 880; ++y)
        for (int x = 0; x < 1100; ++x) differing += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differing, 0);
}

// "Skip launcher on boot" and a changed setting are kept in the host's own
// settings file: the next start goes straight to the runtime (no display is
// needed), and "--launcher" brings the window back.
TEST_F(LauncherFolder, SkipAndSupersamplingLastUntilTheNextStart) {
    testfs::ProgramResult r = run(exe_, release_.path(), std::string("mark;") + kTickSkip + ";mark;" +
                                                             kConfirmSkip + ";mark",
                                  {}, true, {{"QVDS_TEST_SUPERSAMPLING", "3"}});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    // Each choice is written when it is made: supersampling in the first
    // frame, the skip later.
    EXPECT_EQ(testfs::read_file(release_.file("qvds_settings.ini")),
              "[NintendoDS]\nSupersampling = 3\n\n[General]\nSkipLauncher = 1\n");
    EXPECT_FALSE(release_.wait_record(200).present);

    r = run(exe_, release_.path(), "", {}, false);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window skipped"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    const auto at = std::find(record.args.begin(), record.args.end(), "--supersampling");
    ASSERT_NE(at, record.args.end());
    EXPECT_EQ(*(at + 1), "3");
    EXPECT_EQ(record.args[4], image_);

    release_.clear_record();
    r = run(exe_, release_.path(), "mark", {"--launcher"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(release_.wait_record(200).present);
    // Nothing changed in that window, so the file is as it was.
    EXPECT_EQ(testfs::read_file(release_.file("qvds_settings.ini")),
              "[NintendoDS]\nSupersampling = 3\n\n[General]\nSkipLauncher = 1\n");
}

// Every dump of the game is 8 MiB or more and is hashed on the job worker:
// with "Skip launcher on boot" the decision waits for that hashing, so the
// runtime starts and no window opens (no display is even needed).
TEST_F(LauncherFolder, SkipStartsTheRuntimeWithAnImageOfRealSize) {
    testfs::write_sparse(image_, "quorvel", off_t(64) << 20);
    snprintf(sha1_, sizeof sha1_, "%s", sha1_of_file(image_).c_str());
    testfs::write_file(release_.file("qvds_settings.ini"), "[General]\nSkipLauncher = 1\n");
    const testfs::ProgramResult r = run(exe_, release_.path(), "", {}, false);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window skipped"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(record.args[4], image_);
}

// A shortcut starts the launcher with its image as argument: that image is
// the one shown and started, whatever the launcher remembered; a missing
// one says so in the game panel instead of being replaced.
TEST_F(LauncherFolder, TheImageOfAShortcutIsTheOneStarted) {
    testfs::TempDir games;
    const std::string named = games.file("second copy.nds");
    testfs::copy_file(image_, named, false);
    testfs::write_file(release_.file("rom.cfg"), image_ + "\n");

    testfs::ProgramResult r = run(exe_, games.path(), std::string("mark;") + kClickPlay + ";wait:1000",
                                  {"second copy.nds"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(record.args[4], named);

    release_.clear_record();
    r = run(exe_, games.path(), "mark", {games.file("gone.nds")}, true, {{"QVDS_TEST_TEXT", "1"}});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("gone.nds"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(as_drawn("This file could not be opened")), std::string::npos) << r.out;
}

// An image whose path holds a line feed plays (the runtime gets the whole
// path), but rom.cfg, one line, cannot hold it: it keeps the image it
// remembered, which the next start shows, and the window says why.
TEST_F(LauncherFolder, APathWithALineFeedIsPlayedButNotRemembered) {
    testfs::write_file(release_.file("rom.cfg"), image_ + "\n");
    testfs::TempDir games;
    const std::string odd = games.file("line\nfeed.nds");
    testfs::copy_file(image_, odd, false);
    testfs::ProgramResult r = run(exe_, games.path(), std::string("mark;") + kClickPlay + ";wait:1000", {odd}, true,
                                  {{"QVDS_TEST_TEXT", "1"}});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    const std::string raw = testfs::read_file(release_.file("runner-record.txt"));
    EXPECT_NE(raw.find("arg=" + odd + "\n"), std::string::npos) << raw;
    EXPECT_EQ(testfs::read_file(release_.file("rom.cfg")), image_ + "\n");
    EXPECT_NE(r.out.find(as_drawn("the image's path holds a line break.")), std::string::npos) << r.out;

    r = run(exe_, release_.path(), "mark", {}, true, {{"QVDS_TEST_TEXT", "1"}});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ROMverifiedRegionEuropeFileQuorvelDS.nds"), std::string::npos) << r.out;
}

// FIFOs (which nobody ever writes) in place of every file the launcher reads
// at start: each counts as unreadable, the first frame is drawn, and none is
// replaced.
TEST_F(LauncherFolder, FifosInPlaceOfItsFilesDoNotHoldUpTheFirstFrame) {
    ASSERT_EQ(unlink(release_.file("assets").c_str()), 0);
    ASSERT_EQ(unlink(image_.c_str()), 0);
    for (const char *folder : {"assets", "assets/img", "assets/fonts"})
        ASSERT_EQ(mkdir(release_.file(folder).c_str(), 0755), 0);
    for (const std::string &name : names_in(PALVO_RELEASE_DIR "/assets/img"))
        symlink((PALVO_RELEASE_DIR "/assets/img/" + name).c_str(), release_.file("assets/img/" + name).c_str());
    unlink(release_.file("assets/img/boxart.tga").c_str());
    const std::vector<std::string> fifos = {
        "Quorvel DS.nds", "keybinds.ini",         "config.ini",           "qvds_mods.ini",
        "qvds_settings.ini", "rom.cfg",           "disc.cfg",             "assets/theme_game.ini",
        "assets/img/boxart.tga", "assets/fonts/LatoLatin-Regular.ttf", "assets/fonts/DejaVuSans.ttf"};
    for (const std::string &name : fifos) ASSERT_EQ(mkfifo(release_.file(name).c_str(), 0644), 0) << name;

    testfs::TempDir shots;
    const std::string shot = shots.file("first.png");
    const testfs::ProgramResult r = run(exe_, release_.path(), "shot:" + shot);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    PngImage png;
    ASSERT_TRUE(png.load(shot));
    EXPECT_EQ(png.width, 1100);
    for (const std::string &name : fifos) EXPECT_TRUE(is_fifo(release_.file(name))) << name;
}

} // namespace
