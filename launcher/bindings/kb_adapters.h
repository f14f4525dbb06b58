// The keyboard store of the console in use, as a profile engine adapter.
#ifndef PALVO_KB_ADAPTERS_H
#define PALVO_KB_ADAPTERS_H

#include "bindings/kb_profiles.h"

struct LauncherModel;

// The PlayStation's and PlayStation 2's adapters; null for other keys.
const ToxKbpAdapter *tox_psx_kb_adapter(const char *console_key);
// The console's adapter with its binding file in *binds; null without a
// console, while the host keeps the bindings, or for a console without
// buttons. The built adapters are rewritten by the next call.
const ToxKbpAdapter *kb_adapter(const LauncherModel *model, const char **binds);

#endif
