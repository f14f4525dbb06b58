#include "host_walk.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "desktop/launcher_debug.h"
#include "host_services.h"
#include "host_walk_lists.h"
#include "host_walk_steps.h"
#include "model/launcher_model.h"
#include "model/model_rom.h"
#include "model/model_start_from.h"
#include "platform/launcher_platform.h"
#include "record_fields.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/settings/capture_events.h"

bool host_walk_run_line(HostWalks *walks, const std::string &key, const std::string &value, bool *ok) {
    if (key == "walk") {
        walks->on = true;
        walks->pad = value == "pad";
        *ok = value == "pad" || value == "keys";
        return true;
    }
    if (key == "walk_shots") {
        walks->shots = value;
        *ok = !value.empty();
        return true;
    }
    if (key == "walk_checks") {
        walks->checks = value != "0";
        *ok = value == "0" || value == "1";
        return true;
    }
    if (key == "walk_size") {
        *ok = std::sscanf(value.c_str(), "%dx%d", &walks->width, &walks->height) == 2 && walks->width > 0 &&
              walks->height > 0;
        return true;
    }
    return false;
}

void host_walk_begin(HostWalks *walks) { walks->walks.emplace_back(); }

bool host_walk_line(HostWalks *walks, const std::string &key, const std::string &value, std::string *error) {
    HostWalk &walk = walks->walks.back();
    if (key == "name") walk.name = value;
    else if (key == "window") walk.window = value;
    else if (key == "explore") walk.explore = value != "0";
    else if (key == "busy") walk.busy = value == "1";
    else if (key == "release") walk.release = value;
    else if (key == "unpressed" && !value.empty()) walk.unpressed.push_back(value);
    // "shows = WINDOW|TEXT" is a step; a text alone is what a view without
    // a control must show.
    else if (key == "shows" && !value.empty() && value.find('|') == std::string::npos) walk.shows.push_back(value);
    else if (known_step(key, value)) walk.steps.push_back({key, value});
    else {
        *error = "no walk line " + key + " = " + value;
        return false;
    }
    return true;
}

namespace {

void fail_run(WalkRun *run, const char *why) {
    std::printf("%s%s\n", walk_tag(*run).c_str(), why);
    run->stage = WalkRun::kOver;
}

// Whether the launcher has taken the last click's press and then its
// release (the glue shows the press for a frame, the release in the next).
bool click_taken(WalkRun *run) {
    if (run->click_button < 0) return true;
    const bool down = ImGui::GetIO().MouseDown[run->click_button];
    if (!run->click_pressed) run->click_pressed = down;
    else if (!down) run->click_button = -1;
    return run->click_button < 0;
}

// Settled enough for the next step: the last click taken, the image's check
// over, no model job unless the walk goes on through one, then at rest.
bool ready(WalkRun *run, const LauncherModel *m) {
    const bool rest = frame_at_rest(&run->rest);
    const bool taken = click_taken(run);
    const bool idle = (run->walk->busy || !m->job_busy) && !launcher_model_rom_checking(m);
    if (!taken || !idle) {
        run->frames = 0;
        // A bound only for a launcher that never takes a click or never
        // ends a job: the run fails rather than goes on before them.
        if (++run->held > 20000)
            fail_run(run, taken ? "failed: the job or the image's check never ended" : "failed: the click was never taken");
        return false;
    }
    run->held = 0;
    ++run->frames;
    // A page that never comes to rest is walked all the same, later.
    return (rest && run->frames >= 2) || run->frames > 300;
}

void attach_pad() {
    if (SDL_NumJoysticks() > 0) return;
    if (SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                  0) < 0)
        std::printf(TEST_HOST_TAG "walk pad failed: %s\n", SDL_GetError());
}

// The shown root window that the walk's window line names: its name, or
// its name's start followed by "*" (a popup's name is made up).
const ImGuiWindow *named_window(const std::string &spec) {
    const bool prefix = !spec.empty() && spec.back() == '*';
    const std::string name = prefix ? spec.substr(0, spec.size() - 1) : spec;
    for (const ImGuiWindow *w : GImGui->Windows) {
        if (!w->Active || w->RootWindow != w) continue;
        if (prefix ? std::strncmp(w->Name, name.c_str(), name.size()) == 0 : name == w->Name) return w;
    }
    return nullptr;
}

