// SHA-1 block function on the processor's SHA instructions. Each group of
// four rounds takes its message words and the next E from the state before
// the previous group.
#include "media/hash_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace palvoui_hash {

namespace {

#define SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

// Schedule words 4g..4g+3 from the four groups before them.
SHA_TARGET inline __m128i schedule(__m128i w4, __m128i w3, __m128i w2, __m128i w1) {
    return _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w4, w3), w2), w1);
}

// Four rounds of group g (its round function is g / 5); `prev` is the
// state before the previous group, from which the next E comes.
#define SHA1_GROUP(g, w)                                 \
    e = _mm_sha1nexte_epu32(prev, w);                    \
    prev = abcd;                                         \
    abcd = _mm_sha1rnds4_epu32(abcd, e, (g) / 5);

SHA_TARGET void blocks_sha(uint32_t st[5], const uint8_t *p, size_t blocks) {
    const __m128i swap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(st)), 0x1B);
    __m128i e0 = _mm_set_epi32((int)st[4], 0, 0, 0);
    for (; blocks > 0; blocks--, p += 64) {
        const __m128i abcd0 = abcd, e_saved = e0;
        const __m128i *in = reinterpret_cast<const __m128i *>(p);
        __m128i w0 = _mm_shuffle_epi8(_mm_loadu_si128(in), swap);
        __m128i w1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), swap);
        __m128i w2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), swap);
        __m128i w3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), swap);
        __m128i e = _mm_add_epi32(e0, w0);
        __m128i prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        SHA1_GROUP(1, w1)
        SHA1_GROUP(2, w2)
        SHA1_GROUP(3, w3)
        w0 = schedule(w0, w1, w2, w3); SHA1_GROUP(4, w0)
        w1 = schedule(w1, w2, w3, w0); SHA1_GROUP(5, w1)
        w2 = schedule(w2, w3, w0, w1); SHA1_GROUP(6, w2)
        w3 = schedule(w3, w0, w1, w2); SHA1_GROUP(7, w3)
        w0 = schedule(w0, w1, w2, w3); SHA1_GROUP(8, w0)
        w1 = schedule(w1, w2, w3, w0); SHA1_GROUP(9, w1)
        w2 = schedule(w2, w3, w0, w1); SHA1_GROUP(10, w2)
        w3 = schedule(w3, w0, w1, w2); SHA1_GROUP(11, w3)
        w0 = schedule(w0, w1, w2, w3); SHA1_GROUP(12, w0)
        w1 = schedule(w1, w2, w3, w0); SHA1_GROUP(13, w1)
        w2 = schedule(w2, w3, w0, w1); SHA1_GROUP(14, w2)
        w3 = schedule(w3, w0, w1, w2); SHA1_GROUP(15, w3)
        w0 = schedule(w0, w1, w2, w3); SHA1_GROUP(16, w0)
        w1 = schedule(w1, w2, w3, w0); SHA1_GROUP(17, w1)
        w2 = schedule(w2, w3, w0, w1); SHA1_GROUP(18, w2)
        w3 = schedule(w3, w0, w1, w2); SHA1_GROUP(19, w3)
        e0 = _mm_sha1nexte_epu32(prev, e_saved);
        abcd = _mm_add_epi32(abcd, abcd0);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(st), _mm_shuffle_epi32(abcd, 0x1B));
    st[4] = (uint32_t)_mm_extract_epi32(e0, 3);
}

#undef SHA1_GROUP
#undef SHA_TARGET

}  // namespace

void sha1_blocks_sha(uint32_t st[5], const uint8_t *p, size_t blocks) { blocks_sha(st, p, blocks); }

}  // namespace palvoui_hash

#else

namespace palvoui_hash {
void sha1_blocks_sha(uint32_t st[5], const uint8_t *p, size_t blocks) { sha1_blocks_portable(st, p, blocks); }
}  // namespace palvoui_hash

#endif
