/*
 * Fills a TestHost from an INI-like text file and wires the result into the descriptor.
 * test_host_load trims each line and lets a heading open its section, after which the key and
 * value pairs go to that section's parser until the next heading. Everything accumulates in the
 * host: game rows, run moments, walks and the opened services' own states. The first refused line
 * ends the load with an error, and the descriptor gets its rows and service hooks only after the
 * last line was accepted.
 */
#include "host_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host_moments.h"

namespace {

// Cuts blanks at both ends and keeps those inside. The carriage return is in the set so that files
// with Windows line ends read the same.
std::string trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\r");
    const size_t b = s.find_last_not_of(" \t\r");
    // For a string of blanks both searches give npos, so testing one is enough.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A text kept as long as the host, or null when empty.
const char *kept(TestHost *host, const std::string &text) {
    return text.empty() ? nullptr : host->storage.texts.emplace_back(text).c_str();
}

bool game_line(TestHost *host, const std::string &key, const std::string &value, std::string *error) {
    // Taken before the split, so the path stays whole whatever it contains.
    if (key == "path") {
        host->game_path = value;
        return true;
    }
    const std::vector<std::string> parts = split_list(value);
    // One part is the last field alone, with number 0 and a null second field; three parts fill
    // all of them, so "2|B|c" gives 2, "B" and "c".
    if (key == "disc" && (parts.size() == 1 || parts.size() == 3)) {
        const bool full = parts.size() == 3;
        host->discs.push_back(LauncherDiscRow{full ? std::atoi(parts[0].c_str()) : 0, full ? kept(host, parts[1]) : nullptr,
                                              kept(host, parts.back())});
        return true;
    }
    if (key == "known_dump" && parts.size() == 6) {
        host->known_dumps.push_back(LauncherKnownDump{kept(host, parts[0]), kept(host, parts[1]), kept(host, parts[2]),
                                                      kept(host, parts[3]), std::atoi(parts[4].c_str()),
                                                      kept(host, parts[5])});
        return true;
    }
    *error = "no game line " + key + " = " + value;
    return false;
}

// "F|TEXT", "F|TEXT|N" or "F|TEXT|N|WINDOW": a moment (host_moments.h) and
// a text to look for in its frame, its first drawing or the one after N
// others, in any window or only in those whose name holds WINDOW.
bool find_line(TestHost *host, int frame, const std::string &value) {
    const size_t bar = value.find('|');
    if (frame == 0 || bar == std::string::npos || bar + 1 == value.size()) return false;
    std::string text = value.substr(bar + 1);
    int occurrence = 0;
    std::string window;
    const size_t second = text.find('|');
    if (second != std::string::npos) {
        const size_t third = text.find('|', second + 1);
        if (third != std::string::npos) {
            window = text.substr(third + 1);
            if (window.empty()) return false;
        }
        // atoi stops at the next bar, so the number needs no cutting out; the text is shortened
        // only after number and window were read from it.
        occurrence = std::atoi(text.c_str() + second + 1);
        text.resize(second);
        if (text.empty() || occurrence < 0) return false;
    }
    host->finds.push_back({frame, text, occurrence, window});
    return true;
}

// "F|PATH": after moment F the window waits for PATH.
bool wait_for_line(TestHost *host, int frame, const std::string &value) {
    const size_t bar = value.find('|');
    if (frame == 0 || bar == std::string::npos || bar + 1 == value.size()) return false;
    // Only the first bar separates, so later ones stay part of the path.
    host->waits.push_back({frame, value.substr(bar + 1)});
    return true;
}

bool run_line(TestHost *host, const std::string &key, const std::string &value, std::string *error) {
    const int number = std::atoi(value.c_str());
    bool ok = false;
    // The walk keys come first: the call's result says whether the key was one of them, ok whether
    // its value was good.
    if (host_walk_run_line(&host->walks, key, value, &ok)) {
        if (!ok) *error = "no run line " + key + " = " + value;
        return ok;
    }
    std::string after;
    const int moment = moment_at_start(value, &after);
    // True when the value is a moment and nothing else: "12" or "mark 3", but not "12|x".
    const bool alone = moment != 0 && after.empty();
    // In these branches the comma comes after the assignment, so ok takes the check and the moment
    // is stored either way; a refused one does no harm because the load stops there.
    if (key == "windows_at") ok = alone, host->windows_frames.push_back(moment);
    else if (key == "text_at") ok = alone, host->text_frames.push_back(moment);
    else if (key == "controls_at") ok = alone, host->controls_frames.push_back(moment);
    else if (key == "page_down_at") ok = alone, host->page_down_frames.push_back(moment);
    else if (key == "find_at") ok = find_line(host, moment, after);
    else if (key == "wait_for")
        ok = wait_for_line(host, moment, after);
    else if (key == "nav") ok = true, host->nav = number != 0;
    else if (key == "tooltips") ok = true, host->tooltips = number != 0;
    else if (key == "runs") ok = (host->runs = number) >= 1;
    else if (key == "browser_at") ok = alone, host->browser_frame = moment;
    else if (key == "quit_at") ok = alone, host->quit_frame = moment;
    else if (key == "view_at")
        ok = moment != 0 && std::sscanf(after.c_str(), ":%d", &host->view) == 1, host->view_frame = moment;
    else if (key == "runtime") ok = !(host->runtime = value).empty();
    if (!ok) *error = "no run line " + key + " = " + value;
    return ok;
}

bool record_line(TestHost *host, const std::string &section, const std::string &key, const std::string &value,
                 std::string *error) {
    if (section == "settings")
        return record_set(settings_fields(), &host->settings, &host->storage, key, value, error);
    // Kept for plug to apply a second time; settings need no such copy, as services are handed
    // only the descriptor.
    host->descriptor_lines.emplace_back(key, value);
    return record_set(descriptor_fields(), &host->descriptor, &host->storage, key, value, error);
}

bool section_line(TestHost *host, const std::string &section, const std::string &key, const std::string &value,
                  std::string *error) {
    if (section == "descriptor" || section == "settings") return record_line(host, section, key, value, error);
    if (section == "game") return game_line(host, key, value, error);
    if (section == "run") return run_line(host, key, value, error);
    if (section == "walk") return host_walk_line(&host->walks, key, value, error);
    for (auto &open : host->services) {
        if (section == open.first->section) return open.first->line(open.second, key, value, error);
    }
    *error = "no section [" + section + "]";
    return false;
}

// A service's section opens it, once.
bool open_section(TestHost *host, const std::string &section, std::string *error) {
    if (section == "walk") {
        // Each [walk] heading starts another walk, while repeating any other heading goes on with
        // what that section already holds.
        host_walk_begin(&host->walks);
        return true;
    }
    static const char *const kHostSections[] = {"descriptor", "settings", "game", "run"};
    for (const char *own : kHostSections) {
        if (section == own) return true;
    }
    const HostService *service = host_service(section);
    if (!service) {
        *error = "no section [" + section + "]";
        return false;
    }
    for (auto &open : host->services) {
        if (open.first == service) return true;
    }
    host->services.emplace_back(service, service->open());
    return true;
}

void plug(TestHost *host) {
    PalvoLauncherCGameDescriptor &d = host->descriptor;
    // Pointers into the vectors are taken only now, since a row added later could move their
    // storage.
    d.disc_set = host->discs.empty() ? nullptr : host->discs.data();
    d.disc_set_count = int32_t(host->discs.size());
    d.known_dumps = host->known_dumps.empty() ? nullptr : host->known_dumps.data();
    d.known_dump_count = int32_t(host->known_dumps.size());
    for (auto &open : host->services) open.first->plug(open.second, &d);
    std::string ignored;
    // Replayed after the services so that the file's own lines win over what a service set. Errors
    // can be dropped because the same lines were accepted when first read.
    for (const auto &line : host->descriptor_lines)
        record_set(descriptor_fields(), &d, &host->storage, line.first, line.second, &ignored);
}

}  // namespace

