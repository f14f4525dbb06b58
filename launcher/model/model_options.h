// Display, renderer, sound and rewind options of the working settings. Each
// setter does nothing unless the game offers its option (the gate named in a
// comment); a cycle replaces a value outside its sequence by a fixed one.
// Labels are constant text, text of the model, or a static buffer valid
// until the next call of the same operation (UI thread only). A null model
// gives nothing, or the label's fallback.
#ifndef PALVO_MODEL_OPTIONS_H
#define PALVO_MODEL_OPTIONS_H

struct LauncherModel;

// Window, scaling and fullscreen.
void launcher_model_cycle_scale(LauncherModel *model);            // windowed only
void launcher_model_set_scale(LauncherModel *model, int scale);   // windowed only, 1..6
void launcher_model_toggle_filter(LauncherModel *model);
void launcher_model_cycle_scaling_filter(LauncherModel *model);   // offers_sharp_scaling
const char *launcher_model_scaling_filter_label(const LauncherModel *model);
void launcher_model_toggle_affine_filter(LauncherModel *model);   // offers_affine_filter
void launcher_model_toggle_integer_scale(LauncherModel *model);   // offers_integer_scale
int launcher_model_cycle_window_size(LauncherModel *model);
const char *launcher_model_window_size_label(const LauncherModel *model);
int launcher_model_cycle_fullscreen(LauncherModel *model);
const char *launcher_model_fullscreen_label(const LauncherModel *model);
void launcher_model_set_fullscreen(LauncherModel *model, int mode);
int launcher_model_toggle_fullscreen(LauncherModel *model);

// View mode, aspect, screen layout and widescreen cells.
void launcher_model_toggle_widescreen(LauncherModel *model);      // offers_widescreen
void launcher_model_toggle_adaptive_view(LauncherModel *model);   // offers_adaptive_view
void launcher_model_cycle_view_mode(LauncherModel *model);
const char *launcher_model_view_mode_label(const LauncherModel *model);
int launcher_model_aspect_offered(const LauncherModel *model, int aspect);
void launcher_model_cycle_aspect(LauncherModel *model);
const char *launcher_model_aspect_label(const LauncherModel *model);
void launcher_model_cycle_display_layout(LauncherModel *model);
const char *launcher_model_display_layout_label(const LauncherModel *model);
// The title of the first enabled mod feature that sets the display layout,
// with that layout's index in *layout; null when none does.
const char *launcher_model_display_layout_forced_by(const LauncherModel *model, int *layout);
int launcher_model_ws_cells_delta(LauncherModel *model, int delta);  // the profile's ws_cells
const char *launcher_model_ws_cells_label(const LauncherModel *model);

// Renderer and render pipeline (offers_renderer for the setters).
int launcher_model_renderer_offered(const LauncherModel *model);
int launcher_model_renderer_count(const LauncherModel *model);
const char *launcher_model_renderer_label_at(const LauncherModel *model, int index);
const char *launcher_model_renderer_label(const LauncherModel *model);
const char *launcher_model_renderer_id(const LauncherModel *model);
const char *launcher_model_renderer_note(const LauncherModel *model);
void launcher_model_set_renderer(LauncherModel *model, int index);
void launcher_model_set_renderer_id(LauncherModel *model, const char *id);
void launcher_model_toggle_renderer(LauncherModel *model);
// The index of the renderer that draws through OpenGL, or -1 when no choice
// says so.
int launcher_model_opengl_renderer_index(const LauncherModel *model);
// Selects that renderer, offered as a choice or not; nothing when there is
// none.
void launcher_model_select_opengl_renderer(LauncherModel *model);
int launcher_model_render_pipeline_offered(const LauncherModel *model);
int launcher_model_render_pipeline_children_enabled(const LauncherModel *model);
void launcher_model_toggle_automatic_quality(LauncherModel *model);  // offers_automatic_quality

