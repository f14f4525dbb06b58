// This build's game host with one change for the window tests: the expected
// dump is the SHA-1 given in QVDS_PINNED_SHA1, so a fixture image verifies
// and Play is offered. Everything else (the command-line switches, the
// launcher's folder and settings file, the mod provider and its settings
// file, the runtime's command line) is the host's own. QVDS_TEST_SUPERSAMPLING
// sets the supersampling in the first frame, as a player would on the
// settings page; QVDS_TEST_WINDOWS_AT=F prints the windows of frame F (mK:
// of the frame in which the UI script's mark K is first seen) and what it
// drew past its clip (window_report.h, tagged "[pinned-host] "), and each
// frame in which a mark is first seen is told ("[pinned-host] frame N mark K");
// QVDS_TEST_NAV prints the keyboard and gamepad focus whenever it changes
// (nav_report.h), on standard error in order with the UI script's lines.
// QVDS_TEST_TEXT=1 prints the text of every frame whose text changed
// ("[pinned-host] text <frame>: " and the text without spaces, drawn_text.h).
// QVDS_TEST_SIGHT=TEXT|TEXT... prints whether each text is drawn in sight
// whenever that changes ("[pinned-host] frame N sight ...", text_in_sight.h),
// on standard error.
// QVDS_TEST_WALK=keys|pad walks each view of QVDS_TEST_WALK_VIEWS (dashboard,
// settings, controller, mods, separated by ",") with the arrow keys or the
// d-pad alone from frame QVDS_TEST_WALK_AT on (nav_walk.h): each opened from
// the dashboard by the presses a player makes and left with Escape or B;
// prints each walk's report and then closes the window; no move may make
// the host act (a launch, a line of a file it writes for the player
// written). A launch a walk's press asks for is counted and held back; a
// view a press leaves for good is opened anew: the window runs again with
// the settings and binding files the walk began with, the same presses open
// the view, and the walk goes on.
// QVDS_TEST_WALK_CHECKS=VIEW,... makes
// every check under the controls of those views; the others walk the moves
// alone (no resizes, nothing pressed).
// QVDS_TEST_WALK_SHOTS=
// PREFIX keeps a screenshot of each fault a walk finds (PREFIX, the view's
// name, "_fault_N.png"), when the window draws. After each frame the host
// tells the UI script whether the launcher came to rest on it
// (frame_at_rest): its marks wait for that.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/launcher_debug.h"
#include "model/launcher_model.h"
#include "platform/files/launcher_files.h"
#include "qvds_host.h"
#include "core/api/palvo_launcher_api.h"
#include "drawn_text.h"
#include "nav_report.h"
#include "nav_walk.h"
#include "text_in_sight.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/settings/capture_events.h"
#include "window_report.h"

