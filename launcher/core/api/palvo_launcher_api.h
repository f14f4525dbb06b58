/* The flat interface between a game host and the launcher framework: the
 * settings record, the game descriptor with its host records and callbacks,
 * and the plain functions a host calls. Both records are fixed-layout and are
 * compiled into host and framework from this one declaration. */
#ifndef PALVO_LAUNCHER_API_H
#define PALVO_LAUNCHER_API_H

#include <stddef.h>
#include <stdint.h>

#include "core/api/card_service_api.h"
#include "core/api/palvo_mod_provider.h"
#include "core/api/palvo_netplay_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Settings record: what the player can change and the runtime needs. */
struct PalvoLauncherCSettings {
    int32_t output_method;
    int32_t window_scale;
    int32_t fullscreen;
    int32_t ignore_aspect_ratio;
    int32_t linear_filtering;
    int32_t widescreen;
    int32_t reserved0;
    int32_t enable_audio;
    int32_t audio_freq;
    int32_t volume;
    int32_t source[8];
    int32_t deadzone[8];
    int32_t skip_launcher;
    int32_t msu1_enabled;
    char msu1_dir[512];
    int32_t pad_mode[8];
    int32_t display_aspect;
    int32_t window_size;
    int32_t renderer_index;
    int32_t supersampling;
    int32_t antialiasing;
    int32_t texture_filter;
    int32_t screen_kind;
    int32_t frame_interp;
    int32_t interp_fps;
    int32_t spu_hq;
    int32_t skip_fmv;
    int32_t turbo_loads;
    int32_t language;
    char bios_path[512];
    char memcard_path[2][512];
    int32_t memcard_enabled[2];
    char audio_device[128];
    char tpak_rom[4][512];
    char tpak_save[4][512];
    int32_t pak_kind[4];
    int32_t keyboard_mouse;
    float mouse_sensitivity;
    int32_t mouse_invert_x;
    int32_t mouse_invert_y;
    int32_t mouse_binds[3];
    int32_t integer_scale;
    int32_t hdpack_enabled;
    char hdpack_dir[512];
    int32_t ws_cells;
    int32_t adaptive_view;
    char player_name[64];
    PalvoLauncherCNetplaySession netplay_session;
    char gamepad_guid[8][40];
    float gyro_sensitivity;
    int32_t sharp_scaling;
    int32_t affine_filter;
    char solar_zip[16];
    char solar_country[8];
    int32_t solar_source;
    int32_t solar_manual_step;
    int32_t solar_full_sun;
    int32_t display_layout;
    int32_t reserved1[2];
    int32_t multitap;
    int32_t multitap_analog;
    int32_t assist_tools;
    int32_t key_binds[8][24];
    int32_t pad_binds[8][24];
    int32_t fast_forward_speed;
    int32_t assist_keys[16];
    int32_t assist_pads[16];
    int32_t rewind_depth;
    int32_t rewind_interval;
    char identity_name[64];
    char shader[512];
    int32_t fmv_filter;
    int32_t vsync; /* PalvoLauncherVsync */
    int32_t rom_patch_enabled;
    char rom_patch_path[512];
    char rom_patch_source[512];
    char rom_patch_output_sha1[41];
    char rom_patch_output_crc32[11];
    int32_t rewind_enabled;
    int32_t disc_number;
    int32_t virtual_stylus;
    int32_t frame_blend;
    int32_t run_ahead;
    char renderer_id[64];
    int32_t pad_number[8];
    int32_t scanlines;
    int32_t scanline_strength_pct;
    int32_t netplay_view;
    int32_t internal_resolution;
    int32_t zapper_mouse;
    int32_t zapper_crosshair;
    int32_t render_thread;
    int32_t present_thread;
    int32_t frame_generation;
    int32_t shortcut_mode;
    int32_t automatic_quality;
    int32_t record_replay;
};

/* One row of the host's known-dump table: six pointer-sized fields. */
typedef struct LauncherKnownDump {
    const char *name;
    const char *sha256; /* hex, or null */
    const char *sha1;   /* hex, or null */
    const char *crc32;  /* hex, or null */
    int32_t supported;
    const char *note;
} LauncherKnownDump;

