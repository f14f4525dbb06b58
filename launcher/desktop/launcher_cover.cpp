/*
 * Fetches a disc's cover picture from an https template. Serials are brought to one form and put
 * into the template, and each resulting URL is downloaded to a temporary file. The file replaces
 * the destination only after its header shows a PNG or JPEG of acceptable size. The first picture
 * that passes ends the search; otherwise the failures met along the way are reduced to one result
 * code, which has a matching text for the player.
 */
#include "desktop/launcher_cover.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/launcher_files.h"

namespace {

const size_t kTemplateMax = 400;
const size_t kDestMax = 1024;
// A serial is 10 characters and its placeholder 8, so each one adds 2. The longest template, 399
// characters, fits with up to 24 placeholders: 399 + 48 + 1 = 448. A URL that does not fit is
// passed over by the fetch loop.
const size_t kUrlBuffer = 448;
const size_t kPictureMin = 1024;
const size_t kPictureMax = 8u * 1024u * 1024u;
const int kSideMin = 64, kSideMax = 4096;
const char kPlaceholder[] = "{serial}";

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool url_char(char c) { return is_letter(c) || is_digit(c) || c == '.' || c == '_' || c == '/' || c == '-'; }
bool placeholder_at(const char *p) { return strncmp(p, kPlaceholder, sizeof kPlaceholder - 1) == 0; }

unsigned be16(const unsigned char *p) { return unsigned(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
// Compared as unsigned before the callers convert to int, so a huge value from the file cannot
// turn negative.
bool side_ok(uint32_t v) { return v >= uint32_t(kSideMin) && v <= uint32_t(kSideMax); }

bool png_size(const unsigned char *b, size_t n, int *w, int *h) {
    // The PNG signature, then the length (13) and type of the IHDR chunk, which must come first.
    // Width and height follow at bytes 16 and 20, hence the minimum of 24 bytes.
    static const unsigned char kHead[16] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (n < 24 || memcmp(b, kHead, sizeof kHead) != 0) return false;
    const uint32_t width = be32(b + 16), height = be32(b + 20);
    if (!side_ok(width) || !side_ok(height)) return false;
    *w = int(width);
    *h = int(height);
    return true;
}

// Walks the JPEG's markers up to its first frame header and reads the size
// there; lossless, hierarchical and arithmetic-coded frames are refused.
bool jpeg_size(const unsigned char *b, size_t n, int *w, int *h) {
    if (n < 2 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t pos = 2;
    // The step limit bounds the walk through a file made of endless fill bytes or tiny segments.
    for (int step = 0; step < 4096; ++step) {
        if (pos + 2 > n || b[pos] != 0xFF) return false;
        const unsigned char c = b[pos + 1];
        // Extra 0xFF bytes may pad a marker; moving by one lets the last of them serve as the
        // marker's prefix.
        if (c == 0xFF) {
            pos += 1;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (c == 0x01 || (c >= 0xD0 && c <= 0xD7)) {
            pos += 2;
            continue;
        }
        // Image data or the end of the picture before a frame header means there is no size to
        // find.
        if (c == 0x00 || c == 0xD8 || c == 0xD9 || c == 0xDA) return false;
        if (c == 0xC0 || c == 0xC1 || c == 0xC2) {
            // The last byte read below is the component count at pos + 9.
            if (pos + 10 > n) return false;
            const unsigned length = be16(b + pos + 2);
            const unsigned components = b[pos + 9];
            // The header has 8 fixed bytes, counting the length field, and 3 per component: a
            // colour picture with 3 components must say 17.
            if (components < 1 || components > 4 || length != 8 + 3 * components) return false;
            const unsigned height = be16(b + pos + 5), width = be16(b + pos + 7);
            if (!side_ok(width) || !side_ok(height)) return false;
            *w = int(width);
            *h = int(height);
            return true;
        }
        if (c == 0xC3 || (c >= 0xC5 && c <= 0xC7) || (c >= 0xC9 && c <= 0xCB) || (c >= 0xCD && c <= 0xCF)) return false;
        if (pos + 4 > n) return false;
        const unsigned length = be16(b + pos + 2);
        // The length counts its own two bytes but not the marker, so a segment at 2 with length 16
        // puts the next marker at 20.
        if (length < 2 || pos + 2 + length > n) return false;
        pos += 2 + length;
    }
    return false;
}

void remove_file(const std::string &path) { launcher_file_remove(path.c_str()); }

bool stop_requested() {
    const std::atomic<bool> *stop = launcher_cover_stop_flag();
    return stop && stop->load();
}

}  // namespace

// Accepts four letters, an optional '-' or '_', and five digits with an optional '.' after the
// third. Both "slus_012.34" and "SLUS01234" become "SLUS-01234", which takes 11 bytes with its
// terminator. Checking in order stops at the end of a short text, and out is written only on
// success.
int launcher_cover_serial(const char *text, char out[16]) {
    if (!text || !out) return 0;
    char letters[4];
    for (int i = 0; i < 4; ++i) {
        if (!is_letter(text[i])) return 0;
        letters[i] = text[i] >= 'a' ? char(text[i] - 'a' + 'A') : text[i];
    }
    const char *p = text + 4;
    if (*p == '-' || *p == '_') ++p;
    char digits[5];
    for (int i = 0; i < 5; ++i) {
        if (i == 3 && *p == '.') ++p;
        if (!is_digit(*p)) return 0;
        digits[i] = *p++;
    }
    if (*p != '\0') return 0;
    memcpy(out, letters, 4);
    out[4] = '-';
    memcpy(out + 5, digits, 5);
    out[10] = '\0';
    return 1;
}

int launcher_cover_template_ok(const char *t) {
    if (!t || strncmp(t, "https://", 8) != 0) return 0;
    const size_t length = strlen(t);
    // The host must begin with a letter or digit, so a placeholder cannot come first.
    if (length >= kTemplateMax || !(is_letter(t[8]) || is_digit(t[8]))) return 0;
    int placeholders = 0;
    for (const char *p = t + 8; *p;) {
        if (placeholder_at(p)) {
            ++placeholders;
            p += sizeof kPlaceholder - 1;
        } else if (url_char(*p)) {
            // Braces are not in the accepted set, so they pass only as part of a whole
            // placeholder; ports, queries and percent escapes are refused.
            ++p;
        } else {
            return 0;
        }
    }
    return placeholders > 0;
}

int launcher_cover_url(const char *t, const char *serial, char *out, size_t out_size) {
    if (!out || out_size == 0) return 0;
    out[0] = '\0';
    char normal[16];
    if (!launcher_cover_template_ok(t) || !launcher_cover_serial(serial, normal)) return 0;
    std::string url;
    for (const char *p = t; *p;) {
        if (placeholder_at(p)) {
            url += normal;
            p += sizeof kPlaceholder - 1;
        } else {
            url += *p++;
        }
    }
    // out stays "" when the URL does not fit, rather than holding a cut one.
    if (url.size() + 1 > out_size) return 0;
    memcpy(out, url.c_str(), url.size() + 1);
    return 1;
}

int launcher_cover_fetch_offered(const char *t, int has_art) { return !has_art && launcher_cover_template_ok(t); }

int launcher_cover_check_file(const char *path, int *width, int *height) {
    int w = 0, h = 0;
    if (width) *width = 0;
    if (height) *height = 0;
    std::string bytes;
    if (!path || launcher_file_read_all(path, &bytes, kPictureMax) != LAUNCHER_READ_OK) return 0;
    if (bytes.size() < kPictureMin) return 0;
    const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes.data());
    // Only the headers are examined; the picture data is not decoded.
    if (!png_size(b, bytes.size(), &w, &h) && !jpeg_size(b, bytes.size(), &w, &h)) return 0;
    if (width) *width = w;
    if (height) *height = h;
    return 1;
}

// Tries the serials in order until one yields a picture. Each failed attempt removes its temporary
// file and leaves a note in the flags, from which the final code is chosen.
int launcher_cover_fetch_sync(const char *t, const char *const *serials, int serial_count, const char *dest,
                              CoverFetchFn fetch, void *user, char *serial_used) {
    if (serial_used) serial_used[0] = '\0';
    if (!dest || !*dest || strlen(dest) > kDestMax) return LAUNCHER_COVER_CANNOT_SAVE;
    if (!launcher_cover_template_ok(t)) return LAUNCHER_COVER_NO_SOURCE;
    // Being beside dest keeps the rename within one directory, and dest stays untouched until the
    // download has passed its check.
    const std::string temp = std::string(dest) + ".part";
    if (!serials || serial_count < 1) return LAUNCHER_COVER_NO_SERIAL;
    if (!fetch) fetch = launcher_cover_fetch_curl;

    bool tried = false, other_failure = false, non_picture = false;
    std::vector<std::string> met;
    for (int i = 0; i < serial_count; ++i) {
        char normal[16], url[kUrlBuffer];
        if (!serials[i] || !launcher_cover_serial(serials[i], normal)) continue;
        // Compared in normal form, so two spellings of one serial cause a single request.
        if (std::find(met.begin(), met.end(), normal) != met.end()) continue;
        met.push_back(normal);
        if (!launcher_cover_url(t, normal, url, sizeof url)) continue;
        if (stop_requested()) break;
        tried = true;
        // A leftover from an earlier attempt must not be taken for this one's result.
        remove_file(temp);
        const int got = fetch(user, url, temp.c_str());
        // Further serials would need the same tool, so the loop ends here, and what earlier
        // attempts found takes precedence.
        if (got == LAUNCHER_FETCH_NO_TOOL) {
            remove_file(temp);
            if (non_picture) return LAUNCHER_COVER_NOT_A_PICTURE;
            return other_failure ? LAUNCHER_COVER_NO_NETWORK : LAUNCHER_COVER_NO_TOOL;
        }
        if (got != LAUNCHER_FETCH_OK) {
            // A plain "not found" is no failure of the connection; it alone leads to the
            // not-at-source result.
            if (got != LAUNCHER_FETCH_NOT_FOUND) other_failure = true;
            remove_file(temp);
            continue;
        }
        if (!launcher_cover_check_file(temp.c_str(), nullptr, nullptr)) {
            remove_file(temp);
            non_picture = true;
            continue;
        }
        if (rename(temp.c_str(), dest) != 0) {
            // Where rename refuses to replace an existing file, as on Windows, the old cover has
            // to go first.
            remove_file(dest);
            if (rename(temp.c_str(), dest) != 0) {
                remove_file(temp);
                return LAUNCHER_COVER_CANNOT_SAVE;
            }
        }
        // Ten characters and the terminator: the caller's buffer needs at least 11 bytes.
        if (serial_used) memcpy(serial_used, normal, 11);
        return LAUNCHER_COVER_SAVED;
    }
    remove_file(temp);
    // A stop is reported as no network whatever the attempts found, so it is tested before the
    // flags.
    if (stop_requested()) return LAUNCHER_COVER_NO_NETWORK;
    if (!tried) return LAUNCHER_COVER_NO_SERIAL;
    // A file that was not a picture outranks a failed transfer when both happened.
    if (non_picture) return LAUNCHER_COVER_NOT_A_PICTURE;
    return other_failure ? LAUNCHER_COVER_NO_NETWORK : LAUNCHER_COVER_NOT_AT_SOURCE;
}

const char *launcher_cover_state_text(int code) {
    switch (code) {
    case LAUNCHER_COVER_RUNNING: return "Fetching the cover...";
    case LAUNCHER_COVER_SAVED: return "Cover saved.";
    case LAUNCHER_COVER_NOT_AT_SOURCE: return "No cover for this disc at the source.";
    case LAUNCHER_COVER_NO_NETWORK: return "The cover could not be fetched (no network?).";
    case LAUNCHER_COVER_NOT_A_PICTURE: return "The file that came back is not a picture.";
    case LAUNCHER_COVER_NO_SERIAL: return "This disc has no serial to look up.";
    case LAUNCHER_COVER_NO_TOOL: return "This system has no curl to fetch the cover with.";
    case LAUNCHER_COVER_CANNOT_SAVE: return "The cover could not be saved in the game folder.";
    case LAUNCHER_COVER_NO_SOURCE: return "This game does not name a place to fetch covers from.";
    default: return "";
    }
}