namespace {

struct TestHook {
    const char *supersampling = nullptr;
    int windows_at = 0;  // a frame, or -K: the frame in which mark K is first seen
    int marks = 0, marks_before = 0;  // the UI script's marks seen up to this frame, and before it
    bool text = false;
    int frame = 0;
    bool nav = false;
    std::string last_nav;
    std::string last_text;
    std::vector<std::string> sights;
    std::vector<std::string> last_sights;
    // The walks: the views still to walk, the one under way, the presses that
    // open it from the dashboard and the way back.
    bool walk_pad = false;
    int walk_at = 0;
    std::vector<std::string> walk_views;
    NavWalk walk;
    enum { kRoute, kWalk, kBack, kReopen } walk_stage = kRoute;
    size_t route_step = 0;
    bool seeking = false;
    int backs = 0;
    NavWalk seek;       // the route back to the view a walk asked for anew
    int reroutes = 0;   // routes tried again that did not come there
    int launches = 0;   // launches a walk's press asked for, held back
    // The walk asked for its view anew: the window runs again, from the
    // settings and the binding files as the walk began.
    bool again = false;
    LauncherModel *model = nullptr;  // the window run's
    PalvoLauncherCSettings settings_before{};
    std::map<std::string, std::string> files_before;  // "" for a file that was not there
    // The lines of the files the host writes for the player as last read,
    // and each line written since, numbered: what the host was asked to do.
    std::map<std::string, std::string> written;
    std::string writes;
    int write_count = 0;
    bool files_read = false;
    RestWatch rest;
    int settled_frames = 0;
    RestWatch script_rest;  // what the UI script's marks wait for
};

// The controls a player presses, one after the other, to open each view from
// the dashboard.
std::vector<std::string> route_of(const std::string &view) {
    if (view == "settings") return {"Settings"};
    if (view == "controller") return {"Configure"};
    if (view == "mods") return {"Mods"};
    return {};
}

// The model's view of a walk's name.
int view_of(const std::string &view) {
    if (view == "settings") return LAUNCHER_VIEW_SETTINGS;
    if (view == "controller") return LAUNCHER_VIEW_CONTROLLER;
    if (view == "mods") return LAUNCHER_VIEW_MODS;
    return LAUNCHER_VIEW_DASHBOARD;
}

// The files the host writes as the player chooses (the settings, the
// keyboard's keys, the mods), in the launcher's folder.
const char *const kPlayerFiles[] = {"qvds_settings.ini", "keybinds.ini", "qvds_mods.ini"};
// Those a new window run reads again: the mods are the provider's, which
// the host keeps.
const char *const kRunFiles[] = {"qvds_settings.ini", "keybinds.ini"};

std::string file_text(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the host has done for the player so far, for the walks (no move may
// change it): a launch, and each line of those files written, numbered, as
// "write #N FILE [SECTION] KEY|VALUE" (a value a line first holds is
// written as surely as one it changes to). Read before and after each move
// and press, so that a write lands in the right one.
std::string host_acts(TestHook *hook, const LauncherModel *model) {
    std::map<std::string, std::string> now;
    for (const char *file : kPlayerFiles) {
        std::istringstream in(file_text(file));
        std::string section;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] == '[') section = line;
            if (line.empty() || line[0] == '[') continue;
            const size_t eq = line.find('=');
            now[std::string(file) + " " + section + " " + line.substr(0, eq)] =
                eq == std::string::npos ? "" : line.substr(eq + 1);
        }
    }
    // The files as the first read finds them are where the walks begin.
    auto note = [hook](const std::string &key, const std::string &value) {
        if (hook->files_read) hook->writes += "write #" + std::to_string(++hook->write_count) + " " + key + "|" + value + "\n";
    };
    for (const auto &line : now) {
        const auto seen = hook->written.find(line.first);
        if (seen == hook->written.end() || seen->second != line.second) note(line.first, line.second);
    }
    for (const auto &line : hook->written)
        if (!now.count(line.first)) note(line.first, "(gone)");
    hook->written = now;
    hook->files_read = true;
    std::string acts = hook->writes;
    if (model->action == LAUNCHER_ACTION_LAUNCH || model->action == LAUNCHER_ACTION_LAUNCH_RELAUNCH) acts += "launch\n";
    return acts;
}

// Whether the launcher waits for an input a press asked for (a capture, an
// Auto Map run).
bool host_waits(const LauncherModel *model) {
    return model->capture_armed || model->camera_capture_armed || model->hk_capture_armed || model->map_all_active ||
           s_automap_i >= 0 || s_mod_binding_capture.owner_id != 0;
}

// The frame just drawn (a walk's screenshot of a fault).
void shoot(const char *path) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    launcher_capture_png(path, w, h);
}

bool scripted() {
    const char *script = getenv("JNX_SCRIPT");
    return script && *script;
}

// At rest for two frames, or waited long enough to go on.
bool settled(TestHook *hook) {
    const bool rest = frame_at_rest(&hook->rest);
    ++hook->settled_frames;
    if (!(rest && hook->settled_frames >= 2) && hook->settled_frames < 300) return false;
    hook->settled_frames = 0;
    return true;
}

// A walk that seeks the control of that text by the moves alone.
void start_seek(NavWalk *walk, bool pad, const std::string &text) {
    *walk = NavWalk{};
    walk->pad = pad;
    walk->root.clear();
    walk->resizes.clear();
    walk->seek = text;
}

