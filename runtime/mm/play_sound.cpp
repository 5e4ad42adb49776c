// PlaySoundA and sndPlaySoundA: one WAVE at a time, played synchronously or in the background.
#include "backend/backend.h"
#include "core/clock.h"
#include "core/event_log.h"
#include "kernel/resources.h"
#include "mm/beep.h"
#include "mm/mixer.h"
#include "mm/wave.h"
#include <fstream>
#include <iterator>
#include <windows.h>
#include <mmsystem.h>

namespace mm {

namespace {

// When the sound started last ends by the clock, and whether its caller waited for it.
uint32_t s_sound_end_ms = 0;
bool s_sound_was_sync = false;

struct Found {
    std::string name;
    std::optional<Wave> wave;
    std::vector<uint8_t> owned; // the bytes of a sound read from a file
};

std::optional<std::vector<uint8_t>> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string file_path(const char* name)
{
    std::string text(name);
    if (text.find_first_of("/\\") == std::string::npos)
        return kernel::suite_file(text).value_or(std::string());
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    return text;
}

std::optional<Found> find_sound(const char* sound, HMODULE module, DWORD flags)
{
    Found found;
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        auto bytes = kernel::resource_bytes(module, "WAVE", sound);
        if (!bytes)
            return std::nullopt;
        found.name = kernel::resource_name_of(bytes->data()).value_or(IS_INTRESOURCE(sound) ? "memory" : sound);
        found.wave = parse_wave(*bytes);
    } else if (flags & SND_MEMORY) {
        // Memory carries no size of its own. A resource's data is bounded by the resource, so a
        // damaged RIFF size cannot reach past it; other memory is taken at the RIFF header's word.
        std::span<const uint8_t> bytes;
        if (auto resource = kernel::resource_data_at(sound)) {
            bytes = *resource;
        } else {
            auto size = riff_size(sound);
            if (!size)
                return std::nullopt;
            bytes = std::span(reinterpret_cast<const uint8_t*>(sound), *size);
        }
        found.name = kernel::resource_name_of(sound).value_or("memory");
        found.wave = parse_wave(bytes);
    } else {
        auto bytes = read_file(file_path(sound));
        if (!bytes)
            return std::nullopt;
        found.owned = std::move(*bytes);
        found.name = sound;
        found.wave = parse_wave(found.owned);
    }
    if (!found.wave)
        return std::nullopt;
    return found;
}

void stop_sound()
{
    Mixer::the().stop(Voice::Wave);
    s_sound_end_ms = core::elapsed_ms();
}

BOOL play_sound(const char* sound, HMODULE module, DWORD flags)
{
    bool async = flags & SND_ASYNC;
    uint32_t now = core::elapsed_ms();
    if (!sound || (flags & SND_PURGE)) {
        stop_sound();
        return TRUE;
    }
    if ((flags & SND_NOSTOP) && now < s_sound_end_ms)
        return FALSE;
    auto found = find_sound(sound, module, flags);
    if (!found) {
        if (!(flags & SND_NODEFAULT))
            play_beep(0);
        return FALSE;
    }
    uint32_t length = found->wave->length_ms();
    core::log_event("wave", core::quoted(found->name) + (async ? " async " : " sync ") + std::to_string(length));

    Mixer& mixer = Mixer::the();
    if (mixer.ensure_open()) {
        // A device plays a little behind the clock: a sound that follows a finished synchronous
        // one must not cut off its last moment.
        bool follow = s_sound_was_sync && now >= s_sound_end_ms && mixer.timing() == backend::AudioTiming::RealTime;
        mixer.play(Voice::Wave, decode_wave(*found->wave), follow);
    }
    s_sound_end_ms = now + length;
    s_sound_was_sync = !async;
    if (!async)
        backend::current().block(length);
    return TRUE;
}

}

}

extern "C" {

BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) { return mm::play_sound(sound, module, flags); }

BOOL WINAPI sndPlaySoundA(LPCSTR sound, UINT flags)
{
    // sndPlaySound knows no module, no purge and no resources; the rest of its flags are PlaySound's.
    return mm::play_sound(sound, nullptr, flags & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}

}
