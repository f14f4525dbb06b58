// Splits a fuzz input into a source image and the rest, so one input drives
// both the image and the patch applied to it.
#ifndef PALVO_FUZZ_UTIL_H
#define PALVO_FUZZ_UTIL_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

struct FuzzInput {
    std::vector<uint8_t> source;
    const uint8_t *rest;
    size_t rest_size;
};

// The first two bytes give the source length (up to 4095); its bytes are a
// simple function of the position so patches can refer to them.
inline FuzzInput split_input(const uint8_t *data, size_t size) {
    FuzzInput in{{}, data, size};
    if (size < 2) return in;
    size_t n = ((size_t)data[0] << 8 | data[1]) & 0x0FFF;
    in.source.resize(n);
    for (size_t i = 0; i < n; i++) in.source[i] = (uint8_t)(i * 13 + 7);
    in.rest = data + 2;
    in.rest_size = size - 2;
    return in;
}

// Small caps keep each run quick and drive the refusal paths often.
constexpr size_t kFuzzOutputCap = 256 * 1024;

#endif
