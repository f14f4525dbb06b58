// A UI script for a window test's host whose steps are reported once what
// they brought up has settled: each step's command, then a "mark", which
// the launcher runs only once every press has been taken, the window has the
// size the script asked for and the host saw the launcher come to rest
// (launcher_debug.h); the host reports the frame of each mark
// (TEST_REPORT_MARKS) as "<tag>frame N mark K" with the frame's report.
#ifndef PALVO_TEST_REPORTED_STEPS_H
#define PALVO_TEST_REPORTED_STEPS_H

#include <cstdio>
#include <string>
#include <vector>

struct ReportedSteps {
    std::string script;
    int marks = 0;
    std::vector<int> reported;  // the marks of the steps, in order

    void command(const std::string &c) { script += c + ";"; }
    // The command, then its mark; returns the mark. (A script holds 64
    // commands at most.)
    int step(const std::string &c) {
        command(c);
        return mark();
    }
    // A mark alone, reported: what the commands before it brought about
    // has come to rest.
    int mark() {
        reported.push_back(settle());
        return marks;
    }
    // A mark no step reports: the commands after it wait for what those
    // before it brought about to come to rest.
    int settle() {
        command("mark");
        return ++marks;
    }
    static std::string report_marks() { return "TEST_REPORT_MARKS=1"; }
};

// The frame the host reported mark at in out, lines tagged tag; -1 when it
// did not.
inline int reported_mark_frame(const std::string &out, const char *tag, int mark) {
    const std::string key = " mark " + std::to_string(mark) + "\n";
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        int frame = 0, k = 0;
        if (std::sscanf(line.c_str() + std::string(tag).size(), "frame %d mark %d", &frame, &k) == 2 && k == mark)
            return frame;
    }
    return -1;
}

#endif
