// POSIX: an anonymous mapping aligned to the 2 MiB of a huge page, with
// Linux's hint that huge pages are welcome (ignored elsewhere).
#include "platform/launcher_buffer.h"

#include <sys/mman.h>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

size_t rounded(size_t size) { return (size + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

uint8_t *launcher_buffer_alloc(size_t size) {
    if (size == 0 || size > SIZE_MAX - 2 * kHugePage) return nullptr;
    const size_t want = rounded(size);
    void *raw = mmap(nullptr, want + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uint8_t *base = static_cast<uint8_t *>(raw);
    uint8_t *aligned = reinterpret_cast<uint8_t *>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) &
                                                   ~uintptr_t(kHugePage - 1));
    if (aligned > base) munmap(base, size_t(aligned - base));
    const size_t tail = size_t(base + want + kHugePage - (aligned + want));
    if (tail > 0) munmap(aligned + want, tail);
#ifdef MADV_HUGEPAGE
    madvise(aligned, want, MADV_HUGEPAGE);
#endif
    return aligned;
}

void launcher_buffer_free(uint8_t *buffer, size_t size) {
    if (buffer && size > 0) munmap(buffer, rounded(size));
}
