/*
 * Turns lines of text into members of two plain C records and back again, driven by tables that
 * give each member's name, offset, kind and shape. The tables are built from the declared member
 * types, so a change of type in the record is followed here by the next compile. record_set looks
 * a name up in a table, then writes the value into the record itself or, for pointer members, into
 * the FieldStorage with a pointer to it. That storage must therefore outlive the record's use and
 * must not move the texts it holds. record_differences walks the same table over two records and
 * returns name=value lines for the members held in place.
 */
#include "record_fields.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// Depends on the template parameter so that the static_assert in kind_of fires when an unlisted
// type reaches that branch, and not while the template is merely read.
template <typename> constexpr bool kUnsupported = false;

// The match is on the exact type: char means characters inside the record, const char * a text
// stored elsewhere. The session struct is handled as raw bytes. A member of any other type stops
// the build until it gets a kind here.
template <typename T> constexpr FieldKind kind_of() {
    if constexpr (std::is_same_v<T, int32_t>) return FieldKind::I32;
    else if constexpr (std::is_same_v<T, uint32_t>) return FieldKind::U32;
    else if constexpr (std::is_same_v<T, uint8_t>) return FieldKind::U8;
    else if constexpr (std::is_same_v<T, int64_t>) return FieldKind::I64;
    else if constexpr (std::is_same_v<T, float>) return FieldKind::F32;
    else if constexpr (std::is_same_v<T, char>) return FieldKind::Text;
    else if constexpr (std::is_same_v<T, const char *>) return FieldKind::Str;
    else if constexpr (std::is_same_v<T, const char *const *>) return FieldKind::StrList;
    else if constexpr (std::is_same_v<T, const int32_t *>) return FieldKind::I32List;
    else if constexpr (std::is_same_v<T, const uint8_t (*)[32]>) return FieldKind::Sha256List;
    else if constexpr (std::is_same_v<T, PalvoLauncherCNetplaySession>) return FieldKind::Bytes;
    else static_assert(kUnsupported<T>, "no field kind for this member type");
}

// The kind, element size and grid of a member from its declared type: the
// last extent of a char array is the text's capacity, the others the grid.
template <typename M> RecordField make_field(const char *name, size_t offset) {
    using Element = std::remove_all_extents_t<M>;
    // Worked example: a char[4][64] has rank 2 and is text, so its grid is 1, and it becomes four
    // texts of 64 bytes each. An int32_t[2][12] has grid 2 and becomes 2 rows of 12 numbers.
    constexpr FieldKind kind = kind_of<Element>();
    constexpr size_t rank = std::rank_v<M>;
    constexpr bool text = kind == FieldKind::Text;
    constexpr size_t grid = text ? rank - 1 : rank;
    static_assert(!text || rank >= 1, "a text member is a char array");
    static_assert(grid <= 2, "at most two dimensions");
    // A plain member has rank 0, where rank - 1 would wrap round.
    constexpr unsigned last = rank > 0 ? unsigned(rank - 1) : 0;
    RecordField f{};
    f.name = name;
    f.offset = offset;
    f.kind = kind;
    // This is also the stride: element i of a member lies at offset + i * size.
    f.size = text ? std::extent_v<M, last> : sizeof(Element);
    // Missing dimensions count as 1, so rows * cols gives the number of elements for plain
    // members, rows and grids alike. A one-dimensional array goes into cols, which is why
    // split_name and element_name test rows first.
    f.rows = grid == 2 ? int(std::extent_v<M, 0>) : 1;
    f.cols = grid == 2 ? int(std::extent_v<M, 1>) : grid == 1 ? int(std::extent_v<M, 0>) : 1;
    return f;
}

// Ties a pointer list to the member that holds its length, so that put_count can write both
// together. C is the declared type of that length member and decides how wide the write is.
template <typename C> RecordField counted(RecordField f, size_t count_offset) {
    f.has_count = true;
    f.count_offset = count_offset;
    f.count_kind = kind_of<C>();
    return f;
}

}  // namespace

// The text name is the member's own C name, and decltype keeps the array extents that make_field
// reads.
#define D_FIELD(m) make_field<decltype(PalvoLauncherCGameDescriptor::m)>(#m, offsetof(PalvoLauncherCGameDescriptor, m))
// Here m is the list and n its length member. The length gets no entry of its own name through
// this macro.
#define D_LIST(m, n)                                                                                               \
    counted<decltype(PalvoLauncherCGameDescriptor::n)>(D_FIELD(m), offsetof(PalvoLauncherCGameDescriptor, n))
