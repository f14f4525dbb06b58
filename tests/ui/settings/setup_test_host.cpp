// A game host that offers first-run setup, for the setup window tests. Its
// game comes from a descriptor file the test writes (the second argument;
// the first is the assets folder), one "key = value" a line:
//   console, key, title, media_noun   the game and its console
//   sha1        a digest of an image the host's disc check accepts (repeatable)
//   serial, region                    what the check reports for such an image
//   bios        1: the console needs a system file
//   generate    1: the game is generated from the player's disc in setup
//   disc        a disc of the host's disc set (repeatable)
//   game        the game image already chosen at start
//   required    1: the host asks for setup whatever the launcher finds
//   prepare_step, rebuild_step   "fraction|text|file": the job reports the
//               fraction and text, then waits until the file exists (a
//               screenshot the UI script takes)
//   prepare_output, rebuild_output   what the job answers
//   toolchain   1: the game is built from sources with a toolchain that is
//               not installed yet; toolchain_step as the steps above, and
//               the install answers with success
// Standard output gets the setup state whenever it changes, then the result
// and the game path the launcher hands over.
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/palvo_launcher_api.h"
#include "media/palvoui_checksum.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "ui/shell/launcher_backend.h"

namespace {

struct Step {
    float fraction;
    std::string text, wait_for;
};

struct HostGame {
    std::string console = "PLAYSTATION", key = "psx", title = "Setup Test", noun = "Disc", serial = "SLUS-00001",
                region = "NTSC-U", game;
    std::vector<std::string> digests, discs;
    bool bios = false, generate = false, toolchain = false, required = false;
    std::vector<Step> prepare, rebuild, toolchain_steps;
    std::string prepare_output, rebuild_output;
};

HostGame g_game;

std::string trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\r");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

Step parse_step(const std::string &value) {
    Step step{};
    const size_t a = value.find('|');
    const size_t b = a == std::string::npos ? std::string::npos : value.find('|', a + 1);
    step.fraction = std::stof(value.substr(0, a));
    if (a != std::string::npos) step.text = value.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    if (b != std::string::npos) step.wait_for = value.substr(b + 1);
    return step;
}

bool load(const char *path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "console") g_game.console = value;
        else if (key == "key") g_game.key = value;
        else if (key == "title") g_game.title = value;
        else if (key == "media_noun") g_game.noun = value;
        else if (key == "sha1") g_game.digests.push_back(value);
        else if (key == "serial") g_game.serial = value;
        else if (key == "region") g_game.region = value;
        else if (key == "bios") g_game.bios = value == "1";
        else if (key == "generate") g_game.generate = value == "1";
        else if (key == "toolchain") g_game.toolchain = value == "1";
        else if (key == "toolchain_step") g_game.toolchain_steps.push_back(parse_step(value));
        else if (key == "disc") g_game.discs.push_back(value);
        else if (key == "game") g_game.game = value;
        else if (key == "required") g_game.required = value == "1";
        else if (key == "prepare_step") g_game.prepare.push_back(parse_step(value));
        else if (key == "rebuild_step") g_game.rebuild.push_back(parse_step(value));
        else if (key == "prepare_output") g_game.prepare_output = value;
        else if (key == "rebuild_output") g_game.rebuild_output = value;
    }
    return true;
}

