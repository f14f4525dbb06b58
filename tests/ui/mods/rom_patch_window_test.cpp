// The ROM PATCH row in a real window under a virtual X server: a SUPER
// NINTENDO game of the test host, a patch picked through the desktop dialog
// (a fake zenity), and PLAY handing the stand-in runtime the patched-ROM
// cache, whose bytes the test works out on its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bps_encoder.h"
#include "media_test_util.h"
#include "release_assets.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Browse in the ROM PATCH row of the Mods view and PLAY, in the 1100 x 880
// window.
const char kOpenMods[] = "mark;view:mods;mark;";
const char kBrowse[] = "click:925,188;mark;";
// A mark after PLAY waits until the launch has gone through (the window
// closes) or was stopped.
const char kPlay[] = "click:970,818;mark;";

std::string text(const Bytes &b) { return std::string(b.begin(), b.end()); }

class RomPatchWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        mkdir(dir_.file("cache").c_str(), 0755);
        mkdir(dir_.file("bin").c_str(), 0755);
        for (size_t i = 0; i < rom_.size(); ++i) rom_[i] = uint8_t(i * 13 + (i >> 7));
        testfs::write_file(dir_.file("game.sfc"), text(rom_));
        // The desktop dialog answers with the path in answer.txt.
        testfs::write_file(dir_.file("bin/zenity"), "#!/bin/sh\ncat \"" + dir_.file("answer.txt") + "\"\n");
        chmod(dir_.file("bin/zenity").c_str(), 0755);
        // The stand-in runtime notes the game path it got and that file's
        // inode and modification time, one line per start.
        testfs::write_file(dir_.file("runtime.sh"), "#!/bin/sh\nprintf '%s %s\\n' \"$1\" \"$(stat -c '%i %.9Y' "
                                                    "\"$1\")\" >> \"" + dir_.file("runtime.log") + "\"\n");
        chmod(dir_.file("runtime.sh").c_str(), 0755);
    }

    testfs::ProgramResult run(const std::string &patch_path, int runs, const std::string &script) {
        testfs::write_file(dir_.file("answer.txt"), patch_path + "\n");
        testfs::write_file(dir_.file("host.ini"),
                           "[descriptor]\ntitle = Patch Test\nconsole_name = SUPER NINTENDO\nconsole_key = snes\n"
                           "offers_rom_patch = 1\nrom_patch_cache_dir = " + dir_.file("cache") +
                               "\nrom_sha1 = " + media_test::sha1_hex(rom_) + "\n[game]\npath = " + dir_.file("game.sfc") +
                               "\n[run]\nruns = " + std::to_string(runs) + "\nruntime = " + dir_.file("runtime.sh") +
                               "\n");
        script_ = script;
        path_ = dir_.path() + "/bin:" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), {{"PATH", path_.c_str()}}));
    }

    // The stand-in runtime's lines, once it has written `count` of them.
    std::vector<std::string> runtime_lines(size_t count) const {
        std::vector<std::string> lines;
        for (int waited = 0; waited < 20000; waited += 20) {
            lines.clear();
            std::istringstream in(testfs::exists(dir_.file("runtime.log")) ? testfs::read_file(dir_.file("runtime.log"))
                                                                         : "");
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= count) break;
            const struct timespec ts = {0, 20 * 1000 * 1000};
            nanosleep(&ts, nullptr);
        }
        return lines;
    }

    std::string cache_of(const Bytes &patch) const {
        return dir_.file("cache/" + media_test::sha1_hex(rom_) + "-" + media_test::sha1_hex(patch) + ".sfc");
    }

    testfs::TempDir dir_;
    Bytes rom_ = Bytes(8192);
    std::string script_, path_;
};

bool has(const testfs::ProgramResult &r, const std::string &text) { return r.out.find(text) != std::string::npos; }

TEST_F(RomPatchWindow, PlayStartsThePatchedCacheAndTheNextPlayReusesIt) {
    // An IPS patch that changes bytes and grows the image, and a BPS patch.
    Bytes ips = {'P', 'A', 'T', 'C', 'H', 0x00, 0x00, 0x10, 0x00, 0x03, 'a', 'b', 'c',
                 0x00, 0x20, 0x08, 0x00, 0x02, 'Z', 'Z', 'E', 'O', 'F'};
    Bytes ips_target = rom_;
    std::memcpy(ips_target.data() + 0x10, "abc", 3);
    ips_target.resize(0x200A, 0);
    std::memcpy(ips_target.data() + 0x2008, "ZZ", 2);
    Bytes bps_target = rom_;
    for (size_t i = 100; i < 200; ++i) bps_target[i] ^= 0xFF;
    bps_target.insert(bps_target.end(), {'e', 'n', 'd'});
    const Bytes bps = bps_test::bps_encode(rom_, bps_target);

    const struct {
        const char *name;
        Bytes patch, target;
    } cases[] = {{"fix.ips", ips, ips_target}, {"fix.bps", bps, bps_target}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir_.file("runtime.log").c_str());
        testfs::write_file(dir_.file(c.name), text(c.patch));
        // The second window goes on with the script where the first left it.
        const testfs::ProgramResult r =
            run(dir_.file(c.name), 2, std::string(kOpenMods) + kBrowse + kPlay + "mark;" + kPlay);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string cache = cache_of(c.patch);
        EXPECT_TRUE(has(r, "[test-host] result=0 path=" + cache + "\n")) << r.out;
        EXPECT_TRUE(has(r, "rom patch status=Patch prepared and checksum-verified.\n")) << r.out;
        const std::vector<std::string> lines = runtime_lines(2);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].substr(0, cache.size() + 1), cache + " ");
        EXPECT_EQ(lines[1], lines[0]) << "the second Play starts the same file, not written again";
        EXPECT_EQ(testfs::read_file(cache), text(c.target));
        EXPECT_EQ(testfs::read_file(dir_.file("game.sfc")), text(rom_)) << "the image itself is never changed";
    }
}

TEST_F(RomPatchWindow, ACorruptPatchStopsPlayWithItsReason) {
    for (const char *name : {"bad.ips", "bad.bps"}) {
        SCOPED_TRACE(name);
        // Cut short: the IPS record and the BPS footer are missing bytes.
        const Bytes bad = name[4] == 'i' ? Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 16, 0, 40, 'x', 'y'}
                                         : Bytes{'B', 'P', 'S', '1', 0x80, 0x80, 0x80, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                 11, 12};
        testfs::write_file(dir_.file(name), text(bad));
        const testfs::ProgramResult r =
            run(dir_.file(name), 1, std::string(kOpenMods) + kBrowse + kPlay + "quit");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has(r, "rom patch status=Patch rejected: wrong source, invalid data, or checksum failure.\n"))
            << r.out;
        EXPECT_TRUE(has(r, "[test-host] result=1 path=\n")) << r.out;
        EXPECT_FALSE(testfs::exists(dir_.file("runtime.log"))) << "nothing started";
        EXPECT_TRUE(std::filesystem::is_empty(dir_.file("cache"))) << "no cache file, finished or not";
    }
}

}  // namespace
