// CRC-32 of IEEE 802.3 as zlib computes it (reflected polynomial 0xEDB88320,
// register preset to all ones, result inverted). The portable path reads
// eight bytes a step through eight 256-entry tables; the first of them is the
// classic byte-at-a-time table.
#include "media/hash_internal.h"
#include "media/palvoui_checksum.h"

namespace palvoui_hash {

namespace {

struct CrcTables {
    uint32_t t[8][256];
};

// Built once, thread-safely, on first use.
const CrcTables &crc_tables() {
    static const CrcTables tables = [] {
        CrcTables tb{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t r = i;
            for (int k = 0; k < 8; k++) r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
            tb.t[0][i] = r;
        }
        for (int s = 1; s < 8; s++)
            for (int i = 0; i < 256; i++) {
                uint32_t prev = tb.t[s - 1][i];
                tb.t[s][i] = (prev >> 8) ^ tb.t[0][prev & 0xFF];
            }
        return tb;
    }();
    return tables;
}

inline uint32_t load_le32(const uint8_t *p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

}  // namespace

uint32_t crc32_portable(uint32_t reg, const uint8_t *p, size_t n) {
    const auto &T = crc_tables().t;
    for (; n >= 8; n -= 8, p += 8) {
        uint32_t lo = reg ^ load_le32(p), hi = load_le32(p + 4);
        reg = T[7][lo & 0xFF] ^ T[6][(lo >> 8) & 0xFF] ^ T[5][(lo >> 16) & 0xFF] ^ T[4][lo >> 24] ^
              T[3][hi & 0xFF] ^ T[2][(hi >> 8) & 0xFF] ^ T[1][(hi >> 16) & 0xFF] ^ T[0][hi >> 24];
    }
    for (; n > 0; n--) reg = (reg >> 8) ^ T[0][(reg ^ *p++) & 0xFF];
    return reg;
}

}  // namespace palvoui_hash

extern "C" uint32_t palvoui_crc32_update(uint32_t crc, const void *bytes, uint64_t size) {
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    uint32_t reg = ~crc;
    if (size > 0) {
        if (palvoui_hash::use_pclmul())
            reg = palvoui_hash::crc32_pclmul(reg, p, (size_t)size);
        else
            reg = palvoui_hash::crc32_portable(reg, p, (size_t)size);
    }
    return ~reg;
}

extern "C" uint32_t palvoui_crc32_compute(const void *bytes, uint64_t size) {
    return palvoui_crc32_update(0, bytes, size);
}
