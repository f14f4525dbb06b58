// Switching a mod feature on or off, the files and folders a feature needs
// (chosen through the picking service, verified by the provider), and the
// prompt that asks for each missing required one right after a switch on.
#ifndef PALVO_MOD_FEATURE_RESOURCES_H
#define PALVO_MOD_FEATURE_RESOURCES_H

#include <functional>

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;
struct LauncherTheme;

// Called once a pick ended: the chosen path (null when cancelled) and
// whether the provider accepted it.
using ModResourceDone = std::function<void(const char *path, bool accepted)>;

// Switches one listed feature through the provider; a refusal goes to the
// status line. After a switch on, asks for the feature's missing required
// files.
void change_mod_feature(LauncherModel *model, const PalvoLauncherCModFeature *feature, bool enabled);

// Opens the file or folder picker for one resource; the chosen path goes
// to the provider (or to the content import job for an imported resource).
void pick_mod_feature_resource(LauncherModel *model, const char *package_id, const char *feature_id,
                               const PalvoLauncherCModResource *resource, ModResourceDone done);

// Asks for the first required resource without a path at or after start;
// once accepted, the next one is asked for.
void prompt_missing_mod_resources(LauncherModel *model, const char *package_id, const char *feature_id, int start);

// Whether a feature's details show a "Files" section: the provider has the
// resource slots and reports resources for it.
bool mod_feature_has_files(const LauncherModel *model, const PalvoLauncherCModFeature *feature);
// The "Files" section of a feature's details, when it has resources.
void draw_mod_feature_files(LauncherModel *model, const PalvoLauncherCModFeature *feature, const LauncherTheme &theme);

#endif
