// The game path cache (rom.cfg) and the other sidecars, in a folder that
// holds a game image "game.nds". Input: a mode byte, then the file or text.
// - Reading: the path found is the file's first line without its trailing
//   CR and LF bytes, when that line can be read (at most 1024 bytes before its
//   line feed, no NUL), is 1..1023 bytes and names a file that opens; else
//   nothing is found.
// - Writing a sidecar stores the text and a line feed, or removes the file for
//   an empty text, and reading it finds the text's first line.
// The file names are relative: each input runs inside the scratch folder.
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fuzz_files.h"
#include "model/model_sidecar.h"

using fuzz_files::check;

namespace {

std::string expected_path(const std::string &text) {
    const size_t lf = text.find('\n');
    std::string line = text.substr(0, lf);
    if (line.size() > 1024 || line.find('\0') != std::string::npos) return "";
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    struct stat st;
    if (line.empty() || line.size() > 1023 || stat(line.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return line;
}

void check_read(const char *name, const std::string &text) {
    char out[1024];
    const int found = lm_try_cached_rom_name_in(name, nullptr, out);
    const std::string want = expected_path(text);
    check(found == (want.empty() ? 0 : 1), "a path is found exactly when its line names a file");
    check(want == (found ? out : ""), "the path found is the line");
}

} // namespace

namespace {

void run(const uint8_t *data, size_t size) {
    const std::string rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] & 1) {
        fuzz_files::write("rom.cfg", rest);
        check_read("rom.cfg", rest);
        return;
    }
    const std::string text = rest.substr(0, rest.find('\0'));
    const char *name = (data[0] & 2) ? "disc.cfg" : "bios.cfg";
    check(lm_write_sidecar_in_dir(nullptr, name, text.c_str()) == 1, "the sidecar is written");
    std::string stored;
    const bool there = fuzz_files::read(name, &stored);
    check(text.empty() ? !there : (there && stored == text + "\n"), "the sidecar holds the text and a line feed");
    if (there) check_read(name, stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    fuzz_files::in_folder([&] {
        fuzz_files::write("game.nds", "rom");
        run(data, size);
    });
    return 0;
}
