// What the monkey knows of each program: its system-menu items, the controls of its dialogs and
// the places of its controls, as the programs' headers and layouts give them.
#include "monkey.h"

namespace brimble::monkey {

namespace {

std::vector<Spot> numbolo_spots()
{
    std::vector<Spot> spots = { { 563, 60, 1 }, { 563, 110, 4 } }; // Exit, Music
    for (int mode = 0; mode < 4; mode++)
        spots.push_back({ 565, 165 + 50 * mode, 4 });
    for (int n = 0; n < 9; n++)
        spots.push_back({ 77 + 52 * n, 392, 3 });
    spots.push_back({ 546, 392, 3 }); // ten
    return spots;
}

std::vector<Spot> daubery_spots()
{
    // Keys 0-3 (Exit, Music, Help, Eraser), the picture buttons (next page, print, start over,
    // own picture), then the brush and crayon colours.
    std::vector<Spot> spots = { { 55, 415, 1 }, { 120, 415, 4 }, { 185, 415, 3 }, { 250, 415, 3 },
        { 55, 365, 3 }, { 120, 365, 2 }, { 185, 365, 2 }, { 250, 365, 2 } };
    for (int colour = 0; colour < 12; colour++) {
        spots.push_back({ 316 + 24 * colour, 367, 2 }); // brush colours
        spots.push_back({ 316 + 24 * colour, 414, 2 }); // crayon colours
    }
    return spots;
}

std::vector<Spot> quibbet_spots()
{
    std::vector<Spot> spots = { { 72, 63, 1 }, { 570, 63, 3 } }; // Exit, Music
    const int letters[][2] = { { 50, 96 }, { 128, 96 }, { 440, 96 }, { 518, 96 }, { 50, 158 }, { 128, 158 },
        { 440, 158 }, { 518, 158 }, { 50, 220 }, { 128, 220 }, { 440, 220 }, { 518, 220 }, { 50, 282 }, { 128, 282 },
        { 206, 282 }, { 284, 282 }, { 362, 282 }, { 440, 282 }, { 518, 282 }, { 50, 344 }, { 128, 344 }, { 206, 344 },
        { 284, 344 }, { 362, 344 }, { 440, 344 }, { 518, 344 } };
    for (const auto& letter : letters)
        spots.push_back({ letter[0] + 37, letter[1] + 30, 2 });
    for (int slot = 0; slot < 4; slot++)
        spots.push_back({ 154 + 111 * slot, 62, 3 }); // the category bar
    return spots;
}

std::vector<Spot> plinkety_spots()
{
    std::vector<Spot> spots = { { 97, 120, 1 } }; // Exit
    for (int j = 0; j < 3; j++)
        spots.push_back({ 90, 345 + 40 * j, 2 }); // rhythms
    for (int song : { 220, 300, 380, 460 })
        spots.push_back({ song + 20, 120, 2 });
    for (int j = 0; j < 3; j++)
        spots.push_back({ 550, 345 + 40 * j, 2 }); // play, clear, test
    for (int slot = 0; slot < 18; slot += 3)
        spots.push_back({ 89 + 27 * slot, 197, 1 }); // the staff
    const int key_middles[][2] = { { 182, 287 }, { 211, 287 }, { 272, 287 }, { 304, 287 }, { 335, 287 },
        { 395, 287 }, { 426, 287 }, { 161, 320 }, { 191, 320 }, { 226, 320 }, { 255, 320 }, { 287, 320 },
        { 319, 320 }, { 351, 320 }, { 380, 320 }, { 413, 320 }, { 445, 320 }, { 471, 320 } };
    for (const auto& key : key_middles)
        spots.push_back({ key[0], key[1], 3 });
    return spots;
}

// The pieces rest in two trays above and below the board and belong on the board; a piece is
// held 50 pixels from its left and 37 from its top.
std::vector<Spot> puzzles_spots()
{
    std::vector<Spot> spots = { { 575, 160, 1 }, { 575, 230, 4 }, { 575, 300, 4 } }; // Exit, Music, Next
    const int trays[][2] = { { 30, 2 }, { 150, 2 }, { 270, 2 }, { 390, 2 }, { 510, 2 }, { 0, 372 }, { 108, 372 },
        { 216, 372 }, { 324, 372 }, { 432, 372 }, { 540, 372 } };
    for (const auto& tray : trays)
        spots.push_back({ tray[0] + 50, tray[1] + 37, 3 });
    return spots;
}

std::vector<Spot> puzzles_board()
{
    const int slots[][2] = { { 25, 107 }, { 165, 107 }, { 305, 107 }, { 445, 107 }, { 95, 192 }, { 252, 187 },
        { 375, 187 }, { 25, 267 }, { 165, 267 }, { 305, 267 }, { 445, 267 } };
    std::vector<Spot> drops;
    for (const auto& slot : slots)
        drops.push_back({ slot[0] + 50, slot[1] + 37, 1 });
    return drops;
}

std::vector<Program> make_programs()
{
    return {
        // The toys and the light switch end the launcher, so they are clicked seldom.
        { "brimble", { 120 }, {}, {},
          { { 75, 380, 1 }, { 290, 210, 1 }, { 235, 400, 1 }, { 560, 240, 1 }, { 465, 345, 1 }, { 517, 75, 1 } }, 5 },
        { "numbolo", { 11, 14 }, {}, {}, numbolo_spots(), 50 },
        { "puzzles", { 11, 15 }, { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111 }, { 111 },
          puzzles_spots(), 50, puzzles_board(), 30 },
        { "daubery", { 1, 2, 11 }, {}, {}, daubery_spots(), 40 },
        { "quibbet", { 11 }, {}, {}, quibbet_spots(), 50 },
        { "plinkety", { 10 }, {}, {}, plinkety_spots(), 50 },
    };
}

}

const std::vector<Program>& programs()
{
    static const std::vector<Program> table = make_programs();
    return table;
}

const Program* find_program(const std::string& name)
{
    for (const Program& program : programs()) {
        if (name == program.name)
            return &program;
    }
    return nullptr;
}

}
