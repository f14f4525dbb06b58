/*
 * Collects failed saves as sentences for the window, behind one mutex. launcher_save_failed turns
 * an errno into text and passes it to launcher_save_refused, which drops causes already known and
 * queues the rest. Count, text and dismiss work on the queue alone, while reset also empties the
 * list of known causes.
 */
#include "core/launcher_save_notice.h"

#include <stdio.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "platform/files/launcher_files.h"

namespace {

struct Cause {
    std::string path;
    std::string why;
};

struct Notices {
    std::mutex lock;
    std::vector<Cause> known;  // every cause seen, shown or dismissed
    std::vector<std::string> waiting;
};

// Built on first use, so a report made during static initialisation finds it ready.
Notices &notices() {
    static Notices n;
    return n;
}

// The path as the player finds it: a name relative to the working folder
// gets its folder.
std::string shown_path(const char *path) {
    char full[1024];
    // When no absolute path can be had, the name is shown as it was given.
    if (path[0] != '/' && launcher_absolute_path(path, full, sizeof full)) return full;
    return path;
}

} // namespace

void launcher_save_refused(const char *path, const char *why) {
    if (!path || !*path) return;
    const Cause cause{shown_path(path), why && *why ? why : "unknown error"};
    Notices &n = notices();
    std::lock_guard<std::mutex> hold(n.lock);
    for (const Cause &c : n.known) {
        // The reason counts too: one file failing for two different reasons gives two notices.
        if (c.why == cause.why && c.path == cause.path) return;
    }
    n.known.push_back(cause);
    // Added together with the known entry under one lock, so two threads reporting the same cause
    // queue it once.
    n.waiting.push_back("Could not save " + cause.path + ": " + cause.why + ".");
}

void launcher_save_failed(const char *path, int error) {
    launcher_save_refused(path, error ? launcher_file_error_text(error) : nullptr);
}

extern "C" void palvo_launcher_report_save_failure(const char *path, int error) { launcher_save_failed(path, error); }

int launcher_save_notice_count(void) {
    Notices &n = notices();
    std::lock_guard<std::mutex> hold(n.lock);
    return static_cast<int>(n.waiting.size());
}

int launcher_save_notice_text(int index, char *out, size_t size) {
    Notices &n = notices();
    std::lock_guard<std::mutex> hold(n.lock);
    // The queue may have been dismissed since the caller asked for the count, so the index is
    // checked again under the lock.
    if (index < 0 || static_cast<size_t>(index) >= n.waiting.size()) return 0;
    if (out && size) snprintf(out, size, "%s", n.waiting[static_cast<size_t>(index)].c_str());
    return 1;
}

void launcher_save_notices_dismiss(void) {
    Notices &n = notices();
    std::lock_guard<std::mutex> hold(n.lock);
    n.waiting.clear();
}

void launcher_save_notices_reset(void) {
    Notices &n = notices();
    std::lock_guard<std::mutex> hold(n.lock);
    n.waiting.clear();
    n.known.clear();
}
