// What a window test's host prints about keyboard and gamepad navigation
// after a frame, and how a test reads it back: the focused item, the window
// it is in and its rectangle on the screen (where the focus ring is drawn,
// outside it by a few pixels), and whether the ring shows.
#ifndef PALVO_TEST_NAV_REPORT_H
#define PALVO_TEST_NAV_REPORT_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <string>
#include <vector>

// "nav ID in WINDOW at X,Y size W,H ring on|off", or "nav none".
inline std::string nav_state_text() {
    const ImGuiContext &g = *ImGui::GetCurrentContext();
    if (g.NavId == 0 || !g.NavWindow) return "nav none";
    const ImGuiWindow *w = g.NavWindow;
    // The library keeps the rectangle relative to where the content starts.
    const ImRect &rel = w->NavRectRel[g.NavLayer];
    const ImVec2 o = w->DC.CursorStartPos;
    char text[512];
    std::snprintf(text, sizeof text, "nav %08x in %s at %.0f,%.0f size %.0f,%.0f ring %s", g.NavId, w->Name,
                  double(rel.Min.x + o.x), double(rel.Min.y + o.y), double(rel.GetWidth()), double(rel.GetHeight()),
                  g.NavDisableHighlight ? "off" : "on");
    return text;
}

struct ReportedNav {
    int frame = 0;
    std::string id;  // "" for none
    std::string window;
    float x = 0, y = 0, w = 0, h = 0;
    bool ring = false;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Every "<tag>frame N nav ..." line of a host's output, in order.
inline std::vector<ReportedNav> reported_navs(const std::string &out, const std::string &tag) {
    std::vector<ReportedNav> found;
    const std::string prefix = tag + "frame ";
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at + prefix.size(), end == std::string::npos ? std::string::npos
                                                                                            : end - at - prefix.size());
        ReportedNav n;
        char id[16] = "";
        if (std::sscanf(line.c_str(), "%d nav %15s", &n.frame, id) != 2) continue;
        if (std::string(id) == "none") {
            found.push_back(n);
            continue;
        }
        n.id = id;
        const size_t in = line.find(" in "), where = line.rfind(" at ");
        if (in == std::string::npos || where == std::string::npos || where < in) continue;
        n.window = line.substr(in + 4, where - in - 4);
        char ring[8] = "";
        if (std::sscanf(line.c_str() + where, " at %f,%f size %f,%f ring %7s", &n.x, &n.y, &n.w, &n.h, ring) != 5)
            continue;
        n.ring = std::string(ring) == "on";
        found.push_back(n);
    }
    return found;
}

// The focus as the host last reported it before marker first appears in
// out (a line printed to the same stream, such as the UI script's
// "[dbg] shot -> PATH"); a focus with no id when there is none.
inline ReportedNav reported_nav_before(const std::string &out, const std::string &tag, const std::string &marker) {
    const size_t at = out.find(marker);
    const std::vector<ReportedNav> navs = reported_navs(out.substr(0, at), tag);
    return navs.empty() ? ReportedNav{} : navs.back();
}

#endif
