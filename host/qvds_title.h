// The launcher window's title; the host's message boxes carry it too.
#ifndef QVDS_TITLE_H
#define QVDS_TITLE_H

#define QVDS_WINDOW_TITLE "Quorvel DS - Launcher"

#endif
