// The window-size file "launcher-window.ini" beside the settings file: the
// launcher window's logical size, kept between runs.
#ifndef PALVO_LAUNCHER_WINDOW_SIZE_H
#define PALVO_LAUNCHER_WINDOW_SIZE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { LAUNCHER_WINDOW_DEFAULT_WIDTH = 1100, LAUNCHER_WINDOW_DEFAULT_HEIGHT = 880 };

// 1 when value is a decimal integer in 200..16384 followed only by blanks,
// tabs, CR or LF; *out then holds it.
int launcher_window_dimension(const char *value, int *out);
// The file's path for a settings path; 0 when there is no file (null or empty
// settings path, or the name does not fit).
int launcher_window_size_path(const char *settings_path, char *out, size_t size);
// The size the file gives, or 1100 x 880 when it is missing or not valid.
void launcher_window_size_read(const char *path, int *width, int *height);
// 1 when the file was written.
int launcher_window_size_write(const char *path, int width, int height);

#ifdef __cplusplus
}
#endif

#endif
