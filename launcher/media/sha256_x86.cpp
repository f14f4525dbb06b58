// SHA-256 block function on the processor's SHA instructions. The state is
// kept as the two lanes ABEF and CDGH that the round instruction works on.
#include "media/hash_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace palvoui_hash {

namespace {

// Enables the instructions per function, so the rest of the build needs no such flag.
// sha256_blocks calls in here only when use_sha() is true.
#define SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

// Four rounds: the round instruction does two at a time.
SHA_TARGET inline void rounds4(__m128i &abef, __m128i &cdgh, __m128i w, const uint32_t *k) {
    __m128i wk = _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i *>(k)));
    // After two rounds the old ABEF is the new CDGH, so only ABEF is computed. It lands in cdgh,
    // and the second call swaps the roles back, leaving both names right after four rounds. 0x0E
    // moves the upper two words of wk to the low half, where the instruction reads them.
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

// Schedule words 4g..4g+3 from the four groups before them.
SHA_TARGET inline __m128i schedule(__m128i w4, __m128i w3, __m128i w2, __m128i w1) {
    // The alignr picks the words seven places back: for words 16..19, w2 holds 8..11 and w1 holds
    // 12..15, giving 9..12. They go in before msg2, whose last two results depend on its first
    // two.
    __m128i t = _mm_add_epi32(_mm_sha256msg1_epu32(w4, w3), _mm_alignr_epi8(w1, w2, 4));
    return _mm_sha256msg2_epu32(t, w1);
}

SHA_TARGET void blocks_sha(uint32_t st[8], const uint8_t *p, size_t blocks) {
    const uint32_t *K = sha256_round_constants();
    // Reverses the bytes within each 32-bit lane, because message words are big-endian.
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i *>(st));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i *>(st + 4));
    __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; blocks--, p += 64) {
        const __m128i abef0 = abef, cdgh0 = cdgh;
        const __m128i *in = reinterpret_cast<const __m128i *>(p);
        __m128i w0 = _mm_shuffle_epi8(_mm_loadu_si128(in), swap);
        __m128i w1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), swap);
        __m128i w2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), swap);
        __m128i w3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), swap);
        rounds4(abef, cdgh, w0, K);
        rounds4(abef, cdgh, w1, K + 4);
        rounds4(abef, cdgh, w2, K + 8);
        rounds4(abef, cdgh, w3, K + 12);
        // w0..w3 form a ring of the latest 16 words; each schedule call overwrites the oldest
        // group, so these lines must keep their order. g = 4, 8, 12 covers rounds 16..63.
        for (int g = 4; g < 16; g += 4) {
            w0 = schedule(w0, w1, w2, w3);
            rounds4(abef, cdgh, w0, K + 4 * g);
            w1 = schedule(w1, w2, w3, w0);
            rounds4(abef, cdgh, w1, K + 4 * g + 4);
            w2 = schedule(w2, w3, w0, w1);
            rounds4(abef, cdgh, w2, K + 4 * g + 8);
            w3 = schedule(w3, w0, w1, w2);
            rounds4(abef, cdgh, w3, K + 4 * g + 12);
        }
        abef = _mm_add_epi32(abef, abef0);
        cdgh = _mm_add_epi32(cdgh, cdgh0);
    }
    // Undoes the lane order, so that st again holds a..d and then e..h.
    __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(st), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(st + 4), _mm_alignr_epi8(dchg, feba, 8));
}

#undef SHA_TARGET

}  // namespace

void sha256_blocks_sha(uint32_t st[8], const uint8_t *p, size_t blocks) { blocks_sha(st, p, blocks); }

}  // namespace palvoui_hash

#else

namespace palvoui_hash {
void sha256_blocks_sha(uint32_t st[8], const uint8_t *p, size_t blocks) { sha256_blocks_portable(st, p, blocks); }
}  // namespace palvoui_hash

#endif
