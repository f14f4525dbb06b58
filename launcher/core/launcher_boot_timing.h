// Boot-timing marks: when JNX_BOOT_TIMING or PSX_LAUNCHER_BOOT_TIMING is set,
// each mark prints the time since the previous mark and since the first.
#ifndef LAUNCHER_BOOT_TIMING_H
#define LAUNCHER_BOOT_TIMING_H

void launcher_boot_timing_mark(const char *label);

#endif