TestHost::TestHost() {
    // The defaults are set before any file line is read, so a [descriptor] line can replace them.
    std::memset(&descriptor, 0, sizeof descriptor);
    std::memset(&settings, 0, sizeof settings);
    descriptor.title = "Test Game";
    descriptor.console_name = "NINTENDO DS";
    descriptor.console_key = "nds";
}

TestHost::~TestHost() {
    // Each state came from its service's open, so it goes back to the same service's close, also
    // after a failed load.
    for (auto &open : services) open.first->close(open.second);
}

bool test_host_load(TestHost *host, const char *path, std::string *error) {
    std::ifstream in(path);
    if (!in) {
        *error = std::string("cannot read ") + path;
        return false;
    }
    std::string raw, section;
    // The number counts blank and comment lines too, so the error points at the real line of the
    // file.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        std::string message;
        bool ok = false;
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
            ok = open_section(host, section, &message);
        } else if (section.empty()) {
            message = "a line before the first [section]";
        } else if (line.find('=') == std::string::npos) {
            message = "no \"=\" in \"" + line + "\"";
        } else {
            // Split at the first equals sign: "a = b = c" gives key "a" and value "b = c".
            const size_t eq = line.find('=');
            ok = section_line(host, section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)), &message);
        }
        if (!ok) {
            *error = std::string(path) + ":" + std::to_string(number) + ": " + message;
            return false;
        }
    }
    plug(host);
    // Each walk needs a window run of its own: three walks raise runs = 1 to 3, while runs = 5
    // stays.
    if (host->walks.on && size_t(host->runs) < host->walks.walks.size()) host->runs = int(host->walks.walks.size());
    return true;
}
