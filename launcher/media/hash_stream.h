// The buffering and padding SHA-1 and SHA-256 share: whole blocks go straight
// from the caller's bytes to the block function, only the tail is copied.
#ifndef PALVOUI_HASH_STREAM_H
#define PALVOUI_HASH_STREAM_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace palvoui_hash {

template <typename Ctx, size_t N>
void stream_init(Ctx *ctx, const uint32_t (&iv)[N]) {
    static_assert(sizeof ctx->state == sizeof iv, "state and initial value differ in size");
    memcpy(ctx->state, iv, sizeof iv);
    ctx->length = 0;
    ctx->tail_len = 0;
}

template <typename Ctx, typename BlockFn>
void stream_update(Ctx *ctx, const void *bytes, uint64_t size, BlockFn blocks) {
    const uint8_t *p = static_cast<const uint8_t *>(bytes);
    if (size == 0) return;
    ctx->length += size;
    if (ctx->tail_len > 0) {
        uint64_t take = 64 - ctx->tail_len;
        if (take > size) take = size;
        memcpy(ctx->tail + ctx->tail_len, p, (size_t)take);
        ctx->tail_len += (uint32_t)take;
        p += take;
        size -= take;
        if (ctx->tail_len < 64) return;
        blocks(ctx->state, ctx->tail, 1);
        ctx->tail_len = 0;
    }
    uint64_t whole = size / 64;
    if (whole > 0) {
        blocks(ctx->state, p, (size_t)whole);
        p += whole * 64;
        size -= whole * 64;
    }
    if (size > 0) {
        memcpy(ctx->tail, p, (size_t)size);
        ctx->tail_len = (uint32_t)size;
    }
}

// Pads with 0x80, zeros and the bit length (big-endian); one final block, or
// two when more than 55 tail bytes remain.
template <typename Ctx, typename BlockFn>
void stream_final(Ctx *ctx, uint8_t *out, int words, BlockFn blocks) {
    uint8_t pad[128] = {0};
    uint32_t n = ctx->tail_len;
    memcpy(pad, ctx->tail, n);
    pad[n] = 0x80;
    size_t total = n > 55 ? 128 : 64;
    uint64_t bits = ctx->length * 8;
    for (int i = 0; i < 8; i++) pad[total - 1 - i] = (uint8_t)(bits >> (8 * i));
    blocks(ctx->state, pad, total / 64);
    for (int i = 0; i < words; i++) store_be32(out + 4 * i, ctx->state[i]);
}

}  // namespace palvoui_hash

#endif
