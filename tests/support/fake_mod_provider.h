// A mod provider owned by the tests: every slot of the table is filled and
// answers from a scenario (results, delays, exceptions, progress values).
// The records it reports (features, packages, options with their choices,
// file resources, versions, validation issues) change as a provider's would
// when the launcher writes, and every call is logged with the thread it came
// from and the text arguments of a write.
#ifndef PALVO_TEST_FAKE_MOD_PROVIDER_H
#define PALVO_TEST_FAKE_MOD_PROVIDER_H

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/api/palvo_mod_provider.h"

// Plays a mod provider behind the launcher's table of C functions, with one FakeModScenario as its
// state. The constructor calls fill, which points the slots at captureless lambdas; each lambda
// gets its object back from user_data, logs the call, and answers from the scenario or changes it.
// Tests shape the scenario with parse, the record builders or direct edits, then read the log or
// the changed records. A prepare that answers 0 marks a commit as due, and the first report or the
// end of that commit clears the mark for wait_for_commit_report. The log and the mark have a mutex
// each; the scenario has none, so edit it while no slot is running.
enum class FakeThrow { None, Standard, Other };

// An option of a package (feature empty) or of a feature, with its choices.
struct FakeModOption {
    std::string package, feature;
    PalvoLauncherCModOption option;
    // The option's choice_count must equal this list's size, because the getters copy the record
    // as it stands and do not count the choices. add_option in the fixtures sets it; code that
    // pushes an entry directly has to do the same.
    std::vector<PalvoLauncherCModChoice> choices;
};

// package and feature together say whom the file belongs to. nth and count_of compare both, so an
// entry is found only under the exact pair it was stored with.
struct FakeModResource {
    std::string package, feature;
    PalvoLauncherCModResource resource;
};

struct FakeModIssue {
    std::string package, feature;
    PalvoLauncherCModIssue issue;
};

struct FakeModVersion {
    std::string package;
    PalvoLauncherCModVersion version;
};

// A browse spec for a text option: its filter text and patterns.
struct FakeModTextPath {
    std::string package, feature, key, label;
    std::vector<std::string> patterns;
};

// The order of the lists is the order in which the getters number their records. with_progress,
// packages_only, conceal and background are read once, when the provider is constructed, so
// changing them later leaves the table as it was; the other fields are read when a slot needs
// them.
struct FakeModScenario {
    int background = 0;  // background_preparation
    int conceal = 0;
    std::vector<PalvoLauncherCModFeature> features;
    std::vector<PalvoLauncherCModPackage> packages;
    int prepare_result = 0;
    std::vector<int> prepare_results;  // when given: the answers in call order, the last one repeated
    FakeThrow prepare_throws = FakeThrow::None;
    // The revision slot returns this number unchanged. None of the write slots raises it, so a
    // test that wants the launcher to see a new revision has to set it.
    uint64_t revision = 1;
    FakeThrow revision_throws = FakeThrow::None;
    // Answered only when nothing ended the commit earlier: a cancelled report, commit_throws and a
    // missing required file all come before it.
    int commit_result = 1;
    FakeThrow commit_throws = FakeThrow::None;
    bool with_progress = true;   // offer commit with progress
    // Each value is passed to the report function as it stands, with no clamping, so a test can
    // send values outside 0 to 1 or a NaN.
    std::vector<float> progress;  // reported in order by commit with progress
    int step_ms = 0;              // pause after each report
    bool hold = false;            // after the steps, keep reporting until cancelled
    std::string last_error;
    std::string exception_text = "provider exploded";
    // With 0 the option, resource, switch, version, quick and remove slots log the call and leave
    // the records alone, which is how a test plays a refused write. install does not look at it,
    // and feature_enable checks the refused list first.
    int slot_result = 1;          // answer of the other int slots
    // Takes precedence over the lists: any index then answers 1 with a record of 'x' bytes, even
    // where no record exists. The count slots still give the real sizes.
    bool unterminated = false;    // the record getters fill every byte, NUL included nowhere
    std::vector<FakeModOption> options;
    std::vector<FakeModResource> resources;
    std::vector<FakeModIssue> issues;       // validation issues of features
    std::vector<FakeModVersion> versions;   // installed versions of packages
    std::vector<PalvoLauncherCModIssue> load_errors;
    std::vector<FakeModTextPath> text_paths;  // browse specs the host registers
    std::string package_dir;     // where install copies a package file; empty: install refuses
    bool commit_needs_files = false;  // commit refuses while an enabled feature lacks a required file
    // Matched against the feature id alone, so an id listed here is refused in any package that
    // has it, for switching off as well as on.
    std::vector<std::string> refused;  // feature ids whose switch is refused ("Cannot switch <id>.")
    bool packages_only = false;  // no features slots: packages are switched and configured themselves
};

