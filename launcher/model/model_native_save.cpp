// The game's battery save: its size, importing another file over it and
// clearing it, each keeping the previous save as "<save>.bak". New content
// is written whole into a sibling and renamed over its target, so a save or
// its backup is never seen half-written, even when the launcher is killed.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "model/model_internal.h"
#include "model/model_save_media.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_file_size.h"

namespace {

constexpr size_t kNameCapacity = 600;
constexpr size_t kChunk = 8192;

// Removes a file left at path by a write that was killed: one that no write
// holds locked. False when something else stands there or a write holds it.
bool remove_if_stale(const std::string &path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return unlink(path.c_str()) == 0;
    if (!S_ISREG(st.st_mode)) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool stale = flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0;
    close(fd);
    return stale;
}

// A new file at path, created exclusively, owner read and write, and locked
// for as long as it is open; a stale one there is replaced. -1 on failure.
int create_locked(const std::string &path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST || attempt > 0 || !remove_if_stale(path)) return -1;
    }
    return -1;
}

// Copies the whole source into fd and flushes it to disk; closes the source.
bool copy_into(FILE *source, int fd) {
    char chunk[kChunk];
    bool ok = true;
    for (;;) {
        const size_t n = fread(chunk, 1, sizeof chunk, source);
        if (n > 0 && !launcher_fd_write_all(fd, chunk, n)) {
            ok = false;
            break;
        }
        if (n < sizeof chunk) {
            ok = !ferror(source);
            break;
        }
    }
    ok = fclose(source) == 0 && ok;
    return ok && fsync(fd) == 0;
}

void sync_folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Renames the written temporary file over target; on failure the temporary
// file is removed and target stays as it was.
bool publish(int fd, const std::string &temp, const std::string &target) {
    bool ok = rename(temp.c_str(), target.c_str()) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    sync_folder_of(target);
    return true;
}

// Writes a whole copy of the open source to target through temp.
bool replace_from(FILE *source, const std::string &temp, const std::string &target, mode_t mode) {
    const int fd = create_locked(temp);
    if (fd < 0) {
        fclose(source);
        return false;
    }
    if (!copy_into(source, fd) || fchmod(fd, mode) != 0) {
        unlink(temp.c_str());
        close(fd);
        return false;
    }
    return publish(fd, temp, target);
}

mode_t mode_of(FILE *f) {
    struct stat st;
    return fstat(fileno(f), &st) == 0 ? (st.st_mode & 07777) : 0600;
}

// The save's backup: a whole copy of the save at "<save>.bak". True also when
// there is no save to back up (*had_save false); false when the save exists
// but could not be copied whole.
bool back_up(const std::string &save, bool *had_save) {
    *had_save = false;
    const std::string backup = save + ".bak";
    if (backup.size() >= kNameCapacity) return false;
    FILE *current = launcher_file_open_read(save.c_str());
    if (!current) return errno == ENOENT;
    *had_save = true;
    return replace_from(current, backup + ".tmp", backup, mode_of(current));
}

void import_file_atomic(const std::string &source, const std::string &save) {
    const std::string temp = save + ".import.tmp";
    if (temp.size() >= kNameCapacity || save.size() + 4 >= kNameCapacity) return;
    FILE *in = launcher_file_open_read(source.c_str());
    if (!in) return;
    const int fd = create_locked(temp);
    if (fd < 0) {
        fclose(in);
        return;
    }
    struct stat old;
    const mode_t mode = stat(save.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    bool had_save = false;
    if (!copy_into(in, fd) || fchmod(fd, mode) != 0 || !back_up(save, &had_save)) {
        unlink(temp.c_str());
        close(fd);
        return;
    }
    publish(fd, temp, save);
}

}  // namespace

const char *launcher_model_native_save_path(const LauncherModel *m) {
    if (!m) return nullptr;
    if (m->native_save_path_for_rom) return m->native_save_path_for_rom(m->native_save_user, m->rom_path);
    return m->native_save_path;
}

int launcher_native_save_size(const char *path) {
    if (!path || !path[0]) return -1;
    FILE *f = launcher_file_open_read(path);
    if (!f) return -1;
    const int64_t size = launcher_file_size(f);
    fclose(f);
    if (size < 0) return -1;
    return size > INT_MAX ? INT_MAX : int(size);
}

void launcher_model_import_sram(LauncherModel *m, const char *chosen) {
    const char *save = launcher_model_native_save_path(m);
    if (!save || !save[0] || !chosen || !chosen[0] || strcmp(save, chosen) == 0) return;
    import_file_atomic(chosen, save);
}

void launcher_model_clear_sram(LauncherModel *m) {
    const char *save = launcher_model_native_save_path(m);
    if (!save || !save[0]) return;
    const std::string path = save;
    bool had_save = false;
    if (back_up(path, &had_save) && had_save) unlink(path.c_str());
}
