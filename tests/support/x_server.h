// How a window test starts the virtual X server its program runs under:
// always through with_x_server.sh (beside this file), which gives each run a
// server of its own on a free display, with -noreset, and stops it after the
// program however the program ends. A test target that includes this is
// declared with palvo_add_gtest(... WINDOW), which passes the script's path.
#ifndef PALVO_TEST_X_SERVER_H
#define PALVO_TEST_X_SERVER_H

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#ifndef PALVO_WITH_X_SERVER
#error "a test that starts an X server is declared with palvo_add_gtest(... WINDOW)"
#endif

extern char **environ;

namespace testfs {

struct XServerOptions {
    std::string screen = "1920x1200x24";  // width x height x depth
    int timeout_s = 120;                  // the program is killed after that long; 0: never
    int start_timeout_s = 0;              // the server must give its display within that; 0: the script's
    std::vector<std::string> server_args; // more options for the server, e.g. {"-dpi", "144"}
};

// The argument vector that runs `command` (a program and its arguments)
// under a server of its own; DISPLAY names that server in its environment.
inline std::vector<std::string> under_x_server(const std::vector<std::string> &command,
                                               const XServerOptions &options = {}) {
    std::vector<std::string> argv = {PALVO_WITH_X_SERVER, "--screen", options.screen};
    if (options.timeout_s > 0) argv.insert(argv.end(), {"--timeout", std::to_string(options.timeout_s)});
    if (options.start_timeout_s > 0)
        argv.insert(argv.end(), {"--start-timeout", std::to_string(options.start_timeout_s)});
    argv.insert(argv.end(), options.server_args.begin(), options.server_args.end());
    argv.push_back("--");
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// The same for a shell command line: the quoted words to put before the
// program and its arguments, ending with a space.
inline std::string under_x_server_words(const XServerOptions &options = {}) {
    std::string words;
    for (const std::string &word : under_x_server({}, options)) {
        words += "'";
        for (char c : word) words += c == '\'' ? std::string("'\\''") : std::string(1, c);
        words += "' ";
    }
    return words;
}

// A server for the test's own process, as long as this lives: the script
// runs a command that prints DISPLAY and then waits for its standard input
// to close, which the destructor (or the end of this process) does.
class XServerForThisProcess {
  public:
    explicit XServerForThisProcess(const XServerOptions &options = {}) {
        int to_child[2], from_child[2];
        if (pipe2(to_child, O_CLOEXEC) != 0) return;
        if (pipe2(from_child, O_CLOEXEC) != 0) {
            close(to_child[0]);
            close(to_child[1]);
            return;
        }
        XServerOptions forever = options;
        forever.timeout_s = 0;
        std::vector<std::string> argv =
            under_x_server({"/bin/sh", "-c", "printf '%s\\n' \"$DISPLAY\" && exec cat >/dev/null"}, forever);
        std::vector<char *> args;
        for (std::string &a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        hold_ = to_child[1];
        char c;
        while (pid_ > 0 && read(from_child[0], &c, 1) == 1 && c != '\n') display_ += c;
        close(from_child[0]);
        if (display_.empty() || display_[0] != ':') display_.clear();
    }
    ~XServerForThisProcess() {
        if (hold_ >= 0) close(hold_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    XServerForThisProcess(const XServerForThisProcess &) = delete;
    XServerForThisProcess &operator=(const XServerForThisProcess &) = delete;

    // ":N", or empty when the server did not start.
    const std::string &display() const { return display_; }

  private:
    pid_t pid_ = -1;
    int hold_ = -1;
    std::string display_;
};

} // namespace testfs

#endif
