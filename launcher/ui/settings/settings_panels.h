// The panels of the settings page, the controller view and the dashboard
// that the settings subsystem draws, with their availability tests. They
// are reached only through the panel registry.
#ifndef PALVO_SETTINGS_PANELS_H
#define PALVO_SETTINGS_PANELS_H

struct LauncherModel;
struct LauncherTheme;

int avail_identity(const LauncherModel *model);
int avail_save(const LauncherModel *model);
int avail_tpak(const LauncherModel *model);
int avail_input(const LauncherModel *model);
int avail_system(const LauncherModel *model);
int avail_solar(const LauncherModel *model);

// Dashboard panels.
void panel_controller_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_identity_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_tpak_draw(LauncherModel *model, const LauncherTheme *theme);
// Settings page panels.
void panel_video_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_audio_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_input_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_system_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_solar_draw(LauncherModel *model, const LauncherTheme *theme);
void panel_hotkeys_draw(LauncherModel *model, const LauncherTheme *theme);
// The rows of the settings panels, also drawn by the PlayStation cards.
void draw_display_controls(LauncherModel *model, const LauncherTheme *theme);
void draw_audio_controls(LauncherModel *model, const LauncherTheme *theme);
void draw_audio_buffer_setting(LauncherModel *model, const LauncherTheme *theme);
void draw_input_controls(LauncherModel *model, const LauncherTheme *theme);
void draw_named_system_file(LauncherModel *model, const LauncherTheme *theme);
void draw_system_controls(LauncherModel *model, const LauncherTheme *theme);
// The named system file's rows when the host names the file, else the BIOS row.
void draw_system_file_rows(LauncherModel *model, const LauncherTheme *theme);
// Whether the display panel offers more than its short layout's basic rows,
// and whether the audio panel has rows beyond sample rate and volume.
bool settings_display_extended(const LauncherModel *model);
bool settings_audio_tall(const LauncherModel *model);
// The body of the controller view.
void panel_controller_config_draw(LauncherModel *model, const LauncherTheme *theme);

#endif
