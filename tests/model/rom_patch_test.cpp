// The ROM patch a player chooses, applied to the verified image just before
// launch into a cache file the launch then uses, and the MSU-1 image the
// host's patch makes beside the source.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bps_encoder.h"
#include "media_test_util.h"
#include "media/palvoui_checksum.h"
#include "model/launcher_model.h"
#include "model/model_launch_media.h"
#include "model/model_rom.h"
#include "model/model_rom_patch.h"
#include "test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Multiplying by 7 alone would repeat each 256 bytes, so adding i >> 8 shifts each block by one:
// byte 0 is 0, while byte 256 is 1792 + 1, stored as 1. The same n gives the same bytes, so tests
// can build equal images separately.
Bytes image(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + (i >> 8));
    return b;
}

// An IPS patch of data records, and what it does to a source, worked out
// here apart from the launcher's reader.
struct IpsRecord {
    // Written as three big-endian bytes, so it must stay below 1 << 24.
    uint32_t offset;
    // Must hold 1 to 65535 bytes: the length is written in two bytes, and IPS reads a length of
    // zero as a run-length record.
    Bytes data;
};

// Each record becomes offset, length, then data between the PATCH and EOF marks. Offset 9000 with
// "tail" is written as 00 23 28, 00 04 and the four letters.
Bytes ips(const std::vector<IpsRecord> &records) {
    Bytes p = {'P', 'A', 'T', 'C', 'H'};
    for (const IpsRecord &r : records) {
        p.insert(p.end(), {uint8_t(r.offset >> 16), uint8_t(r.offset >> 8), uint8_t(r.offset)});
        p.insert(p.end(), {uint8_t(r.data.size() >> 8), uint8_t(r.data.size())});
        p.insert(p.end(), r.data.begin(), r.data.end());
    }
    p.insert(p.end(), {'E', 'O', 'F'});
    return p;
}

// Takes the source by value, so the caller's image stays as it was. Records apply in order, a
// later one overwriting an earlier one where they overlap.
Bytes patched(Bytes source, const std::vector<IpsRecord> &records) {
    for (const IpsRecord &r : records) {
        // Grow before copying, because the resize may move the buffer. A record past the end
        // leaves a gap of zeros: 8192 bytes patched with 4 bytes at 9000 become 9004, with 8192 to
        // 8999 zero.
        if (source.size() < r.offset + r.data.size()) source.resize(r.offset + r.data.size(), 0);
        std::memcpy(source.data() + r.offset, r.data.data(), r.data.size());
    }
    return source;
}

// Built from the iterators, not from a C string, so zero bytes inside an image survive.
std::string text(const Bytes &b) { return std::string(b.begin(), b.end()); }
Bytes bytes(const std::string &s) { return Bytes(s.begin(), s.end()); }