/* One disc of the host's disc set. */
typedef struct LauncherDiscRow {
    int32_t number; /* 0 or less: the row index + 1 */
    const char *label;
    const char *path; /* suggested file */
} LauncherDiscRow;

/* VSync modes of the settings record's vsync. */
typedef enum PalvoLauncherVsync {
    PALVO_LAUNCHER_VSYNC_ON = 1,
    PALVO_LAUNCHER_VSYNC_OFF = 2,
    PALVO_LAUNCHER_VSYNC_ADAPTIVE = 3,
    PALVO_LAUNCHER_VSYNC_VRR = 4
} PalvoLauncherVsync;

/* A disc verifier's verdict on the selected disc. */
typedef enum PalvoLauncherDiscVerdict {
    PALVO_LAUNCHER_DISC_NONE = 0,
    PALVO_LAUNCHER_DISC_VERIFIED = 1,
    PALVO_LAUNCHER_DISC_VERIFIED_WITH_WARNINGS = 2,
    PALVO_LAUNCHER_DISC_FAILED = 3
} PalvoLauncherDiscVerdict;

/* Whether the disc needs its subchannel (SBI) file, and whether it is there. */
typedef enum PalvoLauncherDiscSbi {
    PALVO_LAUNCHER_SBI_NOT_NEEDED = 0,
    PALVO_LAUNCHER_SBI_MISSING = 1,
    PALVO_LAUNCHER_SBI_PRESENT = 2
} PalvoLauncherDiscSbi;

/* The serial_state that says the disc is not the one this build needs. */
enum { PALVO_LAUNCHER_SERIAL_NOT_THIS_BUILD = 2 };

/* Filled by the host's disc verifier; zeroed by the launcher first. */
typedef struct LauncherDiscVerifyResult {
    char serial[16];
    char region[8];
    int32_t region_ok;
    int32_t verdict; /* PalvoLauncherDiscVerdict */
    int32_t tracks;
    int32_t tracks_flag;
    char title[65];
    char note[160];
    int32_t sbi_state; /* PalvoLauncherDiscSbi */
    int32_t close_launcher;
    int32_t serial_state;
    char expected_serial[96];
} LauncherDiscVerifyResult;

/* Filled by a BIOS inspector; 176 bytes, zeroed by the caller. */
typedef struct LauncherBiosReport {
    int32_t usable;
    int32_t warning;
    char message[160];
    int32_t needs_rebuild;
    int32_t not_required;
} LauncherBiosReport;

/* Filled by the host's memory-card inspector; 24 bytes. */
typedef struct LauncherMemcardInfo {
    int32_t status;
    int32_t reserved;
    uint8_t blocks[16]; /* blocks 1..15 in use; the last byte is not read */
} LauncherMemcardInfo;

/* Filled by the host's Transfer Pak inspector; 152 bytes. */
typedef struct LauncherTpakInfo {
    int32_t host;
    char cart_title[96];
    char save_title[32];
    char save_id[16];
    int32_t cart_kind;
} LauncherTpakInfo;

/* Progress report handed to the host's job callbacks: the job pointer it was
 * given, a fraction 0..1 (negative: indeterminate) and an optional text. */
typedef void (*PalvoLauncherCProgressFn)(void *job, float fraction, const char *text);

/* Disc preparation with progress, rebuild, optimisation and FMV timing. */
typedef int32_t (*PalvoLauncherCJobFn)(const char *source, char *output, int32_t output_capacity, char *message,
                                       int32_t message_capacity, PalvoLauncherCProgressFn progress, void *job);

/* Game descriptor: what the host knows of its one game and console. The
 * framework only reads it. */
