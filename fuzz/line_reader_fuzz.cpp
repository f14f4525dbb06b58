// The shared line reader: for any file and buffer size, the lines come back
// exactly as the format says. A line of at most size - 2 bytes before its
// line feed is text (with its line feed) unless it holds a NUL byte; a longer
// one is dropped whole, its first size - 1 bytes left in the buffer. A NUL
// byte never ends a line early.
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_files.h"
#include "platform/files/launcher_files.h"

using fuzz_files::check;

namespace {

struct Line {
    LauncherLineResult result;
    std::string bytes;
};

std::vector<Line> expected_lines(const std::string &text, size_t size) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        const bool feed = lf != std::string::npos;
        const std::string body = text.substr(start, (feed ? lf : text.size()) - start);
        if (body.size() > size - 2) lines.push_back({LAUNCHER_LINE_TOO_LONG, body.substr(0, size - 1)});
        else if (body.find('\0') != std::string::npos) lines.push_back({LAUNCHER_LINE_BINARY, body});
        else lines.push_back({LAUNCHER_LINE_OK, feed ? body + "\n" : body});
        if (!feed) break;
        start = lf + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    // Small buffers reach the length limit often; the launcher's own sizes
    // (256, 1026 and 2048 bytes) come up too.
    static const size_t kSizes[] = {256, 1026, 2048};
    const size_t buf_size = data[0] < 0xF0 ? 2 + data[0] % 40 : kSizes[data[0] % 3];
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    static const std::string path = fuzz_files::path("lines");
    fuzz_files::write(path, text);

    FILE *f = fopen(path.c_str(), "rb");
    check(f != nullptr, "scratch file opens");
    std::vector<char> buf(buf_size + 1, 'Z');
    std::vector<Line> got;
    size_t len = 0;
    LauncherLineResult result;
    while ((result = launcher_file_read_line(f, buf.data(), buf_size, &len)) != LAUNCHER_LINE_END) {
        check(len < buf_size && buf[len] == '\0', "the bytes are terminated inside the buffer");
        check(buf[buf_size] == 'Z', "nothing is written past the buffer");
        if (result == LAUNCHER_LINE_OK) check(strlen(buf.data()) == len, "a text line holds no NUL byte");
        got.push_back({result, std::string(buf.data(), len)});
        check(got.size() <= text.size() + 1, "the reader ends");
    }
    fclose(f);

    const std::vector<Line> want = expected_lines(text, buf_size);
    check(got.size() == want.size(), "as many lines as the file holds");
    for (size_t i = 0; i < got.size(); ++i) {
        check(got[i].result == want[i].result, "each line is text, too long or binary as the format says");
        check(got[i].bytes == want[i].bytes, "each line's bytes are the file's");
    }
    return 0;
}
