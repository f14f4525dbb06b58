// Large working buffers: anonymous memory asked for in huge pages where the
// system offers them, so walking the buffer costs no page-table misses.
#ifndef PALVO_LAUNCHER_BUFFER_H
#define PALVO_LAUNCHER_BUFFER_H

#include <stddef.h>
#include <stdint.h>

// Zeroed memory of at least size bytes, or null. Free with
// launcher_buffer_free and the same size.
uint8_t *launcher_buffer_alloc(size_t size);
void launcher_buffer_free(uint8_t *buffer, size_t size);

#endif
