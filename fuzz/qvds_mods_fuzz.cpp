// The host's qvds_mods.ini. Input: the file.
// - Only whole lines "adaptive_widescreen=0|1" and "diagnostics=0|1" count
//   (a line feed ends a line, and before it one carriage return); the last
//   one of each wins; a line too long to read or holding a NUL byte never
//   counts, nor does any part of it.
// - What the commit writes reads back as the same two switches.
#include <string>

#include "fuzz_files.h"
#include "qvds_mods.h"

using fuzz_files::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string dir = fuzz_files::folder();
    const std::string text(reinterpret_cast<const char *>(data), size);
    ModState state;
    check(qvds_mods_init(&state, dir.c_str()) == 1, "the path fits");
    fuzz_files::write(state.settings_path, text);
    qvds_mods_read(&state);

    int widescreen = 1, diagnostics = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        const bool whole = lf != std::string::npos;
        std::string line = text.substr(start, (whole ? lf : text.size()) - start);
        start = whole ? lf + 1 : text.size();
        if (line.size() > 254 || line.find('\0') != std::string::npos) continue;
        if (whole && !line.empty() && line.back() == '\r') line.pop_back();
        if (line == "adaptive_widescreen=1") widescreen = 1;
        else if (line == "adaptive_widescreen=0") widescreen = 0;
        else if (line == "diagnostics=1") diagnostics = 1;
        else if (line == "diagnostics=0") diagnostics = 0;
    }
    check(state.unreadable == 0, "the file reads");
    check(state.adaptive_widescreen == widescreen, "widescreen is what the file says");
    check(state.diagnostics == diagnostics, "diagnostics is what the file says");

    check(mod_commit(&state, "") == 1, "the commit writes");
    ModState again;
    qvds_mods_init(&again, dir.c_str());
    qvds_mods_read(&again);
    check(again.adaptive_widescreen == widescreen && again.diagnostics == diagnostics, "a commit reads back");
    return 0;
}
