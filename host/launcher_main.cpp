// Game host entry. The full host (records, mod provider and runtime hand-over)
// replaces this placeholder.
#include <cstdio>

int main(int, char **) {
    std::fputs("palvo-ui unavailable\n", stdout);
    return 2;
}
