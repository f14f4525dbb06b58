#include "host_moments.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "desktop/launcher_debug.h"
#include "host_services.h"

namespace {

// The frame under way, and the one each mark was first seen in (from mark
// 1), as window run and frame: the script's marks go on across runs.
std::pair<int, int> s_now;
std::vector<std::pair<int, int>> s_mark_frames;

int digits_at(const std::string &text, size_t at, size_t *end) {
    size_t i = at;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    *end = i;
    return i == at || i - at > 8 ? 0 : std::atoi(text.c_str() + at);
}

}  // namespace

int moment_at_start(const std::string &text, std::string *rest) {
    const bool mark = text.compare(0, 5, "mark ") == 0;
    size_t end = 0;
    const int n = digits_at(text, mark ? 5 : 0, &end);
    if (rest) *rest = n > 0 ? text.substr(end) : text;
    return n > 0 ? (mark ? -n : n) : 0;
}

void moments_frame_begins(int run, int frame) {
    s_now = {run, frame};
    while (int(s_mark_frames.size()) < launcher_debug_marks()) {
        s_mark_frames.push_back(s_now);
        std::printf(TEST_HOST_TAG "frame %d mark %d\n", frame, int(s_mark_frames.size()));
    }
}

bool moment_now(int moment) {
    if (moment > 0) return moment == s_now.second;
    const size_t mark = size_t(-moment);
    return moment < 0 && mark <= s_mark_frames.size() && s_mark_frames[mark - 1] == s_now;
}
