// Runs a program for a test and collects its exit code and output.
#ifndef PALVO_TEST_RUN_PROGRAM_H
#define PALVO_TEST_RUN_PROGRAM_H

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "test_files.h"

extern char **environ;

namespace testfs {

// Variables to set ("NAME", "value") or remove ("NAME", null) for a child.
using EnvChanges = std::vector<std::pair<std::string, const char *>>;

// How a window test's launcher runs: Mesa's software renderer on the calling
// thread, and message boxes on standard error only (a box under a virtual X
// server waits for ever).
inline EnvChanges window_runner_env() {
    return {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"LP_NUM_THREADS", "0"}, {"PALVO_MESSAGEBOX_STDERR_ONLY", "1"}};
}

// The runner's environment with a hidden window driven by the UI script
// (null: none), then the test's own changes.
inline EnvChanges window_test_env(const char *script, const EnvChanges &more = {}) {
    EnvChanges env = window_runner_env();
    env.insert(env.end(), {{"JNX_TEST_HIDDEN", "1"}, {"JNX_SCRIPT", script}});
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

// The changes as arguments of env(1) in a shell command: "-u 'NAME'" for a
// removal, then 'NAME=value' words, each followed by a space.
inline std::string env_words(const EnvChanges &env) {
    auto quoted = [](const std::string &text) {
        std::string q = "'";
        for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string unset, set;
    for (const auto &c : env) {
        if (c.second) set += quoted(c.first + "=" + c.second) + " ";
        else unset += "-u " + quoted(c.first) + " ";
    }
    return unset + set;
}

struct ProgramResult {
    int exit_code = -1; // -1 when it did not exit normally
    std::string out, err;
};

// Runs argv[0] with argv in cwd (empty: this process's). env_changes set
// ("NAME", "value") or remove ("NAME", null) variables for the child only.
inline ProgramResult run_program(const std::vector<std::string> &argv, const std::string &cwd,
                                 const EnvChanges &env_changes = {}) {
    ProgramResult result;
    TempDir io;
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        bool changed = false;
        for (const auto &c : env_changes)
            if (entry.compare(0, c.first.size() + 1, c.first + "=") == 0) changed = true;
        if (!changed) env.push_back(entry);
    }
    for (const auto &c : env_changes)
        if (c.second) env.push_back(c.first + "=" + c.second);
    std::vector<char *> envp, args;
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = argv;
    for (std::string &a : argv_copy) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return result;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.out = read_file(io.file("out"));
    result.err = read_file(io.file("err"));
    return result;
}

} // namespace testfs

#endif
