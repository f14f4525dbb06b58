// One walk of the test host's steps (test_host/host_walk.h), with no
// exploring walk after them: the host file's sections, then the steps as the
// walk's lines, run in a hidden window under a virtual X server of its own,
// by keys or by pad, at one size. Each step runs once the launcher is at
// rest; the focus each press came to rest on is read back from the report.
#ifndef PALVO_TEST_HOST_WALK_RUN_H
#define PALVO_TEST_HOST_WALK_RUN_H

#include <string>
#include <vector>

#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

struct HostWalkRun {
    testfs::ProgramResult result;
    std::string script;  // kept while the program runs
};

// The walk "steps" in dir (which holds the host's assets): host is the host
// file without its [run] section; size "WxH". Drawn, the frames come at the
// pacing rate (a step that waits for a page's timer waits for its frames
// then); else they are laid out as fast as they come.
inline HostWalkRun run_host_walk(const std::string &dir, const std::string &host, const std::string &steps, bool pad,
                                 const char *size, const char *scale = nullptr, bool drawn = false) {
    const std::string host_file = dir + "/host.ini";
    testfs::write_file(host_file, host + "[run]\nwalk = " + (pad ? "pad" : "keys") + "\nwalk_size = " + size +
                                      "\n[walk]\nname = steps\nexplore = 0\n" + steps);
    HostWalkRun run;
    // The frames only keep coming; the host's walk ends the run.
    run.script = "wait:1000000";
    testfs::EnvChanges env = {{"PATH", "/usr/bin:/bin"}};
    if (!drawn) env.push_back({"JNX_TEST_NO_DRAW", "1"});
    if (scale) env.push_back({"JNX_FORCE_SCALE", scale});
    const std::vector<std::string> argv = testfs::under_x_server({test_host_program(dir), dir + "/", host_file});
    run.result = testfs::run_program(argv, dir, testfs::window_test_env(run.script.c_str(), env));
    return run;
}

// A focus the walk's presses came to rest on: its window's own name, the
// text drawn on it, whether it was in sight with its ring, and its id.
struct WalkRest {
    std::string window, text;
    bool seen;
    std::string id;
};

inline std::vector<WalkRest> walk_rests(const std::string &out) {
    std::vector<WalkRest> rests;
    for (const std::string &line : reported_lines(out, "[test-host] walk steps focus ")) {
        const size_t in = line.find(" in "), at = line.find(" at "), text = line.find(" text "),
                     ring = line.rfind(" ring ");
        if (in == std::string::npos || at == std::string::npos || text == std::string::npos || ring < text) continue;
        rests.push_back({reported_own_name(line.substr(in + 4, at - in - 4)), line.substr(text + 6, ring - text - 6),
                         line.compare(ring, std::string::npos, " ring on sight in") == 0, line.substr(0, in)});
    }
    return rests;
}

// The rests, one a line, for a failure's message.
inline std::string walk_path(const std::vector<WalkRest> &rests) {
    std::string path;
    for (const WalkRest &r : rests) path += r.window + ": " + r.text + (r.seen ? "\n" : " (not in sight with its ring)\n");
    return path;
}

#endif
