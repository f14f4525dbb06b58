// A PlayStation memory card image holding one save with a 16 x 16 icon: its
// left half red, its right half blue, a transparent frame around it.
#ifndef PALVO_MEMCARD_FIXTURE_H
#define PALVO_MEMCARD_FIXTURE_H

#include <stddef.h>

#include <cstring>
#include <string>

// The card's 131,072 bytes, with the save in directory frame `frame` under
// the file name (region code and product code), its first block flagged
// with icon_flag.
inline std::string memcard_with_save(const char *file_name, int frame = 3, unsigned char icon_flag = 0x11) {
    std::string card(131072, '\0');
    card[0] = 'M';
    card[1] = 'C';
    char *dir = &card[size_t(128 * frame)];
    dir[0] = 0x51;
    std::strncpy(dir + 10, file_name, 20);
    char *block = &card[size_t(8192 * frame)];
    block[0] = 'S';
    block[1] = 'C';
    block[2] = char(icon_flag);
    // Palette: 0 transparent (colour 0), 1 red, 2 blue (15-bit BGR).
    block[96 + 2] = 0x1F;
    block[96 + 4] = 0x00;
    block[96 + 5] = 0x7C;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; x += 2) {
            const bool edge = y == 0 || y == 15;
            const int left = edge || x == 0 ? 0 : (x < 8 ? 1 : 2);
            const int right = edge || x + 1 == 15 ? 0 : (x + 1 < 8 ? 1 : 2);
            block[128 + y * 8 + x / 2] = char(left | right << 4);
        }
    }
    return card;
}

#endif
