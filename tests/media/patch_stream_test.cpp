// Patches applied as a stream, from a source in memory and from a file, must
// make exactly what the whole-buffer functions make and refuse what they
// refuse, across the windows the image is handed out in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "bps_encoder.h"
#include "media/ips_patch.h"
#include "media/patch_stream.h"
#include "media_test_util.h"
#include "patch_test_util.h"

using Bytes = std::vector<uint8_t>;

namespace {

constexpr size_t kMiB = size_t(1) << 20;

// Collects the image; refuses once `refuse_after` bytes were taken.
struct Collect {
    Bytes image;
    uint64_t announced = UINT64_MAX;
    size_t refuse_after = SIZE_MAX;
    size_t read_backs = 0;

    static int begin(void *c, uint64_t size) {
        static_cast<Collect *>(c)->announced = size;
        return 1;
    }
    static int write(void *c, const uint8_t *bytes, size_t n) {
        auto *o = static_cast<Collect *>(c);
        if (o->image.size() + n > o->refuse_after) return 0;
        o->image.insert(o->image.end(), bytes, bytes + n);
        return 1;
    }
    static int read_back(void *c, uint64_t offset, uint8_t *out, size_t n) {
        auto *o = static_cast<Collect *>(c);
        if (offset + n > o->image.size()) return 0;
        std::memcpy(out, o->image.data() + offset, n);
        o->read_backs++;
        return 1;
    }
};

struct Streamed {
    int code = 0;
    Collect sink;
};

// The patch streamed from the source in memory and from a file of it.
std::vector<Streamed> stream_both(const Bytes &source, const Bytes &patch, size_t refuse_after = SIZE_MAX) {
    media_test::TempDir dir;
    const std::string path = dir.file("source.bin");
    media_test::write_file(path, source);
    const int fd = open(path.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    const PalvoPatchSource sources[] = {{source.empty() ? nullptr : source.data(), -1, source.size()},
                                        {nullptr, fd, source.size()}};
    std::vector<Streamed> results(2);
    for (int i = 0; i < 2; i++) {
        results[i].sink.refuse_after = refuse_after;
        const PalvoPatchSink sink{&results[i].sink, Collect::begin, Collect::write, Collect::read_back};
        results[i].code = rom_patch_stream(&sources[i], patch.data(), patch.size(), &sink, PALVO_PATCH_OUTPUT_CAP);
    }
    close(fd);
    return results;
}

// What the whole-buffer function makes of the same patch; empty and false
// when it refuses it.
bool in_memory(const Bytes &source, const Bytes &patch, Bytes *out) {
    uint8_t *data = nullptr;
    size_t size = 0;
    if (!rom_patch_apply(source.empty() ? nullptr : source.data(), source.size(), patch.data(), patch.size(), &data,
                         &size))
        return false;
    out->assign(data, data + size);
    free(data);
    return true;
}

struct IpsRecord {
    uint32_t offset;
    Bytes data;          // a data record, or
    uint16_t run = 0;    // a run of `fill`
    uint8_t fill = 0;
};

Bytes ips(const std::vector<IpsRecord> &records, bool wide) {
    Bytes p = media_test::bytes_of(wide ? "IPS32" : "PATCH");
    for (const IpsRecord &r : records) {
        for (int i = wide ? 3 : 2; i >= 0; i--) p.push_back(uint8_t(r.offset >> (8 * i)));
        const uint16_t size = uint16_t(r.data.size());
        p.insert(p.end(), {uint8_t(size >> 8), uint8_t(size)});
        if (size > 0) {
            p.insert(p.end(), r.data.begin(), r.data.end());
        } else {
            p.insert(p.end(), {uint8_t(r.run >> 8), uint8_t(r.run), r.fill});
        }
    }
    const Bytes end = media_test::bytes_of(wide ? "EEOF" : "EOF");
    p.insert(p.end(), end.begin(), end.end());
    return p;
}

// The same records applied here, one after another.
Bytes apply_here(Bytes image, const std::vector<IpsRecord> &records) {
    for (const IpsRecord &r : records) {
        const size_t n = r.data.empty() ? r.run : r.data.size();
        if (image.size() < r.offset + n) image.resize(r.offset + n, 0);
        for (size_t i = 0; i < n; i++) image[r.offset + i] = r.data.empty() ? r.fill : r.data[i];
    }
    return image;
}

void expect_streams_make(const Bytes &source, const Bytes &patch, const Bytes &want) {
    Bytes whole;
    ASSERT_TRUE(in_memory(source, patch, &whole));
    EXPECT_TRUE(whole == want) << "the whole-buffer function";
    const char *from[] = {"memory", "file"};
    int i = 0;
    for (const Streamed &s : stream_both(source, patch)) {
        SCOPED_TRACE(from[i++]);
        ASSERT_EQ(s.code, PALVO_PATCH_STREAM_OK);
        EXPECT_EQ(s.sink.announced, want.size());
        EXPECT_EQ(s.sink.image.size(), want.size());
        EXPECT_TRUE(s.sink.image == want);
    }
}

TEST(PatchStream, IpsRecordsOverlapAndCrossWindowsInPatchOrder) {
    const Bytes source = media_test::pattern_bytes(3 * kMiB + 100, 7);
    std::vector<IpsRecord> records;
    const uint32_t edge = uint32_t(kMiB);
    records.push_back({edge - 10, Bytes(20, 0xAA)});                        // across the first window's end
    records.push_back({edge - 5, {}, 40000, 0x11});                         // a run over it, later: wins
    records.push_back({edge + 3, Bytes(2, 0xBB)});                          // inside the run, later still
    records.push_back({100, Bytes(65535, 0xCC)});                           // a longest record
    records.push_back({50, media_test::pattern_bytes(200, 3)});             // over its start
    records.push_back({uint32_t(source.size()) + 500, Bytes(7, 0xDD)});      // beyond the source: zeros between
    records.push_back({uint32_t(2 * kMiB) - 1, {}, 0, 0});                  // an empty run changes nothing here
    records.push_back({uint32_t(3 * kMiB) - 65000, media_test::pattern_bytes(65000, 9)});
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "IPS32" : "IPS");
        expect_streams_make(source, ips(records, wide), apply_here(source, records));
    }
    // IPS32 reaches far beyond the source; an empty run there sets the size.
    const std::vector<IpsRecord> far = {{uint32_t(5 * kMiB), Bytes(3, 0xEE)}, {uint32_t(6 * kMiB), {}, 0, 0}};
    Bytes want = apply_here(source, far);
    want.resize(6 * kMiB, 0);
    expect_streams_make(source, ips(far, true), want);
}

