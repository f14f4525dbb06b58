// Runs the desktop's dialog program (zenity, else kdialog) with an argument
// vector, never through a shell.
#ifndef LAUNCHER_DIALOG_EXEC_H
#define LAUNCHER_DIALOG_EXEC_H

#include <string>
#include <utility>
#include <vector>

enum LauncherDialogTool { LAUNCHER_DIALOG_NONE, LAUNCHER_DIALOG_ZENITY, LAUNCHER_DIALOG_KDIALOG };

enum LauncherDialogKind { LAUNCHER_DIALOG_OPEN, LAUNCHER_DIALOG_SAVE, LAUNCHER_DIALOG_FOLDER };

struct LauncherDialogRequest {
    LauncherDialogKind kind;
    std::string title;
    std::string start;  // start folder or file, may be empty
    std::vector<std::string> patterns;
    std::string filter_description;
    // Filters offered after the first: a description and its patterns each.
    std::vector<std::pair<std::string, std::vector<std::string>>> more_filters;
};

// True when PATH names a folder holding the program as an executable file.
bool launcher_program_on_path(const char *program);

// The tool that can run now: on PATH, with a display to show on.
LauncherDialogTool launcher_dialog_tool(void);

std::vector<std::string> launcher_dialog_argv(LauncherDialogTool tool, const LauncherDialogRequest &request);

enum LauncherDialogOutcome { LAUNCHER_DIALOG_CHOSEN, LAUNCHER_DIALOG_CANCELLED, LAUNCHER_DIALOG_FAILED };

// Runs the dialog; a chosen path lands in path without its line end.
LauncherDialogOutcome launcher_dialog_run(const LauncherDialogRequest &request, std::string *path);

#endif