// The views one after the other: each opened from the dashboard by the keys
// or the pad (nav_walk.h, seeking), walked, and left with Escape or B.
void walk_step(TestHook *hook, LauncherModel *model, LauncherPlatform *platform) {
    // The window ends for the view to be opened anew.
    if (hook->walk_views.empty() || hook->frame < hook->walk_at || hook->again) return;
    SDL_Window *window = platform ? platform->window : nullptr;
    const std::string view = hook->walk_views.front();
    if (hook->walk_stage == TestHook::kRoute) {
        const std::vector<std::string> route = route_of(view);
        if (hook->seeking) {
            if (!nav_walk_frame(&hook->walk, window)) return;
            hook->seeking = false;
            if (!hook->walk.found) {
                fprintf(stderr, "[pinned-host] walk %s never came to %s\n", view.c_str(),
                        route[hook->route_step].c_str());
                model->action = LAUNCHER_ACTION_QUIT;
                hook->walk_views.clear();
                return;
            }
            nav_walk_press(hook->walk_pad, window, 4);
            ++hook->route_step;
            return;
        }
        if (!settled(hook)) return;
        if (hook->route_step < route.size()) {
            start_seek(&hook->walk, hook->walk_pad, route[hook->route_step]);
            hook->seeking = true;
            return;
        }
        hook->walk = NavWalk{};
        hook->walk.pad = hook->walk_pad;
        // The model is the window run's: a view opened anew is another run's.
        hook->walk.acts = [hook] {
            std::string acts = host_acts(hook, hook->model);
            for (int n = 1; n <= hook->launches; ++n) acts += "launch #" + std::to_string(n) + "\n";
            return acts;
        };
        hook->walk.waits = [hook] { return host_waits(hook->model); };
        hook->settings_before = model->settings;
        for (const char *file : kRunFiles) hook->files_before[file] = file_text(file);
        // The views of QVDS_TEST_WALK_CHECKS get every check; the others
        // the moves alone, no resizes, nothing pressed.
        const char *checks = getenv("QVDS_TEST_WALK_CHECKS");
        if (!checks || ("," + std::string(checks) + ",").find("," + view + ",") == std::string::npos) {
            hook->walk.checks = false;
            hook->walk.resizes.clear();
        }
        hook->walk.reopen = [hook] {
            hook->again = true;
            hook->model->action = LAUNCHER_ACTION_QUIT;
        };
        if (const char *shots = getenv("QVDS_TEST_WALK_SHOTS")) {
            hook->walk.shots = std::string(shots) + view + "_";
            hook->walk.shoot = shoot;
        }
        hook->walk_stage = TestHook::kWalk;
    }
    // The view a walk's press left for good, in the window run anew: at
    // the walk's size, the player's presses into the view again (from the
    // dashboard), and the walk goes on.
    if (hook->walk_stage == TestHook::kReopen) {
        const std::vector<std::string> route = route_of(view);
        if (hook->seeking) {
            if (!nav_walk_frame(&hook->seek, window)) return;
            hook->seeking = false;
            if (hook->seek.found) nav_walk_press(hook->walk_pad, window, 4);
            ++hook->route_step;
            return;
        }
        // A window run anew has the pad plugged in again, as the UI
        // script's padattach did for the first.
        if (hook->walk_pad && SDL_NumJoysticks() == 0 &&
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0) < 0)
            fprintf(stderr, "[pinned-host] walk %s: no pad: %s\n", view.c_str(), SDL_GetError());
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (hook->walk.home_w > 0 && (w != hook->walk.home_w || h != hook->walk.home_h)) {
            SDL_SetWindowSize(window, hook->walk.home_w, hook->walk.home_h);
            launcher_platform_refresh_metrics(platform);
            hook->settled_frames = 0;
            return;
        }
        if (!settled(hook)) return;
        if (hook->route_step == 0 && model->view != LAUNCHER_VIEW_DASHBOARD && hook->backs++ < 6) {
            nav_walk_press(hook->walk_pad, window, 5);
            return;
        }
        if (hook->route_step < route.size()) {
            start_seek(&hook->seek, hook->walk_pad, route[hook->route_step]);
            hook->seeking = true;
            return;
        }
        hook->route_step = 0;
        hook->backs = 0;
        // Not there (a press on the way went astray): back to the
        // dashboard and once more.
        if (model->view != view_of(view) && hook->reroutes++ < 3) return;
        hook->reroutes = 0;
        hook->walk.reopening = false;
        hook->walk.rest = RestWatch{};
        hook->walk.waited = 0;
        hook->walk_stage = TestHook::kWalk;
        return;
    }
    if (hook->walk_stage == TestHook::kWalk) {
        if (!nav_walk_frame(&hook->walk, window)) return;
        fprintf(stderr, "%s", nav_walk_report(hook->walk, "[pinned-host] ", view.c_str()).c_str());
        hook->walk_stage = TestHook::kBack;
        hook->backs = 0;
        return;
    }
    if (!settled(hook)) return;
    if (model->view != LAUNCHER_VIEW_DASHBOARD && hook->backs++ < 6) {
        nav_walk_press(hook->walk_pad, window, 5);
        return;
    }
    hook->walk_views.erase(hook->walk_views.begin());
    hook->walk_stage = TestHook::kRoute;
    hook->route_step = 0;
    if (hook->walk_views.empty()) model->action = LAUNCHER_ACTION_QUIT;
}

