/*
 * Feeds IPS and IPS32 patches to the decoder and checks the size and SHA-1 of the result, or that
 * the patch is refused. Patches are put together from a magic, raw record bytes and an end marker,
 * so the lists show the exact bytes the decoder reads. The same 32-byte source serves nearly all
 * cases. Separate tests cover missing arguments, the output cap, the highest IPS offset and format
 * detection. Where a test calls the decoder directly, it frees the returned buffer itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/ips_patch.h"
#include "media_test_util.h"
#include "patch_test_util.h"

using media_test::bytes_of;
using media_test::concat;
using media_test::run_patch;
using Bytes = std::vector<uint8_t>;

namespace {

// The values run from 1 to 218 without repeating or reaching 0, so source bytes cannot be mistaken
// for a zero-filled gap.
Bytes source32() {
    Bytes s(32);
    for (int i = 0; i < 32; i++) s[i] = (uint8_t)(i * 7 + 1);
    return s;
}

// One patch that must apply, with the size and digest its output must have.
struct IpsVector {
    const char *name;
    Bytes source;
    Bytes patch;
    size_t size;       // of the result
    const char *sha1;  // of the result
};

TEST(IpsPatch, Vectors) {
    const Bytes S = source32();
    const Bytes P = bytes_of("PATCH"), EOF3 = bytes_of("EOF");
    // A record is a big-endian offset (three bytes, or four in IPS32), a two-byte size and the
    // data. Size 0 marks a run: a two-byte length and the byte to repeat follow. So {0, 0, 40, 0,
    // 3} with "xyz" ends at 43 and leaves bytes 32 to 39 zero, {0, 0, 4, 0, 0, 0, 6, 0xEE} writes
    // six EE bytes from offset 4, and the IPS32 run at 64 of length 4 ends at 68.
    const IpsVector vectors[] = {
        {"only the end marker", S, concat({P, EOF3}), 32, "64e37dcd32b42b5b6e25545973892f61fc0347f0"},
        // Offset 0x454F46 reads as "EOF": the record after it is never seen.
        {"record at 0x454F46", S, concat({P, {0x45, 0x4F, 0x46, 0x00, 0x02, 0xAA, 0xBB}, EOF3}), 32,
         "64e37dcd32b42b5b6e25545973892f61fc0347f0"},
        {"record past the end zero-fills the gap", S, concat({P, {0, 0, 40, 0, 3}, bytes_of("xyz"), EOF3}), 43,
         "dceddc966108b1604e9e853a37fa3bd184d13ec9"},
        {"run records, an empty run extends the output", S,
         concat({P, {0, 0, 4, 0, 0, 0, 6, 0xEE}, {0, 0, 50, 0, 0, 0, 0, 0x11}, EOF3}), 50,
         "e30bebafef5ff97a633a2a7ab98f00acf345ac69"},
        {"a truncation length after the marker is ignored", S,
         concat({P, {0, 0, 0, 0, 2}, bytes_of("AB"), EOF3, {0, 0, 16}}), 32,
         "35238fa0fc981968f0953d49fc054d54df6a32f9"},
        {"no end marker at a record boundary", S, concat({P, {0, 0, 1, 0, 1}, bytes_of("Q")}), 32,
         "4d658db3ec171f8a18e8a9a52a2c92b24fe45274"},
        {"fewer bytes than a marker after the last record", S, concat({P, {0, 0, 1, 0, 1}, bytes_of("QEO")}), 32,
         "4d658db3ec171f8a18e8a9a52a2c92b24fe45274"},
        {"IPS32 with data and run records", S,
         concat({bytes_of("IPS32"), {0, 0, 0, 2, 0, 1}, bytes_of("Z"), {0, 0, 0, 64, 0, 0, 0, 4, 0x55},
                 bytes_of("EEOF")}),
         68, "52f4d8b3448a28c0854049a7015ed1262a9bd5b7"},
        {"empty source", {}, concat({P, {0, 0, 3, 0, 2}, bytes_of("hi"), EOF3}), 5,
         "8f27d431734cbbf2937fe9fa3f28425fc8112ea2"},
    };
    for (const IpsVector &v : vectors) {
        SCOPED_TRACE(v.name);
        // Both functions must have the same type for this list to compile, so rom_patch_apply is
        // given no hint of the format.
        for (auto fn : {&ips_apply, &rom_patch_apply}) {
            auto r = run_patch(fn, v.source, v.patch);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.out.size(), v.size);
            EXPECT_EQ(media_test::sha1_hex(r.out), v.sha1);
        }
    }
}

TEST(IpsPatch, MalformedPatchesAreRefusedAndChangeNothing) {
    const Bytes S = source32();
    const Bytes P = bytes_of("PATCH");
    // Unlike a missing end marker, which the vectors above accept after a whole record, a record
    // that has begun must be complete: {0, 0, 1, 0, 5} followed by "ab" promises five bytes and
    // has two. A good record before the cut one does not save the patch. The shortest accepted
    // lengths are 8 bytes for IPS and 9 for IPS32, magic and marker together.
    const struct {
        const char *name;
        Bytes patch;
    } bad[] = {
        {"too short", bytes_of("PATC")},
        {"magic only", P},
        {"shorter than magic and marker", bytes_of("PATCHEO")},
        {"IPS32 shorter than magic and marker", bytes_of("IPS32EEO")},
        {"unknown magic", bytes_of("PATCXEOF")},
        {"record cut in its size", concat({P, {0, 0, 1, 0}})},
        {"record cut in its data", concat({P, {0, 0, 1, 0, 5}, bytes_of("ab")})},
        {"run record cut", concat({P, {0, 0, 1, 0, 0, 0, 4}})},
        {"cut record after a good one", concat({P, {0, 0, 1, 0, 1}, bytes_of("Q"), {0, 0, 2, 0, 9, 1}})},
        // A tiny IPS32 patch asking for 4 GiB stops at the output cap.
        {"IPS32 output beyond the cap", concat({bytes_of("IPS32"), {0xFF, 0xFF, 0xFF, 0x00, 0, 1, 7}, bytes_of("EEOF")})},
        {"IPS32 run beyond the cap", concat({bytes_of("IPS32"), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 7}, bytes_of("EEOF")})},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(run_patch(&ips_apply, S, b.patch).ok);
        EXPECT_FALSE(run_patch(&rom_patch_apply, S, b.patch).ok);
    }
}

TEST(IpsPatch, RefusesMissingArguments) {
    const Bytes S = source32();
    const Bytes patch = bytes_of("PATCHEOF");
    uint8_t *out = nullptr;
    size_t size = 0;
    EXPECT_EQ(ips_apply(S.data(), S.size(), patch.data(), patch.size(), nullptr, &size), 0);
    EXPECT_EQ(ips_apply(S.data(), S.size(), patch.data(), patch.size(), &out, nullptr), 0);
    EXPECT_EQ(ips_apply(S.data(), S.size(), nullptr, patch.size(), &out, &size), 0);
    // A null source is refused here because its length says there are five bytes to read.
    EXPECT_EQ(ips_apply(nullptr, 5, patch.data(), patch.size(), &out, &size), 0);
    // Three of the calls above were given out, and it must still hold its first value after them.
    EXPECT_EQ(out, nullptr);
}

TEST(IpsPatch, OutputCapCountsTheSourceAndGrowsByDoubling) {
    const Bytes S = source32();
    // A record ending at 4096 + 1 fits a cap of 8192 but not one of 4096.
    const Bytes patch = concat({bytes_of("PATCH"), {0, 0x10, 0x00, 0, 1}, bytes_of("!EOF")});
    uint8_t *out = nullptr;
    size_t size = 0;
    ASSERT_EQ(ips_apply_capped(S.data(), S.size(), patch.data(), patch.size(), &out, &size, 8192), 1);
    EXPECT_EQ(size, 4097u);
    EXPECT_EQ(out[4096], '!');
    // The last byte of the gap between the 32 source bytes and the record at 4096.
    EXPECT_EQ(out[4095], 0);
    // Released before out is passed in again, or the first buffer would be lost.
    free(out);
    EXPECT_EQ(ips_apply_capped(S.data(), S.size(), patch.data(), patch.size(), &out, &size, 4096), 0);
    // The source itself never exceeds the cap: a plain copy always works.
    const Bytes eof = bytes_of("PATCHEOF");
    // The cap of 4 is below the 32 source bytes, yet the copy comes back whole.
    ASSERT_EQ(ips_apply_capped(S.data(), S.size(), eof.data(), eof.size(), &out, &size, 4), 1);
    EXPECT_EQ(size, 32u);
    free(out);
}

TEST(IpsPatch, LargestIpsOffsetsStayInBounds) {
    const Bytes S = source32();
    // A run at the highest three-byte offset with the longest two-byte length: 16777215 + 65535 =
    // 16842750 bytes of output.
    const Bytes patch = concat({bytes_of("PATCH"), {0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x42}, bytes_of("EOF")});
    auto r = run_patch(&ips_apply, S, patch);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.out.size(), 0xFFFFFFu + 0xFFFF);
    EXPECT_EQ(r.out[0xFFFFFE], 0);
    EXPECT_EQ(r.out[0xFFFFFF], 0x42);
    EXPECT_EQ(r.out.back(), 0x42);
}

TEST(IpsPatch, DetectFormat) {
    // Only the leading magic counts, so "BPS1xyz" is still BPS, while a magic one character short
    // is unknown.
    const struct {
        std::string bytes;
        int format;
    } cases[] = {
        {"BPS1", PALVO_PATCH_BPS},   {"PATCH", PALVO_PATCH_IPS},    {"IPS32", PALVO_PATCH_IPS32},
        {"PATC", PALVO_PATCH_UNKNOWN}, {"IPS3", PALVO_PATCH_UNKNOWN}, {"BPS", PALVO_PATCH_UNKNOWN},
        {"BPS1xyz", PALVO_PATCH_BPS}, {"ZIP!!", PALVO_PATCH_UNKNOWN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ips_detect_format(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size()), c.format);
    }
    // The null pointer comes with a length of 10, so a check of the length alone would not catch
    // it.
    EXPECT_EQ(ips_detect_format(nullptr, 10), PALVO_PATCH_UNKNOWN);
}

}  // namespace
