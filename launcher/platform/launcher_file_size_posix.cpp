/*
 * Asks fstat for the size, so the stream's position stays put.
 */
#include <sys/stat.h>

#include "platform/launcher_file_size.h"

int64_t launcher_file_size(FILE *file) {
    struct stat st;
    if (!file || fstat(fileno(file), &st) != 0) return -1;
    return (int64_t)st.st_size;
}
