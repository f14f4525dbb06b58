// test_host: the game host of the window tests. It runs the launcher window
// for a game that a file describes, with the host's jobs, disc verifier and
// fake services that file switches on, and reports on standard output what
// its frame hook saw and what the window handed back.
//
//   test_host <assets folder> <host file>
//
// The host file holds "key = value" lines under "[section]" headers; blank
// lines and lines starting with "#" or ";" are skipped. A section may come
// more than once. A line that nothing understands stops the host with exit
// code 64 and its line number on standard error.
//
// [descriptor]  any member of the game descriptor by its name (the table in
//               record_fields.cpp): flags and numbers, decimal or 0x hex
//               ("offers_rom_patch = 1"), texts ("console_name = PLAYSTATION
//               2"), lists separated by "|" ("renderer_labels =
//               Software|OpenGL", which also sets renderer_count). Applied
//               last, over what the other sections set. Unset: title "Test
//               Game", console_name "NINTENDO DS", console_key "nds",
//               everything else zero.
// [settings]    any member of the settings record the window starts from
//               (zeroed otherwise): "volume = 80", "player_name = Ann", an
//               array from its first element ("source = 1|2") or one element
//               ("source[1] = 2", "key_binds[0][5] = 44"); netplay_session in
//               hex.
// [game]        path = the default game path handed to the window
//               disc = "path" or "number|label|path": a disc of the disc set
//                      (repeatable)
//               known_dump = "name|sha256|sha1|crc32|supported|note": a row
//                      of the known-dump table (repeatable; empty parts are
//                      none)
// [run]         Each F below is a moment of the run: a frame (from 1), or
//               "mark K", the frame in which the host first sees the UI
//               script's K-th mark, which runs once the launcher came to
//               rest (the host tells the script when: frame_at_rest).
//               runs = N: the window runs N times in this process (default 1)
//               view_at = F:V: the model's view becomes V before frame F
//               windows_at = F: after frame F, every window drawn with its
//                      place, size and the size of its content, and what was
//                      drawn past its clip rectangle (repeatable)
//               text_at = F: after frame F, the text the frame drew
//                      (repeatable)
//               controls_at = F: after frame F, every control the frame
//                      laid out (repeatable)
//               page_down_at = F: before frame F, every window that scrolls
//                      moves down by half its height, or to its end (repeatable)
//               find_at = F|TEXT[|N[|WINDOW]]: after frame F, where TEXT
//                      was drawn (its first drawing, or the one after N
//                      others; only in windows whose name holds WINDOW when
//                      given; repeatable)
//               browser_at = F: the built-in browser opens before frame F of
//                      the first run
//               nav = 1: the keyboard and gamepad focus whenever it
//                      changes
//               tooltips = 1: what the tooltip on screen covers whenever
//                      that changes
//               quit_at = F: a quit request (as closing the window sends)
//                      arrives before frame F
//               runtime = PATH: after a launch (result 0 or 3) the program
//                      starts in the folder the host started in, as a host
//                      hands over
//               wait_for = F|PATH: after frame F the window waits until PATH
//                      exists (at most a minute), so the script goes on once
//                      something outside the window has happened (repeatable)
//               walk = keys|pad, walk_size = WxH: the walks of the [walk]
//                      sections (host_walk.h)
// [walk]        a view or dialog opened and walked by keys or pad alone, in
//               a window run of its own (host_walk.h lists its lines and
//               what it reports); the UI script keeps frames coming (a long
//               "wait:")
// [jobs], [verifier], [mods], [netplay], [cards], [paks], [system]: the
//               host's scripted jobs, its disc verifier, the fake mod
//               provider, netplay and memory-card services, the Nintendo 64
//               paks the host drives and its BIOS inspector, FMV
//               optimisation and default settings, each described in its own file
//               (host_services.cpp lists them).
//
// Standard output, each line starting with "[test-host] ":
//   logical WxH pixels WxH scale S font F   once a run, with the first fonts
//   frame N mark K                          the frame in which the script's
//                                           mark K was first seen
//   gamepad navigation on at frame N        once a run
//   frame N view V                          whenever the view changes
//   frame N click X,Y in WINDOW             every click, with the window under
//                                           the pointer
//   frame N window NAME at X,Y size W,H content W,H
//                                           windows_at: each window drawn
//   frame N past clip LIST                  windows_at: the draw lists that
//                                           drew past their clip, or "none"
//   frame N control ID at X,Y size W,H clip X0,Y0,X1,Y1 in WINDOW text TEXT
//                                           controls_at: each control
//                                           (item_report.h), then the
//                                           glyphs cut at a side and the
//                                           control the focus ring is on
//   frame N drew TEXT                       text_at: the characters of the
//                                           body font in drawing order,
//                                           without spaces (drawn_text.h)
//   frame N nav ID in W at X,Y size W,H ring R
//                                           nav: the focused item, its window
//                                           and rectangle (nav_report.h)
//   frame N tooltip none|at X,Y size W,H focus at X,Y size W,H covers none|text T controls ID...
//                                           tooltips: the tooltip shown, the
//                                           focused control, and the glyphs
//                                           and controls under it in sight
//   frame N found TEXT[|N[|WINDOW]] at X,Y  find_at: the centre of the text's
//                                           first glyph; -1,-1 when not drawn
//   frame N ready=R page=P ... status=TEXT  the setup state whenever it changes
//   frame N rom patch status=TEXT           whenever the ROM patch message changes
//   frame N game PATH                       whenever the chosen game image changes
//   frame N browser open=O typing=T dir=D name=N message=M
//                                           whenever the built-in browser's
//                                           state changes: open, a field
//                                           taking the keys, its folder, its
//                                           name field and its message
//   frame N background layer=L checking=C   whenever either changes: the
//                                           frame's background was copied
//                                           from its off-screen picture; the
//                                           game image was being checked
//   run N starts with the browser open=B    browser_at: the second frame of
//                                           every later run
//   browser answered PATH for model M       browser_at: if the browser answers
//   ...                                     the lines of the services
//   hook phase0=A phase1=B alternating=0|1  after each run
//   result=R path=P                         after each run: the window's
//                                           result and the chosen game path
//   runtime error E                         runtime: the program could not
//                                           start (errno E)
//   setting NAME=VALUE                      at exit: every member (element of
//                                           an array) of the settings record
//                                           that differs from the record the
//                                           first window started from
// The exit code is 0 once the window ran, 64 for a bad command line or file.
//
// A member added to either record becomes settable with one row in
// record_fields.cpp; a new fake service is a file of its own defining its
// HostService and one row in host_services.cpp.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "desktop/launcher_debug.h"
#include "drawn_text.h"
#include "host_file.h"
#include "host_moments.h"
#include "core/api/palvo_launcher_api.h"
#include "item_report.h"
#include "nav_report.h"
#include "nav_walk.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_rom.h"
#include "platform/launcher_platform.h"
#include "platform/launcher_process.h"
#include "tooltip_report.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/kit/launcher_background_layer.h"
#include "window_report.h"

