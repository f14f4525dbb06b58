// The "start from" scan over a saves folder holding one replay, one save
// state with its thumbnail, and a codegen header, all cut from the input.
// Input: a mode byte, then the file. Mode bit 0 set: the rest is the replay;
// else it is split into the state, the thumbnail and the header.
// - A listed replay is the one file, of kind 2 with slot -1; its frame count
//   is the header's, 1..1,000,000, and the file is exactly as long as its
//   header says; its label is 1..95 bytes with no control byte; a thumbnail
//   lies inside the file.
// - A listed state is slot 0 ("Slot 1"); a thumbnail it names has
//   1..512 pixels a side that fit inside that file.
// - Every entry's build is 0, 1 or 2, and 0 whenever no hash was found.
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fuzz_files.h"
#include "media/psx_start_from.h"

using fuzz_files::check;

namespace {

uint32_t le32(const std::string &s, size_t at) {
    if (s.size() < at + 4) return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s.data()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

off_t size_of(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 ? st.st_size : -1;
}

void check_entry(const LauncherStartEntry &e, const LauncherStartSummary &sum, const std::string &replay) {
    check(e.build >= 0 && e.build <= 2, "the build check is one of three answers");
    check(sum.hash_found || e.build == 0, "no hash, no build check");
    if (e.thumb_path[0]) {
        const off_t size = size_of(e.thumb_path);
        const uint64_t end = uint64_t(e.thumb_offset) + uint64_t(e.thumb_width) * uint64_t(e.thumb_height) * 4;
        check(e.thumb_width >= 1 && e.thumb_height >= 1 && e.thumb_width <= 512 && e.thumb_height <= 512,
              "a thumbnail has a size");
        check(size >= 0 && end <= uint64_t(size), "a thumbnail's pixels lie inside its file");
    }
    if (e.kind == 1) {
        check(e.slot == 0 && strcmp(e.label, "Slot 1") == 0, "the one state is slot 0");
        return;
    }
    check(e.kind == 2 && e.slot == -1, "the other entry is the replay");
    const uint32_t frames = le32(replay, 16);
    check(e.frames == frames && frames >= 1 && frames <= 1000000, "the replay's frame count is its header's");
    check(replay.size() == 28ull + le32(replay, 24) + 12ull * frames, "the replay is as long as its header says");
    const size_t n = strlen(e.label);
    check(n >= 1 && n <= 95, "a replay has a label");
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(e.label[i]);
        check(c >= 0x20 && c != 0x7F, "a label holds no control byte");
    }
}

void run(const uint8_t *data, size_t size) {
    const std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::string replay, state, thumb, header;
    if (data[0] & 1) {
        replay = rest;
    } else {
        const size_t a = rest.size() / 3, b = 2 * rest.size() / 3;
        state = rest.substr(0, a);
        thumb = rest.substr(a, b - a);
        header = rest.substr(b);
    }
    fuzz_files::write("saves/replays/r-boot-20240131-235959Z.psxrpl", replay);
    fuzz_files::write("saves/scph1001/state_0000ABCD_slot00.pst", state);
    fuzz_files::write("saves/scph1001/state_0000ABCD_slot00.thumb", thumb);
    fuzz_files::write("overlay_codegen_hash.h", header);
    LauncherStartEntry entries[48];
    LauncherStartSummary sum;
    const int n = psx_start_scan("saves", ".", entries, 48, &sum);
    check(n >= 0 && n <= 2, "at most the two files are listed");
    for (int i = 0; i < n; ++i) check_entry(entries[i], sum, replay);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    fuzz_files::in_folder([&] {
        static const bool folders = mkdir("saves", 0755) == 0 && mkdir("saves/replays", 0755) == 0 &&
                                    mkdir("saves/scph1001", 0755) == 0;
        check(folders, "the saves folders exist");
        run(data, size);
    });
    return 0;
}
