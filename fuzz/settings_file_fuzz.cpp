// The settings file, through its own load and save. Input: a byte of gate
// switches, four bytes that pick the player's changes, then the file.
// - Whatever the file holds, the load sets only allowed values and texts that
//   end inside their fields.
// - After the player's changes are saved into that file, the next load gives
//   exactly the changed settings, and the unchanged ones as they were: the
//   writer and the loader agree on which line holds a key.
// - A line too long to read (more than 2,046 bytes before its line feed) or
//   holding a NUL byte is skipped whole: the file loads the same with every
//   such line taken out, so a long blank or "[" line ends no section.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "core/launcher_settings_file.h"
#include "fuzz_files.h"

using fuzz_files::check;

namespace {

enum Kind { kNumber, kText };

struct Row {
    size_t offset, size;
    Kind kind;
    int min, max;
    int32_t PalvoLauncherCGameDescriptor::*gate;
};

#define NUM(f, lo, hi, g) {offsetof(PalvoLauncherCSettings, f), sizeof(int32_t), kNumber, lo, hi, g}
#define TEXT(f, g) {offsetof(PalvoLauncherCSettings, f), sizeof(((PalvoLauncherCSettings *)0)->f), kText, 0, 0, g}
using D = PalvoLauncherCGameDescriptor;
const Row kRows[] = {
    NUM(window_scale, 1, 8, nullptr),         NUM(fullscreen, 0, 2, nullptr),
    NUM(ignore_aspect_ratio, 0, 1, nullptr),  NUM(linear_filtering, 0, 1, nullptr),
    NUM(output_method, 0, 2, nullptr),        TEXT(shader, &D::offers_shaders),
    NUM(display_aspect, 0, 2, &D::offers_display_aspect), NUM(frame_blend, 0, 1, &D::offers_frame_blend),
    NUM(vsync, 1, 3, &D::offers_vsync),       TEXT(renderer_id, &D::offers_renderer),
    NUM(enable_audio, 0, 1, nullptr),         NUM(audio_freq, 8000, 96000, nullptr),
    NUM(volume, 0, 100, nullptr),             NUM(msu1_enabled, 0, 1, &D::offers_msu1),
    TEXT(msu1_dir, &D::offers_msu1),          NUM(skip_launcher, 0, 1, nullptr),
    NUM(run_ahead, 0, 4, &D::offers_run_ahead), NUM(rewind_enabled, 0, 1, &D::offers_rewind),
    NUM(rewind_depth, 1, 600, &D::offers_rewind), NUM(rewind_interval, 1, 60, &D::offers_rewind),
    NUM(source[0], 0, 2, nullptr),            NUM(source[1], 0, 2, nullptr),
    NUM(deadzone[0], 0, 100, nullptr),        NUM(deadzone[1], 0, 100, nullptr),
    TEXT(gamepad_guid[0], nullptr),           TEXT(gamepad_guid[1], nullptr),
};
#undef NUM
#undef TEXT

int32_t *num(PalvoLauncherCSettings *s, const Row &r) { return reinterpret_cast<int32_t *>(reinterpret_cast<char *>(s) + r.offset); }
char *text(PalvoLauncherCSettings *s, const Row &r) { return reinterpret_cast<char *>(s) + r.offset; }

void defaults(PalvoLauncherCSettings *s) {
    memset(s, 0, sizeof *s);
    s->window_scale = 1;
    s->audio_freq = 32768;
    s->volume = 100;
    s->enable_audio = 1;
    s->vsync = 1;
    s->rewind_interval = 15;
}

// A small generator for the player's changes, seeded from the input.
struct Picks {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// A text the loader reads back as written: no line break, no white space at
// either end; "#", ";" and "=" may stand inside it.
void pick_text(Picks &p, char *field, size_t size) {
    static const char kChars[] = "abcXYZ019 ./\\:#;=-_[]";
    size_t len = p.next() % (size < 24 ? size : 24);
    std::string t;
    for (size_t i = 0; i < len; ++i) t += kChars[p.next() % (sizeof kChars - 1)];
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    memset(field, 0, size);
    memcpy(field, t.c_str(), t.size() + 1);
}

// The file without the lines the loader cannot read.
std::string without_unreadable_lines(const std::string &file) {
    std::string out;
    for (size_t at = 0; at < file.size();) {
        size_t lf = file.find('\n', at);
        const size_t end = lf == std::string::npos ? file.size() : lf + 1;
        const size_t len = (lf == std::string::npos ? file.size() : lf) - at;
        if (len <= 2046 && file.find('\0', at) >= at + len) out.append(file, at, end - at);
        at = end;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 5) return 0;
    static const std::string path = fuzz_files::path("config.ini");
    PalvoLauncherCGameDescriptor d;
    memset(&d, 0, sizeof d);
    d.console_name = "SUPER NINTENDO";
    d.settings_path = path.c_str();
    int32_t D::*const gates[] = {&D::offers_shaders, &D::offers_display_aspect, &D::offers_frame_blend,
                                 &D::offers_vsync,   &D::offers_renderer,       &D::offers_msu1,
                                 &D::offers_run_ahead, &D::offers_rewind};
    for (int i = 0; i < 8; ++i) d.*gates[i] = (data[0] >> i) & 1;
    Picks picks{uint32_t(data[1]) << 24 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 8 | data[4] | 1u};
    fuzz_files::write(path, data + 5, size - 5);

    PalvoLauncherCSettings base, loaded;
    defaults(&base);
    loaded = base;
    launcher_settings_load(&loaded, &d);
    for (const Row &r : kRows) {
        if (r.kind == kText) {
            check(memchr(text(&loaded, r), '\0', r.size) != nullptr, "a loaded text ends inside its field");
        } else if (*num(&loaded, r) != *num(&base, r)) {
            check(*num(&loaded, r) >= r.min && *num(&loaded, r) <= r.max, "a loaded value is in its range");
        }
        if (r.gate && !(d.*r.gate)) {
            check(memcmp(text(&loaded, r), text(&base, r), r.size) == 0, "a closed gate leaves its field alone");
        }
    }

    static const std::string readable_path = fuzz_files::path("readable.ini");
    fuzz_files::write(readable_path,
                      without_unreadable_lines(std::string(reinterpret_cast<const char *>(data) + 5, size - 5)));
    PalvoLauncherCGameDescriptor readable_d = d;
    readable_d.settings_path = readable_path.c_str();
    PalvoLauncherCSettings readable = base;
    launcher_settings_load(&readable, &readable_d);
    check(memcmp(&readable, &loaded, sizeof readable) == 0, "a line too long to read changes nothing the load gives");

    PalvoLauncherCSettings changed = loaded;
    for (const Row &r : kRows) {
        if (picks.next() % 3 != 0) continue;
        if (r.kind == kText) pick_text(picks, text(&changed, r), r.size);
        else *num(&changed, r) = r.min + int32_t(picks.next() % uint32_t(r.max - r.min + 1));
    }
    launcher_settings_save(&changed, &loaded, &d);

    PalvoLauncherCSettings again = base;
    launcher_settings_load(&again, &d);
    for (const Row &r : kRows) {
        const bool open = !r.gate || d.*r.gate;
        PalvoLauncherCSettings &want = open ? changed : loaded;
        if (r.kind == kText) check(strcmp(text(&again, r), text(&want, r)) == 0, "a saved text loads back");
        else check(*num(&again, r) == *num(&want, r), "a saved value loads back");
    }
    return 0;
}
