// MessageBeep: two short chimes made at start-up, one for the default beep and one for information.
#include "core/event_log.h"
#include "mm/beep.h"
#include "mm/mixer.h"
#include <cmath>
#include <cstdio>
#include <windows.h>

namespace mm {

namespace {

struct Partial {
    double start_ms;
    double frequency;
    double level;
};

// A bell-like note per partial: a quick rise, then an exponential fall.
std::shared_ptr<const Sound> make_chime(std::initializer_list<Partial> partials, double length_ms)
{
    auto sound = std::make_shared<Sound>();
    uint64_t frames = frames_for_ms(uint64_t(length_ms));
    sound->samples.resize(frames * 2);
    for (const Partial& p : partials) {
        uint64_t first = frames_for_ms(uint64_t(p.start_ms));
        for (uint64_t i = first; i < frames; ++i) {
            double t = double(i - first) / sample_rate;
            double attack = std::min(1.0, t / 0.004);
            double envelope = attack * std::exp(-t * 9.0);
            double tone = std::sin(2 * M_PI * p.frequency * t) + 0.25 * std::sin(2 * M_PI * 2 * p.frequency * t);
            float value = float(p.level * envelope * tone);
            sound->samples[2 * i] += value;
            sound->samples[2 * i + 1] += value;
        }
    }
    // The end fades out, so a cut-off tail does not click.
    uint64_t fade = frames_for_ms(20);
    for (uint64_t i = 0; i < fade && i < frames; ++i) {
        float gain = float(i) / float(fade);
        sound->samples[2 * (frames - 1 - i)] *= gain;
        sound->samples[2 * (frames - 1 - i) + 1] *= gain;
    }
    return sound;
}

const std::shared_ptr<const Sound>& default_beep()
{
    static const auto sound = make_chime({ { 0, 659.3, 0.3 }, { 70, 987.8, 0.25 } }, 420);
    return sound;
}

const std::shared_ptr<const Sound>& information_beep()
{
    static const auto sound = make_chime({ { 0, 784.0, 0.28 }, { 90, 523.3, 0.28 } }, 480);
    return sound;
}

}

void play_beep(uint32_t type)
{
    Mixer& mixer = Mixer::the();
    if (!mixer.ensure_open())
        return;
    mixer.play(Voice::Beep, type == MB_ICONASTERISK ? information_beep() : default_beep());
}

}

extern "C" BOOL WINAPI MessageBeep(UINT type)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", type);
    core::log_event("beep", text);
    mm::play_beep(type);
    return TRUE;
}
