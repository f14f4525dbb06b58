// A fake "zenity" first on PATH with a display set, so the native dialog
// route runs without a desktop. It records its arguments one a line in
// args.txt and answers as FAKE_ZENITY_EXIT and FAKE_ZENITY_ANSWER say.
#ifndef PALVO_TEST_FAKE_DIALOG_H
#define PALVO_TEST_FAKE_DIALOG_H

#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

class FakeZenity {
  public:
    // exit_code 0 answers `answer` on standard output.
    FakeZenity(int exit_code, const std::string &answer)
        : path_env_("PATH", (dir_.path() + ":" + base_path()).c_str()),
          display_env_("DISPLAY", ":99"),
          exit_env_("FAKE_ZENITY_EXIT", std::to_string(exit_code).c_str()),
          answer_env_("FAKE_ZENITY_ANSWER", answer.c_str()),
          record_env_("FAKE_ZENITY_RECORD", dir_.file("args.txt").c_str()) {
        testfs::write_file(dir_.file("zenity"),
                           "#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$FAKE_ZENITY_RECORD\"\n"
                           "[ \"$FAKE_ZENITY_EXIT\" = 0 ] && printf '%s\\n' \"$FAKE_ZENITY_ANSWER\"\n"
                           "exit \"$FAKE_ZENITY_EXIT\"\n");
        chmod(dir_.file("zenity").c_str(), 0755);
    }
    std::vector<std::string> args() const {
        std::vector<std::string> lines;
        std::istringstream in(testfs::read_file(dir_.file("args.txt")));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool ran() const { return testfs::exists(dir_.file("args.txt")); }

  private:
    static std::string base_path() {
        const char *p = getenv("PATH");
        return p ? p : "/usr/bin:/bin";
    }
    testfs::TempDir dir_;
    testfs::ScopedEnv path_env_, display_env_, exit_env_, answer_env_, record_env_;
};

// No dialog program can run: no display.
class NoDialog {
  public:
    NoDialog() : display_("DISPLAY", nullptr), wayland_("WAYLAND_DISPLAY", nullptr) {}

  private:
    testfs::ScopedEnv display_, wayland_;
};

#endif
