// The "start from" scan of a PlayStation game's saves folder: the newest save
// states of one BIOS folder and game, the newest replays, and the build check
// of each against the game's codegen hash. Reads only what it needs.
#include "media/psx_start_from.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/launcher_files.h"

namespace {

const char *const kBios[] = {"scph1001", "openbios"};
const char kName[] = "PSX_OVERLAY_CODEGEN_HASH";
// The zero after the text is part of the magic: all eight bytes are compared.
const unsigned char kMagic[8] = {'P', 'S', 'X', 'R', 'T', 'I', '3', 0};
const char kBoot[] = "-boot-";
const char kExt[] = ".psxrpl";
// Applied to states and replays separately, so both lists full make 48 entries, which is
// kLauncherStartEntryMax.
const int kKeepPerKind = 24;
const uint32_t kStateMagic = 0x50535842;  // "BXSP"
const uint32_t kThumbMagic = 0x48545350;  // "PSTH"

// A save state whose name and magic were accepted. disc is 0 when the name has no disc part, and
// codegen comes from the file's header.
struct StateFile {
    std::string bios;
    uint32_t game_id = 0;
    int disc = 0;
    int slot = 0;
    int64_t mtime = 0;
    std::string path;
    uint32_t codegen = 0;
};

// What read_replay gathers. Only frames and from_power_on are sure to be set after a success; the
// rest keep these defaults when their chunk is absent or unusable. A thumb_offset of 0 means no
// picture, as a real one is at least 40 (28 bytes of header and 12 before the pixels).
struct ReplayInfo {
    uint32_t frames = 0;
    bool from_power_on = false;
    bool has_codegen = false;
    uint32_t codegen = 0;
    std::string title;
    uint32_t thumb_offset = 0;
    uint32_t thumb_width = 0, thumb_height = 0;
};

uint32_t le32(const unsigned char *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }

std::string join(const std::string &dir, const char *name) {
    if (dir.empty()) return name;
    const char last = dir.back();
    return last == '/' || last == '\\' ? dir + name : dir + "/" + name;
}

// The regular files of a folder (links followed), by name, in listing order.
std::vector<std::string> files_of(const std::string &dir) {
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (!d) return names;
    while (const struct dirent *e = readdir(d)) {
        // Skips just "." and "..", so other names starting with a dot are kept.
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
        struct stat st;
        if (stat(join(dir, e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(e->d_name);
    }
    closedir(d);
    return names;
}

// Size and modification time of a regular file with something in it.
bool nonempty_file(const std::string &path, int64_t *mtime, int64_t *size = nullptr) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    *mtime = int64_t(st.st_mtime);
    if (size) *size = int64_t(st.st_size);
    return true;
}

// Reads exactly n bytes at offset.
bool read_at(FILE *f, uint64_t offset, unsigned char *buf, size_t n) {
    if (fseeko(f, off_t(offset), SEEK_SET) != 0) return false;
    return fread(buf, 1, n, f) == n;
}

bool read_head(const std::string &path, unsigned char *buf, size_t n) {
    FILE *f = launcher_file_open_read(path.c_str());
    if (!f) return false;
    const bool ok = read_at(f, 0, buf, n);
    fclose(f);
    return ok;
}

// A hexadecimal number read the standard way; values past 32 bits saturate.
// *end is where the number stopped (p itself when there was none).
uint32_t read_hex(const char *p, const char **end) {
    char *stop = nullptr;
    const unsigned long long v = strtoull(p, &stop, 16);
    *end = stop;
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(v);
}

// Finds the hash in the first 2047 bytes of a header by searching the text, without parsing it as
// C. *out is written only on success.
bool codegen_hash_in(const std::string &path, uint32_t *out) {
    FILE *f = launcher_file_open_read(path.c_str());
    if (!f) return false;
    char text[2048];
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = '\0';
    const size_t name_len = sizeof kName - 1;
    for (const char *at = strstr(text, kName); at; at = strstr(at + 1, kName)) {
        const char *p = at + name_len;
        // A longer identifier that merely starts with the name has no blank here, so the search
        // moves on.
        if (*p != ' ' && *p != '\t') continue;
        const char *end = nullptr;
        const uint32_t v = read_hex(p, &end);
        // The length counts the blanks before the number as well: " 0x1F" gives 5 and is taken, "
        // 7" gives 2 and is passed over, and no number at all gives 0.
        if (end - p < 3) continue;
        *out = v;
        return true;
    }
    return false;
}

bool is_word_char(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// PREFIX-boot-YYYYMMDD-HHMMSSZ[-K] (the name without its extension).
bool replay_stem_ok(const std::string &stem) {
    // The prefix may hold no '-', so the first "-boot-" is the only one that can fit.
    const size_t boot = stem.find(kBoot);
    if (boot == std::string::npos || boot == 0) return false;
    for (size_t i = 0; i < boot; ++i) {
        if (!is_word_char(static_cast<unsigned char>(stem[i]))) return false;
    }
    // With the prefix "game", boot is 4 and t is 10, so the stem needs at least 26 characters.
    const size_t t = boot + sizeof kBoot - 1;
    if (stem.size() < t + 16) return false;
    for (size_t i = 0; i < 16; ++i) {
        const char c = stem[t + i];
        // Only the shape is checked: '-' at position 8, 'Z' at 15 and digits elsewhere, without
        // any range check on month or hour.
        const bool ok = i == 8 ? c == '-' : (i == 15 ? c == 'Z' : is_digit(c));
        if (!ok) return false;
    }
    const std::string rest = stem.substr(t + 16);
    if (rest.empty()) return true;
    if (rest.size() != 2 && rest.size() != 3) return false;
    // The suffix runs from -1 to -99 with no leading zero: "-2" and "-17" pass, "-0" and "-05" do
    // not.
    if (rest[0] != '-' || rest[1] < '1' || rest[1] > '9') return false;
    return rest.size() == 2 || is_digit(rest[2]);
}

enum ChunkRule { kInvalid, kSkip, kStart, kStartPowerOn, kThumb, kTitle, kMeta };

// Sorts chunk tags by whether the reader may pass over them. An unlisted tag below 0x80000000
// makes the whole replay invalid, while one from there up is skipped. The range 0x80000100 to
// 0x800001FF is the exception, with only the listed tags allowed: 0x80000309 is skipped, but
// 0x80000106 is invalid.
ChunkRule chunk_rule(uint32_t tag) {
    switch (tag) {
    case 0x301: return kStart;
    case 0x306: return kStartPowerOn;
    case 0x302: case 0x303: case 0x307: return kSkip;
    case 0x80000304: return kThumb;
    case 0x80000305: return kTitle;
    case 0x80000308: return kMeta;
    default: break;
    }
    if (tag < 0x80000000u) return kInvalid;
    if (tag >= 0x80000100u && tag <= 0x800001FFu) {
        const bool allowed = (tag >= 0x80000101u && tag <= 0x80000105u) || tag == 0x80000110u || tag == 0x80000111u;
        return allowed ? kSkip : kInvalid;
    }
    return kSkip;
}

// Refuses control bytes, so an accepted title has no zero byte that would cut it short when it is
// copied as a C string. Bytes from 0x80 up pass without a check of their encoding.
bool title_ok(const unsigned char *p, size_t n) {
    if (n < 1 || n > 96) return false;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] < 0x20 || p[i] == 0x7F) return false;
    }
    return true;
}

// Looks for a "codegen=" line in the first 1024 bytes of the chunk. When the read fails or there
// is no such line, has_codegen is left as it was, and the replay itself stays valid.
void read_metadata(FILE *f, uint64_t at, uint32_t length, ReplayInfo *info) {
    char text[1025];
    const size_t n = length < 1024 ? length : 1024;
    if (!read_at(f, at, reinterpret_cast<unsigned char *>(text), n)) return;
    text[n] = '\0';
    static const char kKey[] = "codegen=";
    for (const char *p = strstr(text, kKey); p; p = strstr(p + 1, kKey)) {
        // The key counts only at the start of the text or of a line, so "xcodegen=" does not
        // match.
        if (p != text && p[-1] != '\n') continue;
        const char *end = nullptr;
        info->codegen = read_hex(p + sizeof kKey - 1, &end);
        info->has_codegen = true;
        return;
    }
}

// Checks the layout of a replay and collects what the list shows: a 28-byte header, an area of
// tagged chunks, then 12 bytes per frame. A broken header, chunk boundary or forbidden tag rejects
// the file, whereas a bad title, thumbnail or metadata chunk only leaves its fields unset. On
// false, info may be partly filled.
bool read_replay(const std::string &path, ReplayInfo *info) {
    int64_t mtime = 0, size = 0;
    if (!nonempty_file(path, &mtime, &size)) return false;
    FILE *f = launcher_file_open_read(path.c_str());
    if (!f) return false;
    unsigned char h[28];
    bool ok = read_at(f, 0, h, sizeof h) && memcmp(h, kMagic, sizeof kMagic) == 0 && le32(h + 8) == 3 &&
              le32(h + 12) == 12 && le32(h + 20) == 0;
    const uint32_t frames = le32(h + 16), area = le32(h + 24);
    // The size must match to the byte: 100 frames with a 16-byte area make 28 + 16 + 1200 = 1244.
    // The sum is done in 64 bits.
    ok = ok && frames >= 1 && frames <= 1000000 && area % 4 == 0 && area >= 1 && area <= 16777216u &&
         uint64_t(size) == 28ull + area + 12ull * frames;
    int starts = 0;
    const uint64_t area_end = 28ull + area;
    for (uint64_t at = 28; ok && at < area_end;) {
        const uint64_t remaining = area_end - at;
        unsigned char ch[8];
        if (remaining < 8 || !read_at(f, at, ch, sizeof ch)) {
            ok = false;
            break;
        }
        const uint32_t tag = le32(ch), length = le32(ch + 4);
        // Chunk data is padded to a multiple of 4, so a length of 5 takes 8 bytes. Widening first
        // matters: in 32 bits a length of 0xFFFFFFFF would wrap to a small number and pass the
        // check below.
        const uint64_t padded = (uint64_t(length) + 3) & ~uint64_t(3);
        // remaining is at least 8 here, so the subtraction cannot wrap.
        if (length > remaining - 8 || padded > remaining - 8) {
            ok = false;
            break;
        }
        const uint64_t data = at + 8;
        switch (chunk_rule(tag)) {
        case kInvalid: ok = false; break;
        case kStart:
        case kStartPowerOn:
            // Counted rather than accepted at once, because the test after the loop wants exactly
            // one start chunk of either kind.
            ++starts;
            info->from_power_on = chunk_rule(tag) == kStartPowerOn;
            break;
        case kTitle: {
            unsigned char title[96];
            // The length test comes before the read because it also keeps the read inside title.
            if (length >= 1 && length <= 96 && read_at(f, data, title, length) && title_ok(title, length))
                info->title.assign(reinterpret_cast<const char *>(title), length);
            break;
        }
        case kMeta: read_metadata(f, data, length, info); break;
        case kThumb: {
            unsigned char wh[4];
            if (length > 3 && read_at(f, data, wh, sizeof wh)) {
                const uint32_t w = le16(wh), hh = le16(wh + 2);
                // Width and height take 4 bytes and each pixel 4 more, so 64 by 48 needs a length
                // of 12292. The limit of 256 a side keeps the product far from overflow.
                if (w >= 1 && w <= 256 && hh >= 1 && hh <= 256 && length == 4 + w * hh * 4) {
                    // Skips the 8-byte chunk head and the 4 bytes of width and height, to point at
                    // the first pixel. It fits 32 bits since the area is at most 16777216 bytes.
                    info->thumb_offset = uint32_t(at + 12);
                    info->thumb_width = w;
                    info->thumb_height = hh;
                }
            }
            break;
        }
        case kSkip: break;
        }
        at += 8 + padded;
    }
    fclose(f);
    if (!ok || starts != 1) return false;
    info->frames = frames;
    return true;
}

// Sort order, latest first. Equal times fall back to the path, so the result does not depend on
// the folder's listing order.
bool newer(const LauncherStartEntry &a, const LauncherStartEntry &b) {
    if (a.mtime != b.mtime) return a.mtime > b.mtime;
    return strcmp(a.path, b.path) < 0;
}

// Copies text into a fixed field; false when it does not fit whole.
template <size_t N> bool put(char (&field)[N], const std::string &text) {
    // The field is terminated even when the text is too long; it then holds the first N - 1 bytes.
    snprintf(field, N, "%s", text.c_str());
    return text.size() < N;
}

// Looks for a picture beside the state, with the extension changed to .thumb. Whenever a check
// fails the entry keeps its zeroed thumbnail fields and is still listed.
void state_thumbnail(const std::string &state_path, LauncherStartEntry *e) {
    // The path came through match_state_name, so it ends in ".pst" and the last dot is the one
    // before the extension.
    const size_t dot = state_path.rfind('.');
    const std::string thumb = state_path.substr(0, dot) + ".thumb";
    unsigned char h[12];
    int64_t mtime = 0, size = 0;
    if (!read_head(thumb, h, sizeof h) || le32(h) != kThumbMagic) return;
    const uint32_t w = le32(h + 4), hh = le32(h + 8);
    if (w < 1 || w > 512 || hh < 1 || hh > 512) return;
    // The file may be longer than needed but not shorter: 320 by 240 takes 12 + 307200 = 307212
    // bytes.
    if (!nonempty_file(thumb, &mtime, &size) || uint64_t(size) < 12ull + uint64_t(w) * hh * 4) return;
    // A cut path would name another file.
    if (!put(e->thumb_path, thumb)) {
        e->thumb_path[0] = '\0';
        return;
    }
    e->thumb_offset = 12;
    e->thumb_width = int32_t(w);
    e->thumb_height = int32_t(hh);
}

// Tries the name with a disc number first, then the one without. Disc 0 is refused in the first
// form, since 0 stands for "no disc in the name". The slot's range is left to the caller.
bool match_state_name(const char *name, StateFile *s) {
    unsigned id = 0;
    int disc = 0, slot = 0, used = 0;
    // sscanf's count does not tell whether ".pst" matched. %n is stored only after it did, so used
    // > 0 proves the extension, and the zero at name[used] rules out a tail such as ".pst.bak".
    if (sscanf(name, "state_%8X_disc%d_slot%2d.pst%n", &id, &disc, &slot, &used) == 3 && used > 0 &&
        name[used] == '\0' && disc > 0) {
        s->game_id = id;
        s->disc = disc;
        s->slot = slot;
        return true;
    }
    // The first attempt may have set used before being refused.
    used = 0;
    if (sscanf(name, "state_%8X_slot%2d.pst%n", &id, &slot, &used) == 2 && used > 0 && name[used] == '\0') {
        s->game_id = id;
        s->disc = 0;
        s->slot = slot;
        return true;
    }
    return false;
}

// Collects usable states from both BIOS folders, unsorted. A missing folder simply adds nothing,
// and files with a wrong name, no content, a short header or another magic are passed over.
std::vector<StateFile> find_states(const std::string &saves) {
    std::vector<StateFile> states;
    for (const char *bios : kBios) {
        const std::string dir = join(saves, bios);
        for (const std::string &name : files_of(dir)) {
            StateFile s;
            // Slots are 0 to 11 in file names and are shown as 1 to 12.
            if (!match_state_name(name.c_str(), &s) || s.slot < 0 || s.slot > 11) continue;
            s.path = join(dir, name.c_str());
            if (!nonempty_file(s.path, &s.mtime)) continue;
            unsigned char h[36];
            if (!read_head(s.path, h, sizeof h) || le32(h) != kStateMagic) continue;
            s.codegen = le32(h + 16);
            s.bios = bios;
            states.push_back(s);
        }
    }
    return states;
}

// Sorts even a short list, so the entries always come out newest first. With 30 entries the last 6
// are dropped and *older becomes 6; with 24 or fewer *older is untouched.
void keep_newest(std::vector<LauncherStartEntry> *list, int32_t *older) {
    std::sort(list->begin(), list->end(), newer);
    if (list->size() > size_t(kKeepPerKind)) {
        *older = int32_t(list->size()) - kKeepPerKind;
        list->resize(kKeepPerKind);
    }
}

// Lists the states of one BIOS and game only: those of the most recent state found. The others are
// counted in hidden_other. Filtering comes before keep_newest, so hidden states neither use up the
// 24 places nor count as older.
std::vector<LauncherStartEntry> state_entries(const std::string &saves, bool hash_found, uint32_t hash,
                                              LauncherStartSummary *sum) {
    std::vector<LauncherStartEntry> entries;
    const std::vector<StateFile> states = find_states(saves);
    if (states.empty()) return entries;
    size_t newest = 0;
    for (size_t i = 1; i < states.size(); ++i) {
        // On equal times the first one found stays, which favours the earlier folder in kBios.
        if (states[i].mtime > states[newest].mtime) newest = i;
    }
    for (const StateFile &s : states) {
        if (s.bios != states[newest].bios || s.game_id != states[newest].game_id) {
            ++sum->hidden_other;
            continue;
        }
        LauncherStartEntry e;
        // Zeroes what is not set below, notably the thumbnail fields and the replay-only ones.
        memset(&e, 0, sizeof e);
        e.kind = LAUNCHER_START_SLOT;
        e.slot = s.slot;
        e.disc = s.disc;
        e.mtime = s.mtime;
        e.build = !hash_found ? LAUNCHER_BUILD_NOT_CHECKED
                              : (s.codegen == hash ? LAUNCHER_BUILD_THIS : LAUNCHER_BUILD_OTHER);
        snprintf(e.label, sizeof e.label, "Slot %d", s.slot + 1);
        put(e.path, s.path);
        state_thumbnail(s.path, &e);
        entries.push_back(e);
    }
    keep_newest(&entries, &sum->older_states);
    return entries;
}

// Builds entries from the "replays" folder, testing the name before opening a file. Unlike states,
// replays are not narrowed to one game.
std::vector<LauncherStartEntry> replay_entries(const std::string &saves, bool hash_found, uint32_t hash,
                                               LauncherStartSummary *sum) {
    std::vector<LauncherStartEntry> entries;
    std::string dir = join(saves, "replays");
    char absolute[4096];
    // When no absolute path can be had, the joined one is used as it is.
    if (launcher_absolute_path(dir.c_str(), absolute, sizeof absolute)) dir = absolute;
    const size_t ext_len = sizeof kExt - 1;
    for (const std::string &name : files_of(dir)) {
        // The extension is 7 characters, so 8 demands a stem and keeps the subtraction from
        // wrapping.
        if (name.size() < 8 || name.compare(name.size() - ext_len, ext_len, kExt) != 0) continue;
        if (!replay_stem_ok(name.substr(0, name.size() - ext_len))) continue;
        const std::string path = join(dir, name.c_str());
        // A replay is handed over by its whole path.
        if (path.size() > 511) continue;
        int64_t mtime = 0;
        if (!nonempty_file(path, &mtime)) continue;
        ReplayInfo info;
        if (!read_replay(path, &info)) continue;
        LauncherStartEntry e;
        memset(&e, 0, sizeof e);
        e.kind = LAUNCHER_START_REPLAY;
        e.slot = -1;
        e.from_power_on = info.from_power_on ? 1 : 0;
        e.frames = info.frames;
        e.mtime = mtime;
        // A replay that records no hash stays "not checked" even when the game's own hash is
        // known.
        e.build = !info.has_codegen || !hash_found ? LAUNCHER_BUILD_NOT_CHECKED
                  : info.codegen == hash           ? LAUNCHER_BUILD_THIS
                                                   : LAUNCHER_BUILD_OTHER;
        const char *fallback = info.from_power_on ? "Replay from power-on" : "Replay";
        put(e.label, info.title.empty() ? std::string(fallback) : info.title);
        put(e.path, path);
        // The picture lies inside the replay, so both paths name the same file and the offset
        // leads to the pixels.
        if (info.thumb_offset) {
            put(e.thumb_path, path);
            e.thumb_offset = info.thumb_offset;
            e.thumb_width = int32_t(info.thumb_width);
            e.thumb_height = int32_t(info.thumb_height);
        }
        entries.push_back(e);
    }
    keep_newest(&entries, &sum->older_replays);
    return entries;
}

} // namespace

