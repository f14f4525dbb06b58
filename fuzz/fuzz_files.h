// Scratch files for fuzz targets that read and write real files: one folder
// per run, memory-backed when the machine offers it, removed at exit.
#ifndef PALVO_FUZZ_FILES_H
#define PALVO_FUZZ_FILES_H

#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fuzz_files {

inline std::string &folder_name() {
    static std::string name;
    return name;
}

inline void remove_folder() {
    const std::string &dir = folder_name();
    if (dir.empty()) return;
    std::string command = "rm -rf '" + dir + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", dir.c_str());
}

// The run's own folder, made on first use.
inline const std::string &folder() {
    std::string &dir = folder_name();
    if (dir.empty()) {
        std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/palvo-fuzz-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) abort();
        dir = buf.data();
        atexit(remove_folder);
    }
    return dir;
}

inline std::string path(const char *name) { return folder() + "/" + name; }

inline void write(const std::string &path, const void *data, size_t size) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
}

inline void write(const std::string &path, const std::string &bytes) { write(path, bytes.data(), bytes.size()); }

inline bool read(const std::string &path, std::string *out) {
    out->clear();
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) out->append(chunk, n);
    fclose(f);
    return true;
}

// Runs step with the run's folder as the working folder, then goes back;
// relative file names then land in the scratch folder.
template <typename Step> void in_folder(Step step);

// A property that does not hold: say which, then stop the run.
[[noreturn]] inline void fail(const char *what) {
    fprintf(stderr, "property broken: %s\n", what);
    abort();
}

inline void check(bool holds, const char *what) {
    if (!holds) fail(what);
}

template <typename Step> void in_folder(Step step) {
    static const int scratch = open(folder().c_str(), O_RDONLY | O_DIRECTORY);
    static const int home = open(".", O_RDONLY | O_DIRECTORY);
    check(scratch >= 0 && home >= 0 && fchdir(scratch) == 0, "into the scratch folder");
    step();
    check(fchdir(home) == 0, "back to the working folder");
}

} // namespace fuzz_files

#endif