// So many tiny records that sorting them would take more memory than the
// image: the image is then made whole and handed out the same way.
TEST(PatchStream, IpsOfTinyRecordsMakesTheSameImage) {
    const Bytes source = media_test::pattern_bytes(kMiB, 5);
    std::vector<IpsRecord> records;
    for (uint32_t i = 0; i < 60000; i++) records.push_back({(i * 7919u) % uint32_t(kMiB + 4096), Bytes(1, uint8_t(i))});
    expect_streams_make(source, ips(records, false), apply_here(source, records));
}

TEST(PatchStream, BpsCopiesReachBackPastTheWindowsHandedOut) {
    const Bytes source = media_test::pattern_bytes(3 * kMiB, 11);
    const uint64_t size = 4 * kMiB;
    Bytes target;
    bps_test::BpsWriter w(source.size(), size);
    // 2.5 MiB of the source, a moved block from its start, then a run that
    // repeats the last byte, then 1 MiB copied from the target's start
    // (handed out long before), and new bytes.
    const uint64_t first = 2 * kMiB + kMiB / 2;
    w.source_read(first);
    target.insert(target.end(), source.begin(), source.begin() + first);
    const int64_t cursor_move = 1000;
    w.source_copy(cursor_move, 4096);
    target.insert(target.end(), source.begin() + 1000, source.begin() + 1000 + 4096);
    const uint64_t run = 300000;
    w.target_copy(int64_t(target.size() - 1), run);  // one byte behind the output
    const uint8_t last = target.back();
    target.insert(target.end(), run, last);
    const uint64_t back = kMiB;
    w.target_copy(-int64_t(target.size() - 1), back);  // from the target's start
    const Bytes head(target.begin(), target.begin() + back);
    target.insert(target.end(), head.begin(), head.end());
    const Bytes tail = media_test::pattern_bytes(size - target.size(), 13);
    w.target_read(tail);
    target.insert(target.end(), tail.begin(), tail.end());
    ASSERT_EQ(target.size(), size);
    const Bytes patch = w.finish(media_test::zlib_crc32(source.data(), source.size()),
                                 media_test::zlib_crc32(target.data(), target.size()));
    expect_streams_make(source, patch, target);
    for (const Streamed &s : stream_both(source, patch)) EXPECT_GT(s.sink.read_backs, 0u) << "copied back";
}

