// Reading the game password: a 22-byte record at an offset inside a host file,
// or the first line of a text file.
#include <stdio.h>
#include <string.h>

#include <string>

#include "model/model_internal.h"
#include "platform/files/launcher_files.h"

namespace {

const unsigned char kLmZqxPassMagic[8] = {'Z', 'Q', 'X', 'P', 'A', 'S', 'S', 0};
// Layout: 8 magic bytes, one byte that must be 1, 12 digits and the checksum at index 21, so 8 + 1
// + 12 + 1 = 22.
constexpr size_t kRecordSize = 22;
constexpr size_t kDigits = 12;

// The result depends on the order of the digits as well as their values. For digits starting 1, 1
// the hash goes from 0x9B to 0xFA: 155 * 33 is 5115, XOR 1, cut to the low byte. Reading and
// writing share this function, so a change here makes existing records unreadable.
unsigned char password_checksum(const unsigned char *digits) {
    unsigned h = 0x9Au ^ digits[0];
    for (size_t i = 1; i < kDigits; ++i) h = ((h * 33u) ^ digits[i]) & 0xFFu;
    return static_cast<unsigned char>(h);
}

bool read_record(const LauncherModel *m, unsigned char *record) {
    FILE *f = launcher_file_open_read(m->password_record_path);
    if (!f) return false;
    bool ok = true;
    if (m->password_record_offset > 0) ok = fseek(f, m->password_record_offset, SEEK_SET) == 0;
    // A file that ends inside the record counts as a failure, so the caller never looks at a
    // partly filled buffer.
    ok = ok && fread(record, 1, kRecordSize, f) == kRecordSize;
    fclose(f);
    return ok;
}

// Each failed check returns without a message; the caller has already emptied password_text, so a
// bad record shows as no password.
void reload_from_record(LauncherModel *m) {
    unsigned char r[kRecordSize];
    if (!read_record(m, r)) return;
    if (memcmp(r, kLmZqxPassMagic, sizeof kLmZqxPassMagic) != 0 || r[8] != 1) return;
    const unsigned char *d = r + 9;
    for (size_t i = 0; i < kDigits; ++i) {
        // Digits are stored as the numbers 1 to 8, not as characters, which is why they can be
        // printed with %u.
        if (d[i] < 1 || d[i] > 8) return;
    }
    if (password_checksum(d) != r[21]) return;
    lm_format(m->password_text, sizeof m->password_text, "%u%u%u%u-%u%u%u%u-%u%u%u%u", d[0], d[1], d[2], d[3], d[4],
              d[5], d[6], d[7], d[8], d[9], d[10], d[11]);
}

void reload_from_text(LauncherModel *m) {
    FILE *f = launcher_file_open_read(m->password_text_path);
    if (!f) return;
    char line[128];
    // At most 127 bytes of the first line are read; an empty file leaves the password empty.
    if (fgets(line, sizeof line, f)) {
        size_t n = strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        safe_copy(m->password_text, sizeof m->password_text, line);
    }
    fclose(f);
}

// The twelve digits of a password typed for a record: digits 1..8, with
// spaces, tabs, line ends and hyphens skipped; false for anything else.
bool record_digits(const char *text, unsigned char *digits) {
    size_t n = 0;
    for (const char *c = text; *c; ++c) {
        if (*c >= '1' && *c <= '8') {
            // A thirteenth digit is refused rather than dropped. "1234-5678 1234" passes, while a
            // 0, a 9 or a letter fails.
            if (n == kDigits) return false;
            digits[n++] = static_cast<unsigned char>(*c - '0');
        } else if (!strchr(" \t\n\r-", *c)) {
            return false;
        }
    }
    return n == kDigits;
}

void commit_record(LauncherModel *m, const char *text) {
    unsigned char digits[kDigits];
    if (!text || !text[0] || !record_digits(text, digits)) return;
    std::string file;
    // The whole file is read because it is written back whole; going on after a failed read would
    // replace the other data in it.
    if (launcher_file_read_all(m->password_record_path, &file, 0) == LAUNCHER_READ_FAILED) return;
    const size_t offset = m->password_record_offset > 0 ? size_t(m->password_record_offset) : 0;
    size_t least = m->password_file_size > 0 ? size_t(m->password_file_size) : 2048;
    // The file must reach the end of the record before the copy below. With offset 4096 and no
    // size given, 2048 is raised to 4118. Shorter files are padded with zeros, longer ones keep
    // their length.
    if (least < offset + kRecordSize) least = offset + kRecordSize;
    if (file.size() < least) file.resize(least, '\0');
    unsigned char record[kRecordSize];
    memcpy(record, kLmZqxPassMagic, sizeof kLmZqxPassMagic);
    record[8] = 1;
    memcpy(record + 9, digits, kDigits);
    record[21] = password_checksum(digits);
    memcpy(&file[offset], record, kRecordSize);
    launcher_file_replace(m->password_record_path, file.data(), file.size());
}

} // namespace

void launcher_model_password_commit(LauncherModel *m, const char *text) {
    if (!m) return;
    if (m->password_record_path && m->password_record_path[0]) {
        commit_record(m, text);
    } else if (m->password_text_path && m->password_text_path[0]) {
        const std::string line = std::string(text ? text : "") + "\n";
        launcher_file_replace(m->password_text_path, line.data(), line.size());
    } else {
        return;
    }
    // Reading back shows what is really stored: text refused by commit_record gives way to the
    // password already in the file.
    launcher_model_password_reload(m);
}

void launcher_model_password_reload(LauncherModel *m) {
    if (!m) return;
    // Emptied before either reader runs, since both leave the text untouched on failure. A record
    // path takes precedence over a text path, as in the commit.
    m->password_text[0] = '\0';
    if (m->password_record_path && m->password_record_path[0]) {
        reload_from_record(m);
    } else if (m->password_text_path && m->password_text_path[0]) {
        reload_from_text(m);
    }
}
