// The release as shipped with the pinned host (tests/ui/shell/pinned_host.cpp)
// as its launcher and a default image beside it that the host verifies, run
// in a real window under a virtual X server, with the controls its frames
// laid out read back from its standard output.
#ifndef PALVO_TEST_PINNED_RELEASE_H
#define PALVO_TEST_PINNED_RELEASE_H

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "media/palvoui_checksum.h"
#include "release_assets.h"
#include "release_folder.h"
#include "run_program.h"
#include "test_files.h"
#include "window_rects.h"
#include "x_server.h"

struct PinnedRun {
    int exit_code = -1;
    std::string out, err;
};

class PinnedRelease {
  public:
    // image_bytes: the size of the default image "Quorvel DS.nds".
    explicit PinnedRelease(size_t image_bytes = 4096) : release_(true, true) {
        testfs::link_release_assets(release_.path());
        testfs::copy_file(PINNED_HOST, release_.file("qvds_launcher"), true);
        std::string image(image_bytes, '\0');
        for (size_t i = 0; i < image.size(); ++i) image[i] = char((i * 131 + (i >> 12) * 7 + 3) & 0xff);
        testfs::write_file(release_.file("Quorvel DS.nds"), image);
        uint8_t digest[20];
        palvoui_sha1_compute(image.data(), image.size(), digest);
        char hex[41];
        palvoui_sha1_hex(digest, hex);
        pin_ = hex;
    }

    const testfs::ReleaseFolder &release() const { return release_; }
    // The host pins another digest: the image is not recognized.
    void pin_another_digest() { pin_ = std::string(40, '0'); }
    // The window shows (tests hide it): the X pointer, which rests in the
    // middle of the screen, then lies over it as a player's would.
    void show_window() { shown_ = true; }
    std::string scratch(const std::string &name) const { return scratch_.file(name); }

    // Runs the launcher with the script on an X screen of the given size.
    PinnedRun run(const std::string &script, const std::vector<std::string> &env = {},
                  const std::string &screen = "1920x1200") const {
        testfs::EnvChanges changes = testfs::window_test_env(
            script.c_str(), {{"HOME", scratch_.path().c_str()}, {"TEST_PIN_SHA1", pin_.c_str()}});
        if (shown_) {
            for (auto &c : changes)
                if (c.first == "JNX_TEST_HIDDEN") c.second = nullptr;
        }
        std::string cmd = "cd '" + release_.path() + "' && env " + testfs::env_words(changes);
        for (const std::string &e : env) cmd += "'" + e + "' ";
        testfs::XServerOptions server;
        server.screen = screen + "x24";
        cmd += testfs::under_x_server_words(server) + "./qvds_launcher >'" + scratch_.file("out") + "' 2>'" +
               scratch_.file("err") + "'";
        const int status = system(cmd.c_str());
        PinnedRun r;
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = testfs::read_file(scratch_.file("out"));
        r.err = testfs::read_file(scratch_.file("err"));
        return r;
    }

  private:
    testfs::ReleaseFolder release_;
    testfs::TempDir scratch_;
    std::string pin_;
    bool shown_ = false;
};

#endif
