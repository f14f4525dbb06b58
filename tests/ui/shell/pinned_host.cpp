// The game host as shipped, except that the digest it pins comes from
// TEST_PIN_SHA1, so that an image the test made verifies. Standard output
// gets the frame of every mouse press and release, and of every change of the chosen image.
// TEST_REPORT_AT (frames separated by ",", or "mK" for the frame in which
// the UI script's mark K is first seen) asks for the windows
// (window_report.h) and the controls (item_report.h) of those frames, with
// the tag "[pinned-host] "; TEST_REPORT_MARKS for those of each frame in
// which the UI script's marks went up ("[pinned-host] frame N mark K" for
// each mark K first); before each frame of TEST_PAGE_DOWN_AT (the same
// list) every window that scrolls moves down by half its height. TEST_REPORT_TOOLTIPS asks
// for what the tooltip on screen covers whenever that changes
// (tooltip_report.h). After each frame the host tells the UI script whether
// the launcher came to rest on it (frame_at_rest): its marks wait for that.
// TEST_WALK holds a test host's walk, one "key = value" line a line: its
// [run] walk and walk_size, then the lines of its one [walk] section
// (host_walk.h), reported as the test host reports them.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/launcher_debug.h"
#include "host_walk.h"
#include "item_report.h"
#include "nav_walk.h"
#include "model/launcher_model.h"
#include "qvds_host.h"
#include "core/api/palvo_launcher_api.h"
#include "tooltip_report.h"
#include "window_report.h"

namespace {

struct FrameLog {
    int frame = 0;
    int marks = 0;       // marks seen up to this frame
    int marks_before = 0;  // marks seen before it
    std::string game;
    RestWatch rest;
    HostWalks walks;
    WalkRun walk;
};

// TEST_WALK's lines into the walks; false with a message on standard error.
bool read_walk(HostWalks *walks) {
    const char *text = std::getenv("TEST_WALK");
    if (!text || !*text) return true;
    host_walk_begin(walks);
    std::string rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string line = rest.substr(0, end);
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
        const size_t eq = line.find(" = ");
        if (line.empty()) continue;
        std::string error = "no \"key = value\" in " + line;
        bool ok = false;
        if (eq != std::string::npos) {
            const std::string key = line.substr(0, eq), value = line.substr(eq + 3);
            if (host_walk_run_line(walks, key, value, &ok)) error = "no run line " + line;
            else ok = host_walk_line(walks, key, value, &error);
        }
        if (!ok) {
            std::fprintf(stderr, "pinned_host: TEST_WALK: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Whether the frame is in the list an environment variable gives: a frame
// number, or "mK", a mark first seen in it.
bool listed(const char *variable, const FrameLog &log) {
    const char *list = std::getenv(variable);
    for (const char *p = list; p && *p;) {
        const bool mark = *p == 'm';
        char *end = nullptr;
        const long n = std::strtol(mark ? p + 1 : p, &end, 10);
        if (end == (mark ? p + 1 : p)) break;
        if (mark ? n > log.marks_before && n <= log.marks : n == log.frame) return true;
        p = *end == ',' ? end + 1 : end;
    }
    return false;
}

void page_down() {
    for (ImGuiWindow *w : GImGui->Windows) {
        if (w->Active && w->ScrollMax.y > 0.0f)
            ImGui::SetScrollY(w, ImMin(w->ScrollMax.y, w->Scroll.y + 0.5f * w->InnerRect.GetHeight()));
    }
}

void frame_hook(void *context, LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    FrameLog *log = static_cast<FrameLog *>(context);
    if (phase == 0) {
        ++log->frame;
        log->marks_before = log->marks;
        log->marks = launcher_debug_marks();
        if (listed("TEST_PAGE_DOWN_AT", *log)) page_down();
        return;
    }
    const bool marked = std::getenv("TEST_REPORT_MARKS") && log->marks > log->marks_before;
    for (int k = log->marks_before + 1; marked && k <= log->marks; ++k)
        std::printf("[pinned-host] frame %d mark %d\n", log->frame, k);
    if (marked || listed("TEST_REPORT_AT", *log)) {
        print_window_report("[pinned-host] ", log->frame);
        print_control_report("[pinned-host] ", log->frame);
    }
    if (std::getenv("TEST_REPORT_TOOLTIPS")) print_tooltip_report_if_changed("[pinned-host] ", log->frame);
    walk_run_after_frame(&log->walk, model, platform);
    launcher_debug_note_rest(frame_at_rest(&log->rest));
    if (ImGui::IsMouseClicked(0)) std::printf("[pinned-host] frame %d press\n", log->frame);
    if (ImGui::IsMouseReleased(0)) std::printf("[pinned-host] frame %d release\n", log->frame);
    if (model && log->game != model->rom_path) {
        log->game = model->rom_path;
        std::printf("[pinned-host] frame %d game %s\n", log->frame, log->game.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    static QvdsHost host;
    if (!qvds_host_init(&host, argc > 0 ? argv[0] : nullptr)) return 2;
    static const char *pin[1];
    if (const char *sha1 = std::getenv("TEST_PIN_SHA1")) {
        pin[0] = sha1;
        host.descriptor.rom_sha1 = pin;
        host.descriptor.rom_sha1_count = 1;
    }
    FrameLog log;
    if (!read_walk(&log.walks)) return 64;
    walk_run_start(&log.walk, log.walks, 0);
    palvo_launcher_set_host_frame_hook(frame_hook, &log);
    const int result = qvds_host_run_window(&host);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    return qvds_host_finish(&host, result);
}
