/*
 * Keeps the launcher window's size in a small text file whose path is built from the directory of
 * the settings path. Reading falls back to the default size, and reading and parsing share one
 * strict number check. Writing formats the whole text first and then replaces the file in one
 * call.
 */
#include "core/launcher_window_size.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/files/launcher_files.h"

namespace {
const char kFileName[] = "launcher-window.ini";
const int kMin = 200, kMax = 16384;
} // namespace

extern "C" int launcher_window_dimension(const char *value, int *out) {
    // strtol would skip leading blanks and accept a sign, so the first character must itself be a
    // digit.
    if (!value || *value < '0' || *value > '9') return 0;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    char *end = nullptr;
    long n = strtol(value, &end, 10);
    if (errno == ERANGE) return 0;
    for (const char *p = end; *p; ++p)
        if (!strchr(" \t\r\n", *p)) return 0;
    if (n < kMin || n > kMax) return 0;
    if (out) *out = static_cast<int>(n);
    return 1;
}

extern "C" int launcher_window_size_path(const char *settings_path, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!settings_path || !*settings_path) return 0;
    const char *slash = strrchr(settings_path, '/');
    const char *back = strrchr(settings_path, '\\');
    // The later separator wins, so paths that mix both kinds work.
    if (back && (!slash || back > slash)) slash = back;
    size_t dir_len = slash ? static_cast<size_t>(slash - settings_path) + 1 : 0;
    // sizeof counts the terminator, 20 bytes in all: "cfg/config.ini" has a dir_len of 4 and needs
    // a size of 24.
    if (dir_len + sizeof kFileName > size) return 0;
    memcpy(out, settings_path, dir_len);
    memcpy(out + dir_len, kFileName, sizeof kFileName);
    return 1;
}

extern "C" void launcher_window_size_read(const char *path, int *width, int *height) {
    int w = 0, h = 0;
    FILE *f = launcher_file_open_read(path);
    if (f) {
        char line[256];
        LauncherLineResult got;
        while ((got = launcher_file_read_line(f, line, sizeof line)) != LAUNCHER_LINE_END) {
            if (got != LAUNCHER_LINE_OK) continue;
            static const char kW[] = "logical_width=", kH[] = "logical_height=";
            if (strncmp(line, kW, sizeof kW - 1) == 0) {
                // A bad line clears what an earlier one gave, so the last line for a key decides.
                if (!launcher_window_dimension(line + sizeof kW - 1, &w)) w = 0;
            } else if (strncmp(line, kH, sizeof kH - 1) == 0) {
                if (!launcher_window_dimension(line + sizeof kH - 1, &h)) h = 0;
            }
        }
        fclose(f);
    }
    // Both sides or neither: a file with only a good width still gives both defaults.
    bool valid = w > 0 && h > 0;
    if (width) *width = valid ? w : LAUNCHER_WINDOW_DEFAULT_WIDTH;
    if (height) *height = valid ? h : LAUNCHER_WINDOW_DEFAULT_HEIGHT;
}

extern "C" int launcher_window_size_write(const char *path, int width, int height) {
    if (!path || !*path) return 0;
    char text[128];
    int n = snprintf(text, sizeof text, "# Launcher dimensions in logical UI units.\nlogical_width=%d\nlogical_height=%d\n",
                     width, height);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return 0;
    return launcher_file_replace(path, text, static_cast<size_t>(n));
}