#define S_FIELD(m) make_field<decltype(PalvoLauncherCSettings::m)>(#m, offsetof(PalvoLauncherCSettings, m))

// Every member a file can set: flags, numbers, texts and lists. Host tables
// and callbacks are left to the host's own sections and fakes; the lengths
// of lists follow the lists.
const std::vector<RecordField> &descriptor_fields() {
    // Built on the first call and shared afterwards; it holds offsets and no addresses, so it
    // serves any record of this type. Where two lists name one length, as renderer_labels and
    // renderer_ids do, each writes it when set and the last one decides.
    static const std::vector<RecordField> fields = {
        D_FIELD(title), D_FIELD(region), D_FIELD(rom_crc32), D_FIELD(rom_crc32_pinned),
        D_LIST(rom_sha256, rom_sha256_count), D_LIST(rom_sha1, rom_sha1_count), D_FIELD(offers_widescreen),
        D_FIELD(max_players), D_FIELD(offers_msu1), D_FIELD(msu1_offer_text), D_FIELD(msu1_patch_path),
        D_FIELD(native_save_path), D_FIELD(console_name), D_FIELD(console_key), D_FIELD(settings_path),
        D_FIELD(binds_path), D_FIELD(offers_input_sources), D_FIELD(offers_pad_modes), D_FIELD(fixed_pad_mode),
        D_FIELD(hide_player_tabs), D_FIELD(aspect_mask), D_FIELD(offers_window_size), D_FIELD(offers_renderer),
        D_FIELD(offers_supersampling), D_FIELD(offers_antialiasing), D_FIELD(offers_texture_filter),
        D_FIELD(offers_screen_kind), D_FIELD(offers_frame_interp), D_FIELD(offers_spu_hq), D_FIELD(offers_skip_fmv),
        D_FIELD(offers_turbo_loads), D_FIELD(bios_required), D_FIELD(coarse_deadzone), D_FIELD(media_noun),
        D_LIST(languages, language_count), D_FIELD(boxart_path), D_LIST(aspect_labels, aspect_count),
        D_FIELD(aspect_experimental), D_LIST(audio_devices, audio_device_count),
        D_LIST(renderer_labels, renderer_count), D_LIST(renderer_ids, renderer_count), D_FIELD(renderer_notes),
        D_FIELD(pak_port_count), D_FIELD(extra_player_binds), D_FIELD(offers_mouse_seat),
        D_FIELD(offers_integer_scale), D_FIELD(offers_hd_pack), D_FIELD(password_text_path),
        D_FIELD(password_record_path), D_FIELD(password_file_size), D_FIELD(password_record_offset),
        D_FIELD(offers_zapper), D_FIELD(offers_solar_sensor), D_FIELD(offers_adaptive_view),
        D_FIELD(netplay_enabled), D_FIELD(netplay_open_at_start), D_FIELD(netplay_start_target),
        D_FIELD(setup_required), D_FIELD(prepare_button_label), D_FIELD(prepare_step_note), D_FIELD(rom_cache_name),
        D_FIELD(offers_gyro), D_FIELD(offers_sharp_scaling), D_FIELD(offers_affine_filter),
        D_LIST(display_layouts, display_layout_count), D_FIELD(prepare_uses_selected_media),
        D_FIELD(prepare_step_title), D_FIELD(prepare_status_text), D_FIELD(disc_ready_text),
        D_FIELD(rebuild_after_prepare), D_FIELD(relaunch_after_build), D_FIELD(build_status_text),
        D_FIELD(build_done_text), D_FIELD(pgo_status_text), D_FIELD(pgo_done_text), D_FIELD(fmv_timing_status_text),
        D_FIELD(fmv_timing_done_text), D_FIELD(needs_generation), D_FIELD(toolchain_required),
        D_FIELD(offers_rewind), D_FIELD(offers_vsync), D_FIELD(setup_enabled), D_FIELD(aspect_row_label),
        D_FIELD(aspect_default_label), D_FIELD(offers_assist_tools), D_FIELD(assist_tools_note),
        D_FIELD(credits_text), D_FIELD(host_input), D_LIST(host_shortcut_labels, host_shortcut_count),
        D_FIELD(offers_player_name), D_FIELD(default_player_name), D_FIELD(offers_shaders),
        D_FIELD(offers_fmv_filter), D_FIELD(host_shortcut_key_defaults), D_FIELD(host_shortcut_pad_defaults),
        D_FIELD(fast_forward_min), D_FIELD(fast_forward_max), D_FIELD(offers_rom_patch), D_FIELD(rom_patch_label),
        D_FIELD(rom_patch_cache_dir), D_FIELD(rom_patch_sha1), D_FIELD(icon_path), D_FIELD(offers_virtual_stylus),
        D_FIELD(offers_frame_blend), D_FIELD(offers_run_ahead), D_FIELD(offers_display_aspect),
        D_FIELD(game_running), D_FIELD(offers_open_launcher_hotkey), D_FIELD(offers_scanlines),
        D_LIST(netplay_views, netplay_view_count), D_LIST(rom_patterns, rom_pattern_count),
        D_FIELD(rom_pattern_label), D_FIELD(system_file_name), D_LIST(bios_patterns, bios_pattern_count),
        D_FIELD(bios_pattern_label), D_FIELD(no_sidecar_files),
        D_LIST(internal_resolution_labels, internal_resolution_count), D_FIELD(internal_resolution_values),
        D_FIELD(internal_resolution_note), D_FIELD(offers_render_pipeline), D_FIELD(bios_prepare_title),
        D_FIELD(bios_prepare_note), D_FIELD(bios_prepare_button), D_FIELD(bios_prepare_status),
        D_FIELD(bios_ready_text), D_FIELD(assist_pad_button_action),
        D_LIST(texture_filter_labels, texture_filter_count), D_FIELD(texture_filter_values), D_FIELD(rom_note),
        D_FIELD(fast_forward_default), D_FIELD(lock_rom_path), D_FIELD(artwork_dir), D_FIELD(offers_quick_mods),
        D_FIELD(offers_hd_texture_pack), D_FIELD(offers_vsync_modes), D_FIELD(offers_smooth_motion),
        D_FIELD(card_slot_count), D_FIELD(offers_mouse_source), D_FIELD(offers_guncon), D_FIELD(offers_negcon),
        D_FIELD(offers_automatic_quality), D_FIELD(offers_record_replay), D_FIELD(record_replay_tooltip),
        D_FIELD(cover_url_template), D_FIELD(host_shortcut_keys_fixed), D_FIELD(offers_screenshot_hotkey),
        D_FIELD(capture_mouse_buttons),
    };
    return fields;
}

