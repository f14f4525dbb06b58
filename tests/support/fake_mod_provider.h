// A mod provider owned by the tests: every slot of the table is filled and
// answers from a scenario (results, delays, exceptions, progress values), and
// every call is logged with the thread it came from.
#ifndef PALVO_TEST_FAKE_MOD_PROVIDER_H
#define PALVO_TEST_FAKE_MOD_PROVIDER_H

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/mods/palvo_mod_provider.h"

enum class FakeThrow { None, Standard, Other };

struct FakeModScenario {
    int background = 0;  // background_preparation
    int conceal = 0;
    std::vector<PalvoLauncherCModFeature> features;
    std::vector<PalvoLauncherCModPackage> packages;
    int prepare_result = 0;
    std::vector<int> prepare_results;  // when given: the answers in call order, the last one repeated
    FakeThrow prepare_throws = FakeThrow::None;
    uint64_t revision = 1;
    FakeThrow revision_throws = FakeThrow::None;
    int commit_result = 1;
    FakeThrow commit_throws = FakeThrow::None;
    bool with_progress = true;   // offer commit with progress
    std::vector<float> progress;  // reported in order by commit with progress
    int step_ms = 0;              // pause after each report
    bool hold = false;            // after the steps, keep reporting until cancelled
    std::string last_error;
    std::string exception_text = "provider exploded";
    int slot_result = 1;          // answer of the other int slots
    bool unterminated = false;    // the record getters fill every byte, NUL included nowhere
};

struct FakeModCall {
    std::string slot;
    std::thread::id thread;
};

class FakeModProvider {
  public:
    explicit FakeModProvider(FakeModScenario scenario = {}) : scenario(std::move(scenario)) { fill(); }
    FakeModProvider(const FakeModProvider &) = delete;
    FakeModProvider &operator=(const FakeModProvider &) = delete;

    // A scenario from "key=value" pairs separated by ";": background, prepare
    // (result, results in call order separated by "/", or "std"/"other" to
    // throw), revision_throw, commit
    // (result or "std"/"other"), progress (values separated by "/", "nan"
    // allowed), step_ms, hold, error, plain (no commit with progress).
    static FakeModScenario parse(const char *text) {
        FakeModScenario s;
        std::stringstream in(text ? text : "");
        std::string pair;
        while (std::getline(in, pair, ';')) {
            const size_t eq = pair.find('=');
            const std::string key = pair.substr(0, eq), value = eq == std::string::npos ? "" : pair.substr(eq + 1);
            if (key == "background") s.background = std::atoi(value.c_str());
            else if (key == "prepare" && value.find('/') != std::string::npos) s.prepare_results = read_ints(value);
            else if (key == "prepare") read_result(value, &s.prepare_result, &s.prepare_throws);
            else if (key == "revision_throw") s.revision_throws = value == "other" ? FakeThrow::Other : FakeThrow::Standard;
            else if (key == "commit") read_result(value, &s.commit_result, &s.commit_throws);
            else if (key == "progress") s.progress = read_floats(value);
            else if (key == "step_ms") s.step_ms = std::atoi(value.c_str());
            else if (key == "hold") s.hold = value != "0";
            else if (key == "error") s.last_error = value;
            else if (key == "plain") s.with_progress = false;
        }
        return s;
    }

    static PalvoLauncherCModFeature feature(const char *package_id, const char *id, const char *title, int enabled = 1,
                                            int concealed = 0) {
        PalvoLauncherCModFeature f;
        std::memset(&f, 0, sizeof f);
        std::snprintf(f.package_id, sizeof f.package_id, "%s", package_id);
        std::snprintf(f.id, sizeof f.id, "%s", id);
        std::snprintf(f.title, sizeof f.title, "%s", title);
        f.enabled = enabled;
        f.concealed = concealed;
        return f;
    }

    std::vector<FakeModCall> calls() const {
        std::lock_guard<std::mutex> lock(log_mutex_);
        return log_;
    }
    int count(const std::string &slot) const {
        int n = 0;
        for (const FakeModCall &c : calls()) n += c.slot == slot;
        return n;
    }
    // The thread of the last call of the slot (a default id when never called).
    std::thread::id thread_of(const std::string &slot) const {
        std::thread::id id;
        for (const FakeModCall &c : calls())
            if (c.slot == slot) id = c.thread;
        return id;
    }
    void clear_log() {
        std::lock_guard<std::mutex> lock(log_mutex_);
        log_.clear();
    }
    // The report function's answers during the last commit with progress.
    std::vector<int> report_answers() const {
        std::lock_guard<std::mutex> lock(log_mutex_);
        return answers_;
    }