// Tries the toolchain folder first, then the game folder itself; the first header that yields a
// hash wins. When it returns 0, *out is unchanged.
int psx_start_codegen_hash(const char *game_dir, uint32_t *out) {
    if (!game_dir || !out) return 0;
    const std::string g = game_dir;
    for (const char *rel : {"overlay_toolchain/include/overlay_codegen_hash.h", "overlay_codegen_hash.h"}) {
        if (codegen_hash_in(join(g, rel), out)) return 1;
    }
    return 0;
}

int psx_start_scan(const char *saves_dir, const char *game_dir, LauncherStartEntry *out, int capacity,
                   LauncherStartSummary *summary) {
    uint32_t hash = 0;
    LauncherStartSummary sum = {0, 0, 0, 0};
    sum.hash_found = psx_start_codegen_hash(game_dir, &hash);
    // Filled in before the arguments are checked, so an early return still reports hash_found,
    // with the counts at zero.
    if (summary) *summary = sum;
    if (!saves_dir || !saves_dir[0] || !out || capacity <= 0) return 0;
    std::vector<LauncherStartEntry> all = state_entries(saves_dir, sum.hash_found != 0, hash, &sum);
    const std::vector<LauncherStartEntry> replays = replay_entries(saves_dir, sum.hash_found != 0, hash, &sum);
    all.insert(all.end(), replays.begin(), replays.end());
    if (summary) *summary = sum;
    // A small capacity cuts replays first, as they come last: 24 states and 24 replays with room
    // for 30 give 24 states and 6 replays. The older counts do not include entries cut here.
    const int n = std::min(capacity, int(all.size()));
    if (n > 0) memcpy(out, all.data(), sizeof(LauncherStartEntry) * size_t(n));
    return n;
}
