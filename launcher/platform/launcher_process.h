// Starting a child program and editing this process's environment.
#ifndef PALVO_LAUNCHER_PROCESS_H
#define PALVO_LAUNCHER_PROCESS_H

#ifdef __cplusplus
extern "C" {
#endif

// Starts argv[0] with the argument vector argv (null-terminated) in
// working_dir, with the current environment and no descriptors beyond the
// standard three. No shell is involved. The child is not waited for.
// 1 on success; 0 with the system error code in *error_code.
int launcher_spawn_detached(const char *const *argv, const char *working_dir, int *error_code);

// The variable's value, or null when it is not set.
const char *launcher_env_get(const char *name);
void launcher_env_set(const char *name, const char *value);
void launcher_env_unset(const char *name);

#ifdef __cplusplus
}
#endif

#endif