std::string sha1_of(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    PalvoSha1 ctx;
    palvoui_sha1_init(&ctx);
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) palvoui_sha1_update(&ctx, buf, uint64_t(in.gcount()));
    uint8_t digest[20];
    palvoui_sha1_final(&ctx, digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

int32_t verify_disc(const char *path, LauncherDiscVerifyResult *out) {
    const std::string digest = sha1_of(path);
    bool known = false;
    for (const std::string &d : g_game.digests) known = known || (!digest.empty() && d == digest);
    if (known) {
        std::snprintf(out->serial, sizeof out->serial, "%s", g_game.serial.c_str());
        std::snprintf(out->region, sizeof out->region, "%s", g_game.region.c_str());
        out->region_ok = 1;
        out->verdict = 1;
        out->sbi_state = 2;
    } else {
        out->verdict = 3;
    }
    return 1;
}

int32_t run_steps(const std::vector<Step> &steps, const std::string &output, char *out, int32_t cap,
                  PalvoLauncherCProgressFn progress, void *job) {
    for (const Step &s : steps) {
        if (progress) progress(job, s.fraction, s.text.c_str());
        // Bounded: a script that never takes its screenshot ends the job.
        for (int i = 0; i < 3000 && !s.wait_for.empty() && access(s.wait_for.c_str(), F_OK) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (out && cap > 0) std::snprintf(out, size_t(cap), "%s", output.c_str());
    return output.empty() ? 0 : 1;
}

int32_t prepare(const char *, char *out, int32_t cap, char *, int32_t, PalvoLauncherCProgressFn progress, void *job) {
    return run_steps(g_game.prepare, g_game.prepare_output, out, cap, progress, job);
}

int32_t rebuild(const char *, char *out, int32_t cap, char *, int32_t, PalvoLauncherCProgressFn progress, void *job) {
    return run_steps(g_game.rebuild, g_game.rebuild_output, out, cap, progress, job);
}

int32_t toolchain_missing(void) { return 0; }

// Reports what it was asked to install as its message.
int32_t install_toolchain(int32_t mode, const char *zip, char *message, int32_t cap, PalvoLauncherCProgressFn progress,
                          void *job) {
    run_steps(g_game.toolchain_steps, "", nullptr, 0, progress, job);
    if (message && cap > 0) std::snprintf(message, size_t(cap), "mode %d zip %s", mode, zip ? zip : "(none)");
    return 1;
}

bool window_active(const char *name) {
    const ImGuiWindow *w = ImGui::FindWindowByName(name);
    return w && w->Active;
}

struct HostLog {
    int frame = 0;
    std::string last;
};

void frame_hook(void *context, LauncherModel *m, LauncherPlatform *, int32_t phase) {
    HostLog *log = static_cast<HostLog *>(context);
    if (phase != 1) return;
    ++log->frame;
    char state[1024];
    std::snprintf(state, sizeof state,
                  "ready=%d page=%d tools=%d zip=%s wizard=%d progress=%d setup=%d busy=%d verdict=%d disc=%d fraction=%.2f "
                  "status=%s",
                  launcher_model_discs_ready_count(m), m->setup_page, m->toolchain_ready, m->toolchain_zip_path, window_active("First-run setup"),
                  window_active("Setup progress"), m->setup_open, m->job_busy, m->disc_check.verdict,
                  m->disc_selected, double(m->job_progress), m->status_text);
    if (log->last != state) {
        log->last = state;
        std::printf("[setup-host] frame %d %s\n", log->frame, state);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3 || !load(argv[2])) {
        std::fprintf(stderr, "usage: setup_test_host <assets folder> <descriptor file>\n");
        return 64;
    }
    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor d;
    std::memset(&d, 0, sizeof d);
    d.title = g_game.title.c_str();
    d.console_name = g_game.console.c_str();
    d.console_key = g_game.key.c_str();
    d.media_noun = g_game.noun.c_str();
    d.region = g_game.region.c_str();
    d.verify_disc = verify_disc;
    d.setup_enabled = 1;
    d.bios_required = g_game.bios ? 1 : 0;
    d.setup_required = g_game.required ? 1 : 0;
    d.no_sidecar_files = 1;
    if (!g_game.prepare.empty() || !g_game.prepare_output.empty()) {
        d.prepare_disc_progress = prepare;
        d.prepare_uses_selected_media = 1;
    }
    if (!g_game.rebuild.empty() || !g_game.rebuild_output.empty()) {
        d.rebuild = rebuild;
        d.rebuild_after_prepare = 1;
    }
    d.needs_generation = g_game.generate ? 1 : 0;
    if (g_game.toolchain) {
        d.toolchain_required = 1;
        d.toolchain_probe = toolchain_missing;
        d.toolchain_ensure = install_toolchain;
    }
    std::vector<LauncherDiscRow> rows;
    for (const std::string &disc : g_game.discs) rows.push_back(LauncherDiscRow{0, nullptr, disc.c_str()});
    d.disc_set = rows.empty() ? nullptr : rows.data();
    d.disc_set_count = int32_t(rows.size());

    HostLog log;
    palvo_launcher_set_host_frame_hook(frame_hook, &log);
    char chosen[1024] = {};
    const int result = palvo_launcher_run_window("Setup Test", &settings, &d, argv[1],
                                                 g_game.game.empty() ? nullptr : g_game.game.c_str(), chosen,
                                                 sizeof chosen);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    std::printf("[setup-host] result=%d path=%s\n", result, chosen);
    return 0;
}
