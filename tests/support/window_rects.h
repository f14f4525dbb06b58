// The layout a window test's host reported (window_report.h, item_report.h),
// read back from its standard output: the windows and controls of one frame,
// where anything was drawn past its clip rectangle and where the focus is,
// with the checks the layout tests share.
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

// One control of a reported frame (item_report.h).
struct ReportedControl {
    std::string id, window, text;
    float x = 0, y = 0, w = 0, h = 0;
    float clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;

    // The part the window shows, empty when scrolled or clipped out.
    bool visible() const { return shown_x1() > shown_x0() && shown_y1() > shown_y0(); }
    float shown_x0() const { return x > clip_x0 ? x : clip_x0; }
    float shown_y0() const { return y > clip_y0 ? y : clip_y0; }
    float shown_x1() const { return x + w < clip_x1 ? x + w : clip_x1; }
    float shown_y1() const { return y + h < clip_y1 ? y + h : clip_y1; }
};

// A control as a failure message names it: id, label, place and window.
inline std::string describe(const ReportedControl &c) {
    return c.id + " \"" + c.text + "\" at " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + " size " +
           std::to_string(int(c.w)) + "," + std::to_string(int(c.h)) + " in " + c.window;
}

inline std::vector<ReportedControl> reported_controls(const std::string &out, const std::string &tag, int frame) {
    std::vector<ReportedControl> found;
    for (const std::string &line : reported_lines(out, tag + "frame " + std::to_string(frame) + " control ")) {
        ReportedControl c;
        char id[16] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "%15s at %f,%f size %f,%f clip %f,%f,%f,%f in %n", id, &c.x, &c.y, &c.w, &c.h,
                        &c.clip_x0, &c.clip_y0, &c.clip_x1, &c.clip_y1, &used) != 9 || used == 0) {
            continue;
        }
        c.id = id;
        const std::string rest = line.substr(size_t(used));
        const size_t text = rest.rfind(" text ");
        c.window = rest.substr(0, text);
        c.text = text == std::string::npos ? "" : rest.substr(text + 6);
        found.push_back(c);
    }
    return found;
}

inline std::string reported_cut_text(const std::string &out, const std::string &tag, int frame) {
    const std::vector<std::string> lines = reported_lines(out, tag + "frame " + std::to_string(frame) + " cut text ");
    return lines.empty() ? std::string() : lines.front();
}

// The id of the control the focus ring is on, "none" without one, empty
// when the frame was not reported.
inline std::string reported_focus(const std::string &out, const std::string &tag, int frame) {
    const std::vector<std::string> lines = reported_lines(out, tag + "frame " + std::to_string(frame) + " focus ");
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
// The windows must outlive the pointer: not a list made for the call.
const ReportedWindow *reported_named(std::vector<ReportedWindow> &&windows, const std::string &name) = delete;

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
