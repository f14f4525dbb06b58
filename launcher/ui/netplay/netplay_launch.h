// A starting match handed to the runtime, and the game-image prompt of a
// lobby member who has not chosen their copy of the game.
#ifndef PALVO_NETPLAY_LAUNCH_H
#define PALVO_NETPLAY_LAUNCH_H

struct LauncherModel;

// Takes the service's pending session when a match is starting: refuses it
// without a verified game image, applies the lobby's mods (a refusal keeps
// the session pending), copies it into the settings and asks for a launch.
void np_try_launch(LauncherModel *model);

// Opens the game-image picker titled "Select <noun>".
void lobby_pick_game_rom(LauncherModel *model);

#endif