// One entry per slot call, in the order the calls took the log's lock. Read slots leave args
// empty, while commit, prepare and match_mods take a text that is not kept here.
struct FakeModCall {
    std::string slot;
    std::thread::id thread;
    std::string args;  // the text arguments of a write, joined by "|"
};

class FakeModProvider {
  public:
    // fill needs the finished scenario, because it decides from it which slots stay null; the
    // member is therefore moved in before the body runs.
    explicit FakeModProvider(FakeModScenario scenario = {}) : scenario(std::move(scenario)) { fill(); }
    // table.user_data holds this object's address. A copied provider would carry a table whose
    // calls still land in the first object, so copying is ruled out, and the object must outlive
    // any use of the table.
    FakeModProvider(const FakeModProvider &) = delete;
    FakeModProvider &operator=(const FakeModProvider &) = delete;

    // A scenario from "key=value" pairs separated by ";": background, prepare
    // (result, results in call order separated by "/", or "std"/"other" to
    // throw), revision_throw, commit
    // (result or "std"/"other"), progress (values separated by "/", "nan"
    // allowed), step_ms, hold, error, plain (no commit with progress),
    // slot_result, package_dir, commit_needs_files, packages_only.
    static FakeModScenario parse(const char *text) {
        FakeModScenario s;
        std::stringstream in(text ? text : "");
        std::string pair;
        while (std::getline(in, pair, ';')) {
            // Only the first "=" splits, so a value may contain more of them, but not a ";".
            // Without any "=" the whole pair is the key, which is what lets "plain" stand alone.
            // The test for "/" has to come before the plain prepare case, or a list such as "1/0"
            // would be read as the single result 1.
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
            else if (key == "slot_result") s.slot_result = std::atoi(value.c_str());
            else if (key == "package_dir") s.package_dir = value;
            else if (key == "commit_needs_files") s.commit_needs_files = value != "0";
            else if (key == "packages_only") s.packages_only = value != "0";
        }
        return s;
    }

    // Taking the array by reference lets N be its real size, so a pointer does not compile here.
    // snprintf writes at most N - 1 characters and a NUL: an 8-byte field given "low-latency"
    // keeps "low-lat". The "%s" format keeps texts such as "%s%n" literal. A null pointer must not
    // be passed, as std::string cannot be built from one.
    template <size_t N> static void put(char (&field)[N], const std::string &text) {
        std::snprintf(field, N, "%s", text.c_str());
    }

    // The builders from here on zero the whole record first, so texts that are not set read as
    // empty and numbers as 0. Callers fill in further fields on the returned copy before storing
    // it in the scenario.
    static PalvoLauncherCModFeature feature(const char *package_id, const char *id, const char *title, int enabled = 1,
                                            int concealed = 0) {
        PalvoLauncherCModFeature f;
        std::memset(&f, 0, sizeof f);
        put(f.package_id, package_id);
        put(f.id, id);
        put(f.title, title);
        f.enabled = enabled;
        f.concealed = concealed;
        return f;
    }
    static PalvoLauncherCModPackage package(const char *id, const char *title, const char *version) {
        PalvoLauncherCModPackage p;
        std::memset(&p, 0, sizeof p);
        put(p.id, id);
        put(p.title, title);
        put(p.version, version);
        return p;
    }
    // The fixtures use kind 0 for an on/off, 1 for a choice, 2 for a number, 3 for a text and 4
    // for a binding. The value is text for all of them, so a number is passed as "50". Limits,
    // step and choice_count stay 0 until the caller sets them.
    static PalvoLauncherCModOption option(const char *key, int kind, const char *label, const char *value) {
        PalvoLauncherCModOption o;
        std::memset(&o, 0, sizeof o);
        put(o.key, key);
        put(o.label, label);
        put(o.value, value);
        o.kind = kind;
        return o;
    }
    static PalvoLauncherCModChoice choice(const char *value, const char *label) {
        PalvoLauncherCModChoice c;
        std::memset(&c, 0, sizeof c);
        put(c.value, value);
        put(c.label, label);
        return c;
    }
    static PalvoLauncherCModResource resource(const char *key, const char *label, const char *kind, int required) {
        PalvoLauncherCModResource r;
        std::memset(&r, 0, sizeof r);
        put(r.key, key);
        put(r.label, label);
        put(r.kind, kind);
        r.required = required;
        return r;
    }

