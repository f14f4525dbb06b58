// SHA-1 (FIPS 180-4): portable block function, streaming and one-shot forms.
#include "media/hash_internal.h"
#include "media/hash_stream.h"
#include "media/palvoui_checksum.h"

namespace palvoui_hash {

// n must be 1 to 31, as a shift by 32 is undefined; the rounds use 1, 5 and 30.
static inline uint32_t rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Folds whole 64-byte blocks into st, which carries the chain from one call to the next. Padding
// is left to the streaming code.
void sha1_blocks_portable(uint32_t st[5], const uint8_t *p, size_t blocks) {
    for (; blocks > 0; blocks--, p += 64) {
        uint32_t w[16];
        uint32_t a = st[0], b = st[1], c = st[2], d = st[3], e = st[4];
// Rounds rotate the roles of a..e through the macro arguments instead of
// moving values, and keep only the last 16 schedule words.
#define SHA1_LOAD(t) (w[t] = load_be32(p + 4 * (t)))
// The offsets are t-3, t-8, t-14 and t-16 modulo 16. For t = 16 it mixes slots 13, 8, 2 and 0 and
// overwrites slot 0, the oldest word, so rounds must run in order.
#define SHA1_NEXT(t) (w[(t) & 15] = rol(w[((t) + 13) & 15] ^ w[((t) + 8) & 15] ^ w[((t) + 2) & 15] ^ w[(t) & 15], 1))
#define SHA1_F0(b, c, d) ((((c) ^ (d)) & (b)) ^ (d))
#define SHA1_F1(b, c, d) ((b) ^ (c) ^ (d))
#define SHA1_F2(b, c, d) (((b) & (c)) | (((b) | (c)) & (d)))
#define SHA1_R(F, K, W, a, b, c, d, e, t)            \
    e += rol(a, 5) + F(b, c, d) + (K) + W(t); \
    b = rol(b, 30);
// After five rounds each variable is back in its first role, so these groups can follow one
// another unchanged.
#define SHA1_R5(F, K, W, t)                 \
    SHA1_R(F, K, W, a, b, c, d, e, (t))     \
    SHA1_R(F, K, W, e, a, b, c, d, (t) + 1) \
    SHA1_R(F, K, W, d, e, a, b, c, (t) + 2) \
    SHA1_R(F, K, W, c, d, e, a, b, (t) + 3) \
    SHA1_R(F, K, W, b, c, d, e, a, (t) + 4)
        // The first 20 rounds are partly written out because the words change from loaded to
        // computed at round 16, in the middle of a group of five.
        SHA1_R5(SHA1_F0, 0x5A827999u, SHA1_LOAD, 0)
        SHA1_R5(SHA1_F0, 0x5A827999u, SHA1_LOAD, 5)
        SHA1_R5(SHA1_F0, 0x5A827999u, SHA1_LOAD, 10)
        SHA1_R(SHA1_F0, 0x5A827999u, SHA1_LOAD, a, b, c, d, e, 15)
        SHA1_R(SHA1_F0, 0x5A827999u, SHA1_NEXT, e, a, b, c, d, 16)
        SHA1_R(SHA1_F0, 0x5A827999u, SHA1_NEXT, d, e, a, b, c, 17)
        SHA1_R(SHA1_F0, 0x5A827999u, SHA1_NEXT, c, d, e, a, b, 18)
        SHA1_R(SHA1_F0, 0x5A827999u, SHA1_NEXT, b, c, d, e, a, 19)
        for (int t = 20; t < 40; t += 5) { SHA1_R5(SHA1_F1, 0x6ED9EBA1u, SHA1_NEXT, t) }
        for (int t = 40; t < 60; t += 5) { SHA1_R5(SHA1_F2, 0x8F1BBCDCu, SHA1_NEXT, t) }
        for (int t = 60; t < 80; t += 5) { SHA1_R5(SHA1_F1, 0xCA62C1D6u, SHA1_NEXT, t) }
#undef SHA1_R5
#undef SHA1_R
#undef SHA1_F2
#undef SHA1_F1
#undef SHA1_F0
#undef SHA1_NEXT
#undef SHA1_LOAD
        // Adding the block's starting state is part of SHA-1; st is left alone until here, so it
        // still holds that state.
        st[0] += a;
        st[1] += b;
        st[2] += c;
        st[3] += d;
        st[4] += e;
    }
}

// Given to the streaming code as its block function, so both paths must produce the same state.
static void sha1_blocks(uint32_t st[5], const uint8_t *p, size_t blocks) {
    if (use_sha())
        sha1_blocks_sha(st, p, blocks);
    else
        sha1_blocks_portable(st, p, blocks);
}

}  // namespace palvoui_hash

extern "C" void palvoui_sha1_init(PalvoSha1 *ctx) {
    static const uint32_t iv[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    palvoui_hash::stream_init(ctx, iv);
}

extern "C" void palvoui_sha1_update(PalvoSha1 *ctx, const void *bytes, uint64_t size) {
    palvoui_hash::stream_update(ctx, bytes, size, palvoui_hash::sha1_blocks);
}

extern "C" void palvoui_sha1_final(PalvoSha1 *ctx, uint8_t out[20]) {
    // Five state words make the 20 digest bytes.
    palvoui_hash::stream_final(ctx, out, 5, palvoui_hash::sha1_blocks);
}

extern "C" void palvoui_sha1_compute(const void *bytes, uint64_t size, uint8_t out[20]) {
    PalvoSha1 ctx;
    palvoui_sha1_init(&ctx);
    palvoui_sha1_update(&ctx, bytes, size);
    palvoui_sha1_final(&ctx, out);
}

extern "C" void palvoui_sha1_hex(const uint8_t digest[20], char out[41]) {
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 20; i++) {
        // High half first: 0xA5 becomes "a5". With the terminator, out needs 41 characters.
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 15];
    }
    out[40] = '\0';
}