    FakeModScenario scenario;
    PalvoLauncherCModProvider table;

  private:
    static FakeModProvider *self(void *user) {
        FakeModProvider *p = static_cast<FakeModProvider *>(user);
        return p;
    }
    void log(const char *slot) {
        std::lock_guard<std::mutex> lock(log_mutex_);
        log_.push_back({slot, std::this_thread::get_id()});
    }
    static void read_result(const std::string &value, int *result, FakeThrow *throws) {
        if (value == "std") *throws = FakeThrow::Standard;
        else if (value == "other") *throws = FakeThrow::Other;
        else *result = std::atoi(value.c_str());
    }
    static std::vector<int> read_ints(const std::string &value) {
        std::vector<int> out;
        for (float f : read_floats(value)) out.push_back(int(f));
        return out;
    }
    static std::vector<float> read_floats(const std::string &value) {
        std::vector<float> out;
        std::stringstream in(value);
        std::string item;
        while (std::getline(in, item, '/')) out.push_back(std::strtof(item.c_str(), nullptr));
        return out;
    }
    void maybe_throw(FakeThrow kind) const {
        if (kind == FakeThrow::Standard) throw std::runtime_error(scenario.exception_text);
        if (kind == FakeThrow::Other) throw 42;
    }
    // A record from the scenario, or every byte set when texts are to arrive
    // unterminated.
    template <typename Record> int32_t give(const Record *from, Record *out) {
        if (!out) return 0;
        if (scenario.unterminated) {
            std::memset(out, 'x', sizeof *out);
            return 1;
        }
        if (!from) return 0;
        *out = *from;
        return 1;
    }
    template <typename Record> static const Record *at(const std::vector<Record> &list, int32_t index) {
        return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
    }

