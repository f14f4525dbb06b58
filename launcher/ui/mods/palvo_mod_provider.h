/* Mod provider table and the records it fills. Fixed layouts shared with game
 * hosts: pointers are 8 bytes, texts are NUL-terminated UTF-8 inside their
 * fields, and every function slot may be null. */
#ifndef PALVO_MOD_PROVIDER_H
#define PALVO_MOD_PROVIDER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One 320-byte element of the author_links arrays below: 64 bytes of name, then 256 of url. The
   sizes include the NUL, so a name holds at most 63 bytes of UTF-8, which can be far fewer
   characters. */
typedef struct PalvoLauncherCModAuthorLink {
    char name[64];
    char url[256];
} PalvoLauncherCModAuthorLink;

/* One switchable part of a package. The provider's feature calls take package_id and id together,
   so the same id may occur in two packages; the lobby's list nests both ids for that reason. */
typedef struct PalvoLauncherCModFeature {
    char id[96];
    char package_id[96];
    char version[32];
    char package_title[128];
    char title[128];
    char author[96];
    PalvoLauncherCModAuthorLink author_links[8];
    /* The array has eight elements whatever this says, so a reader must keep its index below 8 as
       well as below this count. */
    int32_t author_link_count;
    char description[512];
    char source_label[128];
    char source_url[256];
    char category[96];
    char status[256];
    int32_t enabled;
    /* Options are not held in the record: a caller asks feature_option_get for indexes 0 to
       option_count - 1. The lobby does so only while enabled is set, and skips an index that
       yields nothing. */
    int32_t option_count;
    /* When non-zero, the lobby's list draws "!" beside the feature and shows status as its
       tooltip. */
    int32_t attention;
    int32_t camera_controls;
    int32_t concealed;
    int32_t stage;
    int32_t quick;
    int32_t forces_vsync_off;
    /* While enabled, the feature sets the display layout: the layout's index
     * in the descriptor's display_layouts + 1; 0 when it sets none. */
    int32_t forces_display_layout;
} PalvoLauncherCModFeature;

/* Resembles the feature record but is no prefix of it: there is no package_id, and source_url has
   192 bytes instead of 256. Fields must be copied one by one with their own sizes. */
typedef struct PalvoLauncherCModPackage {
    char id[96];
    char version[32];
    char title[128];
    char author[96];
    PalvoLauncherCModAuthorLink author_links[8];
    int32_t author_link_count;
    char description[512];
    char license[128];
    char source_label[128];
    char source_url[192];
    char status[256];
    int32_t enabled;
    int32_t option_count;
    int32_t removable;
    int32_t attention;
} PalvoLauncherCModPackage;

/* Values travel as text in value and default_value whatever the kind, matching the set_option
   calls, which take a string. The numeric limits are separate 64-bit fields. */
typedef struct PalvoLauncherCModOption {
    char key[96];
    char label[128];
    char description[512];
    char group[96];
    char value[128];
    char default_value[128];
    int32_t kind; /* 0 on/off, 1 choice, 2 number, 3 text, 4 key or mouse binding */
    /* Takes bytes 1092 to 1095, so that min starts at 1096, a multiple of eight. Writing the gap
       out keeps the layout visible to code that builds the record by offset. */
    int32_t padding;
    int64_t min;
    int64_t max;
    int64_t step;
    /* The choices themselves are fetched one at a time by index, through package_option_choice or
       feature_option_choice. */
    int32_t choice_count;
    int32_t read_only;
    int32_t slider;
    int32_t allow_wheel;
    int64_t scale;
} PalvoLauncherCModOption;

typedef struct PalvoLauncherCModChoice {
    char value[128];
    char label[128];
} PalvoLauncherCModChoice;

typedef struct PalvoLauncherCModVersion {
    char version[32];
    int32_t current;
} PalvoLauncherCModVersion;

typedef struct PalvoLauncherCModResource {
    char key[96];
    char label[128];
    char description[512];
    char path[1024];
    char status[256];
    char patterns[128];
    char filter[128];
    int32_t required;
    int32_t valid;
    char kind[64];
    int32_t import;
} PalvoLauncherCModResource;

/* Shared by two lists: validation_get reports on one feature, load_error_get on the provider as a
   whole. */
typedef struct PalvoLauncherCModIssue {
    int32_t severity;
    char subject[192];
    char message[512];
    char involved_first[96];
    char involved_second[96];
} PalvoLauncherCModIssue;

typedef struct PalvoLauncherCModTextPath {
    char label[128];
    int32_t count;
    /* Room for eight patterns of at most 63 bytes each plus the NUL; count must stay within 0 to
       8. */
    char patterns[8][64];
} PalvoLauncherCModTextPath;