TEST(PatchStream, RefusedPatchesAndAStoppingSinkAreTold) {
    const Bytes source = media_test::pattern_bytes(2 * kMiB, 17);
    Bytes target = source;
    target[5] ^= 1;
    const uint32_t source_crc = media_test::zlib_crc32(source.data(), source.size());
    const Bytes good = bps_test::BpsWriter(source.size(), source.size())
                           .source_read(5)
                           .target_read({target[5]})
                           .source_read(source.size() - 6)
                           .finish(source_crc, media_test::zlib_crc32(target.data(), target.size()));
    Bytes bad_target_crc = good;
    bad_target_crc[bad_target_crc.size() - 8] ^= 1;  // the target CRC-32; the patch CRC-32 then fails too
    const Bytes for_another = bps_test::bps_encode(media_test::pattern_bytes(100, 1), target);
    Bytes cut = ips({{10, Bytes(100, 1)}}, false);
    cut.resize(cut.size() - 50);
    const Bytes wrong_target = bps_test::BpsWriter(source.size(), source.size())
                                   .source_read(source.size())
                                   .finish(source_crc, source_crc ^ 1);
    const struct {
        const char *name;
        Bytes patch;
    } refused[] = {{"BPS with a damaged footer", bad_target_crc},
                   {"BPS whose target is not what it makes", wrong_target},
                   {"BPS for another source", for_another},
                   {"IPS cut off in a record", cut},
                   {"not a patch", media_test::bytes_of("hello, world")}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        Bytes whole;
        EXPECT_FALSE(in_memory(source, c.patch, &whole));
        for (const Streamed &s : stream_both(source, c.patch)) EXPECT_EQ(s.code, PALVO_PATCH_STREAM_REFUSED);
    }
    for (const Bytes &patch : {good, ips({{10, Bytes(100, 1)}}, false)})
        for (const Streamed &s : stream_both(source, patch, kMiB)) EXPECT_EQ(s.code, PALVO_PATCH_STREAM_SINK_FAILED);

    // A file shorter than the size it was given cannot be read to its end.
    media_test::TempDir dir;
    const std::string path = dir.file("short.bin");
    media_test::write_file(path, Bytes(source.begin(), source.begin() + kMiB));
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const PalvoPatchSource shrunk{nullptr, fd, source.size()};
    Collect c;
    const PalvoPatchSink sink{&c, Collect::begin, Collect::write, Collect::read_back};
    EXPECT_EQ(rom_patch_stream(&shrunk, good.data(), good.size(), &sink, PALVO_PATCH_OUTPUT_CAP),
              PALVO_PATCH_STREAM_SOURCE_FAILED);
    const Bytes plain = ips({}, false);
    EXPECT_EQ(rom_patch_stream(&shrunk, plain.data(), plain.size(), &sink, PALVO_PATCH_OUTPUT_CAP),
              PALVO_PATCH_STREAM_SOURCE_FAILED);
    close(fd);
}

}  // namespace
