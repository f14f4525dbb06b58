// The size of an open file as a 64-bit count, whatever the width of long.
#ifndef PALVO_LAUNCHER_FILE_SIZE_H
#define PALVO_LAUNCHER_FILE_SIZE_H

#include <stdint.h>
#include <stdio.h>

// The size in bytes, or -1 when it cannot be taken.
int64_t launcher_file_size(FILE *file);

#endif
