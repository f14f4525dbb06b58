// The folder each request was last answered from, kept for the run, so that
// a picker opened again for the same thing starts where the player was.
// Requests are the same when their kind, title and patterns are.
#ifndef PALVO_PICK_FOLDERS_H
#define PALVO_PICK_FOLDERS_H

#include <string>

#include "ui/settings/ui_pick.h"

std::string pick_request_key(const PickRequest &request);
// path: the answer, a file (its folder is kept) or, for a folder request, the
// folder itself.
void pick_remember_answer(const std::string &key, int kind, const char *path);
// Empty when the request was never answered.
std::string pick_last_folder(const std::string &key);
// Forgets every folder (tests).
void pick_forget_folders(void);

#endif
