#include <gtest/gtest.h>

#include <sched.h>

#include <cstdio>
#include <string>
#include <vector>

#include "media/palvoui_checksum.h"
#include "media/palvoui_digests.h"
#include "media_test_util.h"

using media_test::hex;

namespace {

struct Expected {
    uint32_t crc;
    std::string sha1, sha256;
};

void expect_digests(const PalvoDigests &d, const Expected &e) {
    EXPECT_EQ(d.crc32, e.crc);
    EXPECT_EQ(hex(d.sha1, 20), e.sha1);
    EXPECT_EQ(hex(d.sha256, 32), e.sha256);
}

int digest_file(const std::string &path, uint64_t skip, uint64_t length, PalvoDigests *d) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return -1;
    fseek(f, (long)skip, SEEK_SET);
    int ok = palvoui_digests_of_file(f, length, d);
    fclose(f);
    return ok;
}

// Sizes below, at and above the point where the digests go parallel and the
// file streams through the chunk ring.
TEST(Digests, BufferAndFileAgreeWithSeparateDigests) {
    media_test::TempDir dir;
    for (size_t n : {size_t(0), size_t(65), size_t(1) << 20, (size_t(1) << 20) + 1, size_t(9) << 20 | 12345}) {
        SCOPED_TRACE("size " + std::to_string(n));
        std::vector<uint8_t> data = media_test::pattern_bytes(n, 11);
        uint8_t s1[20], s256[32];
        palvoui_sha1_compute(data.data(), n, s1);
        palvoui_sha256_compute(data.data(), n, s256);
        Expected e{palvoui_crc32_compute(data.data(), n), hex(s1, 20), hex(s256, 32)};
        PalvoDigests d;
        palvoui_digests_compute(data.data(), n, &d);
        expect_digests(d, e);
        std::string path = dir.file("img");
        media_test::write_file(path, data);
        ASSERT_EQ(digest_file(path, 0, n, &d), 1);
        expect_digests(d, e);
    }
}

TEST(Digests, FileStartsAtTheCurrentPositionAndFailsWhenShort) {
    media_test::TempDir dir;
    std::vector<uint8_t> data = media_test::pattern_bytes((3 << 20) + 512, 5);
    std::string path = dir.file("img");
    media_test::write_file(path, data);
    PalvoDigests d;
    ASSERT_EQ(digest_file(path, 512, data.size() - 512, &d), 1);
    EXPECT_EQ(d.crc32, media_test::zlib_crc32(data.data() + 512, data.size() - 512));
    EXPECT_EQ(digest_file(path, 512, data.size(), &d), 0);
    EXPECT_EQ(digest_file(path, 0, data.size() + 1, &d), 0);
    EXPECT_EQ(digest_file(path, data.size() - 10, 11, &d), 0);
    EXPECT_EQ(palvoui_digests_of_file(nullptr, 1, &d), 0);
}

// The work is shared out by the number of processors the process may use:
// one, two and three or more each split it differently, and every split must
// give the same digests. The test narrows its own thread's processors.
TEST(Digests, EveryNumberOfProcessorsGivesTheSameDigests) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; c++)
        if (CPU_ISSET(c, &all)) cpus.push_back(c);
    media_test::TempDir dir;
    const size_t n = (size_t(20) << 20) + 777;  // past the ring's 16 MiB, and a short last piece
    std::vector<uint8_t> data = media_test::pattern_bytes(n, 23);
    const std::string path = dir.file("img");
    media_test::write_file(path, data);
    uint8_t s1[20], s256[32];
    palvoui_sha1_compute(data.data(), n, s1);
    palvoui_sha256_compute(data.data(), n, s256);
    const Expected e{palvoui_crc32_compute(data.data(), n), hex(s1, 20), hex(s256, 32)};
    for (size_t count : {size_t(1), size_t(2), size_t(3)}) {
        if (count > cpus.size()) break;
        SCOPED_TRACE(std::to_string(count) + " processors");
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < count; i++) CPU_SET(cpus[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        PalvoDigests from_buffer, from_file, from_short;
        palvoui_digests_compute(data.data(), n, &from_buffer);
        const int ok = digest_file(path, 0, n, &from_file);
        const int short_ok = digest_file(path, 0, n + 1, &from_short);
        sched_setaffinity(0, sizeof all, &all);
        expect_digests(from_buffer, e);
        ASSERT_EQ(ok, 1);
        expect_digests(from_file, e);
        EXPECT_EQ(short_ok, 0) << "a file shorter than asked fails on every split";
    }
}

// A few hundred MiB streamed from disk on every code path must equal what
// sha1sum, sha256sum and zlib compute over the same file.
TEST(Digests, LargeFileMatchesSystemToolsOnEveryPath) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const size_t mib = 96;  // the sanitizer builds are many times slower
#else
    const size_t mib = 320;
#endif
    media_test::TempDir dir;
    std::string path = dir.file("large.bin");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    uint32_t crc = 0;
    std::vector<uint8_t> piece = media_test::pattern_bytes((1 << 20) + 7, 99);
    for (size_t i = 0; i < mib; i++) {
        piece[i % piece.size()] ^= (uint8_t)(i * 37 + 1);  // no two MiB alike
        ASSERT_EQ(fwrite(piece.data(), 1, 1 << 20, f), size_t(1) << 20);
        crc = media_test::zlib_crc32(piece.data(), 1 << 20, crc);
    }
    ASSERT_EQ(fwrite("tail", 1, 3, f), 3u);
    crc = media_test::zlib_crc32(reinterpret_cast<const uint8_t *>("tail"), 3, crc);
    fclose(f);
    const uint64_t size = (uint64_t)mib << 20 | 3;
    Expected e{crc, media_test::tool_digest("sha1sum", path), media_test::tool_digest("sha256sum", path)};
    for (int code : media_test::kHashPaths) {
        SCOPED_TRACE(media_test::hash_path_name(code));
        media_test::HashPath mode(code);
        PalvoDigests d;
        ASSERT_EQ(digest_file(path, 0, size, &d), 1);
        expect_digests(d, e);
    }
}

}  // namespace
