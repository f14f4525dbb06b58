// Judging a game image by its digests: the host's pins, its table of known
// dumps, the verdict and the texts that explain it.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "core/launcher_i18n.h"
#include "media/palvoui_checksum.h"
#include "model/model_internal.h"
#include "model/model_rom.h"
#include "model/model_rom_internal.h"

namespace {

// Turns the digests of an image into a verdict and the texts that explain it. The digests become
// hex text on the model, which is then compared with the host's pins and its table of known dumps;
// the pin results and the chosen table row decide the verdict, and the verdict picks the message.
// The headline, the report and the small queries only read what that pass left on the model. Long
// texts are built piece by piece with an append that stops at the end of the buffer, so they are
// cut rather than overrun.
const char *tr(const char *text) { return launcher_i18n_text(text); }

bool present(const char *text) { return text && text[0]; }

// Zero stands for no pin, so a CRC-32 of 0 cannot be pinned.
bool crc_pinned(const LauncherModel *m) { return m->rom_crc32_pinned != 0; }
bool sha256_pinned(const LauncherModel *m) { return m->rom_sha256 && m->rom_sha256_count > 0; }
bool sha1_pinned(const LauncherModel *m) { return m->rom_sha1 && m->rom_sha1_count > 0; }

bool any_supported(const LauncherModel *m) {
    for (int i = 0; m->known_dumps && i < m->known_dump_count; i++)
        if (m->known_dumps[i].supported) return true;
    return false;
}

// Every digest text the row gives equals the computed one; a row without
// any digest text matches nothing.
bool dump_matches(const LauncherModel *m, const LauncherKnownDump &row) {
    const char *given[3] = {row.sha256, row.sha1, row.crc32};
    const char *computed[3] = {m->rom_sha256_hex, m->rom_sha1_hex, m->rom_crc32_hex};
    bool any = false;
    for (int k = 0; k < 3; k++) {
        if (!present(given[k])) continue;
        // The computed CRC-32 is upper case and the SHA-256 lower case; ignoring case lets the
        // host write its table either way. One differing digest rejects the row even when the
        // others agree.
        if (!lps_streq_ci(given[k], computed[k])) return false;
        any = true;
    }
    return any;
}

// The first match, replaced by a later supported one when it is not.
const LauncherKnownDump *find_known_dump(const LauncherModel *m) {
    const LauncherKnownDump *kept = nullptr;
    for (int i = 0; m->known_dumps && i < m->known_dump_count; i++) {
        const LauncherKnownDump &row = m->known_dumps[i];
        if (!dump_matches(m, row)) continue;
        // With an unsupported match first and a supported one after it, the supported row is kept;
        // between two supported matches the first stays. The result points into the host's table.
        if (!kept || (!kept->supported && row.supported)) kept = &row;
    }
    return kept;
}

// One match in a pinned list is enough for that kind of digest. SHA-256 pins are raw 32-byte
// values, but SHA-1 pins are text and are compared with rom_sha1_hex, so that field must be filled
// before this runs.
void set_pins(LauncherModel *m, const PalvoDigests &d) {
    m->rom_crc_pin_ok = crc_pinned(m) && d.crc32 == m->rom_crc32;
    m->rom_sha256_pin_ok = 0;
    for (int64_t i = 0; sha256_pinned(m) && i < m->rom_sha256_count; i++)
        if (memcmp(m->rom_sha256[i], d.sha256, 32) == 0) m->rom_sha256_pin_ok = 1;
    m->rom_sha1_pin_ok = 0;
    for (int64_t i = 0; sha1_pinned(m) && i < m->rom_sha1_count; i++)
        if (present(m->rom_sha1[i]) && lps_streq_ci(m->rom_sha1[i], m->rom_sha1_hex)) m->rom_sha1_pin_ok = 1;
}

// Every kind of digest that is pinned has to pass: a matching CRC-32 with a failing SHA-256 does
// not verify by pins. A supported dump still verifies after that. The archive test comes after the
// dump table, so a file whose digests are listed is judged as that dump even if it looks like an
// archive.
int decide(const LauncherModel *m, const LauncherKnownDump *dump, const char *archive_kind) {
    const bool pinned = crc_pinned(m) || sha256_pinned(m) || sha1_pinned(m);
    const bool pins_pass = (!crc_pinned(m) || m->rom_crc_pin_ok) && (!sha256_pinned(m) || m->rom_sha256_pin_ok) &&
                           (!sha1_pinned(m) || m->rom_sha1_pin_ok);
    if (pinned && pins_pass) return LAUNCHER_ROM_VERIFIED;
    if (dump) {
        if (dump->supported) return LAUNCHER_ROM_VERIFIED;
        // Calling a dump wrong needs something to measure it against; with no pin and no supported
        // row, a recognized dump is merely not verified.
        return pinned || any_supported(m) ? LAUNCHER_ROM_WRONG_DUMP : LAUNCHER_ROM_NOT_VERIFIED;
    }
    if (archive_kind) return LAUNCHER_ROM_ARCHIVE;
    return pinned || any_supported(m) ? LAUNCHER_ROM_UNKNOWN : LAUNCHER_ROM_NOT_VERIFIED;
}

// The host's own sentence about an unknown file, when it has one.
bool describe_unknown(const LauncherModel *m, const LmRomBytes &bytes, char *out, size_t size) {
    const uint8_t *data = nullptr;
    size_t data_size = 0;
    // The bytes are fetched only once a host callback exists to use them, since for a file on disk
    // this loads the image into memory. When the fetch fails, the caller falls back to the general
    // sentence.
    if (!m->describe_unknown_rom || !bytes.get || !bytes.get(bytes.ctx, &data, &data_size)) return false;
    if (!m->describe_unknown_rom(m->describe_unknown_rom_user, data, data_size, out, (int32_t)size)) return false;
    // The host fills this buffer, so the terminator is forced here; an empty sentence counts as no
    // answer.
    out[size - 1] = '\0';
    return out[0] != '\0';
}

void write_message(LauncherModel *m, const LauncherKnownDump *dump, const char *archive_kind,
                   const LmRomBytes &bytes) {
    char *msg = m->rom_message;
    const size_t cap = sizeof m->rom_message;
    msg[0] = '\0';
    const char *title = present(m->title) ? m->title : tr("This game");
    char need[640];
    lm_rom_requirement(m, need, sizeof need);
    switch (m->rom_verdict) {
    case LAUNCHER_ROM_WRONG_DUMP:
        // dump is not null here, because decide gives this verdict only when a row matched.
        lm_appendf(msg, cap, tr("This is %s. %s needs %s."), present(dump->name) ? dump->name : tr("a different ROM"),
                   title, need);
        if (present(dump->note)) lm_appendf(msg, cap, " %s", dump->note);
        break;
    case LAUNCHER_ROM_UNKNOWN: {
        char described[256] = {0};
        if (describe_unknown(m, bytes, described, sizeof described))
            lm_appendf(msg, cap, tr("This file matches no known dump. %s %s needs %s."), described, title, need);
        else
            lm_appendf(msg, cap,
                       tr("This file matches no known dump: it may be another revision or region, a hack, a "
                          "translation or a bad dump. %s needs %s."),
                       title, need);
        break;
    }
    case LAUNCHER_ROM_ARCHIVE:
        lm_appendf(msg, cap, tr("This is a %s archive, not a %s. Extract it first, then select the %s file that was inside."),
                   archive_kind, launcher_model_media_noun(m), launcher_model_media_noun(m));
        break;
    // Verified and not verified images keep the empty message set above.
    default:
        return;
    }
    // The host's note follows what the game needs, which the archive text does not mention.
    if (m->rom_verdict != LAUNCHER_ROM_ARCHIVE && present(m->rom_note)) lm_appendf(msg, cap, " %s", m->rom_note);
}

}  // namespace

