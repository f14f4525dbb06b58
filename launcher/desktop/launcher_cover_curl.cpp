// The default cover fetcher: the system's curl, run with an argument vector.
// "-q" comes first so no user configuration file applies; only https is
// spoken, redirects are followed to https only, and the answer is capped at
// the largest picture the check accepts.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "desktop/launcher_cover.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_child_run.h"

namespace {

const char kCurl[] = "/usr/bin/curl";
const size_t kAnswerCap = 8u * 1024u * 1024u;
// curl's own limits: the transfer gives up after 20 s, the run is killed
// after 30.
const int kRunTimeoutMs = 30000;
// curl's exit codes: an HTTP error status with --fail, and an announced size
// over --max-filesize.
const int kCurlHttpError = 22;
const int kCurlTooLarge = 63;

bool url_ok(const char *url) {
    if (!url || strncmp(url, "https://", 8) != 0 || !url[8] || strlen(url) > 447) return false;
    for (const char *p = url + 8; *p; ++p) {
        const char c = *p;
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '/' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The HTTP status curl wrote: three digits, else 0; -1 when what it wrote
// is not a status at all.
int http_status(const std::string &text) {
    if (text.size() < 3 || (text.size() > 3 && text[3] >= '0' && text[3] <= '9')) return -1;
    for (int i = 0; i < 3; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
    }
    return atoi(text.substr(0, 3).c_str());
}

}  // namespace

int launcher_cover_tool_available(void) { return launcher_program_file_ok(kCurl); }

int launcher_cover_fetch_curl(void *, const char *url, const char *dest) {
    if (!launcher_cover_tool_available()) return LAUNCHER_FETCH_NO_TOOL;
    if (!url_ok(url) || !dest || !*dest || strlen(dest) >= 1040) return LAUNCHER_FETCH_FAILED;
    launcher_file_remove(dest);
    // -q must come first to keep ~/.curlrc out; --fail keeps the bodies of
    // error answers out of the file.
    const char *const argv[] = {kCurl, "-q", "-s", "-L", "--fail", "--max-time", "20", "--max-redirs", "5",
                                "--max-filesize", "8388608", "--proto", "=https", "--proto-redir", "=https",
                                "-w", "%{stderr}%{http_code}", url, nullptr};
    LauncherChildRun run;
    run.argv = argv;
    run.out_path = dest;
    run.out_cap = kAnswerCap;
    run.err_cap = 8;
    run.timeout_ms = kRunTimeoutMs;
    run.stop = launcher_cover_stop_flag();
    const LauncherChildOutcome outcome = launcher_child_run(&run);
    if (outcome == LAUNCHER_CHILD_OUT_TOO_LARGE) return LAUNCHER_FETCH_OK;
    const int status = outcome == LAUNCHER_CHILD_EXITED ? http_status(run.err_text) : -1;
    if (status >= 0 && run.exit_code == kCurlTooLarge) return LAUNCHER_FETCH_OK;
    if (status == 200 && run.exit_code == 0) return LAUNCHER_FETCH_OK;
    launcher_file_remove(dest);
    const bool answered = run.exit_code == 0 || run.exit_code == kCurlHttpError;
    return status == 404 && answered ? LAUNCHER_FETCH_NOT_FOUND : LAUNCHER_FETCH_FAILED;
}
