/*
 * Reads, replaces and inspects files with POSIX calls and reports failure as 0 or a result code.
 * The functions keep no state between calls. Replacing a file goes through a temporary one and a
 * rename, so whoever opens the path finds the old content or the new, not a part of it. Several
 * functions judge errno straight after a failed call, so nothing may be put between the two.
 */
#include "platform/launcher_files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

LauncherReadResult launcher_file_read_all(const char *path, std::string *out, size_t max_size) {
    // Cleared here and again on later failures, so out holds data only with LAUNCHER_READ_OK.
    out->clear();
    if (!path || !*path) return LAUNCHER_READ_MISSING;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    // Only ENOENT counts as missing; a file that exists but may not be opened is a failure.
    if (fd < 0) return errno == ENOENT ? LAUNCHER_READ_MISSING : LAUNCHER_READ_FAILED;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return LAUNCHER_READ_FAILED;
    }
    // A max_size of 0 means no limit. This check spares reading a file already known to be too
    // large; the one in the loop catches a file that grows meanwhile or states a size of 0, as
    // those in /proc do.
    if (max_size && static_cast<unsigned long long>(st.st_size) > max_size) {
        close(fd);
        return LAUNCHER_READ_TOO_LARGE;
    }
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            out->clear();
            return LAUNCHER_READ_FAILED;
        }
        if (n == 0) break;
        out->append(chunk, static_cast<size_t>(n));
        if (max_size && out->size() > max_size) {
            close(fd);
            out->clear();
            return LAUNCHER_READ_TOO_LARGE;
        }
    }
    close(fd);
    return LAUNCHER_READ_OK;
}

// write may take less than it was given: if 60000 of 100000 bytes go out, the next round starts at
// byte 60000 with 40000 left.
static int write_fully(int fd, const void *data, size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 1;
}

int launcher_file_replace(const char *path, const void *data, size_t size) {
    if (!path || !*path) return 0;
    // Replace the file a link points at, not the link itself.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat lst;
    if (lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode) && realpath(path, resolved)) target = resolved;

    struct stat old;
    bool had_old = stat(target.c_str(), &old) == 0;
    if (had_old && !S_ISREG(old.st_mode)) return 0;

    // The temporary file sits beside the target because rename cannot cross file systems. sizeof
    // kSuffix includes the NUL the calls need, and mkostemp overwrites the X's in place, hence a
    // writable buffer.
    std::vector<char> tmp(target.begin(), target.end());
    static const char kSuffix[] = ".tmp-XXXXXX";
    tmp.insert(tmp.end(), kSuffix, kSuffix + sizeof kSuffix);
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return 0;
    mode_t mode = had_old ? (old.st_mode & 07777) : 0666;
    if (!had_old) {
        // umask can only be read by setting it, so the old mask is put straight back. With a mask
        // of 022 a new file gets 0644, since mkostemp's own 0600 is replaced below.
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool ok = fchmod(fd, mode) == 0 && write_fully(fd, data, size) && fsync(fd) == 0;
    // close can still report a write error, so it also decides whether the rename may happen.
    if (close(fd) != 0) ok = false;
    if (ok && rename(tmp.data(), target.c_str()) == 0) return 1;
    unlink(tmp.data());
    return 0;
}

// A line and its line feed need size - 1 bytes at most: with a size of 8, six characters fit and
// seven are too long. An overlong line is still read to its end, so the next call starts on the
// following line.
LauncherLineResult launcher_file_read_line(FILE *f, char *buf, size_t size, size_t *length) {
    if (length) *length = 0;
    if (!f || !buf || size < 2) return LAUNCHER_LINE_END;
    // Counted byte by byte: a NUL byte must not end the line early.
    size_t kept = 0, total = 0;
    bool line_feed = false, nul = false;
    // getc_unlocked needs the stream's lock; holding it once saves locking for each byte.
    flockfile(f);
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        if (c == '\n') {
            line_feed = true;
            break;
        }
        if (c == '\0') nul = true;
        if (kept < size - 1) buf[kept++] = static_cast<char>(c);
        ++total;
    }
    funlockfile(f);
    // An empty line has a total of 0 too, but its line feed tells it from the end of the file.
    if (total == 0 && !line_feed) {
        buf[0] = '\0';
        return LAUNCHER_LINE_END;
    }
    LauncherLineResult result = LAUNCHER_LINE_OK;
    if (total > size - 2) result = LAUNCHER_LINE_TOO_LONG;
    else if (nul) result = LAUNCHER_LINE_BINARY;
    else if (line_feed) buf[kept++] = '\n';
    buf[kept] = '\0';
    if (length) *length = kept;
    return result;
}

int launcher_path_is_regular_file(const char *path) {
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

int launcher_path_is_directory(const char *path) {
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int launcher_make_dirs(const char *path) {
    if (!path || !*path) return 0;
    std::string p = path;
    // Starts at 1 to step over a leading slash: "/a/b" makes "/a", then "/a/b" when i reaches the
    // end.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    }
    // EEXIST is also what mkdir gives for a plain file, so the final check makes sure a folder is
    // there.
    return launcher_path_is_directory(path);
}

int launcher_file_remove(const char *path) {
    if (!path || !*path) return 0;
    // A file that was already gone counts as removed.
    return unlink(path) == 0 || errno == ENOENT;
}

int launcher_self_exe_dir(char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    char buf[PATH_MAX];
    // readlink adds no NUL, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return 0;
    buf[n] = '\0';
    char *slash = strrchr(buf, '/');
    if (!slash) return 0;
    // "/prog" must give "/" and not an empty string; "/opt/app/prog" gives "/opt/app".
    if (slash == buf) slash[1] = '\0';
    else *slash = '\0';
    size_t len = strlen(buf);
    if (len >= size) return 0;
    memcpy(out, buf, len + 1);
    return 1;
}

// Works on the text alone: the path need not exist and links are not followed. From "/home",
// "../a/./b" becomes "/a/b".
int launcher_absolute_path(const char *path, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path || !*path) return 0;
    std::string joined;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        joined = cwd;
        joined += '/';
    }
    joined += path;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= joined.size()) {
        size_t j = joined.find('/', i);
        if (j == std::string::npos) j = joined.size();
        std::string seg = joined.substr(i, j - i);
        if (seg == "..") {
            // At the root there is nothing left to drop, so a further ".." is ignored.
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        i = j + 1;
    }
    std::string result;
    for (const std::string &seg : parts) result += "/" + seg;
    if (result.empty()) result = "/";
    if (result.size() >= size) return 0;
    memcpy(out, result.c_str(), result.size() + 1);
    return 1;
}
