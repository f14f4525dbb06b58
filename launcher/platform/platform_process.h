// Process-wide facts the model asks the system for.
#ifndef PALVO_PLATFORM_PROCESS_H
#define PALVO_PLATFORM_PROCESS_H

#include <stddef.h>

// The code page paths are handed to the system in; 65001 means UTF-8.
unsigned launcher_platform_code_page(void);

// The working folder as UTF-8 into out; 1 when it was read and fitted, else 0
// with out emptied.
int launcher_platform_current_dir(char *out, size_t size);

// How many processors this process may run on (at least 1).
int launcher_platform_cpu_count(void);

// Lowers the calling thread's priority, and that of the threads it starts
// from then on, so background work gives way to the window.
void launcher_platform_background_thread(void);

#endif
