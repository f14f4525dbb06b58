/* Netplay service table and records a game host may hand to the launcher.
 * Fixed layouts shared with hosts: every slot is 8 bytes, offsets are part of
 * the contract, and any function slot may be null. */
#ifndef PALVO_NETPLAY_API_H
#define PALVO_NETPLAY_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Only the name is declared here, because the launcher API header includes this one before it
   defines the record, and the callbacks below need no more than a pointer. That header defines
   just the struct tag and takes the short type name from this typedef, so removing it breaks C
   hosts. */
typedef struct PalvoLauncherCSettings PalvoLauncherCSettings;

/* Kept byte for byte in the settings record; only the named fields are read. */
typedef struct PalvoLauncherCNetplaySession {
    /* The settings record embeds this struct by value as netplay_session, so a change of its size
       (248 bytes) moves each settings field that follows it. */
    int32_t valid;
    int32_t local_seat;
    /* Opaque bytes that must be carried unchanged. Their length puts session_number at offset 140
       (4 + 4 + 132), and the second block fills the record up to 248. */
    uint8_t service_data_a[132];
    uint32_t session_number;
    uint8_t service_data_b[104];
} PalvoLauncherCNetplaySession;

/* Takes 240 bytes without padding, because the text arrays have lengths that are multiples of
   four. lobby_get receives no size with its out pointer, so host and launcher must agree on this
   layout. */
typedef struct PalvoLauncherCNetplayLobby {
    char id[40];
    char name[160];
    int32_t players;
    int32_t max_players;
    int32_t locked;
    int32_t latency_ms;
    int32_t kind;
    /* Four bytes keep the integers after it aligned: the field starts at 220 and
       spectators_allowed at 224. */
    char country[4];
    int32_t spectators_allowed;
    int32_t spectator_max;
    int32_t spectators;
    int32_t latency_estimated;
} PalvoLauncherCNetplayLobby;

typedef struct PalvoLauncherCNetplayMember {
    /* Carried in the record because member_get is called with a row index, while move_member,
       kick_member, take_seat and request_swap take seat numbers. The two must not be exchanged. */
    int32_t seat;
    char name[64];
    char account_id[40];
    int32_t ready;
    int32_t is_host;
    int32_t latency_ms;
    int32_t is_local;
    int32_t bios_known;
    int32_t has_scph_dump;
    int32_t uses_openbios;
    int32_t spectator;
    int32_t card_capable;
    int32_t has_card;
    int32_t card_offered;
    char country[4];
    int32_t mods_known;
    int32_t missing_mods;
    int32_t missing_files;
    char needed_files[256];
} PalvoLauncherCNetplayMember;

typedef struct PalvoLauncherCNetplayOnlinePlayer {
    char name[64];
    char account_id[40];
    char country[4];
    char lobby_name[64];
    int32_t in_lobby;
    int32_t hosting;
    int32_t is_you;
} PalvoLauncherCNetplayOnlinePlayer;

typedef struct PalvoLauncherCNetplayAddress {
    char address[64];
    char label[64];
} PalvoLauncherCNetplayAddress;

typedef struct PalvoLauncherCNetplayQueue {
    /* A text key: automatch_join takes a queue id string, not the row index given to
       automatch_queue_get. */
    char id[48];
    char label[64];
    char description[128];
    char release[52];
} PalvoLauncherCNetplayQueue;

typedef struct PalvoLauncherCNetplayMatchOffer {
    char name[64];
    char handle[64];
    char country[4];
    char queue[64];
    int32_t latency_ms;
    int32_t seconds_left;
} PalvoLauncherCNetplayMatchOffer;

/* Takes 684 bytes, again with no padding between the fields. */
typedef struct PalvoLauncherCNetplayPlanEntry {
    char id[96];
    char version[32];
    char title[64];
    int32_t installed;
    char note[96];
    int32_t built_in;
    /* Holds host_runs at offset 300 and needed_files at 492; without these four bytes both would
       move down by four. */
    uint8_t unused[4];
    char host_runs[192];
    char needed_files[192];
} PalvoLauncherCNetplayPlanEntry;

typedef struct PalvoLauncherCNetplayChatLine {
    char name[64];
    /* Text of the kind report_messages takes in its message_ids array, so a line is reported by
       its id and not by its position in the chat. */
    char message_id[40];
    char account_id[40];
    char text[256];
    int32_t own;
    int32_t system;
    uint32_t sequence;
} PalvoLauncherCNetplayChatLine;