namespace {

struct HookState {
    TestHost *host = nullptr;
    int run = 1;
    int frame = 0;
    int calls[2] = {0, 0};
    int last_phase = 1;
    bool alternating = true;
    bool reported_metrics = false;
    bool reported_pad_nav = false;
    int last_view = -1;
    std::string setup_state;
    std::string patch_status;
    std::string browser;
    std::string game;
    std::string background;
    std::string nav;
    WalkRun walk;
    RestWatch rest;  // what the UI script's marks wait for
    int unrested = 0;  // frames still to come before an action of the host has been taken
};

bool window_active(const char *name) {
    const ImGuiWindow *w = ImGui::FindWindowByName(name);
    return w && w->Active;
}

void page_down() {
    for (ImGuiWindow *w : GImGui->Windows) {
        if (w->Active && w->ScrollMax.y > 0.0f)
            ImGui::SetScrollY(w, ImMin(w->ScrollMax.y, w->Scroll.y + 0.5f * w->InnerRect.GetHeight()));
    }
}

void before_frame(HookState *hook, LauncherModel *model) {
    const TestHost &host = *hook->host;
    if (moment_now(host.view_frame)) model->view = host.view;
    for (int frame : host.page_down_frames)
        if (moment_now(frame)) page_down();
    if (moment_now(host.quit_frame)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // Taken in the next frame, which is then the one that answers it.
        hook->unrested = 2;
    }
    if (host.browser_frame == 0) return;
    if (hook->run == 1 && moment_now(host.browser_frame)) {
        PickRequest request;
        request.title = "Select ROM";
        request.on_done = [model](const char *path) {
            std::printf(TEST_HOST_TAG "browser answered %s for model %p\n", path ? path : "(none)",
                        static_cast<void *>(model));
        };
        open_builtin_picker(model, std::move(request));
    }
    if (hook->run > 1 && hook->frame == 2) {
        std::printf(TEST_HOST_TAG "run %d starts with the browser open=%d\n", hook->run, g_picker.open ? 1 : 0);
    }
}

void report_setup_state(HookState *hook, LauncherModel *m) {
    char state[1024];
    std::snprintf(state, sizeof state,
                  "ready=%d page=%d tools=%d zip=%s wizard=%d progress=%d setup=%d busy=%d verdict=%d disc=%d "
                  "fraction=%.2f status=%s",
                  launcher_model_discs_ready_count(m), m->setup_page, m->toolchain_ready, m->toolchain_zip_path,
                  window_active("First-run setup"), window_active("Setup progress"), m->setup_open, m->job_busy,
                  m->disc_check.verdict, m->disc_selected, double(m->job_progress), m->status_text);
    if (hook->setup_state == state) return;
    hook->setup_state = state;
    std::printf(TEST_HOST_TAG "frame %d %s\n", hook->frame, state);
}

void report_background(HookState *hook, const LauncherModel *m) {
    char state[64];
    std::snprintf(state, sizeof state, "layer=%d checking=%d", shell_background_layer_key() != 0 ? 1 : 0,
                  launcher_model_rom_checking(m));
    if (hook->background == state) return;
    hook->background = state;
    std::printf(TEST_HOST_TAG "frame %d background %s\n", hook->frame, state);
}

void report_browser(HookState *hook) {
    const ImGuiContext &g = *GImGui;
    const bool typing = g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId;
    const std::string state = std::string("open=") + (g_picker.open ? "1" : "0") +
                              " typing=" + (typing ? "1" : "0") + " dir=" + g_picker.dir +
                              " name=" + g_picker.name + " message=" + g_picker.message;
    if (hook->browser == state) return;
    hook->browser = state;
    std::printf(TEST_HOST_TAG "frame %d browser %s\n", hook->frame, state.c_str());
}

void wait_for_files(const HookState *hook) {
    for (const TestHost::WaitFor &w : hook->host->waits) {
        for (int waited = 0; moment_now(w.frame) && waited < 60000 && access(w.path.c_str(), F_OK) != 0;
             waited += 10)
            usleep(10 * 1000);
    }
}

void after_frame(HookState *hook, LauncherModel *model, LauncherPlatform *platform) {
    wait_for_files(hook);
    ImGuiIO &io = ImGui::GetIO();
    if (!hook->reported_metrics && io.Fonts->Fonts.Size > 0) {
        hook->reported_metrics = true;
        std::printf(TEST_HOST_TAG "logical %dx%d pixels %dx%d scale %.2f font %.1f\n", platform->width,
                    platform->height, platform->pixel_width, platform->pixel_height, double(platform->ui_scale),
                    double(io.Fonts->Fonts[0]->FontSize));
    }
    if (!hook->reported_pad_nav && (io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad)) {
        hook->reported_pad_nav = true;
        std::printf(TEST_HOST_TAG "gamepad navigation on at frame %d\n", hook->frame);
    }
    if (model->view != hook->last_view) {
        hook->last_view = model->view;
        std::printf(TEST_HOST_TAG "frame %d view %d\n", hook->frame, model->view);
    }
    if (ImGui::IsMouseClicked(0)) {
        const ImGuiWindow *hovered = ImGui::GetCurrentContext()->HoveredWindow;
        std::printf(TEST_HOST_TAG "frame %d click %.0f,%.0f in %s\n", hook->frame, double(io.MouseClickedPos[0].x),
                    double(io.MouseClickedPos[0].y), hovered ? hovered->Name : "(none)");
    }
    report_setup_state(hook, model);
    report_background(hook, model);
    if (hook->patch_status != model->rom_patch_status) {
        hook->patch_status = model->rom_patch_status;
        std::printf(TEST_HOST_TAG "frame %d rom patch status=%s\n", hook->frame, model->rom_patch_status);
    }
    report_browser(hook);
    if (hook->game != model->rom_path) {
        hook->game = model->rom_path;
        std::printf(TEST_HOST_TAG "frame %d game %s\n", hook->frame, model->rom_path);
    }
    if (hook->host->nav) {
        const std::string nav = nav_state_text();
        if (nav != hook->nav) std::printf(TEST_HOST_TAG "frame %d %s\n", hook->frame, nav.c_str());
        hook->nav = nav;
    }
    if (hook->host->tooltips) print_tooltip_report_if_changed(TEST_HOST_TAG, hook->frame);
    for (int frame : hook->host->windows_frames)
        if (moment_now(frame)) print_window_report(TEST_HOST_TAG, hook->frame);
    for (int frame : hook->host->controls_frames)
        if (moment_now(frame)) print_control_report(TEST_HOST_TAG, hook->frame);
    for (int frame : hook->host->text_frames)
        if (moment_now(frame)) std::printf(TEST_HOST_TAG "frame %d drew %s\n", hook->frame, drawn_text().c_str());
    walk_run_after_frame(&hook->walk, model, platform);
    const bool rest = frame_at_rest(&hook->rest);
    launcher_debug_note_rest(rest && hook->unrested == 0);
    if (hook->unrested > 0) --hook->unrested;
    for (const TestHost::Find &find : hook->host->finds) {
        if (!moment_now(find.frame)) continue;
        const ImVec2 at = drawn_at(find.text, find.occurrence, find.window.empty() ? nullptr : find.window.c_str());
        std::string what = find.text;
        if (find.occurrence || !find.window.empty()) what += "|" + std::to_string(find.occurrence);
        if (!find.window.empty()) what += "|" + find.window;
        std::printf(TEST_HOST_TAG "frame %d found %s at %.0f,%.0f\n", hook->frame, what.c_str(), double(at.x),
                    double(at.y));
    }
}

void frame_hook(void *context, LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    HookState *hook = static_cast<HookState *>(context);
    if (phase != 0 && phase != 1) return;
    hook->calls[phase] += 1;
    hook->alternating = hook->alternating && phase != hook->last_phase;
    hook->last_phase = phase;
    if (phase == 0) {
        ++hook->frame;
        moments_frame_begins(hook->run, hook->frame);
        before_frame(hook, model);
        walk_run_before_frame(&hook->walk, model);
    } else {
        after_frame(hook, model, platform);
    }
    for (auto &open : hook->host->services) {
        if (open.first->frame) open.first->frame(open.second, model, phase);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_host <assets folder> <host file>\n");
        return 64;
    }
    TestHost host;
    std::string error;
    if (!test_host_load(&host, argv[2], &error)) {
        std::fprintf(stderr, "test_host: %s\n", error.c_str());
        return 64;
    }
    const PalvoLauncherCSettings initial = host.settings;
    char start_folder[4096];
    if (!getcwd(start_folder, sizeof start_folder)) start_folder[0] = '\0';
    const char *game = host.game_path.empty() ? nullptr : host.game_path.c_str();
    for (int run = 1; run <= host.runs; ++run) {
        HookState hook;
        hook.host = &host;
        hook.run = run;
        walk_run_start(&hook.walk, host.walks, run - 1);
        hook.walk.service_acts = [&host] {
            std::string acts;
            for (auto &open : host.services)
                if (open.first->acts) acts += open.first->acts(open.second);
            return acts;
        };
        hook.walk.service_change = [&host](const std::string &section, const std::string &key,
                                           const std::string &value, std::string *error) {
            for (auto &open : host.services)
                if (section == open.first->section) return open.first->line(open.second, key, value, error);
            *error = "no service " + section;
            return false;
        };
        hook.walk.lists = [&host](std::vector<WalkList> *lists) {
            for (auto &open : host.services)
                if (open.first->walk_lists) open.first->walk_lists(open.second, lists);
        };
        // A walk that asks for its view anew has the window run again.
        for (bool again = true; again;) {
            palvo_launcher_set_host_frame_hook(frame_hook, &hook);
            char chosen[1024] = {};
            const int result = palvo_launcher_run_window(host.descriptor.title, &host.settings, &host.descriptor,
                                                         argv[1], game, chosen, sizeof chosen);
            palvo_launcher_set_host_frame_hook(nullptr, nullptr);
            std::printf(TEST_HOST_TAG "hook phase0=%d phase1=%d alternating=%d\n", hook.calls[0], hook.calls[1],
                        hook.alternating ? 1 : 0);
            std::printf(TEST_HOST_TAG "result=%d path=%s\n", result, chosen);
            again = hook.walk.again || walk_run_window_ended(&hook.walk);
            if (again) {
                host.settings = hook.walk.settings_before;
                walk_run_again(&hook.walk);
                hook.frame = 0;
                hook.last_phase = 1;
                continue;
            }
            if ((result == 0 || result == 3) && !host.runtime.empty()) {
                const char *const runtime_argv[] = {host.runtime.c_str(), chosen, nullptr};
                int error = 0;
                if (!launcher_spawn_detached(runtime_argv, start_folder, &error))
                    std::printf(TEST_HOST_TAG "runtime error %d\n", error);
            }
        }
    }
    for (auto &open : host.services) {
        if (open.first->report) open.first->report(open.second);
    }
    for (const std::string &line : record_differences(settings_fields(), &initial, &host.settings))
        std::printf(TEST_HOST_TAG "setting %s\n", line.c_str());
    return 0;
}
