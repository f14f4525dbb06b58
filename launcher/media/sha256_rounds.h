// The 64 rounds of SHA-256 over a message schedule that already has the
// round constants added. Shared by the portable block function and the one
// with a vector schedule; a macro, so each compiles it for its own target and
// can slip other work between the rounds.
#ifndef PALVOUI_SHA256_ROUNDS_H
#define PALVOUI_SHA256_ROUNDS_H

#include <cstdint>

namespace palvoui_hash {

inline uint32_t ror32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace palvoui_hash

// One round; the roles of a..h rotate through the arguments instead of
// moving values. The sums are grouped so that only Ch and Sigma1 wait for e;
// Maj is b ^ ((a ^ b) & (b ^ c)), and a ^ b is the next round's b ^ c.
#define PALVO_SHA256_ROUND(a, b, c, d, e, f, g, h, wk, t, bc)                                        \
    {                                                                                               \
        using palvoui_hash::ror32;                                                                  \
        const uint32_t t1_ = (h + (wk)[t] + ((((f) ^ (g)) & (e)) ^ (g))) +                          \
                             (ror32(e, 6) ^ ror32(e, 11) ^ ror32(e, 25));                           \
        const uint32_t ab_ = (a) ^ (b);                                                             \
        const uint32_t t2_ = (ror32(a, 2) ^ ror32(a, 13) ^ ror32(a, 22)) + ((b) ^ (ab_ & bc));      \
        bc = ab_;                                                                                   \
        d += t1_;                                                                                   \
        h = t1_ + t2_;                                                                              \
    }

// The 64 rounds are written by each block function as
//   PALVO_SHA256_BEGIN(st)
//   for (int t = 0; t < 64; t += 8) PALVO_SHA256_EIGHT_ROUNDS(t, wk, hook)
//   PALVO_SHA256_END(st)
// with hook(i) called after every four rounds (i = 0 .. 15); the vector
// version unrolls the loop so its hook sees constant steps.
#define PALVO_SHA256_BEGIN(st)                                       \
    {                                                                \
        uint32_t a = (st)[0], b = (st)[1], c = (st)[2], d = (st)[3]; \
        uint32_t e = (st)[4], f = (st)[5], g = (st)[6], h = (st)[7]; \
        uint32_t bc = b ^ c;

#define PALVO_SHA256_EIGHT_ROUNDS(t, wk, hook)                    \
    {                                                             \
        PALVO_SHA256_ROUND(a, b, c, d, e, f, g, h, wk, t, bc)     \
        PALVO_SHA256_ROUND(h, a, b, c, d, e, f, g, wk, t + 1, bc) \
        PALVO_SHA256_ROUND(g, h, a, b, c, d, e, f, wk, t + 2, bc) \
        PALVO_SHA256_ROUND(f, g, h, a, b, c, d, e, wk, t + 3, bc) \
        hook((t) / 4);                                            \
        PALVO_SHA256_ROUND(e, f, g, h, a, b, c, d, wk, t + 4, bc) \
        PALVO_SHA256_ROUND(d, e, f, g, h, a, b, c, wk, t + 5, bc) \
        PALVO_SHA256_ROUND(c, d, e, f, g, h, a, b, wk, t + 6, bc) \
        PALVO_SHA256_ROUND(b, c, d, e, f, g, h, a, wk, t + 7, bc) \
        hook((t) / 4 + 1);                                        \
    }

#define PALVO_SHA256_END(st) \
    (st)[0] += a;            \
    (st)[1] += b;            \
    (st)[2] += c;            \
    (st)[3] += d;            \
    (st)[4] += e;            \
    (st)[5] += f;            \
    (st)[6] += g;            \
    (st)[7] += h;            \
    }

#endif