const std::vector<RecordField> &settings_fields() {
    // The order here is the order of the lines that record_differences returns. No entry carries a
    // length member, so setting one of these leaves the other members alone.
    static const std::vector<RecordField> fields = {
        S_FIELD(output_method), S_FIELD(window_scale), S_FIELD(fullscreen), S_FIELD(ignore_aspect_ratio),
        S_FIELD(linear_filtering), S_FIELD(widescreen), S_FIELD(enable_audio), S_FIELD(audio_freq), S_FIELD(volume),
        S_FIELD(source), S_FIELD(deadzone), S_FIELD(skip_launcher), S_FIELD(msu1_enabled), S_FIELD(msu1_dir),
        S_FIELD(pad_mode), S_FIELD(display_aspect), S_FIELD(window_size), S_FIELD(renderer_index),
        S_FIELD(supersampling), S_FIELD(antialiasing), S_FIELD(texture_filter), S_FIELD(screen_kind),
        S_FIELD(frame_interp), S_FIELD(interp_fps), S_FIELD(spu_hq), S_FIELD(skip_fmv), S_FIELD(turbo_loads),
        S_FIELD(language), S_FIELD(bios_path), S_FIELD(memcard_path), S_FIELD(memcard_enabled),
        S_FIELD(audio_device), S_FIELD(tpak_rom), S_FIELD(tpak_save), S_FIELD(pak_kind), S_FIELD(keyboard_mouse),
        S_FIELD(mouse_sensitivity), S_FIELD(mouse_invert_x), S_FIELD(mouse_invert_y), S_FIELD(mouse_binds),
        S_FIELD(integer_scale), S_FIELD(hdpack_enabled), S_FIELD(hdpack_dir), S_FIELD(ws_cells),
        S_FIELD(adaptive_view), S_FIELD(player_name), S_FIELD(netplay_session), S_FIELD(gamepad_guid),
        S_FIELD(gyro_sensitivity), S_FIELD(sharp_scaling), S_FIELD(affine_filter), S_FIELD(solar_zip),
        S_FIELD(solar_country), S_FIELD(solar_source), S_FIELD(solar_manual_step), S_FIELD(solar_full_sun),
        S_FIELD(display_layout), S_FIELD(multitap), S_FIELD(multitap_analog), S_FIELD(assist_tools),
        S_FIELD(key_binds), S_FIELD(pad_binds), S_FIELD(fast_forward_speed), S_FIELD(assist_keys),
        S_FIELD(assist_pads), S_FIELD(rewind_depth), S_FIELD(rewind_interval), S_FIELD(identity_name),
        S_FIELD(shader), S_FIELD(fmv_filter), S_FIELD(vsync), S_FIELD(rom_patch_enabled), S_FIELD(rom_patch_path),
        S_FIELD(rom_patch_source), S_FIELD(rom_patch_output_sha1), S_FIELD(rom_patch_output_crc32),
        S_FIELD(rewind_enabled), S_FIELD(disc_number), S_FIELD(virtual_stylus), S_FIELD(frame_blend),
        S_FIELD(run_ahead), S_FIELD(renderer_id), S_FIELD(pad_number), S_FIELD(scanlines),
        S_FIELD(scanline_strength_pct), S_FIELD(netplay_view), S_FIELD(internal_resolution), S_FIELD(zapper_mouse),
        S_FIELD(zapper_crosshair), S_FIELD(render_thread), S_FIELD(present_thread), S_FIELD(frame_generation),
        S_FIELD(shortcut_mode), S_FIELD(automatic_quality), S_FIELD(record_replay),
    };
    return fields;
}

