/*
 * Loads and saves launcher settings in an INI file, driven by a table that ties each section and
 * key to a field offset, a value kind and a range. Loading reads the file line by line and lets
 * apply_line store the values that parse and lie in range, so other fields keep what the caller
 * put there. Saving compares the settings with a baseline and writes just the rows that changed,
 * through launcher_ini_kv_write. The file_load and file_save variants take an explicit path and
 * add a host's own keys to the table.
 */
#include "core/launcher_settings_file.h"

#include <errno.h>
#include <limits.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/launcher_ini.h"
#include "core/launcher_ini_line.h"
#include "platform/launcher_files.h"

namespace {

// Selects how a value is spelled in the file; parse_value and spell_value must agree on each kind.
enum Kind { kNumber, kSwitch, kText, kOutputMethod, kVSync, kAspect, kNamed };

// Apart from kText, each kind is read and written as an int32_t at the field's offset, so a row of
// those kinds must name a field of that type.
struct SettingRow {
    const char *section;
    const char *key;
    size_t field;    // offset in PalvoLauncherCSettings
    size_t size;     // bytes of the field
    // A closed gate stops both loading and saving of the row, so its line in the file stays as it
    // is.
    long gate;       // offset of the descriptor flag, or -1
    Kind kind;
    // Inclusive, and checked on load and on save; kText rows ignore them.
    int min, max;
    const char *const *names = nullptr;  // kNamed: one per value from min to max
};

// Expands to two initialisers, the offset and the size, which fill field and size of a row.
#define FIELD(f) offsetof(PalvoLauncherCSettings, f), sizeof(((PalvoLauncherCSettings *)0)->f)
// The same pair for one array element: ELEM(source, 1) gives the offset of source plus one
// element's size.
#define ELEM(f, i) offsetof(PalvoLauncherCSettings, f) + (i) * sizeof(((PalvoLauncherCSettings *)0)->f[0]), \
                   sizeof(((PalvoLauncherCSettings *)0)->f[0])
#define GATE(f) static_cast<long>(offsetof(PalvoLauncherCGameDescriptor, f))
#define NOGATE -1L

// Row order is also the order of writes, and so the order in which missing keys are added to a
// section.
const SettingRow kSettings[] = {
    {"Graphics", "WindowScale", FIELD(window_scale), NOGATE, kNumber, 1, 8},
    {"Graphics", "Fullscreen", FIELD(fullscreen), NOGATE, kNumber, 0, 2},
    {"Graphics", "IgnoreAspectRatio", FIELD(ignore_aspect_ratio), NOGATE, kSwitch, 0, 1},
    {"Graphics", "LinearFiltering", FIELD(linear_filtering), NOGATE, kSwitch, 0, 1},
    {"Graphics", "OutputMethod", FIELD(output_method), NOGATE, kOutputMethod, 0, 2},
    {"Graphics", "Shader", FIELD(shader), GATE(offers_shaders), kText, 0, 0},
    {"Graphics", "DisplayAspect", FIELD(display_aspect), GATE(offers_display_aspect), kAspect, 0, 2},
    {"Graphics", "FrameBlend", FIELD(frame_blend), GATE(offers_frame_blend), kSwitch, 0, 1},
    {"Graphics", "VSync", FIELD(vsync), GATE(offers_vsync), kVSync, 1, 3},
    {"Graphics", "Renderer", FIELD(renderer_id), GATE(offers_renderer), kText, 0, 0},
    {"Sound", "EnableAudio", FIELD(enable_audio), NOGATE, kSwitch, 0, 1},
    {"Sound", "AudioFreq", FIELD(audio_freq), NOGATE, kNumber, 8000, 96000},
    {"Sound", "Volume", FIELD(volume), NOGATE, kNumber, 0, 100},
    {"Sound", "Msu1Enabled", FIELD(msu1_enabled), GATE(offers_msu1), kSwitch, 0, 1},
    {"Sound", "Msu1Dir", FIELD(msu1_dir), GATE(offers_msu1), kText, 0, 0},
    {"General", "SkipLauncher", FIELD(skip_launcher), NOGATE, kSwitch, 0, 1},
    {"General", "RunAhead", FIELD(run_ahead), GATE(offers_run_ahead), kNumber, 0, 4},
    {"Rewind", "Enabled", FIELD(rewind_enabled), GATE(offers_rewind), kSwitch, 0, 1},
    {"Rewind", "Depth", FIELD(rewind_depth), GATE(offers_rewind), kNumber, 1, 600},
    {"Rewind", "Interval", FIELD(rewind_interval), GATE(offers_rewind), kNumber, 1, 60},
    {"Controller", "SourceP1", ELEM(source, 0), NOGATE, kNumber, 0, 2},
    {"Controller", "SourceP2", ELEM(source, 1), NOGATE, kNumber, 0, 2},
    {"GamepadMap", "Deadzone", ELEM(deadzone, 0), NOGATE, kNumber, 0, 100},
    {"GamepadMap", "DeadzoneP2", ELEM(deadzone, 1), NOGATE, kNumber, 0, 100},
    {"Controller", "GuidP1", ELEM(gamepad_guid, 0), NOGATE, kText, 0, 0},
    {"Controller", "GuidP2", ELEM(gamepad_guid, 1), NOGATE, kText, 0, 0},
};

#undef FIELD
#undef ELEM
#undef GATE
#undef NOGATE

using Rows = std::vector<SettingRow>;

// The common table followed by a host's own whole-number keys.
Rows rows_with(const LauncherSettingsKey *keys, int key_count) {
    // Host rows come last and have no gate. apply_line stops at the first matching row with an
    // open gate, so a common row takes a line before a host row of the same name.
    Rows rows(std::begin(kSettings), std::end(kSettings));
    for (int i = 0; keys && i < key_count; ++i)
        rows.push_back({keys[i].section, keys[i].key, keys[i].field, sizeof(int32_t), -1L,
                        keys[i].names ? kNamed : kNumber, keys[i].min, keys[i].max, keys[i].names});
    return rows;
}

// Indexed by the stored value, so the order must match the numbers and the rows' range of 0 to 2.
const char *const kOutputMethodNames[] = {"SDL", "SDL-Software", "OpenGL"};
const char *const kAspectNames[] = {"4:3", "8:7", "1:1"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Same length and the same bytes once ASCII letters are lower-cased.
int equal(const char *a, const char *b) {
    if (!a || !b || strlen(a) != strlen(b)) return 0;
    for (; *a; ++a, ++b)
        if (lower(*a) != lower(*b)) return 0;
    return 1;
}

bool gate_open(const SettingRow &row, const PalvoLauncherCGameDescriptor *d) {
    if (row.gate < 0) return true;
    int32_t flag;
    // Copied out as bytes because the flag is known only by its offset. d must not be null for a
    // gated row.
    memcpy(&flag, reinterpret_cast<const char *>(d) + row.gate, sizeof flag);
    return flag != 0;
}

const char *settings_path(const PalvoLauncherCGameDescriptor *d) {
    // The fallback is relative to the working folder.
    return (d->settings_path && *d->settings_path) ? d->settings_path : "config.ini";
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && is_space(s[b])) ++b;
    while (e > b && is_space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Accepts a whole decimal number and nothing around it: "12" gives 12, while "12px", "0x10" and "
// 12" are refused and leave out untouched.
bool parse_number(const std::string &v, int *out) {
    if (v.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would spoil a good
    // number.
    errno = 0;
    char *end = nullptr;
    long n = strtol(v.c_str(), &end, 10);
    // strtol skips leading white space on its own, hence the separate test of the first character.
    if (errno == ERANGE || end != v.c_str() + v.size() || is_space(v[0])) return false;
    // Matters where long is wider than int; the cast would otherwise change the value.
    if (n < INT_MIN || n > INT_MAX) return false;
    *out = static_cast<int>(n);
    return true;
}

// Turns the text into a number without applying the row's range, which is left to apply_line.
bool parse_value(const SettingRow &row, const std::string &v, int *out) {
    const char *s = v.c_str();
    switch (row.kind) {
    case kNumber:
        return parse_number(v, out);
    case kSwitch:
        if (equal(s, "true")) return *out = 1, true;
        if (equal(s, "false")) return *out = 0, true;
        return parse_number(v, out);
    case kOutputMethod:
        for (int i = 0; i < 3; ++i)
            if (equal(s, kOutputMethodNames[i])) return *out = i, true;
        return false;
    case kVSync:
        // The file's digits are not the stored values: "1" is stored as 1, "0" as 2 and "adaptive"
        // as 3. spell_value reverses this.
        if (equal(s, "1") || equal(s, "true")) return *out = 1, true;
        if (equal(s, "0") || equal(s, "false")) return *out = 2, true;
        if (equal(s, "adaptive")) return *out = 3, true;
        return false;
    case kAspect:
        if (equal(s, "4:3") || equal(s, "CRT") || equal(s, "0")) return *out = 0, true;
        if (equal(s, "8:7") || equal(s, "SquarePixels") || equal(s, "1")) return *out = 1, true;
        if (equal(s, "1:1") || equal(s, "SquareFrame") || equal(s, "2")) return *out = 2, true;
        return false;
    case kNamed:
        // names[0] belongs to min: with min 2 and max 4, a match on names[1] gives 3. Entries may
        // be null, and plain numbers are accepted as well.
        for (int i = 0; i <= row.max - row.min; ++i)
            if (row.names[i] && equal(s, row.names[i])) return *out = row.min + i, true;
        return parse_number(v, out);
    case kText:
        break;
    }
    return false;
}

// v must already lie between min and max, since it indexes the name arrays; save_file checks that
// before calling.
std::string spell_value(const SettingRow &row, int v) {
    switch (row.kind) {
    case kNamed:
        return row.names[v - row.min] ? row.names[v - row.min] : std::to_string(v);
    case kOutputMethod:
        return kOutputMethodNames[v];
    case kVSync:
        return v == 2 ? "0" : v == 3 ? "adaptive" : "1";
    case kAspect:
        return kAspectNames[v];
    default:
        return std::to_string(v);
    }
}

void apply_line(PalvoLauncherCSettings *s, const PalvoLauncherCGameDescriptor *d, const Rows &rows,
                const std::string &section, const std::string &key, const std::string &value) {
    // An empty name stands for keys before the first section or under a section line without its
    // "]".
    if (section.empty()) return;
    for (const SettingRow &row : rows) {
        if (!equal(row.section, section.c_str()) || !equal(row.key, key.c_str()) || !gate_open(row, d)) continue;
        char *field = reinterpret_cast<char *>(s) + row.field;
        if (row.kind == kText) {
            // The terminator must fit too; a longer text is ignored whole rather than cut.
            if (value.size() < row.size) memcpy(field, value.c_str(), value.size() + 1);
            return;
        }
        // Trailing comments are cut for non-text kinds only, so "2 ; note" reads as 2 while a path
        // holding "#" stays whole.
        std::string v = value.substr(0, value.find_first_of("#;"));
        int n = 0;
        // A bad value leaves the field alone, so the last usable line wins: Volume = 50 followed
        // by Volume = 150 stays 50.
        if (parse_value(row, trim(v), &n) && n >= row.min && n <= row.max) {
            int32_t n32 = n;
            memcpy(field, &n32, sizeof n32);
        }
        return;
    }
}

int32_t int_field(const PalvoLauncherCSettings *s, const SettingRow &row) {
    int32_t v;
    memcpy(&v, reinterpret_cast<const char *>(s) + row.field, sizeof v);
    return v;
}

// Text fields are fixed arrays; without a terminator inside, strcmp would read past the field.
bool terminated(const char *field, size_t size) { return memchr(field, '\0', size) != nullptr; }


// The console name is compared ignoring ASCII case; a null descriptor or a null or empty name
// gives 0.
extern "C" int launcher_settings_supported(const PalvoLauncherCGameDescriptor *descriptor) {
    return descriptor && descriptor->console_name && *descriptor->console_name &&
           equal(descriptor->console_name, "SUPER NINTENDO");
}

void load_file(const char *path, PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *descriptor,
               const Rows &rows) {
    FILE *f = launcher_file_open_read(path);
    // A file that cannot be opened leaves the settings as the caller filled them.
    if (!f) return;
    std::string section;
    // Room for the longest readable line plus its line feed and terminator.
    char buf[kIniLineMax + 2];
    size_t len = 0;
    LauncherLineResult got;
    while ((got = launcher_file_read_line(f, buf, sizeof buf, &len)) != LAUNCHER_LINE_END) {
        // ini_line_parse expects the line without its line feed, and its length limit counts the
        // bytes that remain.
        if (got == LAUNCHER_LINE_OK && len > 0 && buf[len - 1] == '\n') --len;
        IniLine line = ini_line_parse(buf, len, got == LAUNCHER_LINE_TOO_LONG);
        // A section line without "]" clears the name, so the keys below it are not credited to the
        // section before.
        if (line.kind == INI_LINE_SECTION) section = line.named ? line.name : "";
        else if (line.kind == INI_LINE_KEY) apply_line(settings, descriptor, rows, section, line.name, line.value);
    }
    fclose(f);
}

// Writes the keys whose values differ from the baseline. 1 when every write
// succeeded; else 0 with errno of the last failure.
int save_file(const char *path, const PalvoLauncherCSettings *settings, const PalvoLauncherCSettings *baseline,
              const PalvoLauncherCGameDescriptor *descriptor, const Rows &rows) {
    int all = 1, err = 0;
    // Each call reads and replaces the whole file. A failure is recorded and the remaining keys
    // are still tried.
    auto write = [&](const char *section, const char *key, const char *value) {
        // launcher_ini_kv_write can refuse an entry without setting errno; clearing it first keeps
        // an old error from being reported, and EIO stands in when none was set.
        errno = 0;
        if (launcher_ini_kv_write(path, section, key, value)) return;
        all = 0;
        err = errno ? errno : EIO;
    };
    for (const SettingRow &row : rows) {
        if (!gate_open(row, descriptor)) continue;
        if (row.kind == kText) {
            const char *now = reinterpret_cast<const char *>(settings) + row.field;
            const char *before = reinterpret_cast<const char *>(baseline) + row.field;
            if (!terminated(now, row.size) || !terminated(before, row.size)) continue;
            // Unchanged text needs no write. Text holding a line break is passed over here without
            // counting as a failure, since an INI line cannot hold it.
            if (strcmp(now, before) == 0 || strpbrk(now, "\r\n")) continue;
            write(row.section, row.key, now);
            continue;
        }
        int32_t now = int_field(settings, row);
        // An out-of-range value is not written, which also keeps spell_value inside its name
        // arrays.
        if (now == int_field(baseline, row) || now < row.min || now > row.max) continue;
        write(row.section, row.key, spell_value(row, now).c_str());
    }
    // Written in addition to SourceP1 and SourceP2; kSettings has no rows for these keys. Changing
    // source[0] from 1 to 2 writes SourceP1 = 2 and then EnableGamepad1 = true.
    static const char *const kEnableKeys[] = {"EnableGamepad1", "EnableGamepad2"};
    for (int p = 0; p < 2; ++p) {
        if (settings->source[p] == baseline->source[p]) continue;
        write("GamepadMap", kEnableKeys[p], settings->source[p] == 2 ? "true" : "false");
    }
    // Set last because the writes in between change errno; it is 0 when nothing failed.
    errno = err;
    return all;
}

} // namespace

extern "C" void launcher_settings_load(PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *descriptor) {
    if (!settings || !launcher_settings_supported(descriptor)) return;
    // Null keys give the common table alone.
    load_file(settings_path(descriptor), settings, descriptor, rows_with(nullptr, 0));
}

extern "C" void launcher_settings_save(const PalvoLauncherCSettings *settings, const PalvoLauncherCSettings *baseline,
                                       const PalvoLauncherCGameDescriptor *descriptor) {
    if (!settings || !baseline || !launcher_settings_supported(descriptor)) return;
    // The result is dropped, but a failed read or write of the file still reaches the save notices
    // from inside launcher_ini_kv_write.
    save_file(settings_path(descriptor), settings, baseline, descriptor, rows_with(nullptr, 0));
}

extern "C" void launcher_settings_file_load(const char *path, PalvoLauncherCSettings *settings,
                                            const PalvoLauncherCGameDescriptor *descriptor,
                                            const LauncherSettingsKey *keys, int key_count) {
    // Unlike launcher_settings_load, this does not test the console name and has no default path.
    // The descriptor is still required, because gated rows read their flags from it.
    if (!path || !*path || !settings || !descriptor) return;
    load_file(path, settings, descriptor, rows_with(keys, key_count));
}

extern "C" int launcher_settings_file_save(const char *path, const PalvoLauncherCSettings *settings,
                                           const PalvoLauncherCSettings *baseline,
                                           const PalvoLauncherCGameDescriptor *descriptor,
                                           const LauncherSettingsKey *keys, int key_count) {
    // Bad arguments return 0 without setting errno, so errno describes the failure only once
    // save_file has run.
    if (!path || !*path || !settings || !baseline || !descriptor) return 0;
    return save_file(path, settings, baseline, descriptor, rows_with(keys, key_count));
}
