// The launcher side of the window benchmark: the shipped game host (real
// driver, frame loop, pages and mod provider, its default image beside the
// executable) with a frame hook that shapes each case, and every present
// timed as it happens (SDL_GL_SwapWindow is wrapped below). BENCH_MODE is
// described in bench_clock.h; further:
//   BENCH_VIEW     dashboard (default), settings, mods, netplay or lobby,
//                  set at the first frame; netplay is the online lobby
//                  browser, signed in, served by the tests' fake netplay
//                  service with 200 lobbies (BENCH_LOBBIES), 200 players
//                  online and 40 lines of server chat; lobby is the room a
//                  host sits in: eight seats (six taken, names and chat with
//                  emoji), a spectator table, a lobby mod plan with files
//                  players must select;
//   BENCH_CONSOLE  a console key for the theme and profile (ps2: the animated
//                  background);
//   BENCH_JOB=1    a model job with an indeterminate progress bar from the first frame
//                  until the run ends.
// In paced mode the run ends after BENCH_FRAMES presents, or, when the
// default image is hashed, at the frame that shows its verdict; it then
// reports when the verdict came and how the frames went meanwhile. In busy
// mode the run ends after BENCH_FRAMES presents. Both also report the heap
// allocations made while each frame is built (from the start of the ImGui
// frame to its draw data, on the UI thread; the OpenGL driver's work after
// that is not counted), from frame 60 on: their mean and the most in a frame.
// In idle mode the ready line comes with the first frame that has no image
// check running: the one that shows the verdict.
#include <SDL.h>
#include <dlfcn.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <errno.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "fake_netplay.h"
#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "platform/launcher_platform.h"
#include "qvds_host.h"
#include "core/api/palvo_launcher_api.h"

// Every heap allocation of the process passes here; those of the UI thread
// while a frame is built are counted.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace {

__thread bool t_counting = false;
long s_frame_allocs = 0;  // UI thread only

}  // namespace

