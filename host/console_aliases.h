// The build console name picks the console values of the game descriptor
// through a table of aliases, so one host source serves every console.
#ifndef QVDS_CONSOLE_ALIASES_H
#define QVDS_CONSOLE_ALIASES_H

#include <stdint.h>

#include "core/api/palvo_launcher_api.h"

extern const char *const kNdsHostShortcutLabels[2];
extern const int32_t kNdsHostShortcutKeyDefaults[2];
extern const int32_t kNdsHostShortcutPadDefaults[2];

// Sets the console values of the first alias group that names the build
// console (ASCII case ignored) in a zero-filled descriptor. A name no group
// lists sets only the media noun "ROM". Returns 1 when a group matched.
int host_apply_console_aliases(PalvoLauncherCGameDescriptor *descriptor, const char *build_console);

#endif
