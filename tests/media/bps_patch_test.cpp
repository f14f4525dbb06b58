/*
 * Checks the BPS decoder with patches that must apply and patches that must be refused. Valid ones
 * come from the greedy encoder or are chained by hand, and their output is compared with a known
 * target. Malformed ones start from a small working patch and change one aspect at a time, with
 * the footer mostly computed afresh over the damage. Most cases go through both bps_apply and
 * rom_patch_apply, which share a signature; the cap is tested through bps_apply_capped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bps_encoder.h"
#include "media/ips_patch.h"
#include "media_test_util.h"
#include "patch_test_util.h"

using bps_test::BpsWriter;
using media_test::bytes_of;
using media_test::run_patch;
using media_test::zlib_crc32;
using Bytes = std::vector<uint8_t>;

namespace {

uint32_t crc(const Bytes &b) { return zlib_crc32(b.data(), b.size()); }

// Patches made by the tests' own encoder from pairs of images, applied
// through both entry points.
TEST(BpsPatch, EncodedPatchesRebuildTheirTargets) {
    const Bytes base = media_test::pattern_bytes(20000, 1);
    Bytes edited = base;
    for (size_t i = 100; i < 200; i++) edited[i] ^= 0x5A;                      // changed bytes
    // The block is taken from base, since inserting a vector's own range into itself is not
    // allowed. With the padding below, edited ends up at 20000 + 1000 + 3000 = 24000 bytes.
    edited.insert(edited.begin() + 5000, base.begin() + 12000, base.begin() + 13000);  // moved block
    edited.insert(edited.end(), 3000, 0xFF);                                   // padded with a run
    Bytes shrunk(base.begin() + 1000, base.begin() + 9000);
    const struct {
        const char *name;
        Bytes source, target;
    } pairs[] = {
        {"edits, a moved block and padding", base, edited},
        {"a shrunk image", base, shrunk},
        {"identical images", base, base},
        {"from an empty source", {}, media_test::pattern_bytes(777, 4)},
        {"to a run of one byte", base, Bytes(5000, 0x00)},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.name);
        const Bytes patch = bps_test::bps_encode(p.source, p.target);
        ASSERT_EQ(ips_detect_format(patch.data(), patch.size()), PALVO_PATCH_BPS);
        for (auto fn : {&bps_apply, &rom_patch_apply}) {
            auto r = run_patch(fn, p.source, patch);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(media_test::sha1_hex(r.out), media_test::sha1_hex(p.target));
            EXPECT_EQ(r.out, p.target);
        }
    }
}

TEST(BpsPatch, HandMadeActions) {
    const Bytes src = bytes_of("0123456789");
    // Reads "0123", copies "89" from the source, "AB" from the patch, then
    // repeats the last byte: a target copy one byte behind the output.
    const Bytes target = bytes_of("012389ABBBBB");
    // The source read does not move the source copy cursor, so the move of 8 counts from 0 and
    // lands on "89". The target cursor is also still 0, so 7 points at the "B" that ends the eight
    // bytes written so far; the copy of 4 then reads its own output.
    const Bytes patch = BpsWriter(10, 12, "meta data is skipped")
                            .source_read(4)
                            .source_copy(8, 2)
                            .target_read(bytes_of("AB"))
                            .target_copy(7, 4)
                            .finish(crc(src), crc(target));
    auto r = run_patch(&bps_apply, src, patch);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::string(r.out.begin(), r.out.end()), "012389ABBBBB");
    EXPECT_EQ(media_test::sha1_hex(r.out), "1662eae9cac58d8f00f653ec19e3aae8267c2fdf");
}

TEST(BpsPatch, EmptyTarget) {
    const Bytes src = bytes_of("abc");
    // The CRC-32 of no bytes is 0. This patch is 19 bytes long: four of magic, three numbers of
    // one byte each and twelve of footer.
    auto r = run_patch(&bps_apply, src, BpsWriter(3, 0).finish(crc(src), 0));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.out.empty());
}

// Writes no metadata after its size, so a caller can declare more than the patch holds.
Bytes header(uint64_t source_size, uint64_t target_size, uint64_t metadata_size) {
    Bytes p = bytes_of("BPS1");
    bps_test::put_number(p, source_size);
    bps_test::put_number(p, target_size);
    bps_test::put_number(p, metadata_size);
    return p;
}

TEST(BpsPatch, MalformedPatchesAreRefusedAndChangeNothing) {
    const Bytes src = bytes_of("0123456789");
    // The control patch copies the source whole, so source and target share one CRC.
    const uint32_t s = crc(src), t = crc(src);
    const Bytes good = BpsWriter(10, 10).source_read(10).finish(s, t);
    Bytes bad_patch_crc = good;
    bad_patch_crc.back() ^= 1;
    Bytes changed_body = good;
    // Byte 5 is the target size: 8A becomes CA, which declares 74 bytes in place of 10 and no
    // longer fits the patch CRC.
    changed_body[5] ^= 0x40;
    Bytes wrong_magic = good;
    wrong_magic[3] = '2';
    // Ten bytes without the top bit, then an eleventh that ends the number.
    Bytes unended = bytes_of("BPS1");
    unended.insert(unended.end(), 10, 0x00);
    unended.push_back(0x80);
    // Nine bytes fill 63 bits, so the tenth has room for one more bit but carries seven.
    Bytes overflowing = bytes_of("BPS1");
    overflowing.insert(overflowing.end(), 9, 0x7F);
    overflowing.push_back(0xFF);
    // Cases made by finish or bps_seal carry a patch CRC that matches their bytes, so the refusal
    // has to come from another check. The source copy of 6 from position 5, for example, would end
    // at 11 in a source of 10, and the target copy with move 1 starts at a byte not yet written.
    const struct {
        const char *name;
        Bytes patch;
    } bad[] = {
        {"wrong source CRC", BpsWriter(10, 10).source_read(10).finish(s ^ 1, t)},
        {"wrong patch CRC", bad_patch_crc},
        {"changed body", changed_body},
        {"wrong magic", wrong_magic},
        {"wrong target CRC", BpsWriter(10, 10).source_read(10).finish(s, t ^ 1)},
        {"wrong source size", BpsWriter(11, 10).source_read(10).finish(s, t)},
        {"source read past the source", BpsWriter(10, 12).source_read(12).finish(s, t)},
        {"source read after the source ends",
         BpsWriter(10, 14).target_read(Bytes(10, 1)).source_read(4).finish(s, t)},
        {"source copy past the source", BpsWriter(10, 10).source_copy(5, 6).finish(s, t)},
        {"source copy before the start", BpsWriter(10, 10).source_copy(-1, 10).finish(s, t)},
        {"target copy at the output position", BpsWriter(10, 10).target_read({1}).target_copy(1, 9).finish(s, t)},
        {"target copy before the start", BpsWriter(10, 10).target_read({1}).target_copy(-3, 9).finish(s, t)},
        {"target read past the footer", BpsWriter(10, 10).action_only(10, 1).raw({1, 2, 3}).finish(s, t)},
        {"copy distance past the footer", BpsWriter(10, 10).action_only(10, 2).finish(s, t)},
        {"action longer than the output", BpsWriter(10, 10).source_read(11).finish(s, t)},
        {"trailing bytes before the footer", BpsWriter(10, 10).source_read(10).raw({0x80}).finish(s, t)},
        {"metadata past the footer", bps_test::bps_seal(header(10, 10, 1000), s, t)},
        {"number of more than ten bytes", bps_test::bps_seal(unended, s, t)},
        {"number beyond 64 bits", bps_test::bps_seal(overflowing, s, t)},
        {"no actions for a non-empty target", BpsWriter(10, 10).finish(s, t)},
        {"at most 18 bytes", Bytes(good.begin(), good.begin() + 18)},
    };
    for (const auto &b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(run_patch(&bps_apply, src, b.patch).ok);
        EXPECT_FALSE(run_patch(&rom_patch_apply, src, b.patch).ok);
    }
    // Shows that the refusals above come from the changes and not from the source or the patch
    // they start from.
    EXPECT_TRUE(run_patch(&bps_apply, src, good).ok) << "the control patch should apply";
}

// A patch of a few dozen bytes that declares a target of a terabyte is
// refused before anything is allocated; one that fits the cap is not.
TEST(BpsPatch, DeclaredTargetBeyondTheCap) {
    const Bytes src = bytes_of("x");
    const Bytes huge = BpsWriter(1, uint64_t(1) << 40).target_copy(0, 1).finish(crc(src), 0);
    EXPECT_FALSE(run_patch(&bps_apply, src, huge).ok);
    const Bytes run(3000, 'x');
    // One byte read and 2999 repeated make 3000, so a cap of 2999 must fail and one of 3000 must
    // pass.
    const Bytes fits = BpsWriter(1, 3000).source_read(1).target_copy(0, 2999).finish(crc(src), crc(run));
    uint8_t *out = nullptr;
    size_t size = 0;
    EXPECT_EQ(bps_apply_capped(src.data(), 1, fits.data(), fits.size(), &out, &size, 2999), 0);
    ASSERT_EQ(bps_apply_capped(src.data(), 1, fits.data(), fits.size(), &out, &size, 3000), 1);
    EXPECT_EQ(Bytes(out, out + size), run);
    free(out);
}

}  // namespace
