// Which controller pak each Nintendo 64 port holds: the host's own per-port
// choices when it gave them, else the settings' Transfer Pak switches.
#ifndef PALVO_MODEL_PAK_KINDS_H
#define PALVO_MODEL_PAK_KINDS_H

#include <stdint.h>

struct LauncherModel;

extern "C" int32_t palvo_launcher_set_n64_pak_options(int32_t count, int32_t *kinds);

int launcher_model_n64_pak_options(void);
int launcher_model_tpak_enabled(const LauncherModel *model, int port);
int launcher_model_n64_pak_kind(const LauncherModel *model, int port);
// Stores the host's per-port kind when it gave its choices; otherwise a
// non-zero kind switches the Transfer Pak on and 0 switches it off.
void launcher_model_set_n64_pak_kind(LauncherModel *model, int port, int kind);
void launcher_model_toggle_tpak(LauncherModel *model, int port);

#endif
