// The launcher model: the one record of launcher state. Pages read its fields
// each frame and change them only through launcher_model_* operations, which
// take the model first and tolerate a null model.
//
// Groups are in record order; each starts with a one-line comment. A new
// field goes into the group of the operations that own it.
#ifndef PALVO_LAUNCHER_MODEL_H
#define PALVO_LAUNCHER_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include "core/api/launcher_text.h"
#include "core/api/palvo_launcher_api.h"
#include "model/model_records.h"
#include "model/system_profiles.h"

// What the frame loop does once it ends: the model's action.
enum LauncherAction {
    LAUNCHER_ACTION_NONE = 0,
    LAUNCHER_ACTION_LAUNCH = 1,
    LAUNCHER_ACTION_QUIT = 2,
    LAUNCHER_ACTION_LAUNCH_RELAUNCH = 3  // launch, and relaunch an executable
};

// The launch sequence after PLAY.
enum LauncherLaunchState {
    LAUNCHER_LAUNCH_IDLE = 0,
    LAUNCHER_LAUNCH_REQUESTED = 1,
    LAUNCHER_LAUNCH_ANNOUNCED = 2,  // shown for one frame
    LAUNCHER_LAUNCH_DUE = 3
};

// Pages of the first-run setup wizard.
enum LauncherSetupPage { LAUNCHER_SETUP_TOOLCHAIN = 0, LAUNCHER_SETUP_MEDIA = 1 };

// The netplay mode the player chose.
enum LauncherNetplayMode { LAUNCHER_NETPLAY_NONE = 0, LAUNCHER_NETPLAY_LAN = 1, LAUNCHER_NETPLAY_ONLINE = 2 };

// Pages of the Mods view.
enum LauncherModsTab { LAUNCHER_MODS_FEATURES = 0, LAUNCHER_MODS_PACKAGES = 1 };

// Views of the root window.
enum LauncherView {
    LAUNCHER_VIEW_DASHBOARD = 0,
    LAUNCHER_VIEW_SETTINGS = 1,
    LAUNCHER_VIEW_CONTROLLER = 2,
    LAUNCHER_VIEW_NETPLAY = 3,
    LAUNCHER_VIEW_MODS = 4,
    LAUNCHER_VIEW_ASSIST_TOOLS = 5,
    LAUNCHER_VIEW_CREDITS = 6,
    LAUNCHER_VIEW_LOBBY = 7,
    LAUNCHER_VIEW_NETPLAY_MODE = 8,
    LAUNCHER_VIEW_SIGNIN = 9
};

// Input sources of a seat.
enum LauncherInputSource {
    LAUNCHER_SRC_NONE = 0,
    LAUNCHER_SRC_KEYBOARD = 1,
    LAUNCHER_SRC_GAMEPAD = 2,
    LAUNCHER_SRC_PS1_MOUSE = 3,
    LAUNCHER_SRC_GUNCON = 4
};

enum { kLauncherMaxPlayers = 8, kLauncherMaxButtons = 24, kLauncherMaxHostShortcuts = 16, kLauncherMaxDiscs = 8 };

#define PALVO_DESCRIPTOR_FN(field) decltype(PalvoLauncherCGameDescriptor::field)