    void fill() {
        std::memset(&table, 0, sizeof table);
        table.user_data = this;
        table.package_count = [](void *u) {
            self(u)->log("package_count");
            return int32_t(self(u)->scenario.packages.size());
        };
        table.package_get = [](void *u, int32_t i, PalvoLauncherCModPackage *out) {
            self(u)->log("package_get");
            return self(u)->give(at(self(u)->scenario.packages, i), out);
        };
        table.package_option_get = [](void *u, const char *, int32_t, PalvoLauncherCModOption *out) {
            self(u)->log("package_option_get");
            return self(u)->give<PalvoLauncherCModOption>(nullptr, out);
        };
        table.package_option_choice = [](void *u, const char *, const char *, int32_t, PalvoLauncherCModChoice *out) {
            self(u)->log("package_option_choice");
            return self(u)->give<PalvoLauncherCModChoice>(nullptr, out);
        };
        table.package_version_count = [](void *u, const char *) {
            self(u)->log("package_version_count");
            return int32_t(0);
        };
        table.package_version_get = [](void *u, const char *, int32_t, PalvoLauncherCModVersion *out) {
            self(u)->log("package_version_get");
            return self(u)->give<PalvoLauncherCModVersion>(nullptr, out);
        };
        table.install = [](void *u, const char *) { return self(u)->answer("install"); };
        table.remove = [](void *u, const char *, const char *) { return self(u)->answer("remove"); };
        table.package_enable = [](void *u, const char *, int32_t) { return self(u)->answer("package_enable"); };
        table.package_select_version = [](void *u, const char *, const char *) {
            return self(u)->answer("package_select_version");
        };
        table.package_set_option = [](void *u, const char *, const char *, const char *) {
            return self(u)->answer("package_set_option");
        };
        table.commit = [](void *u, const char *) {
            FakeModProvider *p = self(u);
            p->log("commit");
            p->maybe_throw(p->scenario.commit_throws);
            return int32_t(p->scenario.commit_result);
        };
        table.last_error = [](void *u) {
            self(u)->log("last_error");
            return self(u)->scenario.last_error.c_str();
        };
        table.feature_count = [](void *u) {
            self(u)->log("feature_count");
            return int32_t(self(u)->scenario.features.size());
        };
        table.feature_get = [](void *u, int32_t i, PalvoLauncherCModFeature *out) {
            self(u)->log("feature_get");
            return self(u)->give(at(self(u)->scenario.features, i), out);
        };
        table.feature_option_get = [](void *u, const char *, const char *, int32_t, PalvoLauncherCModOption *out) {
            self(u)->log("feature_option_get");
            return self(u)->give<PalvoLauncherCModOption>(nullptr, out);
        };
        table.feature_option_choice = [](void *u, const char *, const char *, const char *, int32_t,
                                         PalvoLauncherCModChoice *out) {
            self(u)->log("feature_option_choice");
            return self(u)->give<PalvoLauncherCModChoice>(nullptr, out);
        };
        table.feature_enable = [](void *u, const char *, const char *, int32_t) {
            return self(u)->answer("feature_enable");
        };
        table.feature_set_option = [](void *u, const char *, const char *, const char *, const char *) {
            return self(u)->answer("feature_set_option");
        };
        table.validation_count = [](void *u, const char *, const char *) {
            self(u)->log("validation_count");
            return int32_t(0);
        };
        table.validation_get = [](void *u, const char *, const char *, int32_t, PalvoLauncherCModIssue *out) {
            self(u)->log("validation_get");
            return self(u)->give<PalvoLauncherCModIssue>(nullptr, out);
        };
        table.package_extension = ".fakemod";
        table.package_description = "Fake mod package";
        table.match_mods = [](void *u, const char *) { return self(u)->answer("match_mods"); };
        table.resource_count = [](void *u, const char *, const char *) {
            self(u)->log("resource_count");
            return int32_t(0);
        };
        table.resource_get = [](void *u, const char *, const char *, int32_t, PalvoLauncherCModResource *out) {
            self(u)->log("resource_get");
            return self(u)->give<PalvoLauncherCModResource>(nullptr, out);
        };
        table.resource_set = [](void *u, const char *, const char *, const char *, const char *) {
            return self(u)->answer("resource_set");
        };
        table.load_error_count = [](void *u) {
            self(u)->log("load_error_count");
            return int32_t(0);
        };
        table.load_error_get = [](void *u, int32_t, PalvoLauncherCModIssue *out) {
            self(u)->log("load_error_get");
            return self(u)->give<PalvoLauncherCModIssue>(nullptr, out);
        };
        table.conceal = scenario.conceal;
        table.background_preparation = scenario.background;
        table.prepare = [](void *u, const char *) {
            FakeModProvider *p = self(u);
            const std::vector<int> &results = p->scenario.prepare_results;
            const size_t n = size_t(p->count("prepare"));
            p->log("prepare");
            p->maybe_throw(p->scenario.prepare_throws);
            if (!results.empty()) return int32_t(results[n < results.size() ? n : results.size() - 1]);
            return int32_t(p->scenario.prepare_result);
        };
        table.revision = [](void *u) {
            FakeModProvider *p = self(u);
            p->log("revision");
            p->maybe_throw(p->scenario.revision_throws);
            return p->scenario.revision;
        };
        table.set_quick = [](void *u, const char *, const char *, int32_t) { return self(u)->answer("set_quick"); };
        if (scenario.with_progress) {
            table.commit_with_progress = [](void *u, const char *, PalvoLauncherCModReportFn report, void *ctx) {
                return self(u)->commit_with_progress(report, ctx);
            };
        }
        table.resource_import = [](void *u, const char *, const char *, const char *, const char *, const char *,
                                   PalvoLauncherCModProgressFn, void *, char *, int32_t) {
            return self(u)->answer("resource_import");
        };
    }

    int32_t answer(const char *slot) {
        log(slot);
        return scenario.slot_result;
    }

    int32_t commit_with_progress(PalvoLauncherCModReportFn report, void *ctx) {
        log("commit_with_progress");
        {
            std::lock_guard<std::mutex> lock(log_mutex_);
            answers_.clear();
        }
        auto step = [&](float fraction) {
            const int answer = report(ctx, fraction, "Fake step");
            std::lock_guard<std::mutex> lock(log_mutex_);
            answers_.push_back(answer);
            return answer;
        };
        for (float fraction : scenario.progress) {
            if (!step(fraction)) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(scenario.step_ms));
        }
        while (scenario.hold) {
            if (!step(scenario.progress.empty() ? -1.0f : scenario.progress.back())) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        maybe_throw(scenario.commit_throws);
        return scenario.commit_result;
    }

    mutable std::mutex log_mutex_;
    std::vector<FakeModCall> log_;
    std::vector<int> answers_;
};

#endif
