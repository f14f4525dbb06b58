/*
 * Checks how the model judges a selected image, from its raw bytes to the verdict, message,
 * headline and report shown to the player. The fixture writes an image into a temporary folder,
 * and a test fills the descriptor with pins, known dumps or hooks and hands it over with init().
 * select() then runs the path through reading, header skipping, hashing and comparison. Tests that
 * change the descriptor call init() again before the next selection. Expected digests are computed
 * from the bytes that should have been hashed, so a wrong skip shows up as a different digest.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "media/palvoui_checksum.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_rom.h"
#include "model/rom_header.h"
#include "test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes two lower-case digits for each byte, high half first: 0x4F becomes "4f".
std::string hex(const uint8_t *p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; i++) s += {digits[p[i] >> 4], digits[p[i] & 15]};
    return s;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char &c : s) c = (char)toupper((unsigned char)c);
    return s;
}

// The SHA-256 is kept in two forms because descriptor pins are raw 32-byte arrays while known dump
// rows hold hex text.
struct Digests {
    uint32_t crc;
    std::string crc_hex, sha1, sha256;
    uint8_t sha256_raw[32];
};

Digests digests_of(const Bytes &b) {
    Digests d;
    uint8_t s1[20];
    d.crc = palvoui_crc32_compute(b.data(), b.size());
    char buf[9];
    // Eight digits with leading zeros, plus the terminator, fill the nine bytes exactly.
    snprintf(buf, sizeof buf, "%08X", d.crc);
    d.crc_hex = buf;
    palvoui_sha1_compute(b.data(), b.size(), s1);
    palvoui_sha256_compute(b.data(), b.size(), d.sha256_raw);
    d.sha1 = hex(s1, 20);
    d.sha256 = hex(d.sha256_raw, 32);
    return d;
}

// Makes a repeatable image, with the seed telling images of one size apart. i * 31 repeats every
// 256 bytes, so i >> 9 is added to make each 512-byte block differ from the next: with seed 1,
// byte 0 is 1 and byte 512 is 2. Without it, hashing from a wrong block could go unnoticed.
Bytes image_bytes(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = (uint8_t)(i * 31 + seed + (i >> 9));
    return b;
}

// Ends in a space because the sentence about what is needed follows directly.
const char kGeneric[] =
    "This file matches no known dump: it may be another revision or region, a hack, a translation or a bad dump. ";

// Members are initialised in the order they are declared: rd is computed from rom and rom_path is
// formed from dir, so neither may move above what it uses.
struct RomFixture : ::testing::Test {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    testfs::TempDir dir;
    Bytes rom = image_bytes(4096, 1);
    Digests rd = digests_of(rom);
    std::string rom_path = dir.file("game.nds");

    RomFixture() {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
        d.title = "Quorvel DS";
        write(rom_path, rom);
    }
    static void write(const std::string &path, const Bytes &b) {
        // Building the string from a range keeps zero bytes, where a C string would end at the
        // first one.
        testfs::write_file(path, std::string(b.begin(), b.end()));
    }
    void init() { launcher_model_init(m.get(), &s, &d, ""); }
    void select(const std::string &path) { launcher_model_set_rom(m.get(), path.c_str()); }
    std::string headline() {
        char buf[64];
        launcher_model_rom_headline(m.get(), buf, sizeof buf);
        return buf;
    }
    std::string report() {
        char buf[4096];
        launcher_model_rom_report(m.get(), buf, sizeof buf);
        return buf;
    }
};

TEST(RomHeader, SkipAndArchiveSignatures) {
    const uint8_t nes[16] = {'N', 'E', 'S', 0x1A, 1, 2};
    const uint8_t plain[16] = {'P', 'L', 'A', 'I', 'N'};
    // An NES signature with more than 16 bytes in the file skips 16, and this is decided first.
    // Otherwise a size that leaves 512 when divided by 1024 skips 512. 1049088 is 1024 * 1024 +
    // 512, so it gives 512 for plain data but 16 with the signature. The last row needs the size
    // to be handled in 64 bits.
    const struct {
        const uint8_t *head;
        uint64_t size;
        uint64_t skip;
    } skips[] = {
        {nes, 16, 0},      {nes, 17, 16},   {nes, 1049088, 16}, {plain, 1049088, 512}, {plain, 1048576, 0},
        {plain, 512, 512}, {plain, 16, 0},  {plain, 17, 0},     {nes, 4, 0},           {plain, (5ull << 30) + 512, 512},
    };
    for (const auto &c : skips) {
        SCOPED_TRACE(c.size);
        // A file shorter than 16 bytes offers just what it has, so the 4-byte case passes the bare
        // signature and still skips nothing.
        size_t head_len = c.size < 16 ? (size_t)c.size : 16;
        EXPECT_EQ(lm_rom_header_skip(c.head, head_len, c.size), c.skip);
    }
    const struct {
        // Lengths are given explicitly so that bytes after a NUL count and signatures cut one byte
        // short can be tried.
        std::string head;
        const char *kind;
    } kinds[] = {
        {std::string("PK\x03\x04", 4), "ZIP"},      {std::string("PK\x05\x06", 4), "ZIP"},
        {std::string("PK\x07\x08", 4), "ZIP"},      {std::string("PK\x01\x02", 4), nullptr},
        {std::string("PK\x03", 3), nullptr},        {std::string("7z\xBC\xAF\x27\x1C", 6), "7-Zip"},
        {std::string("7z\xBC\xAF\x27", 5), nullptr}, {std::string("Rar!\x1A\x07\x00", 7), "RAR"},
        {std::string("Rar!\x1A\x08", 6), nullptr},   {std::string("\x1F\x8B", 2), "gzip"},
        {std::string("\x1F", 1), nullptr},           {std::string("NES\x1A", 4), nullptr},
    };
    for (const auto &c : kinds) {
        const char *kind = lm_rom_archive_kind(reinterpret_cast<const uint8_t *>(c.head.data()), c.head.size());
        // EXPECT_STREQ accepts two null pointers as equal, which covers the rows where no archive
        // is expected.
        EXPECT_STREQ(kind, c.kind) << c.head;
    }
}

TEST_F(RomFixture, HeadersAreSkippedBeforeHashing) {
    init();
    const struct {
        const char *name;
        size_t size;
        bool nes;
        size_t skip;
    } cases[] = {
        {"16-byte NES file is hashed whole", 16, true, 0},
        {"17-byte NES file loses its header", 17, true, 16},
        {"copier-sized file loses 512 bytes", 1049088, false, 512},
        {"copier-sized NES file loses 16 bytes", 1049088, true, 16},
        {"plain file is hashed whole", 1048576, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = image_bytes(c.size, 9);
        // The signature replaces the first four bytes and leaves the size alone, so the two
        // copier-sized cases differ in their content only.
        if (c.nes) memcpy(b.data(), "NES\x1A", 4);
        write(rom_path, b);
        select(rom_path);
        // The digest is taken over what remains after the skip; for the 17-byte NES file that is a
        // single byte.
        Digests want = digests_of(Bytes(b.begin() + c.skip, b.end()));
        EXPECT_EQ(m->rom_sha1_hex, want.sha1);
        EXPECT_EQ(m->rom_sha256_hex, want.sha256);
        EXPECT_EQ(m->rom_crc32_hex, want.crc_hex);
    }
}

// Pins, known dumps and archives against one image.
TEST_F(RomFixture, Verdicts) {
    // Same size but another seed, so these digests stand for an image that does not match.
    const Digests other = digests_of(image_bytes(4096, 2));
    const std::string sha1_upper = upper(rd.sha1);
    // The empty text has to be passed over, and the second entry is upper case while the model's
    // own digest text is lower case.
    const char *good_sha1[] = {"", sha1_upper.c_str()};
    const char *bad_sha1[] = {other.sha1.c_str()};
    const uint8_t(*no_sha256)[32] = nullptr;
    uint8_t sha256_pins[2][32];
    memcpy(sha256_pins[0], other.sha256_raw, 32);
    memcpy(sha256_pins[1], rd.sha256_raw, 32);
    const LauncherKnownDump no_digest = {"Empty row", nullptr, "", nullptr, 1, nullptr};
    // This row and the next describe the same image, one by SHA-1 and as unsupported, the other by
    // SHA-256 and CRC32 and as supported. Placed in this order in both[], they show that the
    // search does not stop at the first match.
    const LauncherKnownDump first_unsupported = {"Rev A", nullptr, rd.sha1.c_str(), nullptr, 0, "Rev A has a bug."};
    const LauncherKnownDump second_supported = {"Rev B", rd.sha256.c_str(), nullptr, rd.crc_hex.c_str(), 1, nullptr};
    const LauncherKnownDump other_supported = {"Good dump", nullptr, other.sha1.c_str(), nullptr, 1, nullptr};
    const LauncherKnownDump other_unsupported = {"Beta", nullptr, nullptr, other.crc_hex.c_str(), 0, nullptr};
    const LauncherKnownDump both[] = {first_unsupported, second_supported};
    const LauncherKnownDump mixed[] = {first_unsupported, other_supported};
    const LauncherKnownDump unsupported_only[] = {other_unsupported};
    const LauncherKnownDump wrong_crc_row = {"Crc only", nullptr, nullptr, "00000000", 1, nullptr};
    const std::string need_pinned = "the ROM it was built from (SHA-1 " + other.sha1 + ")";
    const std::string need_good = "Good dump (SHA-1 " + other.sha1 + ")";

    struct Case {
        const char *name;
        // The setups capture local rows and digests, so they are std::function objects rather than
        // plain function pointers.
        std::function<void(PalvoLauncherCGameDescriptor &)> setup;
        int verdict;
        const char *identified;
        std::string message;
    } cases[] = {
        {"nothing to compare with", [](auto &) {}, 2, "", ""},
        {"SHA-1 pin matches ignoring case, empty texts skipped",
         [&](auto &x) {
             x.rom_sha1 = good_sha1;
             x.rom_sha1_count = 2;
         },
         1, "", ""},
        {"SHA-1 pin fails",
         [&](auto &x) {
             x.rom_sha1 = bad_sha1;
             x.rom_sha1_count = 1;
         },
         4, "", std::string(kGeneric) + "Quorvel DS needs " + need_pinned + "."},
        {"CRC pin passes but the SHA-1 pin fails",
         [&](auto &x) {
             // A passing CRC pin does not make up for a failing SHA-1 pin: the kinds of pin that
             // are set must all pass.
             x.rom_crc32 = rd.crc;
             x.rom_crc32_pinned = 1;
             x.rom_sha1 = bad_sha1;
             x.rom_sha1_count = 1;
         },
         4, "", std::string(kGeneric) + "Quorvel DS needs " + need_pinned + "."},
        {"second SHA-256 pin matches",
         [&](auto &x) {
             x.rom_sha256 = sha256_pins;
             x.rom_sha256_count = 2;
         },
         1, "", ""},
        {"no SHA-256 pins with a count",
         [&](auto &x) {
             // A count without an array behind it must not be followed; it is treated as no pins
             // at all.
             x.rom_sha256 = no_sha256;
             x.rom_sha256_count = 3;
         },
         2, "", ""},
        {"a row without digests never matches",
         [&](auto &x) {
             // Null and empty digests are no evidence either way, so the row cannot match, yet as
             // a supported row it is still named as what is needed, without a digest in brackets.
             x.known_dumps = &no_digest;
             x.known_dump_count = 1;
         },
         4, "", std::string(kGeneric) + "Quorvel DS needs Empty row."},
        {"a later supported match replaces an unsupported one",
         [&](auto &x) {
             x.known_dumps = both;
             x.known_dump_count = 2;
         },
         1, "Rev B", ""},
        {"failing pins but a supported dump matches",
         [&](auto &x) {
             // The match with the supported row outweighs the failing pin and gives verdict 1.
             x.known_dumps = both;
             x.known_dump_count = 2;
             x.rom_sha1 = bad_sha1;
             x.rom_sha1_count = 1;
         },
         1, "Rev B", ""},
        {"an unsupported dump matches: wrong dump, with both notes",
         [&](auto &x) {
             x.known_dumps = mixed;
             x.known_dump_count = 2;
             // The message keeps a fixed order: what the image is, what is needed, the matched
             // row's note and last the host's note.
             x.rom_note = "See the manual.";
         },
         3, "Rev A", "This is Rev A. Quorvel DS needs " + need_good + ". Rev A has a bug. See the manual."},
        {"only unsupported rows and no pins",
         [&](auto &x) {
             // An unsupported row says what to refuse but not what to accept, so an image that
             // does not match it gets 2, not 4.
             x.known_dumps = unsupported_only;
             x.known_dump_count = 1;
         },
         2, "", ""},
        {"supported row by CRC that does not match",
         [&](auto &x) {
             x.known_dumps = &wrong_crc_row;
             x.known_dump_count = 1;
             x.rom_note = "Dump your own cartridge.";
         },
         4, "", std::string(kGeneric) + "Quorvel DS needs Crc only (CRC32 00000000). Dump your own cartridge."},
        {"known dumps with a count of 0 are no table",
         [&](auto &x) {
             x.known_dumps = both;
             x.known_dump_count = 0;
         },
         2, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The descriptor is cleared for each row so that pins and tables from the row before
        // cannot decide the result; the title is put back because the messages use it.
        memset(&d, 0, sizeof d);
        d.console_name = "NINTENDO DS";
        d.title = "Quorvel DS";
        c.setup(d);
        init();
        select(rom_path);
        EXPECT_EQ(m->rom_verdict, c.verdict);
        EXPECT_STREQ(m->rom_identified_as, c.identified);
        EXPECT_EQ(m->rom_message, c.message);
    }
}

TEST_F(RomFixture, PinFlagsAndRequirementPhrases) {
    uint8_t pin[1][32];
    memcpy(pin[0], rd.sha256_raw, 32);
    d.rom_sha256 = pin;
    d.rom_sha256_count = 1;
    // One flipped bit makes the CRC pin fail while the SHA-256 pin passes, and the failing one
    // decides the verdict.
    d.rom_crc32 = rd.crc ^ 1;
    d.rom_crc32_pinned = 1;
    init();
    select(rom_path);
    EXPECT_EQ(m->rom_sha256_pin_ok, 1);
    EXPECT_EQ(m->rom_crc_pin_ok, 0);
    // The flag is 0 although no SHA-1 pin is set, so it means that a pin passed and cannot be read
    // as a sign of failure when it is 0.
    EXPECT_EQ(m->rom_sha1_pin_ok, 0);
    EXPECT_EQ(m->rom_verdict, 4);
    // With both kinds pinned, the phrase names the SHA-256 and leaves out the CRC32.
    EXPECT_NE(report().find("Required: the ROM it was built from (SHA-256 " + rd.sha256 + ")\n"), std::string::npos);
    EXPECT_EQ(launcher_model_rom_has_fingerprint(m.get()), 1);

    memset(&d, 0, sizeof d);
    d.console_name = "NINTENDO DS";
    d.rom_crc32 = 0xAB;
    d.rom_crc32_pinned = 1;
    init();
    select(rom_path);
    EXPECT_NE(report().find("Required: the ROM it was built from (CRC32 000000AB)\n"), std::string::npos);

    // Each supported row is named with its strongest digest: SHA-256 before SHA-1 before CRC32.
    // The nameless row becomes "the supported ROM" and the unsupported EU row is left out. The CRC
    // pin set above is still there, but the rows provide the phrase.
    const LauncherKnownDump rows[] = {{"US", "AA", "BB", "CC", 1, nullptr},
                                      {nullptr, nullptr, nullptr, "DD", 1, nullptr},
                                      {"EU", nullptr, nullptr, nullptr, 0, nullptr},
                                      {"JP", nullptr, "EE", "FF", 1, nullptr}};
    d.known_dumps = rows;
    d.known_dump_count = 4;
    init();
    select(rom_path);
    EXPECT_NE(report().find("Required: US (SHA-256 AA) or the supported ROM (CRC32 DD) or JP (SHA-1 EE)\n"),
              std::string::npos);

    memset(&d, 0, sizeof d);
    d.console_name = "NINTENDO DS";
    init();
    EXPECT_EQ(launcher_model_rom_has_fingerprint(m.get()), 0);
}

TEST_F(RomFixture, ArchivesAreRefusedUnlessThePinsPass) {
    const char *pins[] = {"0000000000000000000000000000000000000000"};
    d.rom_sha1 = pins;
    d.rom_sha1_count = 1;
    init();
    const struct {
        const char *file;
        std::string head;
        const char *kind;
    } archives[] = {{"a.zip", std::string("PK\x03\x04", 4), "ZIP"},
                    {"a.7z", std::string("7z\xBC\xAF\x27\x1C", 6), "7-Zip"},
                    {"a.rar", std::string("Rar!\x1A\x07", 6), "RAR"},
                    {"a.gz", std::string("\x1F\x8B", 2), "gzip"}};
    for (const auto &a : archives) {
        SCOPED_TRACE(a.kind);
        Bytes b = image_bytes(1536, 3);  // 1536 % 1024 == 512: a copier header too
        // The image would also lose 512 bytes as a copier header, which would step over the
        // signature, so the archive check has to look at the true start of the file.
        memcpy(b.data(), a.head.data(), a.head.size());
        write(dir.file(a.file), b);
        select(dir.file(a.file));
        EXPECT_EQ(m->rom_verdict, 5);
        EXPECT_EQ(std::string(m->rom_message), std::string("This is a ") + a.kind +
                                                   " archive, not a ROM. Extract it first, then select the ROM "
                                                   "file that was inside.");
        EXPECT_EQ(headline(), "Archive, not a ROM");
    }
    // The same archive bytes verify when they are what the host pinned.
    Bytes zip = image_bytes(100, 4);
    memcpy(zip.data(), "PK\x03\x04", 4);
    write(dir.file("pinned.zip"), zip);
    const std::string zip_sha1 = digests_of(zip).sha1;
    // The pin is a bare pointer into zip_sha1, which therefore has to stay alive and unchanged
    // while the descriptor is in use.
    const char *zip_pin[] = {zip_sha1.c_str()};
    d.rom_sha1 = zip_pin;
    init();
    select(dir.file("pinned.zip"));
    EXPECT_EQ(m->rom_verdict, 1);
}

// Records what the model passes to the describe hook, so the test can tell whether the header was
// removed before the call.
struct DescribeHost {
    size_t seen_size = 0;
    uint8_t first_byte = 0;
    const char *sentence = "It looks like a fan translation.";
    static int32_t describe(void *user, const uint8_t *data, size_t size, char *text, int32_t capacity) {
        auto *h = static_cast<DescribeHost *>(user);
        h->seen_size = size;
        h->first_byte = data[0];
        // A buffer in any other state is answered with 0, so the sentence would be missing and the
        // message check would fail.
        if (text[0] != '\0' || capacity != 256) return 0;  // the buffer starts zeroed
        snprintf(text, (size_t)capacity, "%s", h->sentence);
        return 1;
    }
};

TEST_F(RomFixture, UnknownImagesAreDescribedByTheHost) {
    DescribeHost host;
    const char *pin[] = {"0000000000000000000000000000000000000000"};
    d.rom_sha1 = pin;
    d.rom_sha1_count = 1;
    d.describe_unknown_rom = &DescribeHost::describe;
    d.describe_unknown_rom_user = &host;
    d.rom_note = "Ask on the forum.";
    init();
    // 2560 is 2 * 1024 + 512, so the hook should see 2048 bytes starting at b[512].
    Bytes b = image_bytes(2560, 5);  // a 512-byte copier header is skipped
    write(rom_path, b);
    select(rom_path);
    EXPECT_EQ(host.seen_size, 2048u);
    EXPECT_EQ(host.first_byte, b[512]);
    // The host's sentence takes the place of the general list of guesses, while the requirement
    // and the note still follow.
    EXPECT_EQ(std::string(m->rom_message),
              "This file matches no known dump. It looks like a fan translation. Quorvel DS needs the ROM it was "
              "built from (SHA-1 0000000000000000000000000000000000000000). Ask on the forum.");
    // The hook still returns 1 but leaves the text empty, which counts as no description and
    // brings the general sentence back.
    host.sentence = "";
    select(rom_path);
    EXPECT_EQ(std::string(m->rom_message), std::string(kGeneric) +
                                               "Quorvel DS needs the ROM it was built from (SHA-1 "
                                               "0000000000000000000000000000000000000000). Ask on the forum.");
}

TEST_F(RomFixture, UnreadableImages) {
    init();
    write(dir.file("empty.nds"), {});
    select(dir.file("empty.nds"));
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "This file is empty.");
    EXPECT_STREQ(m->rom_size_label, "--");
    EXPECT_EQ(headline(), "ROM unreadable");

    select(dir.file("missing.nds"));
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "This file could not be opened. It may have been moved or deleted.");
    EXPECT_STREQ(m->rom_file_name, "missing.nds");
    EXPECT_STREQ(m->rom_sha1_hex, "");

    // What exists but cannot be read says why, and a FIFO does not block.
    select(dir.path());
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "This file could not be read: it is a folder.");
    EXPECT_STREQ(m->rom_sha256_hex, "");
    ASSERT_EQ(mkfifo(dir.file("pipe.nds").c_str(), 0644), 0);
    select(dir.file("pipe.nds"));
    EXPECT_STREQ(m->rom_message, "This file could not be read: it is not a regular file.");
    // Permissions do not stop root, so the model reads as an ordinary user.
    ASSERT_EQ(chmod(rom_path.c_str(), 0), 0);
    // The verdict and the message are folded into the one value the helper returns, which is 1
    // when both are right.
    const int denied = testfs::run_unprivileged([&] {
        select(rom_path);
        return m->rom_verdict == 6 && strcmp(m->rom_message, "This file could not be read: Permission denied.") == 0;
    });
    EXPECT_EQ(denied, 1) << "a file without read permission is not said to be unreadable for that reason";
}

// Stands in for a host that supplies the image bytes itself. The host allocates the buffer and the
// model hands it back through release(); counting both sides shows whether a buffer was kept.
struct ReadHost {
    Bytes data;
    bool ok = true;
    std::string error;
    int reads = 0, frees = 0;
    // The extra byte in the allocation keeps the request above zero, so there is a buffer to hand
    // back even when data is empty. The message is written on success as well, where it is
    // normally empty.
    static int32_t read(void *user, const char *, uint8_t **out, size_t *size, char *message, int32_t capacity) {
        auto *h = static_cast<ReadHost *>(user);
        h->reads++;
        *out = static_cast<uint8_t *>(malloc(h->data.size() + 1));
        memcpy(*out, h->data.data(), h->data.size());
        *size = h->data.size();
        snprintf(message, (size_t)capacity, "%s", h->error.c_str());
        return h->ok;
    }
    static void release(void *user, uint8_t *bytes) {
        static_cast<ReadHost *>(user)->frees++;
        free(bytes);
    }
};

TEST_F(RomFixture, HostReadsTheImage) {
    ReadHost host;
    host.data = image_bytes(3 << 20, 6);
    d.read_rom = &ReadHost::read;
    d.free_rom = &ReadHost::release;
    d.read_rom_user = &host;
    init();
    // No such file is written, so the digest below can come only from the hook's bytes.
    select(dir.file("not-on-disk.nds"));
    EXPECT_EQ(m->rom_verdict, 2);
    EXPECT_EQ(m->rom_sha1_hex, digests_of(host.data).sha1);
    // 3 << 20 bytes are 3 MB, and 3 * 8 gives 24 Mbit.
    EXPECT_STREQ(m->rom_size_label, "3.00 MB (24 Mbit)");

    // On failure the host's own text becomes the message, and a general sentence is used when that
    // text is empty.
    host.ok = false;
    host.error = "The archive is damaged.";
    select(dir.file("x.nds"));
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "The archive is damaged.");
    host.error = "";
    select(dir.file("y.nds"));
    EXPECT_STREQ(m->rom_message, "This file could not be read.");
    host.ok = true;
    // A successful read of zero bytes is still unreadable and gives verdict 6.
    host.data.clear();  // success without data
    select(dir.file("z.nds"));
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_size_label, "--");
    // Four reads, two of them failed and one empty, each need their release.
    EXPECT_EQ(host.frees, host.reads);
}

// The hook takes no user pointer, so its log and answer are static. They outlive a single test and
// are set again before use.
struct AcceptHost {
    static std::vector<std::string> calls;
    static int answer;
    static int32_t accepted(const char *path) {
        calls.push_back(path ? path : "(null)");
        return answer;
    }
};
std::vector<std::string> AcceptHost::calls;
int AcceptHost::answer = 1;

TEST_F(RomFixture, HostVetoesAVerifiedImage) {
    const std::string sha1 = rd.sha1;
    const char *pin[] = {sha1.c_str()};
    d.rom_sha1 = pin;
    d.rom_sha1_count = 1;
    d.rom_accepted = &AcceptHost::accepted;
    init();
    // Cleared after init(), so the list holds the calls of the three selections alone.
    AcceptHost::calls.clear();
    AcceptHost::answer = 1;
    select(rom_path);
    EXPECT_EQ(m->rom_verdict, 1);
    EXPECT_EQ(launcher_model_rom_verified(m.get()), 1);
    // The file still matches its pin, so it is the host's 0 that turns the verdict to 6 and the
    // verified state off.
    AcceptHost::answer = 0;
    select(rom_path);
    EXPECT_EQ(m->rom_verdict, 6);
    EXPECT_STREQ(m->rom_message, "The selected file could not be read again.");
    EXPECT_EQ(launcher_model_rom_verified(m.get()), 0);
    select(dir.file("missing.nds"));
    // The path is passed for the two selections that matched the pin. Null tells the host that
    // there is no accepted image.
    EXPECT_EQ(AcceptHost::calls, (std::vector<std::string>{rom_path, rom_path, "(null)", "(null)"}));
}

TEST_F(RomFixture, LockedPathAndOverlongPaths) {
    d.lock_rom_path = 1;
    // The path is given here directly because the fixture's init() passes an empty one, which
    // would leave nothing selected for the lock to hold.
    launcher_model_init(m.get(), &s, &d, rom_path.c_str());
    ASSERT_STREQ(m->rom_path, rom_path.c_str());
    const std::string first = m->rom_sha1_hex;
    write(dir.file("other.nds"), image_bytes(100, 7));
    // Neither another path nor null may replace a locked image, so path and digest both stay.
    select(dir.file("other.nds"));
    launcher_model_set_rom(m.get(), nullptr);
    EXPECT_STREQ(m->rom_path, rom_path.c_str());
    EXPECT_EQ(m->rom_sha1_hex, first);
    write(rom_path, image_bytes(100, 8));  // the same path is identified again
    select(rom_path);
    EXPECT_NE(m->rom_sha1_hex, first);

    memset(&d, 0, sizeof d);
    d.console_name = "NINTENDO DS";
    init();
    select(rom_path);
    // 600 bytes exceed the limit of 511. The path is refused as a whole instead of being cut,
    // since a cut path could name another file, and the earlier selection stays.
    const std::string long_path = "/" + std::string(599, 'a');
    select(long_path);
    EXPECT_STREQ(m->error_text, "The path is too long (at most 511 bytes).");
    EXPECT_STREQ(m->rom_path, rom_path.c_str());
    // Without the lock, null clears the selection, and the old error goes with it.
    launcher_model_set_rom(m.get(), nullptr);
    EXPECT_EQ(m->rom_set, 0);
    EXPECT_STREQ(m->rom_file_name, "(none)");
    EXPECT_STREQ(m->error_text, "");
    EXPECT_EQ(headline(), "No ROM loaded");
}

TEST_F(RomFixture, SubchannelFilesArePairedWithTheDisc) {
    init();
    // An SBI file belongs to a disc and is not an image itself, so with no disc selected it gives
    // an error and leaves the selection empty.
    select(dir.file("disc.sbi"));
    EXPECT_STREQ(m->error_text, "Select a supported disc first, then select its matching SBI file.");
    EXPECT_EQ(m->rom_set, 0);
}

TEST_F(RomFixture, DiscImagesAreMeasuredNotHashed) {
    d.console_name = "PLAYSTATION";
    // The noun replaces "ROM" in the headline checked below.
    d.media_noun = "Disc";
    init();
    write(dir.file("game.cue"), image_bytes(3 << 20, 1));
    select(dir.file("game.cue"));
    // The size comes from the selected .cue file itself; the digests stay empty, so the verdict
    // remains 0.
    EXPECT_STREQ(m->rom_size_label, "3.00 MB (24 Mbit)");
    EXPECT_STREQ(m->rom_sha1_hex, "");
    EXPECT_EQ(m->rom_verdict, 0);
    EXPECT_EQ(headline(), "Disc not recognized");
}

TEST_F(RomFixture, ReportAndHeadlines) {
    // The row that matches is unsupported, which gives verdict 3; the other row is what the report
    // lists as required.
    const LauncherKnownDump rows[] = {{"Quorvel DS (Europe)", nullptr, rd.sha1.c_str(), nullptr, 0, nullptr},
                                      {"Quorvel DS (USA)", "ab12", nullptr, nullptr, 1, nullptr}};
    d.known_dumps = rows;
    d.known_dump_count = 2;
    init();
    select(rom_path);
    EXPECT_EQ(headline(), "Wrong ROM");
    EXPECT_EQ(report(), "Quorvel DS: Wrong ROM\n"
                        "File: " + rom_path + "\n"
                        "SHA-256: " + rd.sha256 + "\n"
                        "SHA-1: " + rd.sha1 + "\n"
                        "CRC32: " + rd.crc_hex + "\n"
                        "Identified as: Quorvel DS (Europe)\n"
                        "Required: Quorvel DS (USA) (SHA-256 ab12)\n"
                        "This is Quorvel DS (Europe). Quorvel DS needs Quorvel DS (USA) (SHA-256 ab12).\n");
    // 4096 bytes are about 0.004 MB, which rounds to zero in both units.
    EXPECT_STREQ(m->rom_size_label, "0.00 MB (0 Mbit)");
    // Ten bytes take nine characters and the terminator. The result counts the characters written,
    // not the length of the full report, so it cannot be used to size a buffer.
    char small[10];
    EXPECT_EQ(launcher_model_rom_report(m.get(), small, sizeof small), 9);
    EXPECT_STREQ(small, "Quorvel D");
    EXPECT_EQ(launcher_model_rom_report(m.get(), nullptr, 10), 0);
    EXPECT_EQ(launcher_model_rom_report(m.get(), small, 0), 0);

    const struct {
        int verdict;
        const char *headline;
    } headlines[] = {{0, "ROM not recognized"}, {1, "ROM verified"},       {2, "ROM not verified"},
                     {3, "Wrong ROM"},          {4, "ROM not recognized"}, {5, "Archive, not a ROM"},
                     {6, "ROM unreadable"}};
    for (const auto &h : headlines) {
        // The verdict is set directly because the headline is worked out from the stored value;
        // this reaches all seven without preparing a file for each.
        m->rom_verdict = h.verdict;
        EXPECT_EQ(headline(), h.headline);
    }
    EXPECT_STREQ(launcher_model_effective_rom_path(m.get()), rom_path.c_str());
    // Once a patched copy is named, it takes the place of the selected path, which itself stays
    // unchanged.
    strcpy(m->rom_patch_cache_path, "/cache/patched.nds");
    EXPECT_STREQ(launcher_model_effective_rom_path(m.get()), "/cache/patched.nds");
    EXPECT_STREQ(launcher_model_effective_rom_path(nullptr), "");
}

// An image of 4 GiB + 1 MiB, mostly a hole in a memory file: its size wraps
// to 1 MiB in 32 bits, which would pass for a small image. Far beyond any
// cartridge, it is refused before a byte of it is read.
TEST_F(RomFixture, ImagesFarTooLargeAreRefusedUnread) {
    int fd = memfd_create("big.nds", 0);
    ASSERT_GE(fd, 0);
    // Writing three bytes that end at 4 GiB + 1 MiB gives the file exactly that size without
    // storing the rest.
    ASSERT_EQ(pwrite(fd, "END", 3, (off_t)((4ull << 30) + (1 << 20) - 3)), 3);
    init();
    // A memory file has no name in a folder, so it is opened through its descriptor's path, and
    // the descriptor must stay open until the checks are done.
    select("/proc/self/fd/" + std::to_string(fd));
    // No job may be running after the selection: the refusal is already complete, with no digests
    // and no launch.
    EXPECT_EQ(m->job_busy, 0);
    EXPECT_EQ(m->rom_verdict, 0);
    EXPECT_EQ(headline(), "ROM not recognized");
    EXPECT_STREQ(m->rom_message, "This file is 4.00 GB, far larger than any ROM of this console, so it was not "
                                 "read. Select the game's ROM file.");
    EXPECT_STREQ(m->rom_sha1_hex, "");
    EXPECT_STREQ(m->rom_size_label, "--");
    EXPECT_EQ(launcher_model_can_launch(m.get()), 0);
    close(fd);
}

}  // namespace
