// File helpers for tests: temporary folders, whole-file reads and writes, and
// running a step without root's power to ignore file permissions.
#ifndef PALVO_TEST_FILES_H
#define PALVO_TEST_FILES_H

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testfs {

// A new empty folder that is removed with everything in it when the object ends.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);
bool exists(const std::string &path);
void copy_file(const std::string &from, const std::string &to, bool executable);

// Runs step in a child process as an unprivileged user when the tests run as
// root (so permission bits apply), else in a child as the current user.
// Returns step's result, or -1 when the child failed to run it.
int run_unprivileged(const std::function<int()> &step);

// Sets an environment variable for the lifetime of the object, then restores
// the old value (or removes it).
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const char *value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    std::string name_, old_;
    bool had_;
};

inline TempDir::TempDir() {
    // Always under /tmp: run_unprivileged's user must reach the folder, which
    // a private TMPDIR (say under /root) would not allow.
    std::string tmpl = "/tmp/palvo-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    chmod(path_.c_str(), 0777);
}

inline TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of size bytes that starts with head and is a hole after it, so an
// image of real size costs no disk.
inline void write_sparse(const std::string &path, const std::string &head, off_t size) {
    write_file(path, head);
    if (truncate(path.c_str(), size) != 0) throw std::runtime_error("cannot size " + path);
}

inline bool exists(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

inline void copy_file(const std::string &from, const std::string &to, bool executable) {
    write_file(to, read_file(from));
    chmod(to.c_str(), executable ? 0755 : 0644);
}

inline int run_unprivileged(const std::function<int()> &step) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (geteuid() == 0) {
            const gid_t nogroup = 65534;
            const uid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0) _exit(255);
        }
        _exit(step() & 0x7f);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

inline ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name) {
    const char *old = getenv(name);
    had_ = old != nullptr;
    if (old) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

inline ScopedEnv::~ScopedEnv() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

// Makes dir the working folder for the lifetime of the object.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string &dir) {
        char buf[4096];
        old_ = getcwd(buf, sizeof buf) ? buf : "/";
        if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir failed");
    }
    ~ScopedCwd() {
        if (chdir(old_.c_str()) != 0) std::abort();
    }
    ScopedCwd(const ScopedCwd &) = delete;
    ScopedCwd &operator=(const ScopedCwd &) = delete;

  private:
    std::string old_;
};

} // namespace testfs

#endif