typedef struct PalvoLauncherCGameDescriptor {
    const char *title;
    const char *region;
    uint32_t rom_crc32;
    int32_t rom_crc32_pinned;
    const uint8_t (*rom_sha256)[32];
    int64_t rom_sha256_count;
    const char *const *rom_sha1;
    int64_t rom_sha1_count;
    int32_t offers_widescreen;
    int32_t max_players;
    int32_t offers_msu1;
    const char *msu1_offer_text;
    const char *msu1_patch_path;
    const char *native_save_path;
    const char *console_name;
    const char *console_key;
    const char *settings_path;
    const char *binds_path;
    int32_t offers_input_sources;
    int32_t offers_pad_modes;
    int32_t fixed_pad_mode;
    int32_t hide_player_tabs;
    int32_t aspect_mask;
    int32_t offers_window_size;
    int32_t offers_renderer;
    int32_t offers_supersampling;
    int32_t offers_antialiasing;
    int32_t offers_texture_filter;
    int32_t offers_screen_kind;
    int32_t offers_frame_interp;
    int32_t offers_spu_hq;
    int32_t offers_skip_fmv;
    int32_t offers_turbo_loads;
    int32_t reserved1;
    int32_t bios_required;
    int32_t coarse_deadzone;
    const char *media_noun;
    const char *const *languages;
    int32_t language_count;
    int32_t (*verify_disc)(const char *disc_path, LauncherDiscVerifyResult *out);
    int32_t (*inspect_memcard)(const char *path, LauncherMemcardInfo *out);
    const char *boxart_path;
    const char *const *aspect_labels;
    int32_t aspect_count;
    int32_t aspect_experimental;
    const char *const *audio_devices;
    int32_t audio_device_count;
    const char *const *renderer_labels;
    int32_t renderer_count;
    const char *const *renderer_ids;
    const char *renderer_notes;
    int32_t pak_port_count;
    int32_t (*inspect_tpak)(const char *rom_path, const char *save_path, LauncherTpakInfo *out);
    int32_t extra_player_binds;
    int32_t offers_mouse_seat;
    int32_t offers_integer_scale;
    int32_t offers_hd_pack;
    const char *password_text_path;
    const char *reserved2;
    const char *password_record_path;
    const char *reserved3;
    int32_t password_file_size;
    int32_t password_record_offset;
    int32_t offers_zapper;
    int32_t offers_solar_sensor;
    int32_t offers_adaptive_view;
    int32_t netplay_enabled;
    const PalvoLauncherCNetplayCallbacks *netplay;
    int32_t netplay_open_at_start;
    const char *netplay_start_target;
    int32_t setup_required;
    int32_t (*bios_inspect)(const char *bios_path, LauncherBiosReport *out);
    int32_t (*prepare_disc)(const char *source, char *output, int32_t output_capacity, char *message, int32_t message_capacity);
    const char *prepare_button_label;
    const char *prepare_step_note;
    const char *rom_cache_name;
    void (*persist_media)(void *user, const char *game_path, const char *firmware_path);
    void *persist_user;
    const PalvoLauncherCModProvider *mod_provider;
    int32_t offers_gyro;
    int32_t offers_sharp_scaling;
    int32_t offers_affine_filter;
    const char *const *display_layouts;
    int32_t display_layout_count;
    int32_t prepare_uses_selected_media;
    const char *prepare_step_title;
    const char *prepare_status_text;
    const char *disc_ready_text;
    PalvoLauncherCJobFn prepare_disc_progress;
    PalvoLauncherCJobFn rebuild;
    int32_t rebuild_after_prepare;
    int32_t relaunch_after_build;
    const char *build_status_text;
    const char *build_done_text;
    PalvoLauncherCJobFn pgo_optimize;
    const char *pgo_status_text;
    const char *pgo_done_text;
    PalvoLauncherCJobFn fmv_timing_optimize;
    const char *fmv_timing_status_text;
    const char *fmv_timing_done_text;
    int32_t needs_generation;
    int32_t toolchain_required;
    int32_t (*toolchain_probe)(void);
    int32_t (*toolchain_ensure)(int32_t mode, const char *zip_path, char *message, int32_t message_capacity, PalvoLauncherCProgressFn progress, void *job);
    int32_t reserved4;
    int32_t offers_rewind;
    int32_t offers_vsync;
    int32_t setup_enabled;
    int32_t (*toolchain_versions)(char *current, int32_t current_capacity, char *latest, int32_t latest_capacity);
    const char *(*toolchain_missing_text)(void);
    const char *aspect_row_label;
    const char *aspect_default_label;
    const PalvoLauncherCSettings *defaults;
    int32_t offers_assist_tools;
    const char *assist_tools_note;
    const char *credits_text;
    int32_t host_input;
    const char *const *host_shortcut_labels;
    int32_t host_shortcut_count;
    int32_t offers_player_name;
    const char *default_player_name;
    int32_t offers_shaders;
    int32_t offers_fmv_filter;
    const int32_t *host_shortcut_key_defaults;
    const int32_t *host_shortcut_pad_defaults;
    int32_t fast_forward_min;
    int32_t fast_forward_max;
    int32_t offers_rom_patch;
    const char *rom_patch_label;
    const char *rom_patch_cache_dir;
    const char *rom_patch_sha1;
    const LauncherDiscRow *disc_set;
    int32_t disc_set_count;
    const char *icon_path;
    void (*persist_disc_set)(void *user, const char *const *disc_paths, int32_t count, const char *firmware_path);
    int32_t offers_virtual_stylus;
    int32_t (*pair_sbi)(const char *disc_path, const char *sbi_path, char *output, int32_t output_capacity, char *message, int32_t message_capacity);
    int32_t offers_frame_blend;
    int32_t offers_run_ahead;
    int32_t offers_display_aspect;
    int32_t game_running;
    int32_t offers_open_launcher_hotkey;
    int32_t offers_scanlines;
    const char *const *netplay_views;
    int32_t netplay_view_count;
    const char *const *rom_patterns;
    int32_t rom_pattern_count;
    const char *rom_pattern_label;
    const char *system_file_name;
    const char *const *bios_patterns;
    int32_t bios_pattern_count;
    const char *bios_pattern_label;
    int32_t (*bios_inspect_ex)(void *user, const char *bios_path, const char *game_path, LauncherBiosReport *out);
    void *bios_inspect_user;
    int32_t no_sidecar_files;
    const char *const *internal_resolution_labels;
    const int32_t *internal_resolution_values;
    int32_t internal_resolution_count;
    const char *internal_resolution_note;
    int32_t offers_render_pipeline;
    void (*lobby_hook)(int32_t entered);
    int32_t (*bios_prepare)(const char *bios_path, char *message, int32_t message_capacity, PalvoLauncherCProgressFn progress, void *job);
    const char *bios_prepare_title;
    const char *bios_prepare_note;
    const char *bios_prepare_button;
    const char *bios_prepare_status;
    const char *bios_ready_text;
    int32_t assist_pad_button_action;
    const char *const *texture_filter_labels;
    const int32_t *texture_filter_values;
    int32_t texture_filter_count;
    const LauncherKnownDump *known_dumps;
    int32_t known_dump_count;
    const char *rom_note;
    int32_t (*describe_unknown_rom)(void *user, const uint8_t *data, size_t size, char *text, int32_t text_capacity);
    void *describe_unknown_rom_user;
    int32_t fast_forward_default;
    int32_t lock_rom_path;
    const char *artwork_dir;
    int32_t offers_quick_mods;
    int32_t offers_hd_texture_pack;
    const CardServiceApi *card_service;
    int32_t offers_vsync_modes;
    int32_t offers_smooth_motion;
    int32_t card_slot_count;
    const char *(*native_save_path_for_rom)(void *user, const char *game_path);
    void *native_save_user;
    int32_t (*read_rom)(void *user, const char *path, uint8_t **data, size_t *size, char *message, int32_t message_capacity);
    void (*free_rom)(void *user, uint8_t *data);
    void *read_rom_user;
    int32_t offers_mouse_source;
    int32_t offers_guncon;
    int32_t offers_negcon;
    int32_t offers_automatic_quality;
    int32_t offers_record_replay;
    const char *record_replay_tooltip;
    const char *cover_url_template;
    int32_t host_shortcut_keys_fixed;
    int32_t offers_screenshot_hotkey;
    int32_t (*rom_accepted)(const char *path);
    int32_t capture_mouse_buttons;
} PalvoLauncherCGameDescriptor;