// Quality and picture.
void launcher_model_cycle_supersampling(LauncherModel *model);
const char *launcher_model_supersampling_label(const LauncherModel *model);
int launcher_model_internal_resolution_offered(const LauncherModel *model);
int launcher_model_internal_resolution_count(const LauncherModel *model);
const char *launcher_model_internal_resolution_label_at(const LauncherModel *model, int index);
int launcher_model_internal_resolution_index(const LauncherModel *model);
const char *launcher_model_internal_resolution_label(const LauncherModel *model);
void launcher_model_set_internal_resolution(LauncherModel *model, int index);
const char *launcher_model_internal_resolution_note(const LauncherModel *model);
void launcher_model_apply_internal_resolution_settings(LauncherModel *model);
int launcher_model_cycle_aa(LauncherModel *model);
const char *launcher_model_aa_label(const LauncherModel *model);
int launcher_model_normalize_texture_filter(const LauncherModel *model, unsigned value);
int launcher_model_toggle_texture_filter(LauncherModel *model);
const char *launcher_model_texture_filter_label(const LauncherModel *model);
void launcher_model_cycle_fmv_filter(LauncherModel *model);       // offers_fmv_filter
const char *launcher_model_fmv_filter_label(const LauncherModel *model);
int launcher_model_screen_kind_count(const LauncherModel *model);
const char *launcher_model_screen_kind_name(const LauncherModel *model, int index);
const char *launcher_model_screen_kind_label(const LauncherModel *model);
int launcher_model_cycle_screen_kind(LauncherModel *model);
void launcher_model_set_screen_kind(LauncherModel *model, int kind);  // offers_screen_kind
void launcher_model_toggle_scanlines(LauncherModel *model);           // offers_scanlines
void launcher_model_set_scanline_strength_pct(LauncherModel *model, int pct);
int launcher_model_scanline_strength_pct(const LauncherModel *model);
void launcher_model_toggle_frame_interp(LauncherModel *model);
void launcher_model_cycle_interp_fps(LauncherModel *model);
const char *launcher_model_interp_fps_label(const LauncherModel *model);
void launcher_model_toggle_frame_blend(LauncherModel *model);     // offers_frame_blend
void launcher_model_set_run_ahead(LauncherModel *model, int frames);  // offers_run_ahead
// offers_shaders. A path that does not fit the settings is refused with a
// message in the error text.
void launcher_model_set_shader_path(LauncherModel *model, const char *path);
void launcher_model_clear_shader_path(LauncherModel *model);

// Sync (offers_vsync for the setters).
void launcher_model_set_vsync(LauncherModel *model, unsigned mode);
void launcher_model_cycle_vsync(LauncherModel *model);
void launcher_model_toggle_vsync(LauncherModel *model);
const char *launcher_model_vsync_label(const LauncherModel *model);
// The title of an enabled mod feature that turns VSync off, or null.
const char *launcher_model_vsync_forced_off_by(const LauncherModel *model);

// Sound and language.
int launcher_model_cycle_freq(LauncherModel *model);
void launcher_model_volume_delta(LauncherModel *model, int delta);
void launcher_model_toggle_spu_hq(LauncherModel *model);
void launcher_model_set_audio_device(LauncherModel *model, const char *name);
const char *launcher_model_audio_device_label(const LauncherModel *model);
void launcher_model_cycle_language(LauncherModel *model);
const char *launcher_model_language_label(const LauncherModel *model);

// Rewind, loading and pads.
void launcher_model_toggle_rewind_enabled(LauncherModel *model);  // offers_rewind
void launcher_model_cycle_rewind_depth(LauncherModel *model);     // offers_rewind
const char *launcher_model_rewind_depth_label(const LauncherModel *model);
void launcher_model_cycle_rewind_interval(LauncherModel *model);  // offers_rewind
const char *launcher_model_rewind_interval_label(const LauncherModel *model);
void launcher_model_toggle_skip_fmv(LauncherModel *model);
int launcher_model_toggle_turbo_loads(LauncherModel *model);
int launcher_model_cycle_deadzone_pct(LauncherModel *model);
const char *launcher_model_deadzone_pct_label(const LauncherModel *model);

// Hands every distinct label of a cycle (at most 64, cut to 63 bytes) to the
// visitor, walking a scratch copy of the model so the model itself never
// changes; returns how many it visited, 0 when an argument is missing.
typedef void (*LauncherCycleFn)(LauncherModel *model);
typedef const char *(*LauncherLabelFn)(const LauncherModel *model);
typedef void (*LauncherLabelVisitor)(const char *label, void *user);
int launcher_model_each_cycle_label(const LauncherModel *model, LauncherCycleFn cycle, LauncherLabelFn label,
                                    LauncherLabelVisitor visitor, void *user);

#endif