    // Returns a copy made under the lock, so a test can walk it while the launcher's worker goes
    // on logging. count, args_of and thread_of build on it and must not be called with log_mutex_
    // held, since std::mutex cannot be locked twice by one thread.
    std::vector<FakeModCall> calls() const {
        std::lock_guard<std::mutex> lock(log_mutex_);
        return log_;
    }
    // The calls from the one of that index on (the log only grows).
    std::vector<FakeModCall> calls_from(size_t from) const {
        std::lock_guard<std::mutex> lock(log_mutex_);
        return from < log_.size() ? std::vector<FakeModCall>(log_.begin() + long(from), log_.end())
                                  : std::vector<FakeModCall>();
    }
    int count(const std::string &slot) const {
        int n = 0;
        for (const FakeModCall &c : calls()) n += c.slot == slot;
        return n;
    }
    // The arguments of every call of the slot, in call order.
    std::vector<std::string> args_of(const std::string &slot) const {
        std::vector<std::string> out;
        for (const FakeModCall &c : calls())
            if (c.slot == slot) out.push_back(c.args);
        return out;
    }
    // The thread of the last call of the slot (a default id when never called).
    std::thread::id thread_of(const std::string &slot) const {
        std::thread::id id;
        for (const FakeModCall &c : calls())
            if (c.slot == slot) id = c.thread;
        return id;
    }
    // This also restarts the prepare_results sequence, because the prepare slot finds its place by
    // counting the logged prepare calls. The report answers are kept.
    void clear_log() {
        std::lock_guard<std::mutex> lock(log_mutex_);
        log_.clear();
    }
    // A prepare that answers 0 has the launcher start a commit on its worker:
    // waits, at most timeout_ms, until that commit has reported once or
    // ended, so that a frame drawn after this shows what it reported.
    void wait_for_commit_report(int timeout_ms) {
        std::unique_lock<std::mutex> lock(commit_mutex_);
        commit_cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return !commit_due_; });
    }
    // The report function's answers during the last commit with progress.
    std::vector<int> report_answers() const {
        std::lock_guard<std::mutex> lock(log_mutex_);
        return answers_;
    }

    // The option, resource or feature the provider keeps (null when none).
    FakeModOption *find_option(const std::string &package, const std::string &feature, const std::string &key) {
        for (FakeModOption &o : scenario.options)
            if (o.package == package && o.feature == feature && key == o.option.key) return &o;
        return nullptr;
    }
    FakeModResource *find_resource(const std::string &package, const std::string &feature, const std::string &key) {
        for (FakeModResource &r : scenario.resources)
            if (r.package == package && r.feature == feature && key == r.resource.key) return &r;
        return nullptr;
    }
    PalvoLauncherCModFeature *find_feature(const std::string &package, const std::string &id) {
        for (PalvoLauncherCModFeature &f : scenario.features)
            if (package == f.package_id && id == f.id) return &f;
        return nullptr;
    }
    PalvoLauncherCModPackage *find_package(const std::string &id) {
        for (PalvoLauncherCModPackage &p : scenario.packages)
            if (id == p.id) return &p;
        return nullptr;
    }

    FakeModScenario scenario;
    PalvoLauncherCModProvider table;

  private:
    static FakeModProvider *self(void *user) {
        FakeModProvider *p = static_cast<FakeModProvider *>(user);
        return p;
    }
    // Building a std::string from a null pointer is undefined, so the log arguments go through
    // here and a null shows as "(null)".
    static const char *text(const char *s) { return s ? s : "(null)"; }
    // Holds the lock for the push only. Slots call it before they check arguments or throw, so
    // refused and throwing calls are in the log too.
    void log(const char *slot, const std::string &args = "") {
        std::lock_guard<std::mutex> lock(log_mutex_);
        log_.push_back({slot, std::this_thread::get_id(), args});
    }
    // Writes to just one of the two outputs and leaves the other at its default. Text that is not
    // a number becomes 0, as atoi gives.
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
    // An empty item counts: "0.5//1" gives 0.5, 0 and 1, because strtof answers 0 where it finds
    // no number. strtof also accepts "nan", which progress relies on.
    static std::vector<float> read_floats(const std::string &value) {
        std::vector<float> out;
        std::stringstream in(value);
        std::string item;
        while (std::getline(in, item, '/')) out.push_back(std::strtof(item.c_str(), nullptr));
        return out;
    }
    // The second kind throws an int, which a handler for std::exception does not catch; only catch
    // (...) or a handler for int does. That lets a test reach both paths of the caller.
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
    // Turns a bad index into null, which give reports as 0. The sign is tested before the cast,
    // since -1 as a size_t would be a huge number. The pointer is valid only until the vector
    // changes.
    template <typename Record> static const Record *at(const std::vector<Record> &list, int32_t index) {
        return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
    }
    // Entry index of the entries that belong to package and feature.
    template <typename Entry>
    static const Entry *nth(const std::vector<Entry> &list, const char *package, const char *feature, int32_t index) {
        if (!package || !feature || index < 0) return nullptr;
        for (const Entry &e : list) {
            if (e.package != package || e.feature != feature) continue;
            if (index-- == 0) return &e;
        }
        return nullptr;
    }
    // Uses the same match as nth, so the indices from 0 to this count less one are exactly those
    // nth can answer. Null names count as 0.
    template <typename Entry> static int32_t count_of(const std::vector<Entry> &list, const char *package, const char *feature) {
        int32_t n = 0;
        for (const Entry &e : list) n += package && feature && e.package == package && e.feature == feature;
        return n;
    }
    const FakeModOption *option_at(const char *package, const char *feature, int32_t index) const {
        return nth(scenario.options, package, feature, index);
    }
    // The search stops at the first option with that key, even if its list has no such index.
    // Package options are asked for with an empty feature.
    const PalvoLauncherCModChoice *choice_at(const char *package, const char *feature, const char *key,
                                             int32_t index) const {
        for (const FakeModOption &o : scenario.options) {
            if (package && feature && key && o.package == package && o.feature == feature && !std::strcmp(key, o.option.key))
                return at(o.choices, index);
        }
        return nullptr;
    }
    // Serves both set slots. A package option is logged without the feature part, as
    // "fake.tuning|speed|4", and a feature option with it, as "fake.editors|all-kinds|frames|2".
    // feature must not be null here, because it is dereferenced for the log; the callers pass ""
    // instead. An unknown key changes nothing and still answers slot_result. The value is stored
    // as given, without a check against kind, limits or choices.
    int32_t set_option(const char *slot, const char *package, const char *feature, const char *key, const char *value) {
        log(slot, std::string(text(package)) + (*feature ? std::string("|") + feature : "") + "|" + text(key) + "|" +
                      text(value));
        if (!scenario.slot_result || !package || !key || !value) return scenario.slot_result;
        if (FakeModOption *o = find_option(package, feature, key)) put(o->option.value, value);
        return scenario.slot_result;
    }
    // valid and status follow from the path being non-empty; no file is opened. Setting "" thus
    // clears the choice, and files_missing will count a required file as lacking again.
    int32_t set_resource(const char *package, const char *feature, const char *key, const char *path) {
        log("resource_set", std::string(text(package)) + "|" + text(feature) + "|" + text(key) + "|" + text(path));
        if (!scenario.slot_result || !package || !feature || !key || !path) return scenario.slot_result;
        if (FakeModResource *r = find_resource(package, feature, key)) {
            put(r->resource.path, path);
            r->resource.valid = path[0] != '\0';
            put(r->resource.status, path[0] ? "Verified" : "");
        }
        return scenario.slot_result;
    }
    // Copies a package file whose "id=", "title=" and "version=" lines name
    // it into the package folder, as <id>.<extension>. An id that is not a
    // plain file name would place the copy elsewhere and is refused.
    int32_t install(const char *path) {
        // The title falls back to the id and the version to "1.0.0". If a key occurs twice, the
        // last line counts.
        log("install", text(path));
        std::ifstream in(path ? path : "");
        std::string line, id, title, version = "1.0.0";
        while (std::getline(in, line)) {
            if (line.compare(0, 3, "id=") == 0) id = line.substr(3);
            else if (line.compare(0, 6, "title=") == 0) title = line.substr(6);
            else if (line.compare(0, 8, "version=") == 0) version = line.substr(8);
        }
        // A file that could not be opened fails the first getline without reaching the end, so eof
        // is what tells it from one read through. A null path was opened as "" and normally ends
        // here too, before path is used again below.
        if (!in.eof() || id.empty() || scenario.package_dir.empty()) {
            scenario.last_error = "That is not a package file.";
            return 0;
        }
        if (id.find("..") != std::string::npos || id.find('/') != std::string::npos || id.find('\\') != std::string::npos) {
            scenario.last_error = "The package name \"" + id + "\" is not a plain file name; nothing was installed.";
            return 0;
        }
        std::ifstream src(path, std::ios::binary);
        // With package_dir "/mods" and "id=demo" the copy is "/mods/demo.fakemod". The folder has
        // to exist already, as an ofstream does not create it; the check after the copy then
        // reports the failure.
        std::ofstream dst(scenario.package_dir + "/" + id + table.package_extension, std::ios::binary);
        dst << src.rdbuf();
        if (!dst) {
            scenario.last_error = "Could not copy the package into its folder.";
            return 0;
        }
        scenario.packages.push_back(package(id.c_str(), title.empty() ? id.c_str() : title.c_str(), version.c_str()));
        return 1;
    }
    // The first required file an enabled feature lacks, as an error text.
    bool files_missing() {
        for (const FakeModResource &r : scenario.resources) {
            const PalvoLauncherCModFeature *f = find_feature(r.package, r.feature);
            if (f && f->enabled && r.resource.required && !r.resource.path[0]) {
                scenario.last_error = std::string(f->title) + " needs " + r.resource.label + ".";
                return true;
            }
        }
        return false;
    }

    // The lambdas capture nothing, as only such lambdas convert to plain function pointers; that
    // is why each one goes through self(u). Several cast their results to int32_t so that all
    // returns in a lambda have one type, which return type deduction demands. Entries not assigned
    // below stay null from the memset.
    void fill() {
        std::memset(&table, 0, sizeof table);
        table.user_data = this;
        table.package_count = [](void *u) {
            self(u)->log("package_count");
            return int32_t(self(u)->scenario.packages.size());
        };
        table.package_get = [](void *u, int32_t i, PalvoLauncherCModPackage *out) {
            FakeModProvider *p = self(u);
            p->log("package_get");
            const int32_t filled = p->give(at(p->scenario.packages, i), out);
            // The count is worked out from the stored options, whatever the scenario's record
            // says. It is skipped for unterminated records because count_of would read out->id on
            // past its last byte, looking for a NUL.
            if (filled && !p->scenario.unterminated) out->option_count = count_of(p->scenario.options, out->id, "");
            return filled;
        };
        table.package_option_get = [](void *u, const char *package, int32_t i, PalvoLauncherCModOption *out) {
            FakeModProvider *p = self(u);
            p->log("package_option_get");
            const FakeModOption *o = p->option_at(package, "", i);
            return p->give(o ? &o->option : nullptr, out);
        };
        table.package_option_choice = [](void *u, const char *package, const char *key, int32_t i,
                                         PalvoLauncherCModChoice *out) {
            self(u)->log("package_option_choice");
            return self(u)->give(self(u)->choice_at(package, "", key, i), out);
        };
        table.package_version_count = [](void *u, const char *package) {
            self(u)->log("package_version_count");
            int32_t n = 0;
            for (const FakeModVersion &v : self(u)->scenario.versions) n += package && v.package == package;
            return n;
        };
        table.package_version_get = [](void *u, const char *package, int32_t i, PalvoLauncherCModVersion *out) {
            FakeModProvider *p = self(u);
            p->log("package_version_get");
            // i goes down only on versions of this package, as && stops at a failed comparison
            // first. Once a match is found i is negative, so later versions cannot replace it.
            const PalvoLauncherCModVersion *found = nullptr;
            for (const FakeModVersion &v : p->scenario.versions)
                if (package && v.package == package && i-- == 0) found = &v.version;
            return p->give(found, out);
        };
        table.install = [](void *u, const char *path) { return self(u)->install(path); };
        table.remove = [](void *u, const char *package, const char *version) {
            FakeModProvider *p = self(u);
            p->log("remove", std::string(text(package)) + "|" + text(version));
            if (!p->scenario.slot_result) return int32_t(0);
            auto &list = p->scenario.packages;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (package && std::strcmp(it->id, package) == 0) {
                    // erase invalidates the iterator, so the loop has to stop here. The version
                    // argument is only logged and plays no part in choosing the entry.
                    list.erase(it);
                    break;
                }
            }
            return int32_t(p->scenario.slot_result);
        };
        table.package_enable = [](void *u, const char *package, int32_t enabled) {
            FakeModProvider *p = self(u);
            p->log("package_enable", std::string(text(package)) + "|" + std::to_string(enabled));
            if (PalvoLauncherCModPackage *found = p->scenario.slot_result && package ? p->find_package(package) : nullptr)
                found->enabled = enabled;
            return int32_t(p->scenario.slot_result);
        };
        table.package_select_version = [](void *u, const char *package, const char *version) {
            FakeModProvider *p = self(u);
            p->log("package_select_version", std::string(text(package)) + "|" + text(version));
            if (!p->scenario.slot_result || !package || !version) return int32_t(p->scenario.slot_result);
            // Every version of the package gets its flag anew, so at most one distinct version
            // text stays current. Selecting "1.1.0" in the fixture's "fake.alpha" sets that entry
            // to 1, drops "1.2.0" to 0, and the package record then shows "1.1.0".
            for (FakeModVersion &v : p->scenario.versions)
                if (v.package == package) v.version.current = std::strcmp(v.version.version, version) == 0;
            if (PalvoLauncherCModPackage *found = p->find_package(package)) put(found->version, version);
            return int32_t(p->scenario.slot_result);
        };
        table.package_set_option = [](void *u, const char *package, const char *key, const char *value) {
            return self(u)->set_option("package_set_option", package, "", key, value);
        };
        table.commit = [](void *u, const char *) {
            FakeModProvider *p = self(u);
            // Declared before anything can throw, so its destructor clears the due mark on a throw
            // as well as on a return.
            const CommitReported reported{p};
            p->log("commit");
            p->maybe_throw(p->scenario.commit_throws);
            if (p->scenario.commit_needs_files && p->files_missing()) return int32_t(0);
            return int32_t(p->scenario.commit_result);
        };
        table.last_error = [](void *u) {
            self(u)->log("last_error");
            // The pointer leads into the scenario's string and is good only until last_error is
            // next changed, for example by a refused switch or install.
            return self(u)->scenario.last_error.c_str();
        };
        table.feature_count = [](void *u) {
            self(u)->log("feature_count");
            return int32_t(self(u)->scenario.features.size());
        };
        table.feature_get = [](void *u, int32_t i, PalvoLauncherCModFeature *out) {
            FakeModProvider *p = self(u);
            p->log("feature_get");
            const int32_t filled = p->give(at(p->scenario.features, i), out);
            // Unlike in package_get, a count already set in the scenario is kept, so a test can
            // report a number that differs from the options stored.
            if (filled && !p->scenario.unterminated && !out->option_count)
                out->option_count = count_of(p->scenario.options, out->package_id, out->id);
            return filled;
        };
        table.feature_option_get = [](void *u, const char *package, const char *feature, int32_t i,
                                      PalvoLauncherCModOption *out) {
            FakeModProvider *p = self(u);
            p->log("feature_option_get");
            const FakeModOption *o = p->option_at(package, feature, i);
            return p->give(o ? &o->option : nullptr, out);
        };
        table.feature_option_choice = [](void *u, const char *package, const char *feature, const char *key,
                                         int32_t i, PalvoLauncherCModChoice *out) {
            self(u)->log("feature_option_choice");
            return self(u)->give(self(u)->choice_at(package, feature, key, i), out);
        };
        table.feature_enable = [](void *u, const char *package, const char *feature, int32_t enabled) {
            FakeModProvider *p = self(u);
            p->log("feature_enable", std::string(text(package)) + "|" + text(feature) + "|" + std::to_string(enabled));
            for (const std::string &id : p->scenario.refused) {
                if (feature && id == feature) {
                    p->scenario.last_error = "Cannot switch " + id + ".";
                    return int32_t(0);
                }
            }
            if (PalvoLauncherCModFeature *f =
                    p->scenario.slot_result && package && feature ? p->find_feature(package, feature) : nullptr)
                f->enabled = enabled;
            return int32_t(p->scenario.slot_result);
        };
        table.feature_set_option = [](void *u, const char *package, const char *feature, const char *key,
                                      const char *value) {
            return self(u)->set_option("feature_set_option", package, feature ? feature : "", key, value);
        };
        table.validation_count = [](void *u, const char *package, const char *feature) {
            self(u)->log("validation_count");
            return count_of(self(u)->scenario.issues, package, feature);
        };
        table.validation_get = [](void *u, const char *package, const char *feature, int32_t i,
                                  PalvoLauncherCModIssue *out) {
            self(u)->log("validation_get");
            const FakeModIssue *found = nth(self(u)->scenario.issues, package, feature, i);
            return self(u)->give(found ? &found->issue : nullptr, out);
        };
        // Runs after the feature slots are assigned, because it takes them away again. The
        // resource, validation and set_quick slots stay in place.
        if (scenario.packages_only) {
            table.feature_count = nullptr;
            table.feature_get = nullptr;
            table.feature_option_get = nullptr;
            table.feature_option_choice = nullptr;
            table.feature_enable = nullptr;
            table.feature_set_option = nullptr;
        }
        table.package_extension = ".fakemod";
        table.package_description = "Fake mod package";
        table.match_mods = [](void *u, const char *) { return self(u)->answer("match_mods"); };
        table.resource_count = [](void *u, const char *package, const char *feature) {
            self(u)->log("resource_count");
            return count_of(self(u)->scenario.resources, package, feature);
        };
        table.resource_get = [](void *u, const char *package, const char *feature, int32_t i,
                                PalvoLauncherCModResource *out) {
            self(u)->log("resource_get");
            const FakeModResource *found = nth(self(u)->scenario.resources, package, feature, i);
            return self(u)->give(found ? &found->resource : nullptr, out);
        };
        table.resource_set = [](void *u, const char *package, const char *feature, const char *key, const char *path) {
            return self(u)->set_resource(package, feature, key, path);
        };
        table.load_error_count = [](void *u) {
            self(u)->log("load_error_count");
            return int32_t(self(u)->scenario.load_errors.size());
        };
        table.load_error_get = [](void *u, int32_t i, PalvoLauncherCModIssue *out) {
            self(u)->log("load_error_get");
            return self(u)->give(at(self(u)->scenario.load_errors, i), out);
        };
        table.conceal = scenario.conceal;
        table.background_preparation = scenario.background;
        table.prepare = [](void *u, const char *) {
            FakeModProvider *p = self(u);
            const std::vector<int> &results = p->scenario.prepare_results;
            // Counted before this call is logged, so the first call gets n = 0. With results 1 and
            // 0 the calls answer 1, 0, 0 and so on: from n = 2 the last index is used. The empty
            // list is tested first, since size() - 1 would wrap around.
            const size_t n = size_t(p->count("prepare"));
            p->log("prepare");
            p->maybe_throw(p->scenario.prepare_throws);
            const int answer = results.empty() ? p->scenario.prepare_result
                                               : results[n < results.size() ? n : results.size() - 1];
            // The mark is set before prepare returns, so it stands before the launcher can begin
            // the commit that clears it. A prepare that throws does not get this far.
            if (answer == 0) p->commit_follows();
            return int32_t(answer);
        };
        table.revision = [](void *u) {
            FakeModProvider *p = self(u);
            p->log("revision");
            p->maybe_throw(p->scenario.revision_throws);
            return p->scenario.revision;
        };
        table.set_quick = [](void *u, const char *package, const char *feature, int32_t quick) {
            FakeModProvider *p = self(u);
            p->log("set_quick", std::string(text(package)) + "|" + text(feature) + "|" + std::to_string(quick));
            if (PalvoLauncherCModFeature *f =
                    p->scenario.slot_result && package && feature ? p->find_feature(package, feature) : nullptr)
                f->quick = quick;
            return int32_t(p->scenario.slot_result);
        };
        // Without this slot the pointer stays null and only the plain commit is on offer.
        if (scenario.with_progress) {
            table.commit_with_progress = [](void *u, const char *, PalvoLauncherCModReportFn report, void *ctx) {
                return self(u)->commit_with_progress(report, ctx);
            };
        }
        table.resource_import = [](void *u, const char *package, const char *feature, const char *key,
                                   const char *path, const char *, PalvoLauncherCModProgressFn, void *, char *,
                                   int32_t) {
            // Only logs and answers: the resource's path and status stay as they were, and neither
            // the progress function nor the text buffer is used.
            self(u)->log("resource_import",
                         std::string(text(package)) + "|" + text(feature) + "|" + text(key) + "|" + text(path));
            return int32_t(self(u)->scenario.slot_result);
        };
    }

    int32_t answer(const char *slot) {
        log(slot);
        return scenario.slot_result;
    }

    int32_t commit_with_progress(PalvoLauncherCModReportFn report, void *ctx) {
        const CommitReported reported{this};
        log("commit_with_progress");
        {
            std::lock_guard<std::mutex> lock(log_mutex_);
            answers_.clear();
        }
        // Calls report with no lock held, so the callback may read the log. The due mark is
        // cleared after the call has returned, and a waiting test therefore finds the reported
        // value already delivered. The two mutexes are taken one after the other and are not
        // nested.
        auto step = [&](float fraction) {
            const int answer = report(ctx, fraction, "Fake step");
            commit_reported();
            std::lock_guard<std::mutex> lock(log_mutex_);
            answers_.push_back(answer);
            return answer;
        };
        for (float fraction : scenario.progress) {
            // An answer of 0 means cancel: the commit returns 0 at once, without the pause, the
            // throw or the file check.
            if (!step(fraction)) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(scenario.step_ms));
        }
        // Repeats the last progress value, or -1 when none was given, about every 5 ms. While hold
        // stays set, a 0 from the report function is the way out, so a test that uses it has to
        // cancel.
        while (scenario.hold) {
            if (!step(scenario.progress.empty() ? -1.0f : scenario.progress.back())) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        maybe_throw(scenario.commit_throws);
        if (scenario.commit_needs_files && files_missing()) return 0;
        return scenario.commit_result;
    }

    void commit_follows() {
        std::lock_guard<std::mutex> lock(commit_mutex_);
        commit_due_ = true;
    }
    // Harmless to call again, as each later report and the guard's destructor do; it just sets the
    // same false and wakes whoever waits.
    void commit_reported() {
        std::lock_guard<std::mutex> lock(commit_mutex_);
        commit_due_ = false;
        commit_cv_.notify_all();
    }
    // A commit has reported once it returns, whichever way.
    struct CommitReported {
        FakeModProvider *provider;
        ~CommitReported() { provider->commit_reported(); }
    };

    // Guards commit_due_, which the waiting thread reads and the committing thread clears.
    std::mutex commit_mutex_;
    std::condition_variable commit_cv_;
    bool commit_due_ = false;
    // Guards log_ and answers_. It is mutable because the const readers lock it too.
    mutable std::mutex log_mutex_;
    std::vector<FakeModCall> log_;
    std::vector<int> answers_;
};

#endif
