// The window-size file. Input: two bytes that pick a size to write, then the
// file.
// - The size read is what the format gives: the last "logical_width=" and
//   "logical_height=" lines that can be read (at most 254 bytes, no NUL),
//   each a decimal 200..16384 followed only by blanks, tabs, CR or LF; an
//   invalid value on either, or a missing one, gives 1100 x 880 for both.
// - A size written is read back.
#include <string>

#include "core/launcher_window_size.h"
#include "fuzz_files.h"

using fuzz_files::check;

namespace {

// 0 when the text after "=" is not a valid dimension.
int dimension(const std::string &v) {
    size_t i = 0;
    long n = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
        n = n * 10 + (v[i] - '0');
        if (n > 16384) return 0;
        ++i;
    }
    if (i == 0) return 0;
    for (; i < v.size(); ++i)
        if (v[i] != ' ' && v[i] != '\t' && v[i] != '\r' && v[i] != '\n') return 0;
    return n >= 200 ? int(n) : 0;
}

void expected_size(const std::string &text, int *width, int *height) {
    int w = 0, h = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        const size_t end = lf == std::string::npos ? text.size() : lf;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > 254 || line.find('\0') != std::string::npos) continue;
        if (line.rfind("logical_width=", 0) == 0) w = dimension(line.substr(14));
        else if (line.rfind("logical_height=", 0) == 0) h = dimension(line.substr(15));
    }
    const bool valid = w > 0 && h > 0;
    *width = valid ? w : 1100;
    *height = valid ? h : 880;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    static const std::string path = fuzz_files::path("launcher-window.ini");
    const std::string text(reinterpret_cast<const char *>(data) + 2, size - 2);
    fuzz_files::write(path, text);
    int w = 0, h = 0, want_w = 0, want_h = 0;
    launcher_window_size_read(path.c_str(), &w, &h);
    expected_size(text, &want_w, &want_h);
    check(w == want_w && h == want_h, "the size read is the one the file gives");

    const int new_w = 200 + data[0] * 61, new_h = 200 + data[1] * 61;  // up to 15755
    check(launcher_window_size_write(path.c_str(), new_w, new_h) == 1, "the size is written");
    launcher_window_size_read(path.c_str(), &w, &h);
    check(w == new_w && h == new_h, "a written size reads back");
    return 0;
}