/* Progress report of a commit with progress: fraction 0..1 (negative:
 * indeterminate) and a status line; returns 1 to go on and 0 once the launcher
 * has cancelled the commit. */
typedef int32_t (*PalvoLauncherCModReportFn)(void *context, float fraction, const char *text);
/* Progress of a resource import running on the launcher's job worker. */
typedef void (*PalvoLauncherCModProgressFn)(void *job, float fraction, const char *text);

/* 288 bytes, 36 eight-byte slots. */
typedef struct PalvoLauncherCModProvider {
    /* Handed back unchanged as the first argument of every call in the table. Progress callbacks
       get their own context pointer instead. */
    void *user_data;
    int32_t (*package_count)(void *user);
    /* The pattern of all the get calls: the caller owns the record, passes its address with an
       index, and must look at the result before reading the record. */
    int32_t (*package_get)(void *user, int32_t index, PalvoLauncherCModPackage *out);
    int32_t (*package_option_get)(void *user, const char *package_id, int32_t index, PalvoLauncherCModOption *out);
    int32_t (*package_option_choice)(void *user, const char *package_id, const char *option_key, int32_t index,
                                     PalvoLauncherCModChoice *out);
    int32_t (*package_version_count)(void *user, const char *package_id);
    int32_t (*package_version_get)(void *user, const char *package_id, int32_t index, PalvoLauncherCModVersion *out);
    int32_t (*install)(void *user, const char *package_file);
    int32_t (*remove)(void *user, const char *package_id, const char *version);
    int32_t (*package_enable)(void *user, const char *package_id, int32_t enabled);
    int32_t (*package_select_version)(void *user, const char *package_id, const char *version);
    int32_t (*package_set_option)(void *user, const char *package_id, const char *option_key, const char *value);
    int32_t (*commit)(void *user, const char *game_path);
    const char *(*last_error)(void *user);
    /* The count bounds the index of feature_get. The lobby takes a null slot as zero features, so
       its list is simply empty. */
    int32_t (*feature_count)(void *user);
    int32_t (*feature_get)(void *user, int32_t index, PalvoLauncherCModFeature *out);
    int32_t (*feature_option_get)(void *user, const char *package_id, const char *feature_id, int32_t index,
                                  PalvoLauncherCModOption *out);
    int32_t (*feature_option_choice)(void *user, const char *package_id, const char *feature_id,
                                     const char *option_key, int32_t index, PalvoLauncherCModChoice *out);
    /* The lobby takes non-zero as success and then announces the changed mod plan; on zero it
       notes an error and announces nothing. */
    int32_t (*feature_enable)(void *user, const char *package_id, const char *feature_id, int32_t enabled);
    int32_t (*feature_set_option)(void *user, const char *package_id, const char *feature_id, const char *option_key,
                                  const char *value);
    int32_t (*validation_count)(void *user, const char *package_id, const char *feature_id);
    int32_t (*validation_get)(void *user, const char *package_id, const char *feature_id, int32_t index,
                              PalvoLauncherCModIssue *out);
    const char *package_extension;
    const char *package_description;
    int32_t (*match_mods)(void *user, const char *game_path);
    int32_t (*resource_count)(void *user, const char *package_id, const char *feature_id);
    int32_t (*resource_get)(void *user, const char *package_id, const char *feature_id, int32_t index,
                            PalvoLauncherCModResource *out);
    int32_t (*resource_set)(void *user, const char *package_id, const char *feature_id, const char *resource_key,
                            const char *path);
    int32_t (*load_error_count)(void *user);
    int32_t (*load_error_get)(void *user, int32_t index, PalvoLauncherCModIssue *out);
    /* Shares one eight-byte slot with background_preparation. That is how 37 members fill 36
       slots, and why the two must stay adjacent. */
    int32_t conceal;
    int32_t background_preparation;
    int32_t (*prepare)(void *user, const char *game_path);
    uint64_t (*revision)(void *user);
    int32_t (*set_quick)(void *user, const char *package_id, const char *feature_id, int32_t quick);
    int32_t (*commit_with_progress)(void *user, const char *game_path, PalvoLauncherCModReportFn report,
                                    void *report_context);
    /* Any message goes into a buffer of the caller's, message_capacity bytes long including the
       NUL. */
    int32_t (*resource_import)(void *user, const char *package_id, const char *feature_id, const char *resource_key,
                               const char *chosen_path, const char *second_path, PalvoLauncherCModProgressFn progress,
                               void *progress_context, char *message, int32_t message_capacity);
} PalvoLauncherCModProvider;

#ifdef __cplusplus
}
#endif

#endif
