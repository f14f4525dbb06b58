// Runs a helper program (the cover download tool) with an argument vector,
// never through a shell, and waits for it within a time limit. Its standard
// output goes to a file with a size cap, its standard error into a short
// text; a stop flag set from another thread ends the run at once.
#ifndef LAUNCHER_CHILD_RUN_H
#define LAUNCHER_CHILD_RUN_H

#include <stddef.h>

#include <atomic>
#include <string>

enum LauncherChildOutcome {
    LAUNCHER_CHILD_EXITED = 0,       // it ended by itself; exit_code holds its status
    LAUNCHER_CHILD_NOT_STARTED = 1,  // the program could not be started, or the output file not created
    LAUNCHER_CHILD_TIMED_OUT = 2,    // killed at the time limit
    LAUNCHER_CHILD_OUT_TOO_LARGE = 3,// killed once its output passed out_cap; the file holds out_cap + 1 bytes
    LAUNCHER_CHILD_STOPPED = 4,      // killed because *stop became true
    LAUNCHER_CHILD_WRITE_FAILED = 5  // killed because the output file could not be written
};

struct LauncherChildRun {
    const char *const *argv = nullptr;  // argv[0] is the program's absolute path; null-terminated
    const char *out_path = nullptr;     // created anew (an old file is replaced)
    size_t out_cap = 0;
    size_t err_cap = 0;                 // bytes of standard error kept in err_text
    int timeout_ms = 0;
    const std::atomic<bool> *stop = nullptr;  // may be null
    // Results.
    int exit_code = -1;  // the exit status when it exited, else -1
    std::string err_text;
};

LauncherChildOutcome launcher_child_run(LauncherChildRun *run);

// 1 when path is a regular file this process may execute.
int launcher_program_file_ok(const char *path);

#endif