// The window runs again for the walk under way, from the settings and the
// binding files as it began: its route opens the view and the walk goes on.
void reopen_view(TestHook *hook, QvdsHost *host) {
    host->settings = hook->settings_before;
    for (const auto &file : hook->files_before) {
        if (file.second.empty()) std::remove(file.first.c_str());
        else std::ofstream(file.first, std::ios::binary | std::ios::trunc) << file.second;
    }
    hook->again = false;
    hook->model = nullptr;
    hook->walk_stage = TestHook::kReopen;
    hook->route_step = 0;
    hook->backs = 0;
    hook->reroutes = 0;
    hook->seeking = false;
    hook->settled_frames = 0;
    hook->rest = RestWatch{};
}

void test_hook(void *context, LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    TestHook *hook = static_cast<TestHook *>(context);
    if (phase == 0 && model && hook->supersampling) {
        model->settings.supersampling = atoi(hook->supersampling);
        hook->supersampling = nullptr;
        // A window with a host hook draws every frame; without one, as shipped
        // (a UI script keeps it: its marks wait for the rest it reports).
        if (hook->windows_at == 0 && !hook->text && !hook->nav && hook->sights.empty() && !scripted())
            palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    }
    // A launch a walk's press asked for is counted and held back.
    if (phase == 0 && model && (hook->walk_stage == TestHook::kWalk || hook->walk_stage == TestHook::kReopen) &&
        !hook->walk_views.empty() &&
        model->launch_state == LAUNCHER_LAUNCH_ANNOUNCED) {
        ++hook->launches;
        model->launch_state = LAUNCHER_LAUNCH_IDLE;
    }
    if (phase == 0) {
        ++hook->frame;
        hook->marks_before = hook->marks;
        hook->marks = launcher_debug_marks();
        for (int k = hook->marks_before + 1; k <= hook->marks; ++k) printf("[pinned-host] frame %d mark %d\n", hook->frame, k);
    }
    if (phase == 1 && hook->nav) {
        const std::string now = nav_state_text();
        // On standard error, in order with the launcher's "[dbg] shot" lines.
        if (now != hook->last_nav) fprintf(stderr, "[pinned-host] frame %d %s\n", hook->frame, now.c_str());
        hook->last_nav = now;
    }
    if (model) hook->model = model;
    if (phase == 1 && model) walk_step(hook, model, platform);
    if (phase == 1) launcher_debug_note_rest(frame_at_rest(&hook->script_rest));
    const bool report_now = hook->windows_at > 0 ? hook->frame == hook->windows_at
                                                 : -hook->windows_at > hook->marks_before && -hook->windows_at <= hook->marks;
    if (phase == 1 && report_now) {
        print_window_report("[pinned-host] ", hook->frame);
        fflush(stdout);
    }
    for (size_t i = 0; phase == 1 && i < hook->sights.size(); ++i) {
        const std::string now = text_sight(hook->sights[i]);
        if (now != hook->last_sights[i]) fprintf(stderr, "[pinned-host] frame %d sight %s\n", hook->frame, now.c_str());
        hook->last_sights[i] = now;
    }
    if (phase == 1 && hook->text) {
        std::string text = drawn_text();
        if (text != hook->last_text) {
            printf("[pinned-host] text %d: %s\n", hook->frame, text.c_str());
            fflush(stdout);
            hook->last_text = text;
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    static QvdsHost host;
    const int cli_switch = palvo_launcher_parse_cli_args(&argc, argv);
    char self[1024];
    if (!qvds_host_init(&host, launcher_self_exe_path(self, sizeof self) ? self : argv[0])) return 2;
    static const char *pinned[1];
    pinned[0] = getenv("QVDS_PINNED_SHA1");
    if (pinned[0]) {
        host.descriptor.rom_sha1 = pinned;
        host.descriptor.rom_sha1_count = 1;
    }
    qvds_host_name_image(argc, argv);
    qvds_host_enter_folder(&host);
    if (qvds_host_skip_window(&host, cli_switch)) {
        printf("[pinned-host] window skipped\n");
        fflush(stdout);
        return qvds_host_finish(&host, PALVO_LAUNCHER_RESULT_LAUNCH);
    }
    static TestHook hook;
    hook.supersampling = getenv("QVDS_TEST_SUPERSAMPLING");
    if (const char *windows_at = getenv("QVDS_TEST_WINDOWS_AT"))
        hook.windows_at = windows_at[0] == 'm' ? -atoi(windows_at + 1) : atoi(windows_at);
    hook.nav = getenv("QVDS_TEST_NAV") != nullptr;
    if (const char *text = getenv("QVDS_TEST_TEXT")) hook.text = text[0] == '1';
    if (const char *sight = getenv("QVDS_TEST_SIGHT")) {
        const std::string texts = sight;
        for (size_t from = 0; from <= texts.size();) {
            const size_t bar = texts.find('|', from);
            const size_t end = bar == std::string::npos ? texts.size() : bar;
            if (end > from) hook.sights.push_back(texts.substr(from, end - from));
            from = end + 1;
        }
        hook.last_sights.assign(hook.sights.size(), "");
    }
    if (const char *walk = getenv("QVDS_TEST_WALK")) {
        hook.walk_pad = std::string(walk) == "pad";
        const char *at = getenv("QVDS_TEST_WALK_AT");
        hook.walk_at = at ? atoi(at) : 10;
        const std::string views = getenv("QVDS_TEST_WALK_VIEWS") ? getenv("QVDS_TEST_WALK_VIEWS") : "dashboard";
        for (size_t from = 0; from <= views.size();) {
            const size_t comma = views.find(',', from);
            const size_t end = comma == std::string::npos ? views.size() : comma;
            if (end > from) hook.walk_views.push_back(views.substr(from, end - from));
            from = end + 1;
        }
    }
    if (hook.supersampling || hook.windows_at != 0 || hook.text || hook.nav || !hook.walk_views.empty() ||
        !hook.sights.empty() || scripted())
        palvo_launcher_set_host_frame_hook(test_hook, &hook);
    int result = 0;
    for (bool again = true; again;) {
        result = qvds_host_run_window(&host);
        const bool under_way = !hook.walk_views.empty() && hook.walk_stage == TestHook::kWalk && !hook.walk.done;
        // The walk asked for its view anew, or a press of its checks ended
        // the window.
        again = hook.again || (under_way && nav_walk_window_ended(&hook.walk));
        if (again) reopen_view(&hook, &host);
    }
    // A walk the window's end cut short says so.
    if (!hook.walk_views.empty() && hook.walk_stage != TestHook::kRoute && !hook.walk.done) {
        hook.walk.done = true;
        hook.walk.ended = "the window closed";
        fprintf(stderr, "%s", nav_walk_report(hook.walk, "[pinned-host] ", hook.walk_views.front().c_str()).c_str());
    }
    printf("[pinned-host] window result %d\n", result);
    fflush(stdout);
    return qvds_host_finish(&host, result);
}
