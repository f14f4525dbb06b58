// SHA-256 (FIPS 180-4): portable block function, streaming and one-shot forms.
#include "media/hash_internal.h"
#include "media/hash_stream.h"
#include "media/sha256_rounds.h"
#include "media/palvoui_checksum.h"

namespace palvoui_hash {

// The x86 block functions read this table four entries at a time with unaligned loads, so it needs
// no special alignment.
static const uint32_t K[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u};

const uint32_t *sha256_round_constants() { return K; }

void sha256_blocks_portable(uint32_t st[8], const uint8_t *p, size_t blocks) {
    for (; blocks > 0; blocks--, p += 64) {
        uint32_t w[64], wk[64];
        for (int t = 0; t < 16; t++) w[t] = load_be32(p + 4 * t);
        // Each new word needs the ones 2, 7, 15 and 16 places back, so t has to rise: w[16] comes
        // from w[14], w[9], w[1] and w[0].
        for (int t = 16; t < 64; t++) {
            uint32_t x = w[t - 15], y = w[t - 2];
            w[t] = w[t - 16] + (ror32(x, 7) ^ ror32(x, 18) ^ (x >> 3)) + w[t - 7] +
                   (ror32(y, 17) ^ ror32(y, 19) ^ (y >> 10));
        }
        for (int t = 0; t < 64; t++) wk[t] = w[t] + K[t];
        // The round macro calls its hook twice per eight rounds; here there is no work to slip in.
        auto no_hook = [](int) {};
        // BEGIN opens a brace that END closes, so the three macros stay together. Eight rounds
        // bring a..h back to their own names, which is why the loop steps by 8 and END can add
        // them to st directly.
        PALVO_SHA256_BEGIN(st)
        for (int t = 0; t < 64; t += 8) PALVO_SHA256_EIGHT_ROUNDS(t, wk, no_hook)
        PALVO_SHA256_END(st)
    }
}

// The choice is made on each call: SHA instructions first, then the vector schedule. All three
// keep st in the same word order, so one stream may mix them.
static void sha256_blocks(uint32_t st[8], const uint8_t *p, size_t blocks) {
    if (use_sha())
        sha256_blocks_sha(st, p, blocks);
    else if (use_vector())
        sha256_blocks_vector(st, p, blocks);
    else
        sha256_blocks_portable(st, p, blocks);
}

}  // namespace palvoui_hash

extern "C" void palvoui_sha256_init(PalvoSha256 *ctx) {
    static const uint32_t iv[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                   0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    palvoui_hash::stream_init(ctx, iv);
}

extern "C" void palvoui_sha256_update(PalvoSha256 *ctx, const void *bytes, uint64_t size) {
    palvoui_hash::stream_update(ctx, bytes, size, palvoui_hash::sha256_blocks);
}

extern "C" void palvoui_sha256_final(PalvoSha256 *ctx, uint8_t out[32]) {
    // Eight state words of four bytes fill the 32 bytes of out.
    palvoui_hash::stream_final(ctx, out, 8, palvoui_hash::sha256_blocks);
}

extern "C" void palvoui_sha256_compute(const void *bytes, uint64_t size, uint8_t out[32]) {
    PalvoSha256 ctx;
    palvoui_sha256_init(&ctx);
    palvoui_sha256_update(&ctx, bytes, size);
    palvoui_sha256_final(&ctx, out);
}