int lm_appendf(char *text, size_t capacity, const char *format, ...) {
    size_t len = strnlen(text, capacity);
    // Only the terminator would fit: with a capacity of 10 and 9 characters present, nothing is
    // added.
    if (len + 1 >= capacity) return (int)len;
    va_list args;
    va_start(args, format);
    // When the text is cut, n is still the full length the new piece wanted, so it cannot serve as
    // the length of the buffer.
    int n = vsnprintf(text + len, capacity - len, format, args);
    va_end(args);
    return n;
}

// The order matters: the hex texts feed both the pin check and the dump lookup, those two feed the
// verdict, and the message is chosen by the verdict.
void lm_identify_digests(LauncherModel *m, const PalvoDigests &d, const char *archive_kind, const LmRomBytes &bytes) {
    // Each call writes two digits and a terminator that the next call overwrites; the last one
    // lands at index 64, so the field needs 65 bytes.
    for (int i = 0; i < 32; i++) snprintf(m->rom_sha256_hex + 2 * i, 3, "%02x", d.sha256[i]);
    snprintf(m->rom_crc32_hex, sizeof m->rom_crc32_hex, "%08X", (unsigned)d.crc32);
    palvoui_sha1_hex(d.sha1, m->rom_sha1_hex);
    set_pins(m, d);
    const LauncherKnownDump *dump = find_known_dump(m);
    safe_copy(m->rom_identified_as, sizeof m->rom_identified_as, dump ? dump->name : "");
    m->rom_verdict = decide(m, dump, archive_kind);
    write_message(m, dump, archive_kind, bytes);
}

