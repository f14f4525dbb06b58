// Memory-card inspection through the host's hook.
#include <string.h>

#include "model/model_internal.h"

void lm_inspect_memcard(LauncherModel *m, int slot) {
    if (!m || slot < 0 || slot > 1) return;
    m->memcard_new[slot] = 0;
    m->memcard_inspected[slot] = 0;
    const char *path = m->settings.memcard_path[slot];
    if (!m->inspect_memcard || !path[0]) return;
    LauncherMemcardInfo info;
    memset(&info, 0, sizeof info);
    if (!m->inspect_memcard(path, &info)) return;
    uint16_t mask = 0;
    for (int i = 0; i < 15; ++i) {
        if (info.blocks[i]) mask = static_cast<uint16_t>(mask | (1u << i));
    }
    m->memcard_blocks[slot] = mask;
    m->memcard_inspected[slot] = 1;
}
