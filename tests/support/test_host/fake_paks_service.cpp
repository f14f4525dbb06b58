// Nintendo 64 controller paks as a host drives them, offered by a [paks]
// section:
//   choices = K0|K1|K2|K3   the host's own per-port pak kinds, handed over
//                           with palvo_launcher_set_n64_pak_options
//   options = N             the kinds offered, with the choices (default 3)
//   inspect = 1             describe Transfer Pak cartridges: the title is
//                           the ROM's file name, the save's title its file
//                           name or "(none)", the picture kind 1 + port
//   step = F|OP|PORT[|ARG]  before frame F: set_rom, set_save (ARG a path),
//                           clear, set_kind (ARG a kind) or toggle
// Each frame reports every shown port whose state changed; at exit the
// host's choices as they ended.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_services.h"
#include "model/model_pak_kinds.h"
#include "model/model_save_media.h"
#include "record_fields.h"

namespace {

struct Step {
    int frame = 0;
    std::string op;
    int port = 0;
    std::string arg;
};

struct FakePaks {
    std::vector<int32_t> choices;
    int options = 3;
    bool inspect = false;
    std::vector<Step> steps;
    int frame = 0;
    std::string shown[4];
};

const char *file_part(const char *path) {
    const char *name = path;
    for (const char *c = path; *c; ++c) {
        if (*c == '/') name = c + 1;
    }
    return name;
}

int32_t describe(const char *rom, const char *save, LauncherTpakInfo *info) {
    std::snprintf(info->cart_title, sizeof info->cart_title, "%s", file_part(rom));
    std::snprintf(info->save_title, sizeof info->save_title, "%s", save ? file_part(save) : "(none)");
    std::snprintf(info->save_id, sizeof info->save_id, "ID-%zu", std::string(rom).size());
    info->cart_kind = 2;
    return 1;
}

bool line(void *state, const std::string &key, const std::string &value, std::string *error) {
    FakePaks *paks = static_cast<FakePaks *>(state);
    const std::vector<std::string> parts = split_list(value);
    if (key == "choices") {
        for (const std::string &p : parts) paks->choices.push_back(std::atoi(p.c_str()));
        paks->choices.resize(4, 0);
    } else if (key == "options") {
        paks->options = std::atoi(value.c_str());
    } else if (key == "inspect") {
        paks->inspect = value == "1";
    } else if (key == "step" && parts.size() >= 3) {
        paks->steps.push_back(Step{std::atoi(parts[0].c_str()), parts[1], std::atoi(parts[2].c_str()),
                                   parts.size() > 3 ? parts[3] : ""});
    } else {
        *error = "no paks line " + key + " = " + value;
        return false;
    }
    return true;
}

void plug(void *state, PalvoLauncherCGameDescriptor *d) {
    FakePaks *paks = static_cast<FakePaks *>(state);
    palvo_launcher_set_n64_pak_options(paks->options, paks->choices.empty() ? nullptr : paks->choices.data());
    if (paks->inspect) d->inspect_tpak = describe;
}

void run_step(LauncherModel *m, const Step &s) {
    if (s.op == "set_rom") launcher_model_set_tpak_rom(m, s.port, s.arg.c_str());
    else if (s.op == "set_save") launcher_model_set_tpak_save(m, s.port, s.arg.c_str());
    else if (s.op == "clear") launcher_model_clear_tpak(m, s.port);
    else if (s.op == "set_kind") launcher_model_set_n64_pak_kind(m, s.port, std::atoi(s.arg.c_str()));
    else if (s.op == "toggle") launcher_model_toggle_tpak(m, s.port);
    else std::printf(TEST_HOST_TAG "paks: no step %s\n", s.op.c_str());
}

void frame(void *state, LauncherModel *m, int32_t phase) {
    FakePaks *paks = static_cast<FakePaks *>(state);
    if (phase == 0) {
        ++paks->frame;
        for (const Step &s : paks->steps) {
            if (s.frame == paks->frame) run_step(m, s);
        }
        return;
    }
    const int ports = launcher_model_pak_ports(m);
    for (int port = 0; port < ports; ++port) {
        const LauncherTpakInfo &info = m->tpak_info[port];
        char text[512];
        std::snprintf(text, sizeof text, "paks port %d kind=%d tpak=%d inspected=%d cart=%s save=%s id=%s picture=%d",
                      port, launcher_model_n64_pak_kind(m, port), launcher_model_tpak_enabled(m, port),
                      m->tpak_inspected[port], info.cart_title, info.save_title, info.save_id, info.cart_kind);
        if (paks->shown[port] == text) continue;
        paks->shown[port] = text;
        std::printf(TEST_HOST_TAG "frame %d %s\n", paks->frame, text);
    }
}

void report(void *state) {
    const FakePaks *paks = static_cast<FakePaks *>(state);
    std::string kinds;
    for (int32_t k : paks->choices) kinds += (kinds.empty() ? "" : "|") + std::to_string(k);
    std::printf(TEST_HOST_TAG "paks host choices=%s options=%d\n", kinds.c_str(), launcher_model_n64_pak_options());
}

}  // namespace

extern const HostService kFakePaks = {
    "paks",
    [] { return static_cast<void *>(new FakePaks()); },
    line,
    plug,
    frame,
    report,
    [](void *state) { delete static_cast<FakePaks *>(state); },
    nullptr,
};