// The descriptor d keeps raw pointers into the fixture's own strings and into sha1_pin. A test
// that changes one of those strings must point d or sha1_pin at it again, and then call init().
// Members are also initialised in the order declared, so dir and rom have to come before the
// values made from them.
struct PatchFixture : ::testing::Test {
    testfs::TempDir dir;
    Bytes rom = image(8192);
    std::string rom_sha1 = media_test::sha1_hex(rom);
    const char *sha1_pin[1] = {nullptr};
    std::string rom_path = dir.file("game.sfc");
    std::string cache_dir = dir.file("cache");
    // The first record changes bytes inside the 8192-byte image and the second lies beyond its
    // end, so one patch covers both overwriting and growing.
    const std::vector<IpsRecord> records = {{16, bytes("HELLO")}, {9000, bytes("tail")}};
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    PatchFixture() {
        std::memset(&d, 0, sizeof d);
        std::memset(&s, 0, sizeof s);
        d.console_name = "SUPER NINTENDO";
        d.title = "Patch Test";
        sha1_pin[0] = rom_sha1.c_str();
        d.rom_sha1 = sha1_pin;
        d.rom_sha1_count = 1;
        d.offers_rom_patch = 1;
        d.rom_patch_cache_dir = cache_dir.c_str();
        // The folder has to exist before a launch is prepared; without it the preparation fails
        // with the cache-writing message.
        mkdir(cache_dir.c_str(), 0755);
        testfs::write_file(rom_path, text(rom));
    }
    // May be called again after a change to d, to start the model from the new descriptor. The
    // assertion leaves only this helper when it fails, not the test that called it.
    void init() {
        launcher_model_init(m.get(), &s, &d, rom_path.c_str());
        ASSERT_TRUE(launcher_model_rom_verified(m.get()));
    }
    // Chooses a patch file with these bytes and prepares the launch.
    int prepare(const Bytes &patch, const char *name = "fix.ips") {
        testfs::write_file(dir.file(name), text(patch));
        launcher_model_set_rom_patch(m.get(), dir.file(name).c_str());
        return launcher_model_prepare_rom_patch(m.get());
    }
    // The name joins the source's SHA-1 and the patch file's SHA-1, so another image or another
    // patch gets another cache file. It uses the fixture's rom_sha1, which must therefore match
    // the current rom.
    std::string cache_for(const Bytes &patch, const char *ext) const {
        return cache_dir + "/" + rom_sha1 + "-" + media_test::sha1_hex(patch) + ext;
    }
};

TEST_F(PatchFixture, IpsAndBpsPatchesLaunchFromTheirCacheFile) {
    init();
    const Bytes ips_patch = ips(records);
    const Bytes want = patched(rom, records);
    ASSERT_EQ(prepare(ips_patch), 1) << m->rom_patch_status;
    const std::string cache = cache_for(ips_patch, ".sfc");
    EXPECT_EQ(std::string(launcher_model_effective_rom_path(m.get())), cache);
    EXPECT_EQ(testfs::read_file(cache), text(want));
    EXPECT_STREQ(m->rom_patch_status, "Patch prepared and checksum-verified.");
    EXPECT_EQ(std::string(m->settings.rom_patch_output_sha1), media_test::sha1_hex(want));
    EXPECT_EQ(std::string(m->rom_patch_cache_sha1), media_test::sha1_hex(want));
    // Eight hex digits, padded with zeros, and the terminator.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", palvoui_crc32_compute(want.data(), want.size()));
    EXPECT_STREQ(m->settings.rom_patch_output_crc32, crc);
    EXPECT_EQ(std::string(m->settings.rom_patch_source), rom_path);

    // The target differs from the source in length and in content: it grows from 8192 to 9000
    // bytes, and byte 3 goes from 0x15 to 0x4F.
    Bytes target = rom;
    target.resize(9000);
    target[3] ^= 0x5A;
    const Bytes bps_patch = bps_test::bps_encode(rom, target);
    ASSERT_EQ(prepare(bps_patch, "fix.bps"), 1) << m->rom_patch_status;
    EXPECT_EQ(testfs::read_file(cache_for(bps_patch, ".sfc")), text(target));

    // Switched off, the launch takes the image itself.
    launcher_model_toggle_rom_patch(m.get());
    // Still 1 with the patch off: having nothing to apply is no failure, and the output hash of
    // the earlier patch is cleared.
    EXPECT_EQ(launcher_model_prepare_rom_patch(m.get()), 1);
    EXPECT_EQ(std::string(launcher_model_effective_rom_path(m.get())), rom_path);
    EXPECT_STREQ(m->settings.rom_patch_output_sha1, "");
}

