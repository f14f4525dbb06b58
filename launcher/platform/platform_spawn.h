// What every child program the launcher starts gets, whatever the UI
// libraries did to this process.
#ifndef PALVO_PLATFORM_SPAWN_H
#define PALVO_PLATFORM_SPAWN_H

#include <spawn.h>

// The child starts with no signal blocked or ignored; 0 or an error code.
int launcher_spawnattr_default_signals(posix_spawnattr_t *attr);

#endif
