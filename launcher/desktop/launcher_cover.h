// Cover art for the current game, fetched from the https source the game
// descriptor names ("https://host/path/{serial}.jpg"), checked to be a PNG or
// JPEG picture of sensible size and stored as "launcher-cover.jpg" in the
// game's folder. The download runs as one background job that the UI polls.
#ifndef LAUNCHER_COVER_H
#define LAUNCHER_COVER_H

#include <stddef.h>

#include <atomic>

// Results of a fetcher, the function that downloads one URL to one file.
enum LauncherFetchResult {
    LAUNCHER_FETCH_OK = 0,
    LAUNCHER_FETCH_NOT_FOUND = 1,  // HTTP 404
    LAUNCHER_FETCH_FAILED = 2,
    LAUNCHER_FETCH_NO_TOOL = 3
};

// The cover job's states and the results of a cover fetch.
enum LauncherCoverState {
    LAUNCHER_COVER_IDLE = 0,
    LAUNCHER_COVER_RUNNING = 1,
    LAUNCHER_COVER_SAVED = 2,
    LAUNCHER_COVER_NOT_AT_SOURCE = 3,
    LAUNCHER_COVER_NO_NETWORK = 4,
    LAUNCHER_COVER_NOT_A_PICTURE = 5,
    LAUNCHER_COVER_NO_SERIAL = 6,
    LAUNCHER_COVER_NO_TOOL = 7,
    LAUNCHER_COVER_CANNOT_SAVE = 8,
    LAUNCHER_COVER_NO_SOURCE = 9
};

typedef int (*CoverFetchFn)(void *user, const char *url, const char *dest_path);

// "slus_012.34", "SLUS01234", "slus-01234" all give "SLUS-01234" (10
// characters and a zero in a 16-byte buffer); 1 on success, else 0.
int launcher_cover_serial(const char *text, char out[16]);
// 1 when the template is an https address of letters, digits, ".", "_", "/"
// and "-" under 400 characters holding at least one "{serial}".
int launcher_cover_template_ok(const char *url_template);
// The template with every "{serial}" replaced by the normalised serial; 0
// with out emptied when the template or the serial is refused or it does not
// fit.
int launcher_cover_url(const char *url_template, const char *serial, char *out, size_t out_size);
// 1 when a download may be offered: the template is valid and the game has
// no art yet.
int launcher_cover_fetch_offered(const char *url_template, int has_art);
// 1 when the download tool is on this system.
int launcher_cover_tool_available(void);
// 1 when the file is a PNG or JPEG of 1,024 bytes to 8 MiB whose sides lie in
// 64..4096, with its size; else 0 and both sizes 0. Outputs may be null.
int launcher_cover_check_file(const char *path, int *width, int *height);
// The default fetcher: the system's curl, over https only. An answer larger
// than the picture check allows is stopped at one byte over the limit and
// handed on as downloaded, so the check refuses it as not a picture.
int launcher_cover_fetch_curl(void *user, const char *url, const char *dest_path);
// Tries the serials in order and stores the first picture that comes back
// at dest_path; a cover fetch result 2..9. serial_used (16 bytes) receives
// the serial that was saved, else "".
int launcher_cover_fetch_sync(const char *url_template, const char *const *serials, int serial_count,
                              const char *dest_path, CoverFetchFn fetch, void *user, char *serial_used);
// The text shown for a cover fetch result; "" for any other code.
const char *launcher_cover_state_text(int code);

// The background job (one per process). Start: 1 when its worker started;
// 0 when a job runs already or the destination is unusable.
int launcher_cover_job_start(const char *url_template, const char *const *serials, int serial_count,
                             const char *dest_path, CoverFetchFn fetch, void *user);
// LAUNCHER_COVER_IDLE, LAUNCHER_COVER_RUNNING, else the finished job's
// result, with the saved serial copied into serial_used (16 bytes) when it is
// given.
int launcher_cover_job_poll(char *serial_used);
// 1 once after a job ended (the notice is then taken), else 0.
int launcher_cover_job_take_finished(void);
// Called by the job's worker when it ends (from that thread), so the UI can
// wake up and show the result; null for none.
void launcher_cover_job_set_notify(void (*notify)(void));
// The window is closing: a running download is stopped, its worker joined
// and its temporary files removed. The job is idle afterwards.
void launcher_cover_job_shutdown(void);
// Set while a shutdown asks the running fetch to stop; fetchers look at it.
const std::atomic<bool> *launcher_cover_stop_flag(void);

#endif