TEST_F(PatchFixture, AMatchingCacheIsKeptAndAnyOtherReplaced) {
    init();
    const Bytes patch = ips(records);
    ASSERT_EQ(prepare(patch), 1);
    const std::string cache = cache_for(patch, ".sfc");
    struct stat first, second;
    ASSERT_EQ(stat(cache.c_str(), &first), 0);
    // Prepared again without choosing the patch anew, so the cache is met under the same name. A
    // file renamed into place would show a different inode.
    ASSERT_EQ(launcher_model_prepare_rom_patch(m.get()), 1);
    ASSERT_EQ(stat(cache.c_str(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino) << "a cache that holds the right bytes is not written again";

    // A half-written or damaged file under the cache's name is never used.
    testfs::write_file(cache, text(rom).substr(0, 100));
    ASSERT_EQ(launcher_model_prepare_rom_patch(m.get()), 1);
    EXPECT_EQ(testfs::read_file(cache), text(patched(rom, records)));
}

// Images larger than the windows the patched image is made in: BPS copies
// that reach back into bytes already written come back from the new file,
// or, while a cache already there is being compared, from that file.
TEST_F(PatchFixture, LargeImagesArePatchedIntoTheCacheAndComparedWithIt) {
    // The order matters: hash the new image, point the pin at the new string, since the assignment
    // may free the old text, and write the file, all before init() verifies it.
    rom = image((3 << 20) + 100);
    rom_sha1 = media_test::sha1_hex(rom);
    sha1_pin[0] = rom_sha1.c_str();
    testfs::write_file(rom_path, text(rom));
    init();
    Bytes target(rom.begin(), rom.begin() + (2 << 20));
    const size_t back = 1 << 20;
    // A separate copy, because a vector may not insert a range of its own elements into itself.
    const Bytes head(target.begin(), target.begin() + back);
    target.insert(target.end(), head.begin(), head.end());  // copied from the target's start
    const uint32_t rom_crc = palvoui_crc32_compute(rom.data(), rom.size());
    // The two steps must add up to the target size: 2 MiB read from the source at the same
    // offsets, then 1 MiB copied from output offset 0, making 3 MiB. While writing at 2 MiB, the
    // copy thus reads 2 MiB back.
    const Bytes patch = bps_test::BpsWriter(rom.size(), target.size())
                            .source_read(2 << 20)
                            .target_copy(0, back)
                            .finish(rom_crc, palvoui_crc32_compute(target.data(), target.size()));
    ASSERT_EQ(prepare(patch, "big.bps"), 1) << m->rom_patch_status;
    const std::string cache = cache_for(patch, ".sfc");
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print megabytes of image data.
    EXPECT_TRUE(testfs::read_file(cache) == text(target));
    EXPECT_EQ(std::string(m->rom_patch_cache_sha1), media_test::sha1_hex(target));
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", palvoui_crc32_compute(target.data(), target.size()));
    EXPECT_STREQ(m->settings.rom_patch_output_crc32, crc);

    struct stat first, second;
    ASSERT_EQ(stat(cache.c_str(), &first), 0);
    ASSERT_EQ(launcher_model_prepare_rom_patch(m.get()), 1);
    ASSERT_EQ(stat(cache.c_str(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino) << "a cache that holds the right bytes is not written again";
    EXPECT_EQ(std::string(m->rom_patch_cache_sha1), media_test::sha1_hex(target));

    // One byte changed past the first megabyte, or a file cut short: made anew.
    for (const std::string &damaged : {text(target).replace((1 << 20) + 5, 1, "#"), text(target).substr(0, 5000)}) {
        testfs::write_file(cache, damaged);
        ASSERT_EQ(launcher_model_prepare_rom_patch(m.get()), 1) << m->rom_patch_status;
        EXPECT_TRUE(testfs::read_file(cache) == text(target));
        EXPECT_EQ(std::string(m->rom_patch_cache_sha1), media_test::sha1_hex(target));
    }
}

TEST_F(PatchFixture, FailuresStopTheLaunchWithTheirSentence) {
    const Bytes good = ips(records);
    Bytes truncated = good;
    // The mark takes 5 bytes and the first record's offset and length 5 more, so 12 bytes leave
    // only "HE" of the "HELLO" the length promises.
    truncated.resize(12);  // a record cut off in the middle
    const struct {
        const char *name;
        Bytes patch;
        // Compared with the SHA-1 of the patched image, not of the patch file, as the accepted
        // case after the loop shows. Null leaves the build without a pin.
        const char *pin;        // rom_patch_sha1 of the build
        bool no_cache_folder;
        const char *status;
    } cases[] = {
        {"corrupt IPS", truncated, nullptr, false,
         "Patch rejected: wrong source, invalid data, or checksum failure."},
        {"BPS for another source", bps_test::bps_encode(image(100), image(120)), nullptr, false,
         "Patch rejected: wrong source, invalid data, or checksum failure."},
        {"not a patch", bytes("hello, world"), nullptr, false,
         "Patch rejected: wrong source, invalid data, or checksum failure."},
        {"another patch release", good, "0000000000000000000000000000000000000000", false,
         "This executable was built for a different patch release."},
        {"cache folder missing", good, nullptr, true, "Could not write the patched-ROM cache."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d.rom_patch_sha1 = c.pin;
        // Declared inside the loop body because d keeps its pointer, so it has to live until the
        // end of the case's checks.
        const std::string folder = c.no_cache_folder ? dir.file("nowhere") : cache_dir;
        d.rom_patch_cache_dir = folder.c_str();
        init();
        EXPECT_EQ(prepare(c.patch), 0);
        EXPECT_STREQ(m->rom_patch_status, c.status);
        // After a failure the effective path is the source image, so a caller must heed the 0
        // returned and not just take the path.
        EXPECT_EQ(std::string(launcher_model_effective_rom_path(m.get())), rom_path);
    }
    // The build's own release is accepted.
    const std::string want = media_test::sha1_hex(patched(rom, records));
    d.rom_patch_sha1 = want.c_str();
    // The loop's folder string is gone by now, so d must point at the fixture's folder again
    // before init().
    d.rom_patch_cache_dir = cache_dir.c_str();
    init();
    EXPECT_EQ(prepare(good), 1) << m->rom_patch_status;
    EXPECT_FALSE(testfs::exists(dir.file("nowhere"))) << "the cache folder is never created";
}

TEST_F(PatchFixture, AnImageThatDoesNotVerifyIsNotPatched) {
    // Changing the array element is enough, since d.rom_sha1 points at the array. The model is
    // started directly here because init() would fail the test on an image that doesn't verify.
    sha1_pin[0] = "0123456789012345678901234567890123456789";
    launcher_model_init(m.get(), &s, &d, rom_path.c_str());
    EXPECT_EQ(prepare(ips(records)), 0);
    EXPECT_STREQ(m->rom_patch_status, "The source ROM must verify before applying a patch.");
}

// An extension of up to 11 characters after the dot is kept; one of 12, or none, becomes .rom. A
// dot in a folder name doesn't count, and a folder that ends in a slash or backslash gets no
// second separator.
TEST(RomPatchNames, TheCacheKeepsTheSourceExtensionWhenShort) {
    const std::string a(40, 'a'), b(40, 'b');
    const struct {
        const char *dir, *source, *expected;
    } cases[] = {
        {"/c", "/g/game.nds", "/c/AAAA-BBBB.nds"},
        {"/c/", "/g.x/game", "/c/AAAA-BBBB.rom"},
        {"C:\\cache\\", "D:\\g\\game.abcdefghijk", "C:\\cache\\AAAA-BBBB.abcdefghijk"},
        {"/c", "/g/game.abcdefghijkl", "/c/AAAA-BBBB.rom"},
    };
    for (const auto &c : cases) {
        char out[512];
        ASSERT_EQ(launcher_rom_patch_cache_name(c.dir, c.source, a.c_str(), b.c_str(), out, sizeof out), 1);
        std::string want = c.expected;
        // The table's short marks give way to the full 40-letter hashes. The search is
        // case-sensitive, so the lowercase letters put in first can't be taken for the second
        // mark.
        want.replace(want.find("AAAA"), 4, a);
        want.replace(want.find("BBBB"), 4, b);
        EXPECT_EQ(std::string(out), want) << c.source;
    }
    char out[512];
    const std::string deep(440, 'd');
    // The name would need 440 + 1 + 40 + 1 + 40 + 4 = 526 characters and a terminator, more than
    // the 512 given, so the call answers 0.
    EXPECT_EQ(launcher_rom_patch_cache_name(deep.c_str(), "/g/x.nds", a.c_str(), b.c_str(), out, sizeof out), 0);

    // The .msu1 goes in before the last extension, or at the end when the file name has none; a
    // dot in the folder is passed over.
    const struct {
        const char *source, *expected;
    } msu[] = {{"/g/game.sfc", "/g/game.msu1.sfc"}, {"/g.v2/game", "/g.v2/game.msu1"}, {"game.x.smc", "game.x.msu1.smc"}};
    for (const auto &c : msu) {
        ASSERT_EQ(launcher_msu1_image_name(c.source, out, sizeof out), 1);
        EXPECT_STREQ(out, c.expected);
    }
}

TEST_F(PatchFixture, ChoosingSwitchingAndClearingThePatch) {
    init();
    // With no path chosen the switch stays off and a message says why.
    launcher_model_toggle_rom_patch(m.get());
    EXPECT_EQ(m->settings.rom_patch_enabled, 0);
    EXPECT_STREQ(m->rom_patch_status, "Select a patch file first.");

    // Choosing a path switches the patch on at once and clears the earlier message.
    launcher_model_set_rom_patch(m.get(), "/p/fix.ips");
    EXPECT_EQ(m->settings.rom_patch_enabled, 1);
    EXPECT_STREQ(m->rom_patch_status, "");
    const std::string too_long = "/" + std::string(600, 'p');
    launcher_model_set_rom_patch(m.get(), too_long.c_str());
    EXPECT_STREQ(m->settings.rom_patch_path, "/p/fix.ips") << "a path that does not fit is refused, not cut";

    launcher_model_clear_rom_patch(m.get());
    EXPECT_EQ(m->settings.rom_patch_enabled, 0);
    EXPECT_STREQ(m->settings.rom_patch_path, "");

    // When the game doesn't offer patches, a chosen path is ignored and the setting stays empty.
    d.offers_rom_patch = 0;
    init();
    launcher_model_set_rom_patch(m.get(), "/p/fix.ips");
    EXPECT_STREQ(m->settings.rom_patch_path, "");
}

TEST_F(PatchFixture, TheMsu1PatchWritesACopyBesideTheImageAndSelectsIt) {
    d.rom_crc32 = palvoui_crc32_compute(rom.data(), rom.size());
    d.rom_crc32_pinned = 1;
    const std::string msu_patch = dir.file("msu1.ips");
    // d keeps only the pointer, so msu_patch must outlive the calls that use it.
    d.msu1_patch_path = msu_patch.c_str();
    testfs::write_file(msu_patch, text(Bytes{'P', 'A', 'T', 'C', 'H'}) + "x");  // no record, no end: refused
    init();
    ASSERT_TRUE(m->msu1_patch_offer);
    launcher_model_apply_msu1_patch(m.get());
    EXPECT_FALSE(testfs::exists(dir.file("game.msu1.sfc")));
    EXPECT_EQ(std::string(m->rom_path), rom_path) << "a failed patch keeps the selection";

    // The patch file is read when it is applied, not at init(), so replacing it lets the same
    // model succeed on the second try.
    testfs::write_file(msu_patch, text(ips(records)));
    launcher_model_apply_msu1_patch(m.get());
    EXPECT_EQ(testfs::read_file(dir.file("game.msu1.sfc")), text(patched(rom, records)));
    EXPECT_EQ(std::string(m->rom_path), dir.file("game.msu1.sfc"));
    EXPECT_FALSE(m->msu1_patch_offer) << "offered once a run";
    EXPECT_EQ(testfs::read_file(rom_path), text(rom)) << "the original is never modified";

    // Starting again from the original image brings the offer back, even though the patched copy
    // now lies beside it; declining then withdraws it without applying anything.
    init();
    ASSERT_TRUE(m->msu1_patch_offer);
    launcher_model_skip_msu1_patch(m.get());
    EXPECT_FALSE(m->msu1_patch_offer);
    EXPECT_TRUE(m->msu1_patch_declined);
}

}  // namespace
