// File helpers over POSIX: whole-file reads that tell "missing" from
// "unreadable", and replacement through a temporary sibling and a rename so a
// reader never sees a half-written file and a failed write loses nothing.
// No open here waits: a FIFO, a device or a folder is not a file to read.
#ifndef PALVO_LAUNCHER_FILES_H
#define PALVO_LAUNCHER_FILES_H

#include <stddef.h>
#include <stdio.h>
#include <sys/types.h>

#include <string>

enum LauncherReadResult {
    LAUNCHER_READ_OK = 1,
    LAUNCHER_READ_MISSING = 0,
    LAUNCHER_READ_FAILED = -1,   // exists but cannot be read (or is not a file)
    LAUNCHER_READ_TOO_LARGE = -2 // larger than the caller's limit
};

// Reads the whole file into out. max_size 0 means no limit. errno holds the
// reason of a LAUNCHER_READ_FAILED.
LauncherReadResult launcher_file_read_all(const char *path, std::string *out, size_t max_size);

// Opens a regular file for reading without ever blocking in the open; null
// with errno set otherwise (ENOENT missing, EISDIR a folder, EINVAL another
// kind of file such as a FIFO or a device).
FILE *launcher_file_open_read(const char *path);
// A sentence fragment for an errno of the calls above ("Permission denied",
// "not a regular file", ...).
const char *launcher_file_error_text(int err);

// Replaces path with the given bytes: the bytes go to a new sibling file,
// are flushed to disk and renamed over path. A symbolic link at path is
// followed, and an existing file keeps its permission bits. Temporary
// siblings left by an earlier write that was killed before its rename are
// removed first. 1 on success; 0 leaves the old file untouched, with errno
// telling why.
int launcher_file_replace(const char *path, const void *data, size_t size);

// launcher_file_replace in pieces, for files too large to hold whole: open,
// write any number of times, then commit, or abandon. The bytes go to the
// temporary sibling as they come; a failed write is remembered (later writes
// are dropped) and makes the commit fail, so the old file stays as it was.
struct LauncherFileWriter {
    int fd = -1;
    std::string target, temp;
    int error = 0;  // errno of the first failure
};
// 1 when the temporary sibling is open; 0 with errno set (and w->error).
int launcher_file_writer_open(LauncherFileWriter *w, const char *path);
int launcher_file_writer_write(LauncherFileWriter *w, const void *data, size_t size);
// Copies size bytes written earlier at offset back into out; 0 when they
// cannot be read.
int launcher_file_writer_read_back(LauncherFileWriter *w, unsigned long long offset, void *out, size_t size);
// Gives the bytes the name. With durable, they are flushed to disk before the
// rename, as launcher_file_replace does. 1 on success; 0 with errno set, the
// temporary file removed and the old file untouched.
int launcher_file_writer_commit(LauncherFileWriter *w, bool durable);
// Removes the temporary file; the old file stays.
void launcher_file_writer_abandon(LauncherFileWriter *w);

// Creates path with the given bytes and permission bits (less the umask),
// never replacing a file already there (errno EEXIST). The bytes go to a
// temporary sibling first and take the name only when whole, so a write
// that fails or is killed part-way leaves no file under path and a retry
// works. 1 on success; 0 with errno set.
int launcher_file_create_new(const char *path, const void *data, size_t size, mode_t mode);

// Writes all size bytes to fd, going on after interrupted and partial
// writes; 0 with errno set when a write fails or writes nothing.
int launcher_fd_write_all(int fd, const void *data, size_t size);

enum LauncherLineResult {
    LAUNCHER_LINE_OK = 1,
    LAUNCHER_LINE_END = 0,
    LAUNCHER_LINE_TOO_LONG = -1,
    LAUNCHER_LINE_BINARY = -2
};
// Reads one line (with its line feed, when it has one) into buf as text. A
// line that does not fit (more than size - 2 bytes before its line feed) is
// read to its end and dropped: LAUNCHER_LINE_TOO_LONG. A line holding a NUL
// byte is no text and is dropped too: LAUNCHER_LINE_BINARY. Either way buf
// keeps the line's first bytes (at most size - 1, terminated), so a caller
// can still see how the dropped line began. length, when given, receives the
// number of bytes in buf.
LauncherLineResult launcher_file_read_line(FILE *f, char *buf, size_t size, size_t *length = nullptr);

int launcher_path_is_regular_file(const char *path);
int launcher_path_is_directory(const char *path);
// Creates the folder and its missing parents; 1 when it exists afterwards.
int launcher_make_dirs(const char *path);
// Deletes a file; a missing file is not an error. 1 on success.
int launcher_file_remove(const char *path);

// The running executable's path and folder (without a trailing separator),
// symbolic links resolved; 1 when it fit in out.
int launcher_self_exe_path(char *out, size_t size);
int launcher_self_exe_dir(char *out, size_t size);
// The folder of path's real file: links resolved when path exists, else the
// parent of its absolute form. 1 when it fit in out.
int launcher_real_parent_dir(const char *path, char *out, size_t size);
// Makes folder the working folder; 0 with errno set when it cannot be.
int launcher_enter_folder(const char *folder);
// Absolute form of path (relative paths against the working folder, "." and
// ".." segments folded, links not resolved); 1 when it fit in out.
int launcher_absolute_path(const char *path, char *out, size_t size);
// The file name of a path: what follows its last "/", the one folder
// separator here ("\\" is part of a name).
const char *launcher_path_file_name(const char *path);

#endif
