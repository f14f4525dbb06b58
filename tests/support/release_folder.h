// A release folder as shipped, in a temporary folder: the launcher's folder E
// with, on request, the stand-in runtime "nds_runner.exe" (which records how it
// was started in runner-record.txt) and "game.toml".
#ifndef PALVO_TEST_RELEASE_FOLDER_H
#define PALVO_TEST_RELEASE_FOLDER_H

#include <time.h>

#include <cstdio>

#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace testfs {

// What the stand-in runtime saw.
struct RunnerRecord {
    bool present = false;
    std::string cwd, renderer, survivors;
    std::vector<std::string> args;
};

class ReleaseFolder {
  public:
    ReleaseFolder(bool with_runtime, bool with_game_toml) {
        if (with_runtime) copy_file(PALVO_RUNNER_STANDIN, dir_.file("nds_runner.exe"), true);
        if (with_game_toml) write_file(dir_.file("game.toml"), "[game]\nid = \"qvds\"\n");
    }
    const std::string &path() const { return dir_.path(); }
    std::string file(const std::string &name) const { return dir_.file(name); }

    // Waits up to timeout_ms for the runtime's record and reads it, from the
    // release folder or from the folder given as RUNNER_RECORD_DIR.
    RunnerRecord wait_record(int timeout_ms = 20000, const std::string &folder = "") const {
        RunnerRecord r;
        const std::string name = (folder.empty() ? dir_.path() : folder) + "/runner-record.txt";
        for (int waited = 0; !exists(name) && waited < timeout_ms; waited += 10) {
            struct timespec ts = {0, 10 * 1000 * 1000};
            nanosleep(&ts, nullptr);
        }
        if (!exists(name)) return r;
        r.present = true;
        std::istringstream in(read_file(name));
        std::string line;
        while (std::getline(in, line)) {
            size_t eq = line.find('=');
            std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            if (key == "cwd") r.cwd = value;
            else if (key == "NDS_3D_RENDERER") r.renderer = value;
            else if (key == "NDS_3D_SURVIVORS") r.survivors = value;
            else if (key == "arg") r.args.push_back(value);
        }
        return r;
    }
    void clear_record() const { std::remove(dir_.file("runner-record.txt").c_str()); }

  private:
    TempDir dir_;
};

} // namespace testfs

#endif
