/*
 * Shows a file dialog by running zenity or kdialog and reading the chosen path from its standard
 * output. launcher_dialog_run gets the tool from launcher_dialog_tool, has launcher_dialog_argv
 * turn the request into that tool's arguments, spawns it, and maps its exit status and text to an
 * outcome. The call blocks until the dialog ends, with no time limit. No shell is involved, so
 * titles and paths need no quoting.
 */
#include "platform/launcher_dialog_exec.h"

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/launcher_child_run.h"

extern char **environ;

// An empty PATH entry means the working folder: "/usr/bin::/opt" tries "/usr/bin", "." and "/opt".
// The loop condition is <= so that the empty entry after a final colon is tried too.
bool launcher_program_on_path(const char *program) {
    const char *path = std::getenv("PATH");
    if (!path || !*path) return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (launcher_program_file_ok(candidate.c_str())) return true;
        start = end + 1;
    }
    return false;
}

namespace {

// Either display system is enough, and a variable that is set but empty counts as absent.
bool display_present() {
    const char *x = std::getenv("DISPLAY");
    const char *wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

std::string joined_globs(const std::vector<std::string> &patterns) {
    std::string globs;
    for (const std::string &p : patterns) {
        if (!globs.empty()) globs += ' ';
        globs += p;
    }
    return globs;
}

// Gives the name first: "Images | *.png *.jpg". Without a description the globs stand in as the
// name.
std::string zenity_filter(const std::string &description, const std::vector<std::string> &patterns) {
    const std::string globs = joined_globs(patterns);
    const std::string name = description.empty() ? globs : description;
    return name + " | " + globs;
}

// kdialog takes every filter in one argument, a line each.
std::string kdialog_filter(const LauncherDialogRequest &r) {
    std::string globs = joined_globs(r.patterns);
    // The order is the reverse of zenity's: "*.png *.jpg|Images".
    std::string filter = r.filter_description.empty() ? globs : globs + "|" + r.filter_description;
    for (const auto &more : r.more_filters) filter += "\n" + joined_globs(more.second) + "|" + more.first;
    return filter;
}

}  // namespace

// zenity wins when both are installed. Nothing is cached, so each call looks at the environment
// and PATH again.
LauncherDialogTool launcher_dialog_tool(void) {
    if (!display_present()) return LAUNCHER_DIALOG_NONE;
    if (launcher_program_on_path("zenity")) return LAUNCHER_DIALOG_ZENITY;
    if (launcher_program_on_path("kdialog")) return LAUNCHER_DIALOG_KDIALOG;
    return LAUNCHER_DIALOG_NONE;
}

// Builds the arguments and starts nothing. LAUNCHER_DIALOG_NONE gives an empty list, which
// launcher_dialog_run reports as a failure. For zenity each value sits in one element with its
// option, so a leading dash cannot turn it into another option.
std::vector<std::string> launcher_dialog_argv(LauncherDialogTool tool, const LauncherDialogRequest &r) {
    std::vector<std::string> argv;
    if (tool == LAUNCHER_DIALOG_ZENITY) {
        argv = {"zenity", "--file-selection", "--title=" + r.title};
        if (r.kind == LAUNCHER_DIALOG_SAVE) {
            argv.push_back("--save");
            argv.push_back("--confirm-overwrite");
        }
        if (r.kind == LAUNCHER_DIALOG_FOLDER) argv.push_back("--directory");
        if (!r.start.empty()) argv.push_back("--filename=" + r.start);
        // The further filters are added only when the main patterns exist; the kdialog branch
        // keeps the same rule.
        if (r.kind != LAUNCHER_DIALOG_FOLDER && !r.patterns.empty()) {
            argv.push_back("--file-filter=" + zenity_filter(r.filter_description, r.patterns));
            for (const auto &more : r.more_filters) {
                argv.push_back("--file-filter=" + zenity_filter(more.first, more.second));
            }
        }
    } else if (tool == LAUNCHER_DIALOG_KDIALOG) {
        argv = {"kdialog", "--title", r.title};
        if (r.kind == LAUNCHER_DIALOG_OPEN) argv.push_back("--getopenfilename");
        if (r.kind == LAUNCHER_DIALOG_SAVE) argv.push_back("--getsavefilename");
        if (r.kind == LAUNCHER_DIALOG_FOLDER) argv.push_back("--getexistingdirectory");
        // kdialog takes the start location as a positional argument; a name
        // that begins with a dash must not read as an option.
        const std::string start = r.start.empty() ? "." : r.start;
        argv.push_back(start[0] == '-' ? "./" + start : start);
        if (r.kind != LAUNCHER_DIALOG_FOLDER && !r.patterns.empty()) argv.push_back(kdialog_filter(r));
    }
    return argv;
}

LauncherDialogOutcome launcher_dialog_run(const LauncherDialogRequest &request, std::string *path) {
    path->clear();
    const std::vector<std::string> args = launcher_dialog_argv(launcher_dialog_tool(), request);
    if (args.empty()) return LAUNCHER_DIALOG_FAILED;

    int out[2];
    if (pipe(out) != 0) return LAUNCHER_DIALOG_FAILED;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These run in the child in this order: the write end has to become standard output before the
    // pipe's own descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    std::vector<char *> argv;
    // The pointers lead into the strings of args, which must stay unchanged until posix_spawnp
    // returns.
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, read never reports the end and the loop below would
    // hang.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return LAUNCHER_DIALOG_FAILED;
    }

    std::string text;
    char chunk[4096];
    // The output is drained before waitpid, because a child blocked on a full pipe would never
    // end.
    for (;;) {
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n > 0) {
            text.append(chunk, size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return LAUNCHER_DIALOG_FAILED;
    const int code = WEXITSTATUS(status);
    // Status 1 is taken as the user's cancel; other non-zero codes and an end by signal are
    // failures.
    if (code == 1) return LAUNCHER_DIALOG_CANCELLED;
    if (code != 0) return LAUNCHER_DIALOG_FAILED;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Status 0 with nothing but line ends counts as a cancel, so LAUNCHER_DIALOG_CHOSEN comes with
    // a path that is not empty.
    if (text.empty()) return LAUNCHER_DIALOG_CANCELLED;
    *path = text;
    return LAUNCHER_DIALOG_CHOSEN;
}
