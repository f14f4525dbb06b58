/*
 * Reads, replaces and creates whole files over POSIX, reads text lines, and works out paths and
 * folders. Both ways of opening a file for reading go through open_regular. A replacement runs
 * open, writes, then commit or abandon on one LauncherFileWriter: the bytes land in a locked
 * sibling of the target, and a rename gives them its name. Creating a new file uses the same kind
 * of sibling but takes the name with a hard link.
 */
#include "platform/files/launcher_files.h"

#include <errno.h>
#include <fcntl.h>
#include <ctype.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>

#include <vector>

namespace {

int not_a_file_error(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// A descriptor of the regular file at path, opened for reading. Other kinds
// of file are refused before any open (opening a device can do things), and
// the open itself does not wait, so a FIFO swapped in meanwhile is caught by
// the second look instead of blocking until a writer comes.
int open_regular(const char *path, struct stat *st) {
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    if (stat(path, st) != 0) return -1;
    if (!S_ISREG(st->st_mode)) {
        errno = not_a_file_error(st->st_mode);
        return -1;
    }
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The path may name something else by the time of the open, so the descriptor itself is
    // checked. st then describes the opened file, and launcher_file_read_all takes the size from
    // it.
    if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
        int err = fstat(fd, st) == 0 ? not_a_file_error(st->st_mode) : errno;
        close(fd);
        errno = err;
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

// On success the FILE owns the descriptor, so the caller's fclose closes both. When fdopen fails
// nothing owns it yet, so it is closed here.
FILE *launcher_file_open_read(const char *path) {
    struct stat st;
    int fd = open_regular(path, &st);
    if (fd < 0) return nullptr;
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        int err = errno;
        close(fd);
        errno = err;
    }
    return f;
}

const char *launcher_file_error_text(int err) {
    if (err == EINVAL) return "not a regular file";
    return strerror(err);
}

// out is emptied first and again when a read fails part-way, so it holds data only with
// LAUNCHER_READ_OK. ENOENT alone counts as missing; a plain file in a folder's place (ENOTDIR) is
// LAUNCHER_READ_FAILED.
LauncherReadResult launcher_file_read_all(const char *path, std::string *out, size_t max_size) {
    out->clear();
    if (!path || !*path) return LAUNCHER_READ_MISSING;
    struct stat st;
    int fd = open_regular(path, &st);
    if (fd < 0) return errno == ENOENT ? LAUNCHER_READ_MISSING : LAUNCHER_READ_FAILED;
    if (max_size && static_cast<unsigned long long>(st.st_size) > max_size) {
        close(fd);
        return LAUNCHER_READ_TOO_LARGE;
    }
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            out->clear();
            errno = err;
            return LAUNCHER_READ_FAILED;
        }
        if (n == 0) break;
        out->append(chunk, static_cast<size_t>(n));
        // The limit is checked again on the bytes really read, since the file can grow after
        // fstat. Exactly max_size bytes still pass: with a limit of 10, 10 are accepted and 11
        // refused.
        if (max_size && out->size() > max_size) {
            close(fd);
            out->clear();
            return LAUNCHER_READ_TOO_LARGE;
        }
    }
    close(fd);
    return LAUNCHER_READ_OK;
}

// Each pass moves on by what write took: if the first write takes 4 of 10 bytes, the second asks
// for the other 6. A size of 0 succeeds without a write.
int launcher_fd_write_all(int fd, const void *data, size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for callers that report it.
            if (n == 0) errno = EIO;
            return 0;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 1;
}

// Has to match the kPattern strings given to mkostemp below, or leftovers are no longer
// recognised.
static const char kTempSuffix[] = ".tmp-";
static const size_t kTempRandom = 6; // the XXXXXX that mkostemp fills in