/* 125 eight-byte slots: user_data, then 124 optional functions. */
typedef struct PalvoLauncherCNetplayCallbacks {
    /* The context slot. Each function in the table takes a user pointer as its first argument,
       which lets a host reach its own state without globals. */
    void *user_data;
    const char *(*get_lobby_url)(void *user);
    void (*set_lobby_url)(void *user, const char *url);
    void (*connect_server)(void *user);
    int32_t (*server_connected)(void *user);
    void (*poll)(void *user);
    void (*set_player_name)(void *user, const char *name);
    const char *(*get_default_player_name)(void *user);
    void (*refresh_lobbies)(void *user);
    int32_t (*lobby_count)(void *user);
    /* Rows are read one at a time into a record the caller owns, by an index that goes with
       lobby_count. The member, online player, chat, plan and queue lists below follow the same
       pattern. */
    int32_t (*lobby_get)(void *user, int32_t index, PalvoLauncherCNetplayLobby *out);
    /* The text goes into the caller's buffer, with capacity as its size in bytes, whereas
       get_lobby_url hands back a pointer to storage the caller does not supply. */
    int32_t (*primary_local_address)(void *user, char *buffer, int32_t capacity);
    int32_t (*public_address)(void *user, char *buffer, int32_t capacity);
    /* endpoint is the one text argument that is not const, so the callee may write to it; name,
       password and the settings record are read-only here. */
    int32_t (*create_lobby)(void *user, const char *name, char *endpoint, const char *password,
                            const PalvoLauncherCSettings *settings, int32_t lan_only, int32_t max_players);
    int32_t (*join_lobby)(void *user, const char *lobby_id, const char *password, const char *local_bind);
    void (*leave_lobby)(void *user);
    int32_t (*in_room)(void *user);
    int32_t (*local_is_host)(void *user);
    int32_t (*member_count)(void *user);
    int32_t (*member_get)(void *user, int32_t index, PalvoLauncherCNetplayMember *out);
    int32_t (*move_member)(void *user, int32_t from_seat, int32_t to_seat);
    /* Named after its byte offset: 21 slots come before it, and 21 * 8 = 168. A reserved slot must
       stay in place, since dropping this one would move set_mods_ready from 184 to 176 and shift
       the rest of the table. */
    void *reserved_168;
    void *reserved_176;
    void (*set_mods_ready)(void *user, int32_t ready);
    int32_t (*start_match)(void *user, const PalvoLauncherCSettings *settings);
    int32_t (*session_ready)(void *user);
    void (*session_taken)(void *user);
    /* Fills the same record type that the settings record stores as netplay_session, so a session
       can be copied there as a whole. */
    int32_t (*pending_session)(void *user, PalvoLauncherCNetplaySession *out);
    int32_t (*local_address_get)(void *user, int32_t index, PalvoLauncherCNetplayAddress *out);
    void (*kick_member)(void *user, int32_t seat);
    const char *(*last_error)(void *user);
    void (*clear_last_error)(void *user);
    int32_t (*get_input_delay)(void *user);
    void (*set_input_delay)(void *user, int32_t frames);
    int32_t (*room_flag_a)(void *user);
    void *reserved_280;
    int32_t (*room_size)(void *user);
    int32_t (*room_flag_b)(void *user);
    void *reserved_304;
    int32_t (*get_rollback)(void *user);
    void (*set_rollback)(void *user, int32_t on);
    int32_t (*get_prediction)(void *user);
    void (*set_prediction)(void *user, int32_t frames);
    int32_t (*get_multitap_analog)(void *user);
    void (*set_multitap_analog)(void *user, int32_t on);
    int32_t (*server_connecting)(void *user);
    /* Four slots, 368 to 392, keep cancel_downloads at offset 400. */
    void *reserved_368;
    void *reserved_376;
    void *reserved_384;
    void *reserved_392;
    void (*cancel_downloads)(void *user);
    int32_t (*download_progress)(void *user);
    int32_t (*transfer_error)(void *user, char *buffer, int32_t capacity);
    int32_t (*linked_play_available)(void *user);
    int32_t (*get_lobby_type)(void *user);
    void (*set_lobby_type)(void *user, int32_t type);
    void (*mod_plan_changed)(void *user);
    int32_t (*plan_count)(void *user);
    int32_t (*plan_get)(void *user, int32_t index, PalvoLauncherCNetplayPlanEntry *out);
    int32_t (*plan_missing_count)(void *user, int32_t flag);
    int32_t (*download_all)(void *user);
    int32_t (*downloads_supported)(void *user);
    /* Takes a position in the plan, not the entry's text id, so an index should not be kept across
       a change of the plan. */
    int32_t (*download_entry)(void *user, int32_t plan_index);
    int32_t (*entry_progress)(void *user, int32_t plan_index);
    int32_t (*take_seat)(void *user, int32_t seat);
    int32_t (*request_swap)(void *user, int32_t seat);
    /* Has two outputs: capacity bounds only the name buffer, and the seat comes back through
       their_seat. */
    int32_t (*incoming_swap)(void *user, char *name, int32_t capacity, int32_t *their_seat);
    void (*answer_swap)(void *user, int32_t accept);
    int32_t (*swap_state)(void *user);
    void (*clear_swap_result)(void *user);
    int32_t (*spectators_allowed)(void *user);
    void (*set_spectators_allowed)(void *user, int32_t allowed);
    int32_t (*spectators_enabled)(void *user);
    int32_t (*spectator_count)(void *user);
    void *reserved_592;
    void *reserved_600;
    /* The second argument belongs to the function type that hosts are built against, so it stays
       even though its name suggests a constant. */
    int32_t (*spectator_base)(void *user, int32_t zero);
    void (*report_memcard)(void *user, int32_t has_card, int32_t flag);
    int32_t (*p2_card_shared)(void *user);
    void (*set_p2_card_shared)(void *user, int32_t shared);
    int32_t (*lobby_chat_send)(void *user, const char *text);
    int32_t (*lobby_chat_count)(void *user);
    int32_t (*lobby_chat_get)(void *user, int32_t index, PalvoLauncherCNetplayChatLine *out);
    int32_t (*host_can_spectate)(void *user);
    int32_t (*online_count)(void *user);
    int32_t (*online_get)(void *user, int32_t index, PalvoLauncherCNetplayOnlinePlayer *out);
    int32_t (*server_chat_send)(void *user, const char *text);
    int32_t (*server_chat_count)(void *user);
    int32_t (*server_chat_get)(void *user, int32_t index, PalvoLauncherCNetplayChatLine *out);
    int32_t (*name_rejected)(void *user, const char *text);
    int32_t (*signin_available)(void *user);
    int32_t (*signin_start)(void *user);
    int32_t (*signin_state)(void *user);
    const char *(*signin_name)(void *user);
    const char *(*signin_handle)(void *user);
    const char *(*signin_error)(void *user);
    void (*sign_out)(void *user);
    int32_t (*display_name_rejected)(void *user, const char *text);
    /* count is the number of pointers in message_ids, not a length in bytes. */
    int32_t (*report_messages)(void *user, const char **message_ids, int32_t count, const char *reason_id,
                               const char *note);
    void (*push_blocked_ids)(void *user, const char *ids);
    void (*lan_rescan)(void *user, int32_t source);
    int32_t (*automatch_available)(void *user);
    int32_t (*automatch_queue_count)(void *user);
    int32_t (*automatch_queue_get)(void *user, int32_t index, PalvoLauncherCNetplayQueue *out);
    int32_t (*automatch_join)(void *user, const char *queue_id);
    void (*automatch_leave)(void *user);
    int32_t (*automatch_state)(void *user);
    int32_t (*automatch_wait_seconds)(void *user);
    int32_t (*automatch_waiting_count)(void *user);
    int32_t (*automatch_match_get)(void *user, PalvoLauncherCNetplayMatchOffer *out);
    void (*automatch_answer)(void *user, int32_t accept);
    const char *(*automatch_error)(void *user);
    int32_t (*connection_type_count)(void *user);
    /* Returns the text and writes the id through the pointer, because get_connection_type and
       set_connection_type work with that id and not with the row index. */
    const char *(*connection_type_get)(void *user, int32_t index, int32_t *id);
    int32_t (*get_connection_type)(void *user);
    void (*set_connection_type)(void *user, int32_t id);
    int32_t (*room_max_players)(void *user, int32_t lan_only);
    int32_t (*rollback_default)(void *user, int32_t max_players);
    int32_t (*apply_launch_record)(void *user, const char *text, char *error, int32_t capacity);
    /* Slot 119 counted from zero: 119 * 8 = 952. */
    void *reserved_952;
    void (*browser_opened)(void *user, int32_t one);
    int32_t (*room_info)(void *user, char *buffer, int32_t capacity);
    void (*set_local_ready)(void *user, int32_t ready);
    int32_t (*host_relay_active)(void *user, int32_t zero);
    /* The last slot, at offset 992, which makes the table 1000 bytes. A slot added after it leaves
       the existing offsets alone; one inserted earlier does not. */
    void (*network_settings_applied)(void *user, int32_t one);
} PalvoLauncherCNetplayCallbacks;

#ifdef __cplusplus
}
#endif

#endif