extern "C" void *malloc(size_t size) {
    if (t_counting) ++s_frame_allocs;
    return __libc_malloc(size);
}
extern "C" void *calloc(size_t n, size_t size) {
    if (t_counting) ++s_frame_allocs;
    return __libc_calloc(n, size);
}
extern "C" void *realloc(void *p, size_t size) {
    if (t_counting) ++s_frame_allocs;
    return __libc_realloc(p, size);
}
extern "C" void *memalign(size_t alignment, size_t size) {
    if (t_counting) ++s_frame_allocs;
    return __libc_memalign(alignment, size);
}
extern "C" void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
extern "C" int posix_memalign(void **out, size_t alignment, size_t size) {
    void *p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

namespace {

BenchClock s_clock;
std::atomic<bool> s_job_stop{false};

struct Run {
    std::string mode;
    int frames = 300;
    int view = -1;
    bool job = false;
    bool netplay = false;
    bool lobby = false;
    std::vector<long> frame_allocs;  // allocations of each frame built, from frame 60 on
    int frame = 0;  // frames begun
    bool hashing_seen = false;
    double verdict_ms = -1.0;
    size_t presents_at_verdict = 0;
    int verdict_frame_content = -1;  // the frame that showed the verdict had content: 1, or 0
};

Run s_run;
std::vector<std::string> *s_netplay_calls = nullptr;

int view_number(const char *name) {
    if (!name || !*name || std::strcmp(name, "dashboard") == 0) return LAUNCHER_VIEW_DASHBOARD;
    if (std::strcmp(name, "settings") == 0) return LAUNCHER_VIEW_SETTINGS;
    if (std::strcmp(name, "mods") == 0) return LAUNCHER_VIEW_MODS;
    if (std::strcmp(name, "netplay") == 0) return LAUNCHER_VIEW_NETPLAY;
    if (std::strcmp(name, "lobby") == 0) return LAUNCHER_VIEW_LOBBY;
    return LAUNCHER_VIEW_DASHBOARD;
}

// A job that runs until the benchmark ends, reporting no fraction.
int32_t endless_job(const char *, char *, int32_t, char *message, int32_t message_size, PalvoLauncherCProgressFn,
                    void *) {
    while (!s_job_stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::snprintf(message, size_t(message_size), "benchmark over");
    return 0;
}

// A signed-in, connected service with a full lobby list, players panel and
// server chat.
void fill_netplay(FakeNetplay *fake, int lobbies) {
    fake->signin = 2;
    fake->connected = 1;
    fake->account_name = "bench";
    for (int i = 0; i < lobbies; ++i) {
        char id[16], name[32];
        std::snprintf(id, sizeof id, "room-%04d", i);
        std::snprintf(name, sizeof name, "Lobby %04d", i);
        fake->lobbies.push_back(FakeNetplay::lobby(id, name, 1 + i % 3, 4, i % 5 == 0, 20 + i % 150));
    }
    for (int i = 0; i < 200; ++i) {
        char name[32], account[16];
        std::snprintf(name, sizeof name, "Player %03d", i);
        std::snprintf(account, sizeof account, "acc-%03d", i);
        fake->online.push_back(FakeNetplay::player(name, account, i % 2, i % 6 == 0, i == 0));
    }
    for (int i = 0; i < 40; ++i) {
        PalvoLauncherCNetplayChatLine line{};
        std::snprintf(line.name, sizeof line.name, "Player %03d", i);
        std::snprintf(line.text, sizeof line.text, "message number %d for everyone", i);
        line.sequence = uint32_t(i + 1);
        fake->server_chat.push_back(line);
    }
}

// A room of eight seats the local player hosts: six players (emoji in two
// names, two lacking files for the lobby's mods), a spectator, twenty chat
// lines with emoji and a plan of two mods that need files from each player.
void fill_lobby(FakeNetplay *fake) {
    fake->signin = 2;
    fake->connected = 1;
    fake->in_room = 1;
    fake->local_host = 1;
    fake->room_size = 8;
    fake->spectator_table = 1;
    fake->spectator_places = 4;
    fake->spectator_first = 8;
    const char *names[] = {"bench", "Bo \xF0\x9F\x8D\x8E", "Cy", "Dee \xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", "Eve",
                           "Finn"};
    for (int i = 0; i < 6; ++i) {
        PalvoLauncherCNetplayMember m = FakeNetplay::seated(names[i], i, i == 0 ? -1 : 20 + 30 * i, i == 0, i == 0);
        std::snprintf(m.account_id, sizeof m.account_id, "acc-%d", i);
        if (i == 2 || i == 4) {
            m.mods_known = 1;
            m.missing_files = 2;
            std::snprintf(m.needed_files, sizeof m.needed_files, "pack-a/intro;pack-b/map");
        }
        fake->members.push_back(m);
    }
    fake->members.push_back(FakeNetplay::seated("Gus", 8, 60, false, false, true, true));
    for (int i = 0; i < 20; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "line %d \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD well played", i);
        fake->lobby_chat.push_back(FakeNetplay::chat_line(names[1 + i % 5], text, uint32_t(i + 1)));
    }
    for (const char *id : {"pack-a", "pack-b"}) {
        PalvoLauncherCNetplayPlanEntry e{};
        std::snprintf(e.id, sizeof e.id, "%s", id);
        std::snprintf(e.version, sizeof e.version, "1.0");
        std::snprintf(e.title, sizeof e.title, "Mod %s", id);
        std::snprintf(e.needed_files, sizeof e.needed_files, "intro,map");
        e.installed = 1;
        fake->plan.push_back(e);
    }
}

// A mod provider with only file resources: every needed feature asks for
// one required file that is not selected yet.
PalvoLauncherCModProvider lobby_mod_provider() {
    PalvoLauncherCModProvider p{};
    p.resource_count = [](void *, const char *, const char *) -> int32_t { return 1; };
    p.resource_get = [](void *, const char *package, const char *feature, int32_t, PalvoLauncherCModResource *out) {
        std::snprintf(out->key, sizeof out->key, "%s-%s", package, feature);
        std::snprintf(out->label, sizeof out->label, "%s image", feature);
        out->required = 1;
        return int32_t(1);
    };
    return p;
}

// Counts the allocations of the UI thread from the start of each ImGui
// frame to its draw data.
void count_frame_allocs(ImGuiContext *context) {
    ImGuiContextHook begin;
    begin.Type = ImGuiContextHookType_NewFramePre;
    begin.Callback = [](ImGuiContext *, ImGuiContextHook *) {
        s_frame_allocs = 0;
        t_counting = true;
    };
    ImGui::AddContextHook(context, &begin);
    ImGuiContextHook end;
    end.Type = ImGuiContextHookType_RenderPost;
    end.Callback = [](ImGuiContext *, ImGuiContextHook *) {
        t_counting = false;
        if (s_run.frame >= 60) s_run.frame_allocs.push_back(s_frame_allocs);
    };
    ImGui::AddContextHook(context, &end);
}

std::string allocs_report() {
    const std::vector<long> &a = s_run.frame_allocs;
    if (a.empty()) return "";
    long total = 0, most = 0;
    for (long n : a) {
        total += n;
        most = std::max(most, n);
    }
    char text[120];
    std::snprintf(text, sizeof text, "allocs_per_frame=%.2f allocs_max=%ld alloc_frames=%zu",
                  double(total) / double(a.size()), most, a.size());
    return text;
}

void mark(const char *variable) {
    if (const char *path = getenv(variable)) (void)access(path, F_OK);
}

void frame_hook(void *, LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    Run &r = s_run;
    if (phase == 0) {
        ++r.frame;
        if (r.frame == 1) count_frame_allocs(ImGui::GetCurrentContext());
        if (r.frame == 1 && (r.netplay || r.lobby)) model->np_mode = 2;  // online
        if (r.frame == 1 && r.view >= 0) launcher_model_set_view(model, r.view);
        if (r.frame == 1 && r.job) launcher_model_start_rebuild(model);
        return;
    }
    // The service notes some calls; the note list is kept from growing.
    s_netplay_calls->clear();
    if (r.mode == "busy") {
        // An event for every frame keeps the loop from resting; the wait for
        // the pacing grid is skipped below.
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
        if (int(s_clock.presents_ms.size()) >= r.frames) platform->quit_requested = 1;
    } else if (r.mode == "idle") {
        // The frame that shows the verdict (the first, without a check).
        if (!model->job_busy) bench_announce_ready();
    } else if (r.mode == "strace") {
        if (r.frame == 50) mark("BENCH_MARK_BEGIN");
        if (r.frame == 250) mark("BENCH_MARK_END");
    } else if (r.mode == "paced") {
        if (model->job_busy && !r.job) r.hashing_seen = true;
        // The frame that shows the verdict ends a run with an image.
        const bool verdict = r.hashing_seen && !model->job_busy;
        if (verdict) {
            r.verdict_ms = BenchClock::now_ms() - BenchClock::t0_ms();
            r.presents_at_verdict = s_clock.presents_ms.size();
        }
        if (verdict || (!r.hashing_seen && int(s_clock.presents_ms.size()) >= r.frames)) {
            platform->quit_requested = 1;
            s_job_stop.store(true);
        }
    }
}

// Frames presented while the image was hashed, and the longest gap between
// two of them.
std::string hashing_report() {
    const Run &r = s_run;
    if (!r.hashing_seen) return "";
    double gap = 0.0;
    const auto &p = s_clock.presents_ms;
    for (size_t i = 1; i < r.presents_at_verdict && i < p.size(); ++i) gap = std::max(gap, p[i] - p[i - 1]);
    char text[200];
    std::snprintf(text, sizeof text, "verdict_ms=%.1f hash_frames=%zu hash_max_gap_ms=%.1f verdict_frame_content=%d",
                  r.verdict_ms, r.presents_at_verdict, gap, r.verdict_frame_content);
    return text;
}

}  // namespace

// Every present of the launcher passes here, so its time is taken right
// after the swap, as the bare program takes it; the frame is looked at just
// before.
extern "C" void SDLCALL SDL_GL_SwapWindow(SDL_Window *window) {
    using Swap = void(SDLCALL *)(SDL_Window *);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // The frame that shows the verdict is the last of a run with an image.
    if (s_run.verdict_ms >= 0.0 && s_run.verdict_frame_content < 0)
        s_run.verdict_frame_content = bench_frame_has_content(width, height) ? 1 : 0;
    s_clock.before_swap(width, height);
    if (real) real(window);
    s_clock.presented();
}

// In busy mode the loop never waits for its next frame to be due: frames
// follow each other as fast as they are made, so the interval between two
// presents is the time a frame takes.
extern "C" int SDLCALL SDL_WaitEventTimeout(SDL_Event *event, int timeout) {
    using Wait = int(SDLCALL *)(SDL_Event *, int);
    static const Wait real = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
    if (s_run.mode == "busy") return SDL_PollEvent(event);
    return real ? real(event, timeout) : SDL_PollEvent(event);
}

int main(int argc, char **argv) {
    Run &r = s_run;
    r.mode = bench_mode();
    r.frames = bench_frames();
    r.view = view_number(getenv("BENCH_VIEW"));
    r.job = getenv("BENCH_JOB") && std::strcmp(getenv("BENCH_JOB"), "1") == 0;
    r.netplay = r.view == LAUNCHER_VIEW_NETPLAY;
    r.lobby = r.view == LAUNCHER_VIEW_LOBBY;
    if (r.mode == "strace") {
        setenv("JNX_SMOKE_FRAMES", std::to_string(r.frames).c_str(), 1);
    } else {
        unsetenv("JNX_SMOKE_FRAMES");
    }

    static QvdsHost host;
    if (!qvds_host_init(&host, argc > 0 ? argv[0] : nullptr)) return 2;
    if (const char *console = getenv("BENCH_CONSOLE")) host.descriptor.console_key = console;
    if (r.job) {
        host.descriptor.setup_enabled = 1;  // jobs come with the setup wizard
        host.descriptor.rebuild = endless_job;
    }
    static FakeNetplay netplay;
    s_netplay_calls = &netplay.calls;
    static PalvoLauncherCModProvider lobby_mods = lobby_mod_provider();
    if (r.netplay || r.lobby) {
        const char *lobbies = getenv("BENCH_LOBBIES");
        if (r.netplay) fill_netplay(&netplay, lobbies ? std::atoi(lobbies) : 200);
        if (r.lobby) {
            fill_lobby(&netplay);
            host.descriptor.mod_provider = &lobby_mods;
        }
        host.descriptor.netplay_enabled = 1;
        host.descriptor.netplay = &netplay.table;
    }
    palvo_launcher_set_host_frame_hook(frame_hook, nullptr);
    // A paced run of a page that comes to rest would wait for ever.
    if (r.mode == "paced" || r.mode == "busy") {
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            s_job_stop.store(true);
        }).detach();
    }
    const int result = qvds_host_run_window(&host);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    s_job_stop.store(true);
    if (r.mode != "strace") {
        std::string extra = hashing_report();
        const std::string allocs = allocs_report();
        if (!allocs.empty()) extra += (extra.empty() ? "" : " ") + allocs;
        s_clock.report("launcher", extra);
    }
    return result == PALVO_LAUNCHER_RESULT_QUIT ? 0 : 10 + result;
}