struct LauncherModel {
    // --- Host values: copies of the game descriptor under its field names ---
    const char *title;
    const char *region;
    uint32_t rom_crc32;
    uint8_t rom_crc32_pinned;
    const uint8_t (*rom_sha256)[32];
    int64_t rom_sha256_count;
    const char *const *rom_sha1;
    int64_t rom_sha1_count;
    uint8_t offers_widescreen;
    uint8_t offers_msu1;
    const char *msu1_offer_text;
    const char *msu1_patch_path;
    const char *native_save_path;
    const char *console_name;
    const char *console_key;
    const char *settings_path;
    const char *binds_path;
    uint8_t offers_input_sources;
    uint8_t offers_pad_modes;
    int32_t fixed_pad_mode;
    uint8_t hide_player_tabs;
    int32_t aspect_mask;
    uint8_t offers_window_size;
    uint8_t offers_renderer;
    uint8_t offers_supersampling;
    uint8_t offers_antialiasing;
    uint8_t offers_texture_filter;
    uint8_t offers_screen_kind;
    uint8_t offers_frame_interp;
    uint8_t offers_spu_hq;
    uint8_t offers_skip_fmv;
    uint8_t offers_turbo_loads;
    uint8_t bios_required;
    uint8_t coarse_deadzone;
    const char *media_noun;
    const char *const *languages;
    int32_t language_count;
    PALVO_DESCRIPTOR_FN(verify_disc) verify_disc;
    PALVO_DESCRIPTOR_FN(inspect_memcard) inspect_memcard;
    const char *boxart_path;
    const char *const *aspect_labels;
    int32_t aspect_count;
    uint8_t aspect_experimental;
    const char *const *audio_devices;
    int32_t audio_device_count;
    const char *const *renderer_labels;
    int32_t renderer_count;
    const char *const *renderer_ids;
    const char *renderer_notes;
    int32_t pak_port_count;
    PALVO_DESCRIPTOR_FN(inspect_tpak) inspect_tpak;
    uint8_t extra_player_binds;
    uint8_t offers_mouse_seat;
    uint8_t offers_integer_scale;
    uint8_t offers_hd_pack;
    const char *password_text_path;
    const char *password_record_path;
    int32_t password_file_size;
    int32_t password_record_offset;
    uint8_t offers_zapper;
    uint8_t offers_solar_sensor;
    uint8_t offers_adaptive_view;
    uint8_t netplay_enabled;
    const PalvoLauncherCNetplayCallbacks *netplay;
    uint8_t netplay_open_at_start;
    const char *netplay_start_target;
    uint8_t setup_required;
    PALVO_DESCRIPTOR_FN(bios_inspect) bios_inspect;
    PALVO_DESCRIPTOR_FN(prepare_disc) prepare_disc;
    const char *prepare_button_label;
    const char *prepare_step_note;
    const char *rom_cache_name;
    PALVO_DESCRIPTOR_FN(persist_media) persist_media;
    void *persist_user;
    const PalvoLauncherCModProvider *mod_provider;
    uint8_t offers_gyro;
    uint8_t offers_sharp_scaling;
    uint8_t offers_affine_filter;
    const char *const *display_layouts;
    int32_t display_layout_count;
    uint8_t prepare_uses_selected_media;
    const char *prepare_step_title;
    const char *prepare_status_text;
    const char *disc_ready_text;
    PalvoLauncherCJobFn prepare_disc_progress;
    PalvoLauncherCJobFn rebuild;
    uint8_t rebuild_after_prepare;
    uint8_t relaunch_after_build;
    const char *build_status_text;
    const char *build_done_text;
    PalvoLauncherCJobFn pgo_optimize;
    const char *pgo_status_text;
    const char *pgo_done_text;
    PalvoLauncherCJobFn fmv_timing_optimize;
    const char *fmv_timing_status_text;
    const char *fmv_timing_done_text;
    uint8_t needs_generation;
    uint8_t toolchain_required;
    PALVO_DESCRIPTOR_FN(toolchain_probe) toolchain_probe;
    PALVO_DESCRIPTOR_FN(toolchain_ensure) toolchain_ensure;
    uint8_t offers_rewind;
    uint8_t offers_vsync;
    uint8_t setup_enabled;
    PALVO_DESCRIPTOR_FN(toolchain_versions) toolchain_versions;
    PALVO_DESCRIPTOR_FN(toolchain_missing_text) toolchain_missing_text;
    const char *aspect_row_label;
    const char *aspect_default_label;
    uint8_t offers_assist_tools;
    const char *assist_tools_note;
    const char *credits_text;
    uint8_t host_input;
    const char *const *host_shortcut_labels;
    int32_t host_shortcut_count; // 0..16
    uint8_t offers_player_name;
    const char *default_player_name;
    uint8_t offers_shaders;
    uint8_t offers_fmv_filter;
    int32_t fast_forward_min;
    int32_t fast_forward_max;
    uint8_t offers_rom_patch;
    const char *rom_patch_label;
    const char *rom_patch_cache_dir;
    const char *rom_patch_sha1;
    const char *icon_path;
    PALVO_DESCRIPTOR_FN(persist_disc_set) persist_disc_set;
    uint8_t offers_virtual_stylus;
    PALVO_DESCRIPTOR_FN(pair_sbi) pair_sbi;
    uint8_t offers_frame_blend;
    uint8_t offers_run_ahead;
    uint8_t offers_display_aspect;
    uint8_t game_running;
    uint8_t offers_open_launcher_hotkey;
    uint8_t offers_scanlines;
    const char *const *netplay_views;
    int32_t netplay_view_count; // 0..16
    const char *const *rom_patterns;
    int32_t rom_pattern_count;
    const char *rom_pattern_label;
    const char *system_file_name;
    const char *const *bios_patterns;
    int32_t bios_pattern_count;
    const char *bios_pattern_label;
    PALVO_DESCRIPTOR_FN(bios_inspect_ex) bios_inspect_ex;
    void *bios_inspect_user;
    uint8_t no_sidecar_files;
    const char *const *internal_resolution_labels;
    const int32_t *internal_resolution_values;
    int32_t internal_resolution_count;
    const char *internal_resolution_note;
    uint8_t offers_render_pipeline;
    PALVO_DESCRIPTOR_FN(lobby_hook) lobby_hook;
    PALVO_DESCRIPTOR_FN(bios_prepare) bios_prepare;
    const char *bios_prepare_title;
    const char *bios_prepare_note;
    const char *bios_prepare_button;
    const char *bios_prepare_status;
    const char *bios_ready_text;
    int32_t assist_pad_button_action; // 0-based; -1 none
    const char *const *texture_filter_labels;
    const int32_t *texture_filter_values;
    int32_t texture_filter_count;
    const LauncherKnownDump *known_dumps;
    int32_t known_dump_count;
    const char *rom_note;
    PALVO_DESCRIPTOR_FN(describe_unknown_rom) describe_unknown_rom;
    void *describe_unknown_rom_user;
    int32_t fast_forward_default;
    uint8_t lock_rom_path;
    const char *artwork_dir;
    uint8_t offers_quick_mods;
    uint8_t offers_hd_texture_pack;
    const CardServiceApi *card_service;
    uint8_t offers_vsync_modes;
    uint8_t offers_smooth_motion;
    int32_t card_slot_count;
    PALVO_DESCRIPTOR_FN(native_save_path_for_rom) native_save_path_for_rom;
    void *native_save_user;
    PALVO_DESCRIPTOR_FN(read_rom) read_rom;
    PALVO_DESCRIPTOR_FN(free_rom) free_rom;
    void *read_rom_user;
    uint8_t offers_mouse_source;
    uint8_t offers_guncon;
    uint8_t offers_negcon;
    uint8_t offers_automatic_quality;
    uint8_t offers_record_replay;
    const char *record_replay_tooltip;
    const char *cover_url_template;
    uint8_t host_shortcut_keys_fixed;
    uint8_t offers_screenshot_hotkey;
    PALVO_DESCRIPTOR_FN(rom_accepted) rom_accepted;
    uint8_t capture_mouse_buttons;
    char user_dir[512];            // settings file's folder with its separator; "" when unknown
    char relaunch_path[512];       // executable written by a finished build
    uint8_t verifier_abort;        // the host's disc verifier asked to close the launcher
    int32_t assist_key_defaults[16];
    int32_t assist_pad_defaults[16];