/* Results of palvo_launcher_run_window. */
typedef enum PalvoLauncherResult {
    PALVO_LAUNCHER_RESULT_LAUNCH = 0,
    PALVO_LAUNCHER_RESULT_QUIT = 1,
    PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE = 2,
    PALVO_LAUNCHER_RESULT_LAUNCH_RELAUNCH = 3,
    PALVO_LAUNCHER_RESULT_VERIFIER_CLOSED = 4
} PalvoLauncherResult;

int palvo_launcher_run_window(const char *title, PalvoLauncherCSettings *settings,
                              const PalvoLauncherCGameDescriptor *descriptor, const char *assets_base,
                              const char *default_game_path, char *out_game_path, size_t out_size);
int palvo_launcher_relaunch_exe(char *buffer, size_t size);
void palvo_launcher_set_preserve_sdl(int preserve);
void palvo_launcher_set_window_hidden(int hidden);
int palvo_launcher_parse_cli_args(int *argc, char **argv);
int palvo_launcher_cli_should_skip(int cli_result, int skip_launcher);
void palvo_launcher_set_game_version(const char *version);
const char *palvo_launcher_get_game_version(void);

/* Called with phase 0 before each GUI frame is begun and phase 1 after it was
 * rendered. A window at rest draws no frames, so the hook is not called then;
 * frames come again with input, a window event, a running job or animation.
 * A null fn removes the hook. The model and the platform records are the
 * framework's own; a host passes them on only to the framework. */