std::string walked_root(const WalkRun &run) {
    if (!run.walk->window.empty()) {
        const ImGuiWindow *named = named_window(run.walk->window);
        return named ? named->Name : run.walk->window;
    }
    const ImGuiContext &g = *GImGui;
    if (g.NavWindow && g.NavWindow->RootWindow) return g.NavWindow->RootWindow->Name;
    if (g.OpenPopupStack.Size > 0 && g.OpenPopupStack.back().Window) return g.OpenPopupStack.back().Window->Name;
    return "##launcher";
}

// The frame just drawn, at the window's size.
void shoot(const char *path) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    launcher_capture_png(path, w, h);
}

void next_step(WalkRun *run) {
    ++run->step;
    run->step_presses = 0;
    run->scrolled = 0;
    run->scrolled_back = false;
    run->frames = 0;
}

void finish(WalkRun *run, LauncherModel *m) {
    // A walk whose view could not be opened anew ends there.
    if (run->resuming) {
        run->resuming = false;
        run->nav.ended = "its view could not be opened anew";
        run->stage = WalkRun::kWalking;
    }
    if (run->stage == WalkRun::kWalking)
        std::printf("%s", nav_walk_report(run->nav, TEST_HOST_TAG, run->walk->name.c_str()).c_str());
    if (!run->walk->release.empty()) std::ofstream(run->walk->release) << "walked\n";
    run->stage = WalkRun::kOver;
    if (m->action == LAUNCHER_ACTION_NONE) m->action = LAUNCHER_ACTION_QUIT;
}

}  // namespace

void walk_run_start(WalkRun *run, const HostWalks &walks, int index) {
    // A run begun afresh (the optimiser misreads a temporary of this size
    // as read before it is made).
    WalkRun fresh;
    std::swap(*run, fresh);
    if (!walks.on || index < 0 || size_t(index) >= walks.walks.size()) return;
    run->walk = &walks.walks[size_t(index)];
    run->pad = walks.pad;
    run->width = walks.width;
    run->height = walks.height;
    run->shots = walks.shots;
    run->nav.pad = walks.pad;
    run->nav.shows = run->walk->shows;
    // The moves alone: no resizes, nothing pressed.
    if (!walks.checks) {
        run->nav.checks = false;
        run->nav.resizes.clear();
    }
    run->nav.unpressed = run->walk->unpressed;
    if (!run->shots.empty()) {
        run->nav.shots = run->shots + run->walk->name + "_";
        run->nav.shoot = shoot;
    }
}

void walk_run_before_frame(WalkRun *run, LauncherModel *m) {
    if (!run || !run->walk || !m || run->stage != WalkRun::kWalking) return;
    if (m->launch_state != LAUNCHER_LAUNCH_ANNOUNCED) return;
    ++run->launches;
    m->launch_state = LAUNCHER_LAUNCH_IDLE;
}

bool walk_run_window_ended(WalkRun *run) {
    if (!run->walk) return false;
    // A run that was to open the view anew ended before it did.
    if (run->resuming && run->stage != WalkRun::kWalking && run->stage != WalkRun::kOver) {
        run->resuming = false;
        run->nav.ended = "its view could not be opened anew";
        std::printf("%s", nav_walk_report(run->nav, TEST_HOST_TAG, run->walk->name.c_str()).c_str());
        run->stage = WalkRun::kOver;
        return false;
    }
    if (run->stage != WalkRun::kWalking) return false;
    if (nav_walk_window_ended(&run->nav)) return true;
    std::printf("%s", nav_walk_report(run->nav, TEST_HOST_TAG, run->walk->name.c_str()).c_str());
    run->stage = WalkRun::kOver;
    return false;
}

void walk_run_again(WalkRun *run) {
    run->again = false;
    run->resuming = true;
    run->stage = WalkRun::kSizing;
    run->size_asked = false;
    run->step = 0;
    run->step_presses = 0;
    run->resize_waited = -1;
    run->step_pressing = false;
    run->scrolled = 0;
    run->scrolled_back = false;
    run->frames = 0;
    run->held = 0;
    run->click_button = -1;
    run->waited_window = 0;
    run->rest = RestWatch{};
    run->seek = NavWalk{};
    run->seeking = false;
    run->reach_stage = 0;
    run->model = nullptr;
}

