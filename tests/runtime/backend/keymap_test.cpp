// The sdl key map: virtual keys and the characters the keys type.
#include "backend/backend.h"
#include "backend/sdl/keymap.h"
#include <gtest/gtest.h>
#include <winuser.h>

using namespace backend;
using namespace backend::sdl;

TEST(SdlKeymap, KeysAndCharacters)
{
    struct Case {
        SDL_Keycode key;
        uint8_t modifiers;
        int vk;
        int character;
    } cases[] = {
        { SDLK_a, 0, 'A', 'a' },
        { SDLK_a, ModShift, 'A', 'A' },
        { SDLK_z, ModCtrl, 'Z', 26 },
        { SDLK_3, 0, '3', '3' },
        { SDLK_3, ModShift, '3', '#' },
        { SDLK_RETURN, 0, VK_RETURN, '\r' },
        { SDLK_ESCAPE, 0, VK_ESCAPE, 0x1b },
        { SDLK_BACKSPACE, 0, VK_BACK, 8 },
        { SDLK_SPACE, ModShift, VK_SPACE, ' ' },
        { SDLK_UP, 0, VK_UP, 0 },
        { SDLK_F10, 0, VK_F10, 0 },
        { SDLK_MINUS, ModShift, 0xBD, '_' },
        { SDLK_KP_5, 0, VK_NUMPAD0 + 5, '5' },
        { SDLK_LALT, ModAlt, VK_MENU, 0 },
        { SDLK_PRINTSCREEN, 0, 0, 0 },
    };
    for (auto& c : cases) {
        MappedKey key = map_key(c.key, c.modifiers);
        EXPECT_EQ(key.vk, c.vk) << SDL_GetKeyName(c.key);
        EXPECT_EQ(key.character, c.character) << SDL_GetKeyName(c.key);
    }
    EXPECT_EQ(modifiers_of(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT), ModShift | ModCtrl | ModAlt);
}