// Supported dumps take precedence over pins and are joined as alternatives, each with its
// strongest digest given. Without them a single pin is named, SHA-256 before SHA-1 before CRC-32,
// and only the first entry of a pinned list. With neither, the text stays empty.
void lm_rom_requirement(const LauncherModel *m, char *out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!m) return;
    bool written = false;
    for (int i = 0; m->known_dumps && i < m->known_dump_count; i++) {
        const LauncherKnownDump &row = m->known_dumps[i];
        if (!row.supported) continue;
        if (written) lm_appendf(out, size, "%s", tr(" or "));
        lm_appendf(out, size, "%s", present(row.name) ? row.name : tr("the supported ROM"));
        if (present(row.sha256))
            lm_appendf(out, size, " (SHA-256 %s)", row.sha256);
        else if (present(row.sha1))
            lm_appendf(out, size, " (SHA-1 %s)", row.sha1);
        else if (present(row.crc32))
            lm_appendf(out, size, " (CRC32 %s)", row.crc32);
        written = true;
    }
    if (written) return;
    if (sha256_pinned(m)) {
        char hex[65];
        for (int i = 0; i < 32; i++) snprintf(hex + 2 * i, 3, "%02x", m->rom_sha256[0][i]);
        lm_format(out, size, tr("the ROM it was built from (SHA-256 %s)"), hex);
    } else if (sha1_pinned(m) && m->rom_sha1[0]) {
        lm_format(out, size, tr("the ROM it was built from (SHA-1 %s)"), m->rom_sha1[0]);
    } else if (crc_pinned(m)) {
        lm_format(out, size, tr("the ROM it was built from (CRC32 %08X)"), (unsigned)m->rom_crc32);
    }
}

void launcher_model_rom_headline(const LauncherModel *m, char *out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!m) return;
    // Indexed by the verdict code, so the order must follow LauncherRomVerdict: 3 gives "Wrong
    // %s". Entry 0 serves a selected image without a verdict, and also any code outside 0 to 6.
    static const char *const kHeadlines[] = {"%s not recognized", "%s verified",    "%s not verified",  "Wrong %s",
                                             "%s not recognized", "Archive, not a %s", "%s unreadable"};
    int v = m->rom_verdict;
    const char *format = v == LAUNCHER_ROM_NONE && !m->rom_set ? "No %s loaded"
                         : (v >= 0 && v <= 6)                  ? kHeadlines[v]
                                                               : kHeadlines[0];
    lm_format(out, size, tr(format), launcher_model_media_noun(m));
}

int launcher_model_rom_report(const LauncherModel *m, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!m) return 0;
    char headline[64];
    launcher_model_rom_headline(m, headline, sizeof headline);
    lm_appendf(out, size, "%s: %s\n", m->title ? m->title : "", headline);
    lm_appendf(out, size, tr("File: %s\n"), m->rom_set ? m->rom_path : tr("(none)"));
    // The three digests are written together and cleared together, so the SHA-256 text stands for
    // all of them.
    if (m->rom_sha256_hex[0]) {
        lm_appendf(out, size, "SHA-256: %s\n", m->rom_sha256_hex);
        lm_appendf(out, size, "SHA-1: %s\n", m->rom_sha1_hex);
        lm_appendf(out, size, "CRC32: %s\n", m->rom_crc32_hex);
    }
    if (m->rom_identified_as[0]) lm_appendf(out, size, tr("Identified as: %s\n"), m->rom_identified_as);
    char need[640];
    lm_rom_requirement(m, need, sizeof need);
    if (need[0]) lm_appendf(out, size, tr("Required: %s\n"), need);
    if (m->rom_message[0]) lm_appendf(out, size, "%s\n", m->rom_message);
    // Measured from the buffer, so a report that was cut returns the length that really fits.
    return (int)strlen(out);
}

int launcher_model_rom_has_fingerprint(const LauncherModel *m) {
    if (!m) return 0;
    return crc_pinned(m) || sha256_pinned(m) || sha1_pinned(m) || any_supported(m) ? 1 : 0;
}

const char *launcher_model_rom_path(const LauncherModel *m) { return m ? m->rom_path : ""; }

const char *launcher_model_effective_rom_path(const LauncherModel *m) {
    if (!m) return "";
    // Selecting an image clears the cache path, so a patched copy of an earlier choice is not
    // returned for the new one.
    return m->rom_patch_cache_path[0] ? m->rom_patch_cache_path : m->rom_path;
}

int launcher_model_rom_verified(const LauncherModel *m) {
    return m && m->rom_set && m->rom_verdict == LAUNCHER_ROM_VERIFIED ? 1 : 0;
}
