// Plain setters of the MSU-1 music, HD texture pack and solar sensor
// settings, and the player name of the identity panel.
#ifndef PALVO_MODEL_CONTENT_OPTIONS_H
#define PALVO_MODEL_CONTENT_OPTIONS_H

struct LauncherModel;

void launcher_model_toggle_msu1(LauncherModel *model);  // offers_msu1
// A folder that does not fit the settings is refused with a message in the
// error text; null stores "".
void launcher_model_set_msu1_dir(LauncherModel *model, const char *folder);
void launcher_model_toggle_hdpack(LauncherModel *model);  // either HD pack offer
void launcher_model_set_hdpack_dir(LauncherModel *model, const char *folder);

// offers_solar_sensor for each.
void launcher_model_set_solar_source(LauncherModel *model, int source);
void launcher_model_set_solar_manual_step(LauncherModel *model, int step);
void launcher_model_set_solar_full_sun(LauncherModel *model, int value);
void launcher_model_set_solar_zip(LauncherModel *model, const char *text);
void launcher_model_set_solar_country(LauncherModel *model, const char *text);

// Stores the name other players see, without control characters or line
// breaks, cut at a whole character to fit.
void launcher_model_set_identity_name(LauncherModel *model, const char *name);
// The name without control characters and line breaks, cut at a whole
// character to fit size bytes.
void launcher_model_clean_player_name(const char *name, char *out, unsigned long size);

#endif
