// Game host entry.
#include "qvds_host.h"

int main(int argc, char **argv) { return qvds_host_main(argc, argv); }
