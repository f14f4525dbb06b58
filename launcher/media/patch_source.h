// What the streamed patch formats share: reading the source where it lies,
// and the size of the windows the image is handed out in.
#ifndef PALVO_PATCH_SOURCE_H
#define PALVO_PATCH_SOURCE_H

#include <stddef.h>
#include <stdint.h>

#include "media/patch_stream.h"

namespace palvo_patch {

constexpr size_t kWindow = 1u << 20;

// Copies n bytes of the source at offset (which the caller has checked lie
// inside it); false when the file cannot be read or ends early.
bool source_read(const PalvoPatchSource &source, uint64_t offset, uint8_t *out, size_t n);

}  // namespace palvo_patch

#endif