void walk_run_after_frame(WalkRun *run, LauncherModel *m, LauncherPlatform *platform) {
    if (!run || !run->walk || !m || !platform || run->stage == WalkRun::kOver) return;
    run->model = m;
    // The window ends for the view to be opened anew.
    if (run->nav.reopening && !run->resuming) return;
    if (run->stage == WalkRun::kSizing) {
        if (run->pad) attach_pad();
        if (run->width > 0 && !run->size_asked) {
            SDL_SetWindowSize(platform->window, run->width, run->height);
            launcher_platform_refresh_metrics(platform);
            run->size_asked = true;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(platform->window, &w, &h);
        const bool sized = run->width <= 0 || (w == run->width && h == run->height);
        if (!ready(run, m) || (!sized && run->frames <= 20000)) {
            if (run->stage == WalkRun::kOver) finish(run, m);
            return;
        }
        if (!sized) {
            fail_run(run, "failed: the window never took the walk's size");
            finish(run, m);
            return;
        }
        run->stage = WalkRun::kSteps;
        run->frames = 0;
    }
    if (run->stage == WalkRun::kSteps) {
        // Presses a given time apart go by the clock, not at rest.
        if (run->tapping) {
            if (walk_step(run, m, platform)) next_step(run);
            if (run->stage == WalkRun::kOver) finish(run, m);
            return;
        }
        // A reach step's moves come to rest on their own.
        if (run->seeking) {
            if (!nav_walk_frame(&run->seek, platform->window)) return;
            run->seeking = false;
            if (walk_step(run, m, platform)) next_step(run);
            if (run->stage == WalkRun::kOver) finish(run, m);
            return;
        }
        if (!ready(run, m)) {
            if (run->stage == WalkRun::kOver) finish(run, m);
            return;
        }
        run->frames = 0;
        if (run->step < run->walk->steps.size()) {
            if (walk_step(run, m, platform)) next_step(run);
            if (run->stage == WalkRun::kOver) finish(run, m);
            return;
        }
        if (!run->walk->explore) {
            finish(run, m);
            return;
        }
        // A named window may open a few frames after the step that opens it.
        if (!run->walk->window.empty() && !named_window(run->walk->window)) {
            if (++run->waited_window <= 300) return;
            fail_run(run, ("failed: the window " + run->walk->window + " never opened").c_str());
            finish(run, m);
            return;
        }
        // The view shown anew for the walk under way.
        if (run->resuming) {
            run->resuming = false;
            run->nav.reopening = false;
            run->nav.rest = RestWatch{};
            run->nav.waited = 0;
            run->stage = WalkRun::kWalking;
            if (nav_walk_frame(&run->nav, platform->window)) finish(run, m);
            return;
        }
        run->nav.root = walked_root(*run);
        run->settings_before = m->settings;
        run->nav.acts = [run] {
            const LauncherModel *model = run->model;
            std::string acts = run->service_acts ? run->service_acts() : "";
            for (int n = 1; n <= run->launches; ++n) acts += "launch #" + std::to_string(n) + "\n";
            if (model->action == LAUNCHER_ACTION_LAUNCH || model->action == LAUNCHER_ACTION_LAUNCH_RELAUNCH)
                acts += "launch\n";
            for (const std::string &setting :
                 record_differences(settings_fields(), &run->settings_before, &model->settings))
                acts += "setting " + setting + "\n";
            // Where the game starts is the runtime's to know, as a setting.
            const LauncherStartEntry *start = launcher_model_start_entry(model, launcher_model_start_selected(model));
            if (start) acts += std::string("start from ") + start->path + "\n";
            return acts;
        };
        run->nav.waits = [run] {
            const LauncherModel *model = run->model;
            return model->capture_armed || model->camera_capture_armed || model->hk_capture_armed ||
                   model->map_all_active || s_automap_i >= 0 || s_mod_binding_capture.owner_id != 0;
        };
        run->nav.page = [run] { return run->model ? int(run->model->view) : -1; };
        run->nav.reopen = [run] {
            run->again = true;
            if (run->model) run->model->action = LAUNCHER_ACTION_QUIT;
        };
        if (run->lists) run->lists(&run->nav.item_lists);
        start_from_walk_lists(&run->model, &run->nav.item_lists);
        std::printf("%sin %s at %dx%d scale %.2f\n", walk_tag(*run).c_str(), run->nav.root.c_str(), platform->width,
                    platform->height, double(platform->ui_scale));
        if (!run->shots.empty())
            launcher_capture_png((run->shots + run->walk->name + ".png").c_str(), platform->pixel_width,
                                 platform->pixel_height);
        run->stage = WalkRun::kWalking;
    }
    // What a press started on the job worker (an optimisation asked of the
    // host) is the press's answer once the job is over.
    if (run->stage == WalkRun::kWalking && !run->walk->busy && m->job_busy) return;
    if (run->stage == WalkRun::kWalking && nav_walk_frame(&run->nav, platform->window)) finish(run, m);
}