    // --- Console ---
    const LauncherSystemProfile *profile; // never null after init
    uint8_t start_offered;
    int32_t max_players; // host count, 1..8, at most the profile's player limit

    // --- Game image ---
    uint8_t rom_set;
    char rom_path[512];
    char rom_sha1_hex[41];
    char rom_file_name[128];
    char rom_size_label[48];
    uint8_t rom_crc_pin_ok;
    uint8_t rom_sha256_pin_ok;
    uint8_t rom_sha1_pin_ok;
    int32_t rom_verdict;
    char rom_sha256_hex[65];
    char rom_crc32_hex[9];
    char rom_identified_as[128];
    char rom_message[1024];
    // The selected image waits for the check of an earlier one to end
    // before its own starts on the worker.
    uint8_t rom_check_waiting;

    // --- ROM patch cache, MSU-1 and game password ---
    uint8_t msu1_patch_offer;
    uint8_t msu1_patch_declined;
    char password_text[128];
    char rom_patch_status[256];
    char rom_patch_cache_path[512];
    char rom_patch_cache_sha1[41];

    // --- Disc set ---
    const LauncherDiscRow *disc_set;
    int32_t disc_count;
    int32_t disc_selected; // -1 without discs
    char disc_paths[8][512];
    char disc_labels[8][32];
    LauncherDiscCheck disc_check;
    char disc_note_shown[256];
    int32_t disc_note_frames;

    // --- Settings ---
    PalvoLauncherCSettings settings;      // the working copy every option edits
    PalvoLauncherCSettings host_defaults; // the host's defaults record
    uint8_t has_host_defaults;

    // --- Navigation ---
    int32_t view; // LauncherView
    int32_t action; // LauncherAction
    int32_t config_player;
    int32_t player_tab;
    int32_t card_tab;

    // --- Start from ---
    LauncherStartEntry start_entries[kLauncherStartEntryMax];
    int32_t start_count;
    int32_t start_selected; // -1 power on
    LauncherStartSummary start_summary;

