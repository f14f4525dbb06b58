// The "start from" entries and the choice among them.
#include "model/model_start_from.h"

#include <string.h>

#include "model/model_internal.h"
#include "model/model_offers.h"

namespace {

bool offered(const LauncherModel *m) { return launcher_model_start_from_available(m) != 0; }

// Fits the count to the array again, so an index checked against it stays inside start_entries.
int stored_count(const LauncherModel *m) {
    return lm_clamp(m->start_count, 0, static_cast<int>(kLauncherStartEntryMax));
}

} // namespace

void launcher_model_set_start_entries(LauncherModel *m, const LauncherStartEntry *entries, int count,
                                      const LauncherStartSummary *summary) {
    if (!m) return;
    const int n = entries && count > 0 ? lm_clamp(count, 0, static_cast<int>(kLauncherStartEntryMax)) : 0;
    // Entries beyond n keep their old contents, which the readers below do not reach because they
    // check the count.
    if (n > 0) memcpy(m->start_entries, entries, sizeof(LauncherStartEntry) * static_cast<size_t>(n));
    m->start_count = n;
    // An index into the old list could point at an unrelated entry in the new one.
    m->start_selected = -1;
    if (summary) {
        m->start_summary = *summary;
    } else {
        memset(&m->start_summary, 0, sizeof m->start_summary);
    }
}

int launcher_model_start_count(const LauncherModel *m) { return offered(m) ? stored_count(m) : 0; }

const LauncherStartEntry *launcher_model_start_entry(const LauncherModel *m, int index) {
    if (!offered(m) || index < 0 || index >= stored_count(m)) return nullptr;
    return &m->start_entries[index];
}

// A stored choice that no longer fits the list reads as -1; the field itself is unchanged.
int launcher_model_start_selected(const LauncherModel *m) {
    if (!offered(m) || m->start_selected < 0 || m->start_selected >= stored_count(m)) return -1;
    return m->start_selected;
}

void launcher_model_start_sync(LauncherModel *m) {
    // Switching recording off again does not bring the choice back.
    if (m && m->settings.record_replay) m->start_selected = -1;
}

// Both outputs are reset first, so no value from an earlier call remains. A replay without a path
// or a slot below 0 counts as power on. The path points into the model's entry, so it changes when
// the entries are replaced.
int launcher_model_start_handover(const LauncherModel *m, int *out_slot, const char **out_path) {
    if (out_slot) *out_slot = -1;
    if (out_path) *out_path = nullptr;
    const int chosen = launcher_model_start_selected(m);
    if (chosen < 0) return LAUNCHER_START_POWER_ON;
    const LauncherStartEntry &e = m->start_entries[chosen];
    if (e.kind == LAUNCHER_START_REPLAY) {
        if (!e.path[0]) return LAUNCHER_START_POWER_ON;
        if (out_path) *out_path = e.path;
        return LAUNCHER_START_REPLAY;
    }
    if (e.kind == LAUNCHER_START_SLOT) {
        if (e.slot < 0) return LAUNCHER_START_POWER_ON;
        if (out_slot) *out_slot = e.slot;
        return LAUNCHER_START_SLOT;
    }
    return LAUNCHER_START_POWER_ON;
}
