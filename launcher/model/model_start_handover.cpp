// The hand-over of the player's "start from" choice to the runtime, and the
// scan's entries into the model.
#include <stdio.h>
#include <string.h>

#include <string>

#include "media/psx_start_from.h"
#include "model/launcher_model.h"
#include "model/model_offers.h"
#include "model/model_start_from.h"
#include "platform/launcher_process.h"

namespace {

// This process set the variable and has not removed it since.
bool g_set_by_us[2];

std::string join(const std::string &dir, const char *name) {
    if (dir.empty()) return name;
    const char last = dir.back();
    return last == '/' || last == '\\' ? dir + name : dir + "/" + name;
}

} // namespace

void psx_start_from_load(LauncherModel *m, const char *game_dir, const char *saves_dir) {
    if (!launcher_model_start_from_available(m)) return;
    const std::string saves = saves_dir ? std::string(saves_dir) : join(game_dir ? game_dir : "", "saves");
    static LauncherStartEntry entries[kLauncherStartEntryMax];
    LauncherStartSummary summary = {0, 0, 0, 0};
    const int n = psx_start_scan(saves.c_str(), game_dir ? game_dir : "", entries, kLauncherStartEntryMax, &summary);
    launcher_model_set_start_entries(m, entries, n, &summary);
}

void psx_start_from_vars(LauncherModel *m, int clear, PsxStartFromVars *out) {
    if (!out) return;
    out->slot_name = "PSX_LOAD_SLOT";
    out->replay_name = "PSX_REPLAY_FILE";
    out->slot_value[0] = out->replay_value[0] = '\0';
    if (clear) return;
    int slot = -1;
    const char *path = nullptr;
    const int kind = launcher_model_start_handover(m, &slot, &path);
    if (kind == LAUNCHER_START_SLOT) snprintf(out->slot_value, sizeof out->slot_value, "%d", slot);
    if (kind == LAUNCHER_START_REPLAY && path && strlen(path) <= 519)
        snprintf(out->replay_value, sizeof out->replay_value, "%s", path);
}

void psx_start_from_apply(LauncherModel *m, int clear) {
    PsxStartFromVars vars;
    psx_start_from_vars(m, clear, &vars);
    const char *names[2] = {vars.slot_name, vars.replay_name};
    const char *values[2] = {vars.slot_value, vars.replay_value};
    for (int i = 0; i < 2; ++i) {
        if (values[i][0]) {
            // The value goes into the environment whole: the runtime reads one
            // slot number or one path, whatever characters the path holds.
            launcher_env_set(names[i], values[i]);
            g_set_by_us[i] = true;
        } else if (g_set_by_us[i]) {
            launcher_env_unset(names[i]);
            g_set_by_us[i] = false;
        }
    }
}
