// Reading the provider's records. Every read clears the caller's buffer
// first and leaves it safe to use afterwards: each text field ends inside its
// field (an unterminated one is cut at a whole character), and the author
// link count stays within its array.
#ifndef PALVO_MOD_RECORDS_H
#define PALVO_MOD_RECORDS_H

#include "core/api/palvo_mod_provider.h"

// Each returns 1 when the slot exists and filled the record, else 0 (the
// record is then all zeros).
int mod_get_package(const PalvoLauncherCModProvider *provider, int index, PalvoLauncherCModPackage *out);
int mod_get_feature(const PalvoLauncherCModProvider *provider, int index, PalvoLauncherCModFeature *out);
int mod_get_package_option(const PalvoLauncherCModProvider *provider, const char *package_id, int index,
                           PalvoLauncherCModOption *out);
int mod_get_feature_option(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
                           int index, PalvoLauncherCModOption *out);
int mod_get_package_choice(const PalvoLauncherCModProvider *provider, const char *package_id,
                           const char *option_key, int index, PalvoLauncherCModChoice *out);
int mod_get_feature_choice(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
                           const char *option_key, int index, PalvoLauncherCModChoice *out);
int mod_get_version(const PalvoLauncherCModProvider *provider, const char *package_id, int index,
                    PalvoLauncherCModVersion *out);
int mod_get_resource(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
                     int index, PalvoLauncherCModResource *out);
int mod_get_validation(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
                       int index, PalvoLauncherCModIssue *out);
int mod_get_load_error(const PalvoLauncherCModProvider *provider, int index, PalvoLauncherCModIssue *out);

// Makes a record filled elsewhere safe in the same way.
void mod_seal(PalvoLauncherCModPackage *record);
void mod_seal(PalvoLauncherCModFeature *record);
void mod_seal(PalvoLauncherCModOption *record);
void mod_seal(PalvoLauncherCModChoice *record);
void mod_seal(PalvoLauncherCModVersion *record);
void mod_seal(PalvoLauncherCModResource *record);
void mod_seal(PalvoLauncherCModIssue *record);

// The provider's package file extension (with its dot) and its description,
// or the launcher's defaults when they are missing or empty.
const char *mod_package_extension(const PalvoLauncherCModProvider *provider);
const char *mod_package_description(const PalvoLauncherCModProvider *provider);

// The provider's last error, or "The mod operation failed." when there is
// none.
const char *mod_last_error_text(const PalvoLauncherCModProvider *provider);

#endif
