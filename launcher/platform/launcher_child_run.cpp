/*
 * Runs one program, copying its output to a file and the start of its error text into a string,
 * under a deadline and a stop flag. launcher_child_run makes the file and two pipes, spawn starts
 * the child on their write ends, and one poll loop moves the data until both pipes close and the
 * child is reaped. When the loop ends in another way, the child is killed and still waited for, so
 * that no zombie stays behind.
 */
#include "platform/launcher_child_run.h"

#include "platform/files/launcher_files.h"
#include "platform/platform_spawn.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace {

// A monotonic clock does not jump when the system time is set, so the time limit keeps its length.
double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// The -1 makes a second call harmless, and poll skips negative descriptors, so the loop can keep a
// closed pipe in its list.
void close_fd(int *fd) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
}

// The file actions run in the child in the order added, so closing everything from 3 up has to
// come after both dup2 steps. err keeps the first failure and skips the steps after it. argv[0]
// must be a path, as posix_spawn does not search PATH.
pid_t spawn(const char *const *argv, int out_write, int err_write) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    int err = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!err) err = posix_spawn_file_actions_adddup2(&actions, out_write, STDOUT_FILENO);
    if (!err) err = posix_spawn_file_actions_adddup2(&actions, err_write, STDERR_FILENO);
    if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!err) err = launcher_spawnattr_default_signals(&attr);
    pid_t pid = -1;
    if (!err) err = posix_spawn(&pid, argv[0], &actions, &attr, const_cast<char *const *>(argv), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err ? -1 : pid;
}

// Gives 0 to 255 for a normal exit, 256 for an end by signal or a failed waitpid, and -1 while the
// child still runs, which needs block to be false.
int wait_status(pid_t pid, bool block) {
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, block ? 0 : WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 256;
        if (r == 0) return -1;
        if (errno != EINTR) return 256;
    }
}

}  // namespace

int launcher_program_file_ok(const char *path) {
    struct stat st {};
    return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

LauncherChildOutcome launcher_child_run(LauncherChildRun *run) {
    run->exit_code = -1;
    run->err_text.clear();
    if (!run->argv || !run->argv[0] || !run->out_path || !*run->out_path) return LAUNCHER_CHILD_NOT_STARTED;
    int out_file = open(run->out_path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out_file < 0) return LAUNCHER_CHILD_NOT_STARTED;
    int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
        close_fd(&out_pipe[0]);
        close_fd(&out_pipe[1]);
        close(out_file);
        return LAUNCHER_CHILD_NOT_STARTED;
    }
    const pid_t pid = spawn(run->argv, out_pipe[1], err_pipe[1]);
    // The parent's write ends must go, or the reads below would never see the end of the data.
    close_fd(&out_pipe[1]);
    close_fd(&err_pipe[1]);
    if (pid < 0) {
        close_fd(&out_pipe[0]);
        close_fd(&err_pipe[0]);
        close(out_file);
        return LAUNCHER_CHILD_NOT_STARTED;
    }

    const double deadline = now_ms() + double(run->timeout_ms);
    size_t written = 0;
    LauncherChildOutcome outcome = LAUNCHER_CHILD_EXITED;
    char chunk[65536];
    int status = -1;
    // Both pipes are read until they close, then the child is reaped; the
    // stop flag and the deadline are looked at between short waits.
    for (;;) {
        if (run->stop && run->stop->load()) {
            outcome = LAUNCHER_CHILD_STOPPED;
            break;
        }
        const double left = deadline - now_ms();
        if (left <= 0.0) {
            outcome = LAUNCHER_CHILD_TIMED_OUT;
            break;
        }
        // A program may close its output and run on, so it is checked every 10 ms while the stop
        // flag and the deadline still apply.
        if (out_pipe[0] < 0 && err_pipe[0] < 0) {
            status = wait_status(pid, false);
            if (status >= 0) break;
            usleep(10000);
            continue;
        }
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        // Waits at most about 50 ms so that the stop flag is noticed soon. Near the deadline the
        // wait is rounded up: 20.4 ms left gives 21.
        const int ready = poll(fds, 2, left < 50.0 ? int(left) + 1 : 50);
        if (ready < 0 && errno != EINTR) {
            outcome = LAUNCHER_CHILD_WRITE_FAILED;
            break;
        }
        if (ready <= 0) continue;
        if (fds[0].revents) {
            const ssize_t n = read(out_pipe[0], chunk, sizeof chunk);
            if (n > 0) {
                size_t keep = size_t(n);
                const bool over = written + keep > run->out_cap;
                // written is at most out_cap here, so this is at least 1. With out_cap 100, 90
                // written and 30 read, 11 bytes are kept and the file ends at 101.
                if (over) keep = run->out_cap + 1 - written;
                if (!launcher_fd_write_all(out_file, chunk, keep)) {
                    outcome = LAUNCHER_CHILD_WRITE_FAILED;
                    break;
                }
                written += keep;
                if (over) {
                    outcome = LAUNCHER_CHILD_OUT_TOO_LARGE;
                    break;
                }
            } else if (n == 0 || errno != EINTR) {
                close_fd(&out_pipe[0]);
            }
        }
        if (fds[1].revents) {
            const ssize_t n = read(err_pipe[0], chunk, sizeof chunk);
            if (n > 0) {
                const size_t room = run->err_cap > run->err_text.size() ? run->err_cap - run->err_text.size() : 0;
                // Bytes past err_cap are read and dropped; left in the pipe, they could fill it
                // and block the child.
                run->err_text.append(chunk, size_t(n) < room ? size_t(n) : room);
            } else if (n == 0 || errno != EINTR) {
                close_fd(&err_pipe[0]);
            }
        }
    }
    if (outcome != LAUNCHER_CHILD_EXITED) {
        kill(pid, SIGKILL);
        wait_status(pid, true);
    } else {
        run->exit_code = status;
    }
    close_fd(&out_pipe[0]);
    close_fd(&err_pipe[0]);
    // close can report a late write error. It changes only a normal exit, so an earlier reason is
    // not hidden.
    if (close(out_file) != 0 && outcome == LAUNCHER_CHILD_EXITED) outcome = LAUNCHER_CHILD_WRITE_FAILED;
    return outcome;
}
