// SHA-256 without the SHA instructions: the message schedule four words at a
// time in vector registers, the rounds on general registers with BMI2's
// rotate that leaves its source intact. The schedule of the next block is
// worked out between the rounds of the current one, so the vector and the
// integer units run side by side.
#include "media/hash_internal.h"
#include "media/sha256_rounds.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace palvoui_hash {

namespace {

#define VEC_TARGET __attribute__((target("ssse3,bmi2")))

VEC_TARGET inline __m128i vror(__m128i x, int n) {
    return _mm_or_si128(_mm_srli_epi32(x, n), _mm_slli_epi32(x, 32 - n));
}
VEC_TARGET inline __m128i sigma0(__m128i x) {
    return _mm_xor_si128(_mm_xor_si128(vror(x, 7), vror(x, 18)), _mm_srli_epi32(x, 3));
}
VEC_TARGET inline __m128i sigma1(__m128i x) {
    return _mm_xor_si128(_mm_xor_si128(vror(x, 17), vror(x, 19)), _mm_srli_epi32(x, 10));
}

// The schedule of one block: w[k] holds words 4k .. 4k+3, `out` gets them
// with the round constants added.
struct Schedule {
    __m128i w[16];
    uint32_t *out;
    const uint32_t *K;

    VEC_TARGET void load(const uint8_t *p) {
        const __m128i swap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
        for (int k = 0; k < 4; k++)
            w[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k)), swap);
    }
    // Words 4k .. 4k+3 for k >= 4. sigma1 of the two words before the group
    // feeds its first two (the lanes shifted in are 0, and sigma1(0) is 0),
    // and those two, once done, feed the last two.
    VEC_TARGET void expand(int k) {
        __m128i v = _mm_add_epi32(w[k - 4], sigma0(_mm_alignr_epi8(w[k - 3], w[k - 4], 4)));
        v = _mm_add_epi32(v, _mm_alignr_epi8(w[k - 1], w[k - 2], 4));
        v = _mm_add_epi32(v, sigma1(_mm_srli_si128(w[k - 1], 8)));
        w[k] = _mm_add_epi32(v, sigma1(_mm_slli_si128(v, 8)));
    }
    VEC_TARGET void store(int k) {
        _mm_store_si128(reinterpret_cast<__m128i *>(out + 4 * k),
                        _mm_add_epi32(w[k], _mm_loadu_si128(reinterpret_cast<const __m128i *>(K + 4 * k))));
    }
    // Step i of 16, run after every four rounds of the block before.
    VEC_TARGET __attribute__((always_inline)) void operator()(int i) {
        if (i < 12) {
            expand(i + 4);
            if (i < 4) store(i);
        } else {
            for (int k = 3 * i - 32; k < 3 * i - 29; k++) store(k);
        }
    }
};

VEC_TARGET void blocks_vector(uint32_t st[8], const uint8_t *p, size_t blocks) {
    alignas(16) uint32_t wk[2][64];
    Schedule next;
    next.K = sha256_round_constants();
    next.out = wk[0];
    next.load(p);
    for (int i = 0; i < 16; i++) next(i);
    auto no_hook = [](int) {};
    for (int cur = 0; blocks > 0; blocks--, p += 64, cur ^= 1) {
        const uint32_t *now = wk[cur];
        if (blocks > 1) {
            next.out = wk[cur ^ 1];
            next.load(p + 64);
            PALVO_SHA256_BEGIN(st)
#pragma GCC unroll 8
            for (int t = 0; t < 64; t += 8) PALVO_SHA256_EIGHT_ROUNDS(t, now, next)
            PALVO_SHA256_END(st)
        } else {
            PALVO_SHA256_BEGIN(st)
            for (int t = 0; t < 64; t += 8) PALVO_SHA256_EIGHT_ROUNDS(t, now, no_hook)
            PALVO_SHA256_END(st)
        }
    }
}

#undef VEC_TARGET

}  // namespace

void sha256_blocks_vector(uint32_t st[8], const uint8_t *p, size_t blocks) { blocks_vector(st, p, blocks); }

}  // namespace palvoui_hash

#else

namespace palvoui_hash {
void sha256_blocks_vector(uint32_t st[8], const uint8_t *p, size_t blocks) { sha256_blocks_portable(st, p, blocks); }
}  // namespace palvoui_hash

#endif
