// Start-up timing marks on standard error, switched on by
// PSX_LAUNCHER_BOOT_TIMING or JNX_BOOT_TIMING.
#ifndef PALVO_LAUNCHER_BOOT_TIMING_H
#define PALVO_LAUNCHER_BOOT_TIMING_H

#ifdef __cplusplus
extern "C" {
#endif

void launcher_boot_timing_mark(const char *label);
// The on/off decision for the two variables' values (null when unset).
int launcher_boot_timing_wanted(const char *psx_value, const char *jnx_value);
// Forgets the decision and the start, so that the next mark reads the
// variables again and starts a new count.
void launcher_boot_timing_restart(void);

#ifdef __cplusplus
}
#endif

#endif
