// A UI script for a window test's host whose steps are reported once what
// they brought up has settled: every command takes a frame, a wait as many
// more, and the host reports the frames TEST_REPORT_AT lists.
#ifndef PALVO_TEST_REPORTED_STEPS_H
#define PALVO_TEST_REPORTED_STEPS_H

#include <string>
#include <vector>

struct ReportedSteps {
    std::string script;
    int frame = 0;
    std::vector<int> reported;

    void command(const std::string &c) {
        script += c + ";";
        ++frame;
    }
    void wait(int frames) {
        command("wait:" + std::to_string(frames));
        frame += frames;
    }
    // The command, then the frame the host reports once the given frames
    // have passed. A command may run a frame or two late (the launcher
    // feeds a page one press at a time), which the wait absorbs.
    int step(const std::string &c, int settle = 3) {
        command(c);
        wait(settle);
        reported.push_back(frame);
        return frame;
    }
    std::string report_at() const {
        std::string list = "TEST_REPORT_AT=";
        for (int f : reported) list += std::to_string(f) + ",";
        return list;
    }
};

#endif
