// Player seats: each seat's input source, gamepad, pad mode and deadzone,
// the console-wide mouse, gyro, multitap, stylus and light-gun options, and
// the labels the player cards show. Seats are 0..7 (players 1..8); seat
// arguments are clamped to that range.
#ifndef PALVO_MODEL_SEATS_H
#define PALVO_MODEL_SEATS_H

struct LauncherModel;

// Availability and counts.
int launcher_model_negcon_mode_available(const LauncherModel *model);
int launcher_model_mouse_source_available(const LauncherModel *model);
int launcher_model_guncon_source_available(const LauncherModel *model);
int launcher_model_source_is_pointer(int kind);
int launcher_model_mouse_pair_available(const LauncherModel *model);
// Bindable buttons of the seat in its pad mode, 0..24.
int launcher_model_active_button_count(const LauncherModel *model, int seat);
// 1 or 2 when the paired mouse sits on that port, else 0.
int launcher_model_mouse_pair_port(const LauncherModel *model);
// The seat of the pad paired with the mouse (0 or 1), else -1.
int launcher_model_mouse_pair_pad_seat(const LauncherModel *model);

// Sources. A Gamepad source takes the pad's instance id, name and GUID (name
// and GUID may be null); every other source clears the seat's pad fields.
void launcher_model_set_source(LauncherModel *model, int seat, int kind, int pad_instance, const char *pad_name,
                               const char *pad_guid);
// Player 1's source, with the PlayStation mouse rules of a one-player game.
void launcher_model_set_primary_source(LauncherModel *model, int kind, int pad_instance, const char *pad_name,
                                       const char *pad_guid);
void launcher_model_cycle_player_src(LauncherModel *model, int seat);
void launcher_model_set_pad_mode(LauncherModel *model, int seat, int mode);
void launcher_model_set_deadzone(LauncherModel *model, int seat, int percent);
void launcher_model_deadzone_delta(LauncherModel *model, int seat, int delta);

// Console-wide options.
void launcher_model_set_mouse_pair_port(LauncherModel *model, int port);
void launcher_model_set_mouse_source(LauncherModel *model, int on);
void launcher_model_set_mouse_sensitivity(LauncherModel *model, float value);
void launcher_model_toggle_mouse_invert_x(LauncherModel *model);
void launcher_model_toggle_mouse_invert_y(LauncherModel *model);
// Mouse button 0..2 to a pad button index; a negative index unbinds.
void launcher_model_set_mouse_bind(LauncherModel *model, int button, int pad_button);
void launcher_model_set_gyro_sensitivity(LauncherModel *model, float value);
void launcher_model_toggle_multitap(LauncherModel *model);
void launcher_model_toggle_multitap_analog(LauncherModel *model);
void launcher_model_toggle_virtual_stylus(LauncherModel *model);
void launcher_model_toggle_zapper_mouse(LauncherModel *model);
void launcher_model_toggle_zapper_crosshair(LauncherModel *model);

// Labels: constant text, text of the model, or a static buffer valid until
// the next call of the same function.
const char *launcher_model_player_src_label(const LauncherModel *model, int seat);
const char *launcher_model_scale_label(const LauncherModel *model);
const char *launcher_model_freq_label(const LauncherModel *model);

#endif
