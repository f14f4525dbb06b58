/*
 * Fetches stretches of the source image from memory or from a descriptor, and hands a whole patch
 * to the BPS or the IPS code by its magic.
 */
#include "media/patch_source.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "media/ips_patch.h"

namespace palvo_patch {

bool source_read(const PalvoPatchSource &source, uint64_t offset, uint8_t *out, size_t n) {
    if (source.bytes) {
        memcpy(out, source.bytes + offset, n);
        return true;
    }
    while (n > 0) {
        const ssize_t got = pread(source.fd, out, n, (off_t)offset);
        if (got < 0 && errno == EINTR) continue;
        // A short read is normal for pread, so the loop goes on from there; 0 means end of file.
        if (got <= 0) return false;
        out += got;
        n -= (size_t)got;
        offset += (uint64_t)got;
    }
    return true;
}

}  // namespace palvo_patch

extern "C" int rom_patch_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size,
                                const PalvoPatchSink *sink, size_t max_output) {
    if (patch && patch_size >= 4 && memcmp(patch, "BPS1", 4) == 0)
        return bps_stream(source, patch, patch_size, sink, max_output);
    // A null or shorter patch lands here too.
    return ips_stream(source, patch, patch_size, sink, max_output);
}
