#include "bindings/binds_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "core/launcher_save_notice.h"
#include "platform/launcher_files.h"

namespace {

// Binding files are a few kilobytes; anything far larger is not one.
const size_t kBindsFileMax = 4u << 20;

std::string folder_of(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a link at path points at, since that is the file replaced.
std::string write_target(const char *path) {
    char resolved[PATH_MAX];
    if (launcher_path_is_regular_file(path) && realpath(path, resolved)) return resolved;
    return path;
}

bool write_in_place(const char *path, const std::string &bytes) {
    // Never wait in the open for a FIFO's reader, and write only into a file.
    int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        close(fd);
        return false;
    }
    bool ok = launcher_fd_write_all(fd, bytes.data(), bytes.size()) != 0;
    if (ok && fsync(fd) != 0 && errno != EINVAL) ok = false;
    if (close(fd) != 0) ok = false;
    return ok;
}

bool utf8_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The player's bindings did not reach the file: the window says so.
int failed(const char *path, int why) {
    launcher_save_failed(path, why);
    errno = why;
    return 0;
}

} // namespace

BindsReadResult binds_file_read(const char *path, std::string *text) {
    text->clear();
    switch (launcher_file_read_all(path, text, kBindsFileMax)) {
    case LAUNCHER_READ_OK: return BINDS_READ_OK;
    case LAUNCHER_READ_MISSING: return BINDS_READ_MISSING;
    default: text->clear(); return BINDS_READ_FAILED;
    }
}

int binds_file_write(const char *path, const std::string &bytes) {
    if (!path || !*path) return 0;
    const std::string target = write_target(path);
    const bool exists = access(target.c_str(), F_OK) == 0;
    // A file the player cannot read is theirs to sort out, not to overwrite.
    if (exists && faccessat(AT_FDCWD, target.c_str(), R_OK | W_OK, AT_EACCESS) != 0) return failed(path, errno);
    if (launcher_file_replace(path, bytes.data(), bytes.size())) return 1;
    const int why = errno;
    // A failure in a folder that takes new files (a full disk, say) must not
    // be followed by a rewrite that could cut the file short.
    const std::string folder = folder_of(target);
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || !exists) return failed(path, why);
    return write_in_place(target.c_str(), bytes) ? 1 : failed(path, why);
}

int binds_file_backup(const char *path, const std::string &bytes) {
    if (!path || !*path) return 0;
    if (binds_file_write((std::string(path) + ".bak").c_str(), bytes)) return 1;
    fprintf(stderr, "[binds] cannot keep a copy of %s; it stays as it is\n", path);
    return 0;
}

std::string binds_line_view(const std::string &line) {
    size_t end = line.find('\0');
    if (end == std::string::npos) end = line.size();
    if (end > kBindsLineMax) end = kBindsLineMax;
    return line.substr(0, end);
}

std::vector<std::string> binds_file_lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string::npos ? text.size() : lf;
        lines.push_back(binds_line_view(text.substr(start, end - start)));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> binds_file_entries(const std::string &text) {
    std::vector<std::string> entries;
    for (const std::string &raw : binds_file_lines(text)) {
        std::string line = binds_trim(raw);
        if (!line.empty() && line[0] != '#' && line[0] != ';') entries.push_back(std::move(line));
    }
    return entries;
}

bool binds_is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string binds_trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && binds_is_space(s[b])) ++b;
    while (e > b && binds_is_space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string binds_lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string binds_clean_text(const char *text) {
    std::string out;
    if (!text) return out;
    for (const char *p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != 0x7F) out += *p;
    }
    return out;
}

void binds_copy_text(char *dst, size_t size, const char *src) {
    if (!dst || size == 0) return;
    size_t n = src ? strlen(src) : 0;
    if (n >= size) {
        n = size - 1;
        while (n > 0 && utf8_continuation(static_cast<unsigned char>(src[n]))) --n;
    }
    if (n) memcpy(dst, src, n);
    dst[n] = '\0';
}
