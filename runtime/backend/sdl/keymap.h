// SDL keys as Win32 virtual keys and the characters they type.
#pragma once

#include <SDL.h>
#include <cstdint>

namespace backend::sdl {

struct MappedKey {
    int vk { 0 };        // 0: a key the programs never see
    int character { 0 }; // 0: the key types nothing
};

uint8_t modifiers_of(uint16_t sdl_mod);
MappedKey map_key(SDL_Keycode key, uint8_t modifiers);

}
