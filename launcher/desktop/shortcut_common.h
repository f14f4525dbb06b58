// What both shortcut writers share: their message and the program a
// shortcut starts.
#ifndef LAUNCHER_SHORTCUT_COMMON_H
#define LAUNCHER_SHORTCUT_COMMON_H

#include <stddef.h>

#include <string>

// Writes text into the caller's message buffer, cut to its size.
void shortcut_message(char *msg, size_t size, const char *text);

// The given program, or this program's own path when none is given; false
// with "Cannot read the program path." in msg when it cannot be read.
bool shortcut_program(const char *exe, std::string *out, char *msg, size_t size);

#endif
