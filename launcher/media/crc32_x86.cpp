// CRC-32 with carry-less multiplication: four 128-bit lanes are folded
// forward over the data, then into one, and the last 16 bytes of the fold and
// the tail go through the table. Folding keeps the value modulo the
// polynomial, so the result equals the table-driven one bit for bit.
#include "media/hash_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <cstring>

namespace palvoui_hash {

namespace {

// Bit-reflected x^n mod P, shifted left by one, for the low and high 64-bit
// halves of a lane moved forward by 512 bits (x^544, x^480) and 128 bits
// (x^160, x^96).
constexpr long long kFold512Lo = 0x154442bd4LL, kFold512Hi = 0x1c6e41596LL;
constexpr long long kFold128Lo = 0x1751997d0LL, kFold128Hi = 0x0ccaa009eLL;

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k, __m128i next) {
    __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

__attribute__((target("pclmul,sse4.1"))) uint32_t crc32_fold(uint32_t reg, const uint8_t *p, size_t n) {
    const __m128i *v = reinterpret_cast<const __m128i *>(p);
    __m128i x0 = _mm_xor_si128(_mm_loadu_si128(v), _mm_cvtsi32_si128((int)reg));
    __m128i x1 = _mm_loadu_si128(v + 1), x2 = _mm_loadu_si128(v + 2), x3 = _mm_loadu_si128(v + 3);
    p += 64;
    n -= 64;
    const __m128i k512 = _mm_set_epi64x(kFold512Hi, kFold512Lo);
    for (; n >= 64; n -= 64, p += 64) {
        v = reinterpret_cast<const __m128i *>(p);
        x0 = fold(x0, k512, _mm_loadu_si128(v));
        x1 = fold(x1, k512, _mm_loadu_si128(v + 1));
        x2 = fold(x2, k512, _mm_loadu_si128(v + 2));
        x3 = fold(x3, k512, _mm_loadu_si128(v + 3));
    }
    const __m128i k128 = _mm_set_epi64x(kFold128Hi, kFold128Lo);
    __m128i x = fold(fold(fold(x0, k128, x1), k128, x2), k128, x3);
    for (; n >= 16; n -= 16, p += 16) x = fold(x, k128, _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    uint8_t last[16];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(last), x);
    return crc32_portable(crc32_portable(0, last, sizeof last), p, n);
}

}  // namespace

uint32_t crc32_pclmul(uint32_t reg, const uint8_t *p, size_t n) {
    if (n < 64) return crc32_portable(reg, p, n);
    return crc32_fold(reg, p, n);
}

}  // namespace palvoui_hash

#else

namespace palvoui_hash {
uint32_t crc32_pclmul(uint32_t reg, const uint8_t *p, size_t n) { return crc32_portable(reg, p, n); }
}  // namespace palvoui_hash

#endif