    // --- Setup, toolchain and BIOS ---
    uint8_t media_prepared;
    uint8_t disc_refused_by_setup;
    uint8_t pgo_confirm_open;
    uint8_t fmv_timing_confirm_open;
    uint8_t setup_open;
    int32_t setup_page; // LauncherSetupPage
    uint8_t toolchain_auto_download;
    uint8_t toolchain_ready;
    uint8_t toolchain_update_available;
    uint8_t toolchain_update_skipped;
    char toolchain_current_version[64];
    char toolchain_latest_version[64];
    char toolchain_zip_path[512];
    uint8_t bios_usable;
    uint8_t bios_warning;
    uint8_t bios_needs_rebuild;
    uint8_t builtin_bios_offered;
    char bios_message[256];
    uint8_t bios_not_required;
    uint8_t bios_rejected;
    uint8_t bios_confirm_open;
    char bios_pending_path[512];
    uint8_t setup_suspended_for_bios;
    uint8_t bios_revert_available;
    char bios_previous_path[512];
    uint8_t bios_play_prompt_open;

    // --- Jobs and launch ---
    uint8_t job_busy;
    int32_t launch_state; // LauncherLaunchState
    float job_spinner;
    float job_progress;
    char job_title[128];

    // --- Status ---
    char status_text[256];
    char error_text[640];
    char revealed_error[640];
    int32_t error_reveal_frames;

    // --- Netplay lobby ---
    uint8_t netplay_on;           // netplay_enabled with its callbacks
    uint8_t netplay_views_active; // the lobby hook was last told "entered"
    int32_t np_mode;              // LauncherNetplayMode
    uint8_t np_browser_active;    // the browser has asked for its lobby list
    char np_player_name[64];
    char np_lobby_url[256];
    char np_host_lobby_name[96];
    char np_host_port[16];
    char np_host_ip[64];
    char np_direct_host[64];
    char np_direct_port[16];
    int32_t np_selected_lobby;    // the selected lobby's row as the browser last found it; -1 none
    char np_selected_lobby_id[40]; // the selected lobby, by its id; empty: none
    int32_t np_host_max_players;
    uint8_t np_lan_lobby;
    char np_lan_host[96];
    int32_t np_room_size;
    int32_t np_input_delay;
    uint8_t np_manual_input_delay;
    int32_t np_input_prediction;
    uint8_t np_manual_input_prediction;
    uint8_t np_rollback;
    uint8_t np_network_settings_loaded; // the network settings file was read in this run
    uint8_t np_name_prompted;     // the browser opened the player-name dialog for an empty name
    char np_lobby_name_error[128];
    uint8_t np_host_modal;        // open the Host Lobby dialog
    uint8_t np_host_as_lan;       // the Host Lobby form hosts a LAN / Direct IP room
    char np_host_password[64];
    char np_preferred_ip[64];     // the address the player chose to advertise
    int32_t np_local_address_count;
    PalvoLauncherCNetplayAddress np_local_addresses[8];
    uint8_t np_automatch_modal;   // open the automatch queue list
    uint8_t np_match_offer_shown; // "Match found" was opened for the current offer
    uint8_t np_report_modal;      // open "Report Message"
    char np_report_message_id[40];
    char np_report_name[64];
    int32_t np_report_reason;     // index into the report reasons
    char np_report_note[512];
    char np_report_error[160];
    char np_server_chat_input[256];
    uint32_t np_server_chat_sequence;
    uint8_t np_server_chat_refocus;
    char np_lobby_chat_input[256];
    uint32_t np_lobby_chat_sequence;
    uint8_t np_lobby_chat_refocus;
    char np_public_ip[64];         // the current LAN room's public address
    uint8_t np_public_ip_asked;    // asked once per room
    char np_room_info[200];        // the service's match relay text

    // --- Players ---
    int32_t pad_instance[8];
    char pad_name[8][64];
    uint8_t zapper_mouse_on;
    uint8_t zapper_crosshair_on;
    // Where the Zapper toggles send the pair while the host does not handle
    // input: the binding layer's writer, set when the bindings are loaded.
    void (*zapper_write)(int mouse_on, int crosshair_on);
    uint8_t restore_defaults_open;
    uint16_t memcard_blocks[2];
    uint8_t memcard_inspected[2];
    uint8_t memcard_new[2];
    LauncherTpakInfo tpak_info[4];
    uint8_t tpak_inspected[4];

    // --- Binding texts ---
    char bind_key_text[8][24][32];     // primary key of each button
    char bind_key_alt_text[8][24][32]; // secondary key slot
    char bind_pad_text[8][24][32];     // gamepad source
    char bind_pad_alt_text[8][24][32]; // second gamepad source
    char camera_text[12][32];
    char hotkey_text[21][32];

    // --- Run-window driver ---
    uint8_t uses_settings_file; // the console keeps its settings in the settings file
    uint8_t remember_image_at_once; // a window's model: the image is remembered when its verdict comes

