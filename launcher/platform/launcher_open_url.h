// Opens an address in the desktop's browser.
#ifndef LAUNCHER_OPEN_URL_H
#define LAUNCHER_OPEN_URL_H

// False when nothing could take the address: SDL reports success even when
// the desktop's opener is missing, so its presence on PATH is checked first.
bool launcher_open_url(const char *url);

#endif
