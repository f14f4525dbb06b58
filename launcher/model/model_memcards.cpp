// PlayStation memory-card slots: their paths, the host's description of
// their used blocks, and blank cards made by the launcher.
#include <string.h>

#include "media/memcard_format.h"
#include "model/model_internal.h"
#include "model/model_save_media.h"

namespace {

bool valid_slot(int slot) { return slot == 0 || slot == 1; }

// Shown for a card that nothing has described.
const uint16_t kPreviewMask[2] = {37, 9};

}  // namespace

// Both flags are cleared first, so every early return leaves the slot undescribed. Only a
// successful answer from the host sets memcard_inspected again.
void lm_inspect_memcard(LauncherModel *m, int slot) {
    if (!m || !valid_slot(slot)) return;
    m->memcard_new[slot] = 0;
    m->memcard_inspected[slot] = 0;
    const char *path = m->settings.memcard_path[slot];
    if (!m->inspect_memcard || !path[0]) return;
    LauncherMemcardInfo info;
    memset(&info, 0, sizeof info);
    if (!m->inspect_memcard(path, &info)) return;
    uint16_t mask = 0;
    for (int i = 0; i < 15; ++i) {
        // Bit i stands for block i: used blocks 0, 2 and 5 give 1 + 4 + 32 = 37.
        if (info.blocks[i]) mask = static_cast<uint16_t>(mask | (1u << i));
    }
    m->memcard_blocks[slot] = mask;
    m->memcard_inspected[slot] = 1;
}

// Gives a bit mask, not a count. The host's description comes first, then an empty mask, then the
// profile's probe, and the preview mask last.
int launcher_model_memcard_blocks_used(const LauncherModel *m, int slot) {
    if (!m || !valid_slot(slot)) return 0;
    if (m->memcard_inspected[slot]) return m->memcard_blocks[slot];
    // A host that can inspect cards but has not described this one gets an empty mask, never the
    // preview.
    if (m->memcard_new[slot] || m->inspect_memcard) return 0;
    if (m->profile && m->profile->memcard_probe && m->profile->memcard_probe(m, slot)) return m->memcard_blocks[slot];
    return kPreviewMask[slot];
}

void launcher_model_set_memcard_path(LauncherModel *m, int slot, const char *path) {
    if (!m || !valid_slot(slot)) return;
    if (!lm_path_fits(m, path, sizeof m->settings.memcard_path[slot])) return;
    // A null path is stored as an empty one, which the inspection below leaves undescribed.
    safe_copy(m->settings.memcard_path[slot], sizeof m->settings.memcard_path[slot], path ? path : "");
    lm_inspect_memcard(m, slot);
}

void launcher_model_new_memcard(LauncherModel *m, int slot, const char *path) {
    if (!m || !valid_slot(slot) || !path || !path[0]) return;
    if (!lm_path_fits(m, path, sizeof m->settings.memcard_path[slot])) return;
    // Formatting comes before the path is stored, so a failure keeps the slot's previous card.
    if (palvoui_memcard_format_file(path) != 0) return;
    launcher_model_set_memcard_path(m, slot, path);
    // Must follow the path change, because the inspection done there clears this flag.
    m->memcard_new[slot] = 1;
}

int launcher_model_memcard_slot_count(const LauncherModel *m, int n) {
    // A card_slot_count of zero or less sets no limit; otherwise the smaller number wins.
    if (m && m->card_slot_count > 0 && m->card_slot_count < n) return m->card_slot_count;
    return n;
}

void launcher_model_toggle_memcard(LauncherModel *m, int slot) {
    if (!m || !valid_slot(slot)) return;
    m->settings.memcard_enabled[slot] = m->settings.memcard_enabled[slot] ? 0 : 1;
}