struct LauncherModel;
struct LauncherPlatform;
typedef void (*PalvoLauncherHostFrameFn)(void *context, struct LauncherModel *model,
                                         struct LauncherPlatform *platform, int32_t phase);
void palvo_launcher_set_host_frame_hook(PalvoLauncherHostFrameFn fn, void *context);

/* A host that keeps some of the player's choices in a file of its own is
 * told of every change while a window runs, so it can keep them at once: fn
 * is called on the UI thread with the settings record as it now stands and
 * as it stood at the previous call (at the first, as the window started),
 * each time the player's change is complete (a slider once it is let go),
 * and once more after the window closed, with the record committed to the
 * caller. A failed write of a key through the settings file's machinery is
 * shown in the window. Null fn removes the listener. */
typedef void (*PalvoLauncherCSettingsChangedFn)(void *user, const PalvoLauncherCSettings *now,
                                                const PalvoLauncherCSettings *before);
void palvo_launcher_set_settings_listener(PalvoLauncherCSettingsChangedFn fn, void *user);

/* A file of the host's own holding a choice the player just made could not
 * be written; error is the errno that says why. The window tells the player
 * which file and why, as it does for its own files: once for each file and
 * reason, until it is dismissed. */
void palvo_launcher_report_save_failure(const char *path, int error);

/* The game image the player named for this start, such as a shortcut's
 * argument: the next windows and skip decisions select it in place of the
 * default game path and of the image remembered from an earlier run, whether
 * or not it can be read (its verdict then says why, as it does for a path
 * too long to use). Null or empty returns to the usual choice. */
void palvo_launcher_set_start_image(const char *path);

/* The host's skip-on-boot decision, before any window: 1 when the switch
 * result of palvo_launcher_parse_cli_args and the settings' skip_launcher ask
 * to skip the window (palvo_launcher_cli_should_skip), no special run is
 * asked for, and the game image a window would select passes Play's checks;
 * its path is then in out_game_path. Else 0, and the host shows the window.
 * The image's identification is waited for; nothing is left running, and no
 * window opens. Like the window, it reads the console's settings file into
 * settings first. */
int palvo_launcher_skip_window(int cli_result, PalvoLauncherCSettings *settings,
                               const PalvoLauncherCGameDescriptor *descriptor, const char *default_game_path,
                               char *out_game_path, size_t out_size);

/* Browse specs for text options of a provider's mods: the launcher offers a
 * file browser with the entry's patterns next to the option. Entries belong to
 * the provider pointer; call them on the UI thread or before the window runs.
 * Register adds or replaces one (a null spec removes it; at most 128 entries)
 * and returns 1, or 0 when refused; a null feature id means a package option.
 * Get copies the entry into out (zeroed first) and returns 1 when one exists.
 * Unregister removes every entry of the provider; call it before destroying
 * the provider. */
int palvo_launcher_register_mod_text_path_v1(const PalvoLauncherCModProvider *provider, const char *package_id,
                                             const char *feature_id, const char *option_key,
                                             const PalvoLauncherCModTextPath *spec);
int palvo_launcher_get_mod_text_path_v1(const PalvoLauncherCModProvider *provider, const char *package_id,
                                        const char *feature_id, const char *option_key,
                                        PalvoLauncherCModTextPath *out);
void palvo_launcher_unregister_mod_text_paths(const PalvoLauncherCModProvider *provider);

#ifdef __cplusplus
}
#endif

#endif
