// A test host whose job callbacks follow a script: report progress steps,
// optionally sleeping or waiting for the test's go-ahead between them, then
// answer with a result, an output path and a message. The callbacks run on
// the launcher's job worker; the test drives the UI side.
#ifndef PALVO_TEST_SCRIPTED_JOBS_H
#define PALVO_TEST_SCRIPTED_JOBS_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdio.h>
#include <string>
#include <thread>
#include <vector>

#include "core/api/palvo_launcher_api.h"

struct JobStep {
    float fraction;
    std::string text;
    int sleep_ms; // after reporting
};

struct JobScript {
    std::vector<JobStep> steps;
    int result = 1;
    std::string output;
    std::string message;
    bool gated = false; // wait for release() before each step and before answering
};

class ScriptedJobs {
  public:
    static ScriptedJobs &get() {
        static ScriptedJobs jobs;
        return jobs;
    }

    // The script for the next call of each callback kind, in call order.
    void push(JobScript script) {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_.push_back(std::move(script));
    }
    void reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_.clear();
        calls_.clear();
        released_ = reached_ = 0;
    }
    // Lets a gated script take one more step (each report, and the answer,
    // is one step).
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++released_;
        cv_.notify_all();
    }
    // Waits until gated scripts have taken n steps in all since the reset;
    // false after ten seconds.
    bool wait_reached(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return reached_ >= n; });
    }
    // "<callback>:<source>" of every call, in order.
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

    // Runs the next script as a callback named `name` would.
    int32_t run(const char *name, const char *source, char *output, int32_t output_capacity, char *message,
                int32_t message_capacity, PalvoLauncherCProgressFn progress, void *job) {
        JobScript script;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(std::string(name) + ":" + (source ? source : "(null)"));
            if (!scripts_.empty()) {
                script = scripts_.front();
                scripts_.erase(scripts_.begin());
            }
        }
        for (const JobStep &s : script.steps) {
            if (script.gated) take_release();
            if (progress) progress(job, s.fraction, s.text.c_str());
            if (script.gated) mark_reached();
            if (s.sleep_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.sleep_ms));
        }
        if (script.gated) take_release();
        if (output && output_capacity > 0) snprintf(output, static_cast<size_t>(output_capacity), "%s", script.output.c_str());
        if (message && message_capacity > 0) {
            snprintf(message, static_cast<size_t>(message_capacity), "%s", script.message.c_str());
        }
        if (script.gated) mark_reached();
        return script.result;
    }

    static int32_t prepare_disc(const char *source, char *output, int32_t cap, char *message, int32_t mcap,
                                PalvoLauncherCProgressFn progress, void *job) {
        return get().run("prepare", source, output, cap, message, mcap, progress, job);
    }
    static int32_t rebuild(const char *source, char *output, int32_t cap, char *message, int32_t mcap,
                           PalvoLauncherCProgressFn progress, void *job) {
        return get().run("rebuild", source, output, cap, message, mcap, progress, job);
    }
    static int32_t pgo(const char *source, char *output, int32_t cap, char *message, int32_t mcap,
                       PalvoLauncherCProgressFn progress, void *job) {
        return get().run("pgo", source, output, cap, message, mcap, progress, job);
    }
    static int32_t toolchain(int32_t mode, const char *zip, char *message, int32_t mcap,
                             PalvoLauncherCProgressFn progress, void *job) {
        std::string source = std::to_string(mode) + "," + (zip ? zip : "(null)");
        return get().run("toolchain", source.c_str(), nullptr, 0, message, mcap, progress, job);
    }
    static int32_t bios_prepare(const char *bios, char *message, int32_t mcap, PalvoLauncherCProgressFn progress,
                                void *job) {
        return get().run("bios", bios, nullptr, 0, message, mcap, progress, job);
    }

    static int32_t import(void *, const char *package, const char *feature, const char *resource, const char *path,
                          const char *game, PalvoLauncherCProgressFn progress, void *job, char *message,
                          int32_t mcap) {
        std::string source = std::string(package) + "," + feature + "," + resource + "," + path + "," + game;
        return get().run("import", source.c_str(), nullptr, 0, message, mcap, progress, job);
    }

  private:
    void take_release() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return released_ > 0; });
        --released_;
    }
    void mark_reached() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++reached_;
        cv_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<JobScript> scripts_;
    std::vector<std::string> calls_;
    int released_ = 0, reached_ = 0;
};

#endif
