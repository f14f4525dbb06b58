/* Memory-card service a game host may supply. Natural alignment; pointers and
 * size_t are 8 bytes; the launcher never reads or writes a card file itself. */
#ifndef PALVO_CARD_SERVICE_API_H
#define PALVO_CARD_SERVICE_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Defines the binary interface through which a game host does memory-card work for the launcher:
   views describe a card and its saves, and requests name one of these operations. The numbers are
   set explicitly because both sides pass them as plain int32_t. */
typedef enum PalvoCardOp {
    PALVO_CARD_OPEN = 0,
    PALVO_CARD_DISCARD = 1,
    PALVO_CARD_COPY = 2,
    PALVO_CARD_DELETE = 3,
    PALVO_CARD_IMPORT = 4,
    PALVO_CARD_EXPORT = 5,
    PALVO_CARD_SAVE = 6,
    PALVO_CARD_SAVE_AS = 7,
    PALVO_CARD_SET_PRIMARY_BACKUP = 8,
    PALVO_CARD_SET_SECONDARY_BACKUP = 9
} PalvoCardOp;

/* icon_frames has room for three frames of 1024 bytes, so icon_frame_count must not exceed 3. */
typedef struct CardServiceSave {
    const char *file_name;
    const char *title;
    const char *region;
    const char *game_id;
    const char *raw_title;
    uint64_t size;
    uint32_t block_count;
    uint32_t icon_frame_count;
    uint8_t icon_frames[3][1024];
} CardServiceSave;

/* Field order fixes the layout: used_blocks sits at offset 48 and padding puts revision at 56. */
typedef struct CardServiceView {
    const char *path;
    const char *unavailable;
    const char *note;
    int32_t loaded;
    int32_t valid;
    int32_t structure_ok;
    int32_t writable;
    int32_t dirty;
    int32_t free_blocks;
    uint16_t used_blocks;
    uint64_t revision;
    uint64_t save_count;
    const CardServiceSave *saves;
} CardServiceView;

/* op carries a PalvoCardOp as int32_t, which keeps its size independent of the compiler's enum
   type. */
typedef struct CardRequest {
    int32_t op;
    int32_t card;
    int32_t arg;
    int32_t confirmed;
    uint64_t value;
    uint64_t expected_revision;
    const char *path;
} CardRequest;

/* The pointer from create is the instance for the other calls until destroy. execute gets the
   caller's error buffer and its size. */
typedef struct CardServiceApi {
    int32_t version;
    void *(*create)(void);
    void (*destroy)(void *instance);
    const CardServiceView *(*view)(void *instance, int32_t card);
    int32_t (*execute)(void *instance, const CardRequest *request, char *error, size_t error_capacity);
    const char *(*backup_location)(void *instance, int32_t index);
} CardServiceApi;

#ifdef __cplusplus
}
#endif

#endif
