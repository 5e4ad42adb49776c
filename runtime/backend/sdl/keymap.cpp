// SDL keys as Win32 virtual keys and the characters they type on a US layout.
#include "backend/sdl/keymap.h"
#include "backend/backend.h"
#include <array>
#include <winuser.h>

namespace backend::sdl {

namespace {

struct KeyRow {
    SDL_Keycode key;
    int vk;
    int character;
    int shifted; // the character with shift
};

constexpr std::array key_table {
    KeyRow { SDLK_RETURN, VK_RETURN, '\r', '\r' },
    KeyRow { SDLK_KP_ENTER, VK_RETURN, '\r', '\r' },
    KeyRow { SDLK_ESCAPE, VK_ESCAPE, 0x1b, 0x1b },
    KeyRow { SDLK_BACKSPACE, VK_BACK, 8, 8 },
    KeyRow { SDLK_TAB, VK_TAB, '\t', '\t' },
    KeyRow { SDLK_SPACE, VK_SPACE, ' ', ' ' },
    KeyRow { SDLK_DELETE, VK_DELETE, 0, 0 },
    KeyRow { SDLK_INSERT, VK_INSERT, 0, 0 },
    KeyRow { SDLK_HOME, VK_HOME, 0, 0 },
    KeyRow { SDLK_END, VK_END, 0, 0 },
    KeyRow { SDLK_PAGEUP, VK_PRIOR, 0, 0 },
    KeyRow { SDLK_PAGEDOWN, VK_NEXT, 0, 0 },
    KeyRow { SDLK_LEFT, VK_LEFT, 0, 0 },
    KeyRow { SDLK_RIGHT, VK_RIGHT, 0, 0 },
    KeyRow { SDLK_UP, VK_UP, 0, 0 },
    KeyRow { SDLK_DOWN, VK_DOWN, 0, 0 },
    KeyRow { SDLK_LSHIFT, VK_SHIFT, 0, 0 },
    KeyRow { SDLK_RSHIFT, VK_SHIFT, 0, 0 },
    KeyRow { SDLK_LCTRL, VK_CONTROL, 0, 0 },
    KeyRow { SDLK_RCTRL, VK_CONTROL, 0, 0 },
    KeyRow { SDLK_LALT, VK_MENU, 0, 0 },
    KeyRow { SDLK_RALT, VK_MENU, 0, 0 },
    KeyRow { SDLK_PAUSE, VK_PAUSE, 0, 0 },
    KeyRow { SDLK_CAPSLOCK, VK_CAPITAL, 0, 0 },
    KeyRow { SDLK_MINUS, 0xBD, '-', '_' },
    KeyRow { SDLK_EQUALS, 0xBB, '=', '+' },
    KeyRow { SDLK_COMMA, 0xBC, ',', '<' },
    KeyRow { SDLK_PERIOD, 0xBE, '.', '>' },
    KeyRow { SDLK_SLASH, 0xBF, '/', '?' },
    KeyRow { SDLK_SEMICOLON, 0xBA, ';', ':' },
    KeyRow { SDLK_QUOTE, 0xDE, '\'', '"' },
    KeyRow { SDLK_LEFTBRACKET, 0xDB, '[', '{' },
    KeyRow { SDLK_RIGHTBRACKET, 0xDD, ']', '}' },
    KeyRow { SDLK_BACKSLASH, 0xDC, '\\', '|' },
    KeyRow { SDLK_BACKQUOTE, 0xC0, '`', '~' },
};

constexpr char shifted_digits[] = ")!@#$%^&*(";

}

uint8_t modifiers_of(uint16_t sdl_mod)
{
    uint8_t m = 0;
    if (sdl_mod & KMOD_SHIFT)
        m |= ModShift;
    if (sdl_mod & KMOD_CTRL)
        m |= ModCtrl;
    if (sdl_mod & KMOD_ALT)
        m |= ModAlt;
    return m;
}

MappedKey map_key(SDL_Keycode key, uint8_t modifiers)
{
    bool shift = modifiers & ModShift;
    bool ctrl = modifiers & ModCtrl;
    if (key >= SDLK_a && key <= SDLK_z) {
        int index = int(key - SDLK_a);
        if (ctrl)
            return { 'A' + index, index + 1 };
        return { 'A' + index, (shift ? 'A' : 'a') + index };
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        int index = int(key - SDLK_0);
        if (ctrl)
            return { '0' + index, 0 };
        return { '0' + index, shift ? shifted_digits[index] : '0' + index };
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return { VK_NUMPAD0 + 1 + int(key - SDLK_KP_1), '1' + int(key - SDLK_KP_1) };
    if (key == SDLK_KP_0)
        return { VK_NUMPAD0, '0' };
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return { VK_F1 + int(key - SDLK_F1), 0 };
    for (auto& row : key_table) {
        if (row.key == key) {
            int character = shift ? row.shifted : row.character;
            if (ctrl && character >= 0x20)
                character = 0;
            return { row.vk, character };
        }
    }
    return {};
}

}
