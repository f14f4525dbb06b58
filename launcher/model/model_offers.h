// What the console and the host offer on the dashboard and the settings
// page: multitap, virtual stylus, the tabbed dashboard and "start from".
#ifndef PALVO_MODEL_OFFERS_H
#define PALVO_MODEL_OFFERS_H

struct LauncherModel;

int launcher_model_multitap_available(const LauncherModel *model);
int launcher_model_multitap_analog_available(const LauncherModel *model);
int launcher_model_virtual_stylus_available(const LauncherModel *model);
// Offered and switched on.
int launcher_model_multitap_enabled(const LauncherModel *model);
int launcher_model_multitap_analog_enabled(const LauncherModel *model);
int launcher_model_virtual_stylus_enabled(const LauncherModel *model);
int launcher_model_dashboard_tabbed(const LauncherModel *model);
int launcher_model_start_from_available(const LauncherModel *model);

#endif
