/*
 * Starts programs with posix_spawn and wraps the process environment for C callers. A child gets
 * default signal handling and no descriptors above 2, whatever the launcher has set or opened.
 */
#include "platform/launcher_process.h"
#include "platform/platform_spawn.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/types.h>

extern char **environ;

// Children inherit blocked and ignored signals, so the mask is emptied and the handling reset.
// Both settings take effect only through the flags set last.
int launcher_spawnattr_default_signals(posix_spawnattr_t *attr) {
    sigset_t empty, all;
    sigemptyset(&empty);
    sigfillset(&all);
    int err = posix_spawnattr_setsigmask(attr, &empty);
    if (!err) err = posix_spawnattr_setsigdefault(attr, &all);
    if (!err) err = posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    return err;
}

extern "C" int launcher_spawn_detached(const char *const *argv, const char *working_dir, int *error_code) {
    int err = 0;
    if (!argv || !argv[0]) {
        if (error_code) *error_code = EINVAL;
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // These calls return the error number rather than setting errno; the first failure skips the
    // rest, but the cleanup still runs.
    if (working_dir && *working_dir) err = posix_spawn_file_actions_addchdir_np(&actions, working_dir);
    if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!err) err = launcher_spawnattr_default_signals(&attr);
    pid_t pid = 0;
    // argv[0] must be a path, as posix_spawn does not search PATH.
    if (!err) err = posix_spawn(&pid, argv[0], &actions, &attr, const_cast<char *const *>(argv), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error_code) *error_code = err;
    return err == 0;
}

extern "C" const char *launcher_env_get(const char *name) { return name ? getenv(name) : nullptr; }

extern "C" void launcher_env_set(const char *name, const char *value) {
    // A null value stores an empty string; it does not remove the variable.
    if (name) setenv(name, value ? value : "", 1);
}

extern "C" void launcher_env_unset(const char *name) {
    if (name) unsetenv(name);
}
