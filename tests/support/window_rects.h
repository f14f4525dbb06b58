// The layout a window test's host reported (window_report.h), read back from
// its standard output: the windows of one frame and where anything was drawn
// past its clip rectangle, with the checks the layout tests share.
#ifndef PALVO_TEST_WINDOW_RECTS_H
#define PALVO_TEST_WINDOW_RECTS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

struct ReportedWindow {
    std::string name;  // its own part of the path, without the id suffix
    std::string path;
    float x = 0, y = 0, w = 0, h = 0, content_w = 0, content_h = 0;
};

// The last part of an ImGui window path, less its "_XXXXXXXX" id.
inline std::string reported_own_name(const std::string &path) {
    const size_t slash = path.rfind('/');
    std::string last = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (last.size() > 9 && last[last.size() - 9] == '_') last.resize(last.size() - 9);
    return last;
}

// The rest of each line of out that starts with prefix.
inline std::vector<std::string> reported_lines(const std::string &out, const std::string &prefix) {
    std::vector<std::string> lines;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        const size_t end = out.find('\n', at);
        lines.push_back(out.substr(at + prefix.size(), end == std::string::npos ? std::string::npos
                                                                                : end - at - prefix.size()));
    }
    return lines;
}

// The windows the host reported after the frame; tag is the host's own
// start of line, such as "[test-host] ".
inline std::vector<ReportedWindow> reported_windows(const std::string &out, const std::string &tag, int frame) {
    std::vector<ReportedWindow> found;
    for (const std::string &line : reported_lines(out, tag + "frame " + std::to_string(frame) + " window ")) {
        const size_t where = line.rfind(" at ");
        if (where == std::string::npos) continue;
        ReportedWindow w;
        w.path = line.substr(0, where);
        w.name = reported_own_name(w.path);
        if (std::sscanf(line.c_str() + where, " at %f,%f size %f,%f content %f,%f", &w.x, &w.y, &w.w, &w.h,
                        &w.content_w, &w.content_h) == 6) {
            found.push_back(w);
        }
    }
    return found;
}

// What the host said was drawn past its clip rectangle in the frame: "none",
// or the draw lists; empty when the frame was not reported.
inline std::string reported_past_clip(const std::string &out, const std::string &tag, int frame) {
    const std::vector<std::string> lines = reported_lines(out, tag + "frame " + std::to_string(frame) + " past clip ");
    return lines.empty() ? std::string() : lines.front();
}

inline bool rects_overlap(const ReportedWindow &a, const ReportedWindow &b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

inline const ReportedWindow *reported_named(const std::vector<ReportedWindow> &windows, const std::string &name) {
    for (const ReportedWindow &w : windows)
        if (w.name == name) return &w;
    return nullptr;
}

// Panels within the window's width, apart from each other, and their rows
// neither wider nor taller than they are.
inline void expect_panels_fit(const std::vector<ReportedWindow> &panels, float width, const std::string &what) {
    for (size_t i = 0; i < panels.size(); ++i) {
        const ReportedWindow &p = panels[i];
        EXPECT_GE(p.x, 0.0f) << what << " " << p.path;
        EXPECT_LE(p.x + p.w, width + 0.5f) << what << " " << p.path;
        EXPECT_LE(p.content_w, p.w + 0.5f) << what << ": rows wider than " << p.path;
        EXPECT_LE(p.content_h, p.h + 0.5f) << what << ": rows taller than " << p.path;
        for (size_t k = i + 1; k < panels.size(); ++k) {
            EXPECT_FALSE(rects_overlap(p, panels[k])) << what << ": " << p.path << " and " << panels[k].path;
        }
    }
}

// The launcher's window as the host reported it after the frame: width wide,
// its panels (the windows whose own name starts with prefix) fitting as
// above, no row of any window running past its right edge, and nothing drawn
// past its clip. Answers the panels' own names in drawing order.
inline std::vector<std::string> expect_view_fits(const std::string &out, const std::string &tag, int frame, float width,
                                                 const std::string &prefix, const std::string &what) {
    const std::vector<ReportedWindow> windows = reported_windows(out, tag, frame);
    const ReportedWindow *root = reported_named(windows, "##launcher");
    EXPECT_TRUE(root && root->w == width) << what << ": no window " << width << " wide in\n" << out;
    std::vector<ReportedWindow> panels;
    std::vector<std::string> names;
    for (const ReportedWindow &w : windows) {
        EXPECT_LE(w.content_w, w.w + 0.5f) << what << ": rows wider than " << w.path;
        if (w.name.compare(0, prefix.size(), prefix) != 0) continue;
        panels.push_back(w);
        names.push_back(w.name);
    }
    expect_panels_fit(panels, width, what);
    EXPECT_EQ(reported_past_clip(out, tag, frame), "none") << what;
    return names;
}

#endif