    // --- Binding capture ---
    uint8_t capture_armed;
    int32_t capture_index;
    int32_t capture_secondary;
    uint8_t capture_pad;
    uint8_t capture_assist;
    uint8_t capture_click_ok;
    uint8_t map_all_active;
    uint8_t map_all_release_wait;
    int32_t map_all_step;
    uint8_t capture_from_pad;     // armed by a pad press: ends by itself after a quiet spell
    double capture_quiet_since;   // start of the armed target's quiet spell; negative until first read
    uint8_t camera_capture_armed;
    int32_t camera_capture_index;
    uint8_t hk_capture_armed;
    int32_t hk_capture_index;
    uint8_t mod_capture_armed;     // a mod option's binding slot waits for its input
    uint8_t mod_capture_wheel;     // a wheel step may bind it
    char mod_capture_result[16];   // what it took, for its editor: "key:N", "mouse:N", "wheel:up", "none"...
    uint8_t skip_confirm_open; // the skip-launcher confirmation is shown

    // --- Mods view ---
    char mod_status[256];          // mod preparation and commit message
    int32_t selected_mod_feature;  // provider index of the feature shown in detail
    int32_t selected_mod_package;  // provider index of the package shown in detail
    char mods_search[96];          // search text shared by the features and packages pages

    // --- Root window: the mods page tab and the netplay dialogs' state ---
    uint8_t mods_tab;              // LauncherModsTab
    char np_name_edit[64];         // player-name dialog
    uint8_t np_name_modal;
    char np_name_error[128];
    uint8_t np_network_modal;      // open that dialog
    uint8_t np_join_modal;
    uint8_t np_join_direct_modal;
    uint8_t np_moderation_modal;
    uint8_t np_room_info_modal;
    uint8_t np_lobby_mods_modal;
    char np_lobby_url_edit[256];
    char np_join_password[64];
    char np_join_lobby_id[40];     // the lobby "Join Lobby" was opened for
    char np_join_lobby_name[160];
    char np_lobby_message[256];    // the netplay status line: join, start and service errors
};

#undef PALVO_DESCRIPTOR_FN

// Lifecycle.
void launcher_model_init(LauncherModel *model, const PalvoLauncherCSettings *settings,
                         const PalvoLauncherCGameDescriptor *descriptor, const char *game_path);
// As launcher_model_init, with the image the player named for this start (a
// shortcut's argument; null or empty: none): it is selected whether or not
// it can be read, in place of game_path and of the remembered image.
void launcher_model_init_with_image(LauncherModel *model, const PalvoLauncherCSettings *settings,
                                    const PalvoLauncherCGameDescriptor *descriptor, const char *game_path,
                                    const char *named_image);
void launcher_model_commit(LauncherModel *model, PalvoLauncherCSettings *settings);

// Navigation.
LauncherModel *launcher_model_set_view(LauncherModel *model, int view);
void launcher_model_open_config(LauncherModel *model, int player);

// Restore defaults.
int launcher_model_can_restore_defaults(const LauncherModel *model);
void launcher_model_request_restore_defaults(LauncherModel *model);
void launcher_model_restore_defaults(LauncherModel *model);
void launcher_model_cancel_restore_defaults(LauncherModel *model);

const char *launcher_model_user_dir(const LauncherModel *model);
// What the game's medium is called ("ROM", "Disc"); "ROM" when unset.
const char *launcher_model_media_noun(const LauncherModel *model);

// Scroll change that brings [top, bottom] (plus margin) into [view_top, view_bottom].
float launcher_model_scroll_into_view(float top, float bottom, float view_top, float view_bottom, float margin);

// Name tables; "?" outside their range.
const char *launcher_view_name(int index);
const char *launcher_button_name(int index);
const char *launcher_hotkey_name(int index);
// Default key names of player 1's first twelve buttons.
const char *launcher_p1_default_key_name(int index);

// Operations declared in other model headers that initialisation uses.
void launcher_model_set_rom(LauncherModel *model, const char *path);
void launcher_model_refresh_bios_status(LauncherModel *model);
void launcher_model_apply_renderer_settings(LauncherModel *model);
int launcher_model_visible_player_count(const LauncherModel *model);
int launcher_model_pak_ports(const LauncherModel *model);
void launcher_model_password_reload(LauncherModel *model);
// Writes the password (a record's twelve digits are checked first), then
// reads it again.
void launcher_model_password_commit(LauncherModel *model, const char *text);
int launcher_model_disc_count(const LauncherModel *model);
int launcher_model_disc_selected(const LauncherModel *model);

#endif
