/*
 * Compares CRC-32, SHA-1 and SHA-256 with published values, with zlib and with the system's digest
 * tools. The parameterised tests run once for each entry of kHashPaths: the fixture selects the
 * path before the test body and restores automatic selection afterwards. The selection is shared
 * by the hash functions, so it has to stay in place for the whole body. Two plain tests at the end
 * cover the hex output and the selection itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/palvoui_checksum.h"
#include "media_test_util.h"

using media_test::hex;

namespace {

std::string sha1_of(const void *p, size_t n) {
    uint8_t d[20];
    palvoui_sha1_compute(p, n, d);
    return hex(d, 20);
}

std::string sha256_of(const void *p, size_t n) {
    uint8_t d[32];
    palvoui_sha256_compute(p, n, d);
    return hex(d, 32);
}

// Every case runs on each code path: the processor's hash instructions,
// portable code with vector help, and plain C.
class Checksums : public ::testing::TestWithParam<int> {
protected:
    // Held as a member so that the forced path lasts from the fixture's construction to its
    // destruction.
    media_test::HashPath path_{GetParam()};
};

TEST_P(Checksums, PublishedCheckValues) {
    EXPECT_EQ(palvoui_crc32_compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(palvoui_crc32_compute(nullptr, 0), 0u);
    EXPECT_EQ(sha1_of(nullptr, 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1_of("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha256_of(nullptr, 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_of("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes need at least nine more for the padding mark and the length, 65 in all, which
    // spills into a second 64-byte block.
    const char *two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha1_of(two_blocks, strlen(two_blocks)), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(sha256_of(two_blocks, strlen(two_blocks)),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Sizes around the padding boundaries (55 tail bytes fit one final block,
// 56 need two) and around the 64-byte lanes of the carry-less CRC.
TEST_P(Checksums, MatchSystemToolsAndZlibAcrossBlockBoundaries) {
    media_test::TempDir dir;
    for (size_t n : {0, 1, 55, 56, 63, 64, 65, 119, 127, 128, 129, 191, 255, 1000, 4097, 65536 + 17}) {
        SCOPED_TRACE("size " + std::to_string(n));
        // The size is also the seed, so the contents differ from size to size and not just in
        // length.
        std::vector<uint8_t> data = media_test::pattern_bytes(n, (uint32_t)n);
        std::string path = dir.file("f" + std::to_string(n));
        // The command-line tools read files, so the same bytes are written out for them.
        media_test::write_file(path, data);
        EXPECT_EQ(palvoui_crc32_compute(data.data(), n), media_test::zlib_crc32(data.data(), n));
        EXPECT_EQ(sha1_of(data.data(), n), media_test::tool_digest("sha1sum", path));
        EXPECT_EQ(sha256_of(data.data(), n), media_test::tool_digest("sha256sum", path));
    }
}

TEST_P(Checksums, StreamingInUnevenPiecesEqualsOneShot) {
    std::vector<uint8_t> data = media_test::pattern_bytes(100000, 7);
    uint8_t one1[20], one256[32], s1[20], s256[32];
    palvoui_sha1_compute(data.data(), data.size(), one1);
    palvoui_sha256_compute(data.data(), data.size(), one256);
    PalvoSha1 c1;
    PalvoSha256 c256;
    palvoui_sha1_init(&c1);
    palvoui_sha256_init(&c256);
    uint32_t crc = 0;
    size_t pos = 0, step = 1;
    while (pos < data.size()) {
        size_t n = std::min(step, data.size() - pos);
        palvoui_sha1_update(&c1, data.data() + pos, n);
        palvoui_sha256_update(&c256, data.data() + pos, n);
        crc = palvoui_crc32_update(crc, data.data() + pos, n);
        pos += n;
        // The pieces run 1, 4, 13, 40, 121, 364, 96 and so on, ending at varied places within the
        // 64-byte blocks. The added 1 keeps the step between 1 and 997, so the loop always
        // advances.
        step = step * 3 % 997 + 1;
    }
    palvoui_sha1_final(&c1, s1);
    palvoui_sha256_final(&c256, s256);
    EXPECT_EQ(hex(s1, 20), hex(one1, 20));
    EXPECT_EQ(hex(s256, 32), hex(one256, 32));
    // The CRC has no context to finish: the value returned by one update is passed to the next,
    // starting from 0.
    EXPECT_EQ(crc, palvoui_crc32_compute(data.data(), data.size()));
}

// Unaligned starts reach the vector loads at every offset.
TEST_P(Checksums, UnalignedBuffers) {
    // The 16 spare bytes keep the reads inside the buffer: the last offset is 13, and 13 + 4096 =
    // 4109 of 4112.
    std::vector<uint8_t> data = media_test::pattern_bytes(4096 + 16, 3);
    for (size_t off = 1; off < 16; off += 3) {
        const uint8_t *p = data.data() + off;
        EXPECT_EQ(palvoui_crc32_compute(p, 4096), media_test::zlib_crc32(p, 4096));
    }
}

// The name function labels each instance by its path; GoogleTest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(Paths, Checksums, ::testing::ValuesIn(media_test::kHashPaths),
                         [](const ::testing::TestParamInfo<int> &i) { return media_test::hash_path_name(i.param); });

TEST(Checksums, Sha1HexIsFortyLowerCaseCharactersAndAZero) {
    uint8_t d[20];
    // The values pass 255 at i = 8, where 264 becomes 08, so the leading zero of a small byte is
    // covered too.
    for (int i = 0; i < 20; i++) d[i] = (uint8_t)(i * 13 + 0xA0);
    char out[42];
    // The fill shows whether anything is written after the terminator: byte 41 must still be an X.
    memset(out, 'X', sizeof out);
    palvoui_sha1_hex(d, out);
    EXPECT_EQ(out[40], '\0');
    EXPECT_EQ(out[41], 'X');
    EXPECT_STREQ(out, "a0adbac7d4e1eefb0815222f3c495663707d8a97");
}

TEST(Checksums, PathSelection) {
    for (int path : {PALVO_HASH_PATH_PORTABLE, PALVO_HASH_PATH_PLAIN}) {
        media_test::HashPath forced(path);
        EXPECT_EQ(palvoui_hash_accel_active(), 0);
    }
    if (getenv("PALVO_HASH_PORTABLE")) GTEST_SKIP() << "PALVO_HASH_PORTABLE is set";
    // Each forced path has gone out of scope by now, so this sees the automatic choice.
    EXPECT_EQ(palvoui_hash_accel_active(), palvoui_hash_accel_available());
}

}  // namespace