// name is "<base>.tmp-" and six letters or digits: a sibling that a write of
// base made.
static bool is_temp_sibling(const char *name, const std::string &base) {
    size_t n = strlen(name), b = base.size(), s = sizeof kTempSuffix - 1;
    // The length is compared first, so both memcmp calls stay inside name. For base "a.cfg" the
    // name "a.cfg.tmp-Ab12Cd" has 5 + 5 + 6 = 16 bytes and passes.
    if (n != b + s + kTempRandom || memcmp(name, base.data(), b) != 0 || memcmp(name + b, kTempSuffix, s) != 0)
        return false;
    for (size_t i = b + s; i < n; ++i)
        if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the temporary siblings of target that no write holds any more. A
// write in progress keeps a lock on its temporary file, so one of another
// process writing the same file at this moment is left alone.
static void remove_stale_temps(const std::string &target) {
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR *dir = opendir(folder.c_str());
    if (!dir) return;
    int saved = errno;
    while (struct dirent *e = readdir(dir)) {
        if (!is_temp_sibling(e->d_name, base)) continue;
        std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // LOCK_NB makes the attempt fail at once while a writer holds its lock. A killed writer's
        // lock went with its descriptor, so its leftover can be locked and is removed.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
    errno = saved;
}

// First step of a write: on success w owns a descriptor and a temporary file until commit or
// abandon. On failure w->fd is -1, which the later calls check for. w must not hold an open write
// already, as its descriptor would be overwritten.
int launcher_file_writer_open(LauncherFileWriter *w, const char *path) {
    w->fd = -1;
    w->error = 0;
    if (!path || !*path) {
        errno = w->error = ENOENT;
        return 0;
    }
    // Replace the file a link points at, not the link itself.
    w->target = path;
    char resolved[PATH_MAX];
    struct stat lst;
    // Resolving also puts the temporary file beside the real file, which matters because rename
    // cannot cross file systems.
    if (lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode) && realpath(path, resolved)) w->target = resolved;

    struct stat old;
    bool had_old = stat(w->target.c_str(), &old) == 0;
    if (had_old && !S_ISREG(old.st_mode)) {
        errno = w->error = not_a_file_error(old.st_mode);
        return 0;
    }
    remove_stale_temps(w->target);

    std::vector<char> tmp(w->target.begin(), w->target.end());
    static const char kPattern[] = ".tmp-XXXXXX";
    // sizeof kPattern counts the terminating NUL, which mkostemp needs to find the end of the
    // name.
    tmp.insert(tmp.end(), kPattern, kPattern + sizeof kPattern);
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        w->error = errno;
        return 0;
    }
    // The lock is held until the rename, so a cleaner never takes the
    // temporary file of this write for a stale one.
    flock(fd, LOCK_EX);
    // mkostemp gives access to the owner alone, so the bits are set by hand: those of the old
    // file, or 0666 less the umask for a new one. With a umask of 022 that is 0644.
    mode_t mode = had_old ? (old.st_mode & 07777) : 0666;
    if (!had_old) {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    // Both are stored before fchmod, so that launcher_file_writer_abandon can close and delete
    // when it fails.
    w->temp = tmp.data();
    w->fd = fd;
    if (fchmod(fd, mode) != 0) {
        int err = errno;
        launcher_file_writer_abandon(w);
        errno = w->error = err;
        return 0;
    }
    return 1;
}

int launcher_file_writer_write(LauncherFileWriter *w, const void *data, size_t size) {
    if (w->fd < 0 || w->error) return 0;
    if (launcher_fd_write_all(w->fd, data, size)) return 1;
    w->error = errno;
    return 0;
}

// pread leaves the file position alone, so writing goes on where it stopped. Reaching the end
// before size bytes returns 0 without setting w->error, and the writer stays usable.
int launcher_file_writer_read_back(LauncherFileWriter *w, unsigned long long offset, void *out, size_t size) {
    if (w->fd < 0 || w->error) return 0;
    char *p = static_cast<char *>(out);
    while (size > 0) {
        ssize_t n = pread(w->fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<unsigned long long>(n);
    }
    return 1;
}

// Ends the write on success and on failure: fd becomes -1, so a second commit fails and a later
// abandon does nothing.
int launcher_file_writer_commit(LauncherFileWriter *w, bool durable) {
    if (w->fd < 0) {
        errno = w->error ? w->error : EBADF;
        return 0;
    }
    // The bytes are on disk once fsync succeeded, so the close that follows
    // cannot lose them.
    bool ok = !w->error && (!durable || fsync(w->fd) == 0) && rename(w->temp.c_str(), w->target.c_str()) == 0;
    // Taken before close and unlink can change errno. A remembered write error wins, as neither
    // fsync nor rename ran then.
    int err = ok ? 0 : (w->error ? w->error : errno);
    close(w->fd);
    w->fd = -1;
    if (ok) return 1;
    unlink(w->temp.c_str());
    errno = w->error = err;
    return 0;
}

// errno is kept, so a caller can clean up first and report the cause afterwards.
void launcher_file_writer_abandon(LauncherFileWriter *w) {
    if (w->fd < 0) return;
    int saved = errno;
    close(w->fd);
    w->fd = -1;
    unlink(w->temp.c_str());
    errno = saved;
}

int launcher_file_replace(const char *path, const void *data, size_t size) {
    LauncherFileWriter w;
    if (!launcher_file_writer_open(&w, path)) return 0;
    if (!launcher_file_writer_write(&w, data, size)) {
        int err = errno;
        launcher_file_writer_abandon(&w);
        errno = err;
        return 0;
    }
    return launcher_file_writer_commit(&w, true);
}

// Only where the file system has no hard links: the bytes are written under
// the name itself, and a failed write removes what it created.
static int create_new_in_place(const char *path, const void *data, size_t size, mode_t mode) {
    // O_EXCL refuses a name that was taken meanwhile, so the unlink below is reached only for a
    // file made here.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return 0;
    bool ok = launcher_fd_write_all(fd, data, size) && fsync(fd) == 0;
    int err = ok ? 0 : errno;
    ok = close(fd) == 0 && ok;
    if (ok) return 1;
    unlink(path);
    errno = err ? err : EIO;
    return 0;
}

int launcher_file_create_new(const char *path, const void *data, size_t size, mode_t mode) {
    if (!path || !*path) {
        errno = ENOENT;
        return 0;
    }
    struct stat st;
    // lstat also finds a link that points nowhere, so such a name counts as taken.
    if (lstat(path, &st) == 0) {
        errno = EEXIST;
        return 0;
    }
    remove_stale_temps(path);
    std::vector<char> tmp(path, path + strlen(path));
    static const char kPattern[] = ".tmp-XXXXXX";
    tmp.insert(tmp.end(), kPattern, kPattern + sizeof kPattern);
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return 0;
    flock(fd, LOCK_EX);
    mode_t mask = umask(0);
    umask(mask);
    // A hard link gives the finished file its name and fails when the name
    // was taken meanwhile, which a rename would silently replace.
    bool ok = fchmod(fd, mode & ~mask & 07777) == 0 && launcher_fd_write_all(fd, data, size) && fsync(fd) == 0;
    int err = ok ? 0 : errno;
    int linked = ok ? link(tmp.data(), path) : -1;
    if (ok && linked != 0) err = errno;
    close(fd);
    // The temporary name goes in either case; after a successful link the file lives on under
    // path.
    unlink(tmp.data());
    if (linked == 0) return 1;
    if (ok && (err == EPERM || err == EOPNOTSUPP || err == ENOSYS))
        return create_new_in_place(path, data, size, mode & ~mask);
    errno = err;
    return 0;
}

// Text, line feed and NUL must fit together: with size 8, six bytes and their line feed are
// LAUNCHER_LINE_OK, while seven are LAUNCHER_LINE_TOO_LONG. Length is judged before NUL bytes, so
// a long line holding one is too long. A read error looks like the end of the file here; ferror
// tells them apart.
LauncherLineResult launcher_file_read_line(FILE *f, char *buf, size_t size, size_t *length) {
    if (length) *length = 0;
    if (!f || !buf || size < 2) return LAUNCHER_LINE_END;
    // Counted byte by byte: a NUL byte must not end the line early.
    size_t kept = 0, total = 0;
    bool line_feed = false, nul = false;
    flockfile(f);
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        if (c == '\n') {
            line_feed = true;
            break;
        }
        if (c == '\0') nul = true;
        // Storing stops at size - 1 bytes while total goes on counting, so a long line is used up
        // and the next call starts on a fresh one.
        if (kept < size - 1) buf[kept++] = static_cast<char>(c);
        ++total;
    }
    funlockfile(f);
    // A blank line also has total 0, but its line feed sets it apart from the end.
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
    // Makes each prefix in turn: "a/b" creates "a", then "a/b". Starting at 1 skips the empty
    // prefix of an absolute path. mkdir reports EEXIST for a plain file too, so the check after
    // the loop decides.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    }
    return launcher_path_is_directory(path);
}

int launcher_file_remove(const char *path) {
    if (!path || !*path) return 0;
    return unlink(path) == 0 || errno == ENOENT;
}

namespace {

// Cuts path at its last '/', keeping "/" for a file in the root folder.
bool parent_of(std::string path, char *out, size_t size) {
    // "/a/b" gives "/a", and "/a" gives "/". On failure out is not written; the callers have
    // emptied it before.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    path.resize(slash == 0 ? 1 : slash);
    if (path.size() >= size) return false;
    memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

int launcher_self_exe_path(char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    char buf[PATH_MAX];
    // readlink adds no NUL, so the copy goes by length and the end is set by hand.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0 || static_cast<size_t>(n) >= size) return 0;
    memcpy(out, buf, static_cast<size_t>(n));
    out[n] = '\0';
    return 1;
}

int launcher_self_exe_dir(char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    char buf[PATH_MAX];
    return launcher_self_exe_path(buf, sizeof buf) && parent_of(buf, out, size) ? 1 : 0;
}

int launcher_real_parent_dir(const char *path, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!path || !*path) return 0;
    char buf[PATH_MAX];
    if (realpath(path, buf)) return parent_of(buf, out, size) ? 1 : 0;
    // realpath fails when part of path does not exist; this fallback folds the text without
    // needing the file.
    return launcher_absolute_path(path, buf, sizeof buf) && parent_of(buf, out, size) ? 1 : 0;
}

int launcher_enter_folder(const char *folder) {
    if (!folder || !*folder) {
        errno = ENOENT;
        return 0;
    }
    return chdir(folder) == 0 ? 1 : 0;
}

// The result points into path and lives as long as it does; "a/" gives an empty name.
const char *launcher_path_file_name(const char *path) {
    if (!path) return "";
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// out is emptied before path is read, so the two must not share a buffer. In the folder "/home",
// "../x/./y" is joined to "/home/../x/./y" and folds to "/x/y". A ".." at the root has nothing to
// drop and stays there.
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