// Splits at bars and trims spaces and tabs round each item. Empty items are kept, as their
// position matters: "a | | b" gives "a", "" and "b", and a trailing bar adds one more empty item.
// An empty value gives no items at all.
std::vector<std::string> split_list(const std::string &value) {
    std::vector<std::string> items;
    if (value.empty()) return items;
    size_t at = 0;
    for (;;) {
        const size_t bar = value.find('|', at);
        std::string item = value.substr(at, bar == std::string::npos ? bar : bar - at);
        const size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
        items.push_back(a == std::string::npos ? "" : item.substr(a, b - a + 1));
        if (bar == std::string::npos) return items;
        at = bar + 1;
    }
}

namespace {

// Reads a whole decimal number, or hexadecimal after 0x, within low and high inclusive. The base
// is chosen here and not left to strtoll, so "010" is ten and not eight. On false, out is
// untouched.
bool parse_integer(const std::string &text, long long low, long long high, long long *out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not clear it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char *end = nullptr;
    const bool hex = text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0;
    const long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *out = v;
    return true;
}

// Takes exactly two digits per byte, without separators, in either case. Bytes ahead of a bad pair
// are already stored when it returns false.
bool parse_hex(const std::string &text, uint8_t *out, size_t size) {
    if (text.size() != size * 2) return false;
    for (size_t i = 0; i < size; ++i) {
        unsigned byte = 0;
        // sscanf alone would accept a blank or a sign within the two characters, such as "+f",
        // hence the check of both digits.
        if (std::sscanf(text.c_str() + 2 * i, "%2x", &byte) != 1 || !std::isxdigit(text[2 * i]) ||
            !std::isxdigit(text[2 * i + 1]))
            return false;
        out[i] = uint8_t(byte);
    }
    return true;
}

// The limits come from the member's own type, so 256 for a uint8_t or -1 for a uint32_t is refused
// instead of wrapped.
template <typename T> bool put_integer(const std::string &text, void *at) {
    long long v = 0;
    const long long low = std::numeric_limits<T>::min(), high = (long long)std::numeric_limits<T>::max();
    if (!parse_integer(text, low, high, &v)) return false;
    const T value = T(v);
    std::memcpy(at, &value, sizeof value);
    return true;
}

// One element held in the record.
bool put_element(const RecordField &f, void *at, const std::string &text) {
    switch (f.kind) {
    case FieldKind::I32: return put_integer<int32_t>(text, at);
    case FieldKind::U32: return put_integer<uint32_t>(text, at);
    case FieldKind::U8: return put_integer<uint8_t>(text, at);
    case FieldKind::I64: return put_integer<int64_t>(text, at);
    case FieldKind::F32: {
        char *end = nullptr;
        const float v = std::strtof(text.c_str(), &end);
        // For an empty text strtof leaves end on the terminator, so the test of *end alone would
        // let it pass as 0.
        if (text.empty() || *end != '\0') return false;
        std::memcpy(at, &v, sizeof v);
        return true;
    }
    case FieldKind::Text:
        // One byte stays free for the terminator: a char[64] takes at most 63 bytes, and a longer
        // text is refused, not cut.
        if (text.size() >= f.size) return false;
        // Clearing the full capacity ends the text and removes the tail of a longer one set
        // before.
        std::memset(at, 0, f.size);
        std::memcpy(at, text.data(), text.size());
        return true;
    case FieldKind::Bytes: return parse_hex(text, static_cast<uint8_t *>(at), f.size);
    default: return false;
    }
}

// A length is written as 8 bytes for I64 and as 4 bytes for any other kind, so a length member
// must have one of these widths.
void put_count(const RecordField &f, void *record, size_t n) {
    if (!f.has_count) return;
    char *at = static_cast<char *>(record) + f.count_offset;
    if (f.count_kind == FieldKind::I64) {
        const int64_t v = int64_t(n);
        std::memcpy(at, &v, sizeof v);
    } else {
        const int32_t v = int32_t(n);
        std::memcpy(at, &v, sizeof v);
    }
}

// A member the record points to: the list is kept in the storage.
bool put_pointer(const RecordField &f, void *record, FieldStorage *storage, const std::string &value) {
    void *at = static_cast<char *>(record) + f.offset;
    const void *pointer = nullptr;
    size_t n = 0;
    if (f.kind == FieldKind::Str) {
        // The value is one text here, bars included. An empty value gives a pointer to an empty
        // text, not null.
        pointer = storage->texts.emplace_back(value).c_str();
    } else if (f.kind == FieldKind::StrList) {
        std::vector<const char *> &list = storage->lists.emplace_back();
        // The record's list will point at the characters of these stored strings, and a short
        // string may keep them inside the object itself, so the strings must stay where they are.
        // The list of pointers may grow freely, since its address is taken after the last push.
        for (const std::string &item : split_list(value)) list.push_back(storage->texts.emplace_back(item).c_str());
        n = list.size();
        // An empty list is stored as null with length 0.
        pointer = n ? list.data() : nullptr;
    } else if (f.kind == FieldKind::I32List) {
        std::vector<int32_t> &list = storage->numbers.emplace_back();
        for (const std::string &item : split_list(value)) {
            long long v = 0;
            if (!parse_integer(item, INT32_MIN, INT32_MAX, &v)) return false;
            list.push_back(int32_t(v));
        }
        n = list.size();
        pointer = n ? list.data() : nullptr;
    } else if (f.kind == FieldKind::Sha256List) {
        std::vector<std::array<uint8_t, 32>> &list = storage->digests.emplace_back();
        for (const std::string &item : split_list(value)) {
            // Each digest is 64 hex digits; one bad item refuses the whole list.
            if (!parse_hex(item, list.emplace_back().data(), 32)) return false;
        }
        n = list.size();
        pointer = n ? list.data() : nullptr;
    } else {
        return false;
    }
    // Pointer and length are written together once every item has parsed, so a refused value
    // leaves the record as it was. A list replaced here stays in the storage, and older copies of
    // the pointer remain usable.
    std::memcpy(at, &pointer, sizeof pointer);
    put_count(f, record, n);
    return true;
}

// Must agree with the kinds put_pointer handles: record_set picks the route by it, and
// record_differences leaves these members out.
bool pointer_kind(FieldKind kind) {
    return kind == FieldKind::Str || kind == FieldKind::StrList || kind == FieldKind::I32List ||
           kind == FieldKind::Sha256List;
}

// "name", "name[i]" or "name[i][j]": the base name and the flat element
// index, -1 for the whole member.
bool split_name(const RecordField &f, const std::string &name, int *index) {
    const size_t base = std::strlen(f.name);
    // This is just a prefix test, so "rom_crc32_pinned" gets past it for rom_crc32 too; the
    // "_pinned" left over then fails the index forms below.
    if (name.compare(0, base, f.name) != 0) return false;
    if (name.size() == base) {
        *index = -1;
        return true;
    }
    int i = 0, j = 0, used = 0;
    const char *rest = name.c_str() + base;
    if (f.rows > 1) {
        // used stays 0 unless the closing bracket was read, and the text must end at that point,
        // so both "[1][2" and "[1][2]x" are refused.
        if (std::sscanf(rest, "[%d][%d]%n", &i, &j, &used) != 2 || rest[used] != '\0') return false;
        // The flat index runs row by row: with 12 columns, [1][3] is 1 * 12 + 3 = 15.
        if (i < 0 || i >= f.rows || j < 0 || j >= f.cols) return false;
        *index = i * f.cols + j;
        return true;
    }
    // A single member takes no index, not even [0].
    if (f.cols <= 1 || std::sscanf(rest, "[%d]%n", &i, &used) != 1 || rest[used] != '\0') return false;
    if (i < 0 || i >= f.cols) return false;
    *index = i;
    return true;
}

// Copies the bytes out, so the address needs no particular alignment or type.
template <typename T> T load(const char *at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

std::string element_text(const RecordField &f, const char *at) {
    char buf[64];
    switch (f.kind) {
    case FieldKind::I32: return std::to_string(load<int32_t>(at));
    case FieldKind::U32: return std::to_string(load<uint32_t>(at));
    case FieldKind::U8: return std::to_string(unsigned(load<uint8_t>(at)));
    case FieldKind::I64: return std::to_string(load<int64_t>(at));
    case FieldKind::F32:
        // Six significant digits: 0.1234567 and 0.1234568 both print as 0.123457, and
        // record_differences then sees no change.
        std::snprintf(buf, sizeof buf, "%g", double(load<float>(at)));
        return buf;
    // The bound keeps the read inside the array when a text fills it without a terminator.
    case FieldKind::Text: return std::string(at, strnlen(at, f.size));
    case FieldKind::Bytes: {
        std::string hex;
        for (size_t i = 0; i < f.size; ++i) {
            // Without the cast to uint8_t a negative char would be widened and print more than two
            // digits.
            std::snprintf(buf, sizeof buf, "%02x", unsigned(uint8_t(at[i])));
            hex += buf;
        }
        return hex;
    }
    default: return "";
    }
}

// The reverse of split_name: with 12 columns, index 15 becomes [1][3].
std::string element_name(const RecordField &f, int index) {
    std::string name = f.name;
    if (f.rows > 1) return name + "[" + std::to_string(index / f.cols) + "][" + std::to_string(index % f.cols) + "]";
    if (f.cols > 1) return name + "[" + std::to_string(index) + "]";
    return name;
}

}  // namespace

// Sets one member or one element from text. The first field whose name fits decides the result,
// and error is written on failure only.
bool record_set(const std::vector<RecordField> &fields, void *record, FieldStorage *storage, const std::string &name,
                const std::string &value, std::string *error) {
    for (const RecordField &f : fields) {
        int index = -1;
        if (!split_name(f, name, &index)) continue;
        bool ok = false;
        if (pointer_kind(f.kind)) {
            ok = put_pointer(f, record, storage, value);
        } else {
            char *first = static_cast<char *>(record) + f.offset;
            const int count = f.rows * f.cols;
            // The value is split only when a member of several elements is named as a whole. A
            // single text or an indexed element takes it unsplit, so bars and outer spaces are
            // kept.
            std::vector<std::string> items = index < 0 && count > 1 ? split_list(value) : std::vector<std::string>{value};
            // Too many items are refused before anything is written. Fewer are accepted and the
            // remaining elements keep their values, so an empty value changes nothing.
            ok = int(items.size()) <= count;
            // Elements are written one at a time, so when the third item is bad the first two are
            // already in the record.
            for (size_t i = 0; ok && i < items.size(); ++i) {
                ok = put_element(f, first + f.size * size_t(index < 0 ? int(i) : index), items[i]);
            }
        }
        if (!ok) *error = "\"" + value + "\" does not fit " + name;
        return ok;
    }
    *error = "no member named " + name;
    return false;
}

std::vector<std::string> record_differences(const std::vector<RecordField> &fields, const void *before,
                                            const void *after) {
    std::vector<std::string> lines;
    for (const RecordField &f : fields) {
        // The record holds just an address for these, which says nothing about whether the list's
        // contents changed.
        if (pointer_kind(f.kind)) continue;
        for (int i = 0; i < f.rows * f.cols; ++i) {
            const size_t at = f.offset + f.size * size_t(i);
            const char *was = static_cast<const char *>(before) + at;
            const char *now = static_cast<const char *>(after) + at;
            // Compared as text and not as memory, so bytes behind a text's terminator do not count
            // as a difference.
            const std::string a = element_text(f, was), b = element_text(f, now);
            // The line carries the value from after, one line per changed element, with a name
            // that record_set accepts for the same table.
            if (a != b) lines.push_back(element_name(f, i) + "=" + b);
        }
    }
    return lines;
}
