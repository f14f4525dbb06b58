// What the window tests of this build's host share: the pinned host
// (pinned_host.cpp) as the launcher of a release folder beside the release's
// assets, started there under an X server of its own with a UI script, and the
// helpers that read what it wrote.
#ifndef PALVO_TEST_HOST_PINNED_WINDOW_H
#define PALVO_TEST_HOST_PINNED_WINDOW_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "release_folder.h"
#include "run_program.h"
#include "test_files.h"
#include "x_server.h"

namespace pinned_window {

using Env = testfs::EnvChanges;

// The argument after name in a command line, or "(missing)".
inline std::string arg_after(const std::vector<std::string> &args, const char *name) {
    const auto at = std::find(args.begin(), args.end(), name);
    return at == args.end() || at + 1 == args.end() ? "(missing)" : *(at + 1);
}

inline std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "before -> after" for each line that differs; both must have as many lines.
inline std::vector<std::string> changed_lines(const std::string &before, const std::string &after) {
    const std::vector<std::string> a = lines_of(before), b = lines_of(after);
    if (a.size() != b.size()) return {"(line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + ")"};
    std::vector<std::string> changed;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.push_back(a[i] + " -> " + b[i]);
    return changed;
}

class PinnedWindow : public ::testing::Test {
  protected:
    PinnedWindow(bool with_runtime, bool with_game_toml) : release_(with_runtime, with_game_toml) {}

    void SetUp() override {
        exe_ = release_.file("qvds_launcher");
        testfs::copy_file(PINNED_HOST, exe_, true);
        symlink(PALVO_RELEASE_DIR "/assets", release_.file("assets").c_str());
    }

    // A 64 KiB default image whose digest the host pins.
    void verified_image() {
        const std::string bytes(64 * 1024, 'q');
        testfs::write_file(release_.file("Quorvel DS.nds"), bytes);
        uint8_t digest[20];
        palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
        palvoui_sha1_hex(digest, sha1_);
    }

    // The host's mods without adaptive widescreen, so that the screen layout
    // is the player's.
    void without_widescreen() {
        testfs::write_file(release_.file("qvds_mods.ini"), "adaptive_widescreen=0\ndiagnostics=1\n");
    }

    // The launcher, with the arguments after it, run with the script on a
    // screen of its own (screen_, 1920 x 1200 unless a test asks for more);
    // prefix (a program and its arguments) runs it.
    testfs::ProgramResult run_window(const std::string &script, const Env &more, int timeout_s = 120,
                                     const std::vector<std::string> &args = {},
                                     const std::vector<std::string> &prefix = {}) {
        script_ = script;
        std::vector<std::string> command = prefix;
        command.push_back(exe_);
        command.insert(command.end(), args.begin(), args.end());
        testfs::XServerOptions server;
        server.timeout_s = timeout_s;
        server.screen = screen_;
        return testfs::run_program(testfs::under_x_server(command, server), release_.path(),
                                   testfs::window_test_env(script_.c_str(), more));
    }

    std::string file(const std::string &name) const { return testfs::read_file(release_.file(name)); }

    testfs::ReleaseFolder release_;
    std::string exe_, script_;
    std::string screen_ = "1920x1200x24";  // the virtual screen, width x height x depth
    char sha1_[41] = {};
};

}  // namespace pinned_window

#endif
