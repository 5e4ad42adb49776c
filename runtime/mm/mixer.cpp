// The mixer: a queue of timed changes from the program's thread, applied sample-accurately while rendering.
#include "mm/mixer.h"
#include "core/clock.h"
#include "core/settings.h"
#include "mm/synth.h"
#include <algorithm>
#include <cstring>

namespace mm {

uint64_t frames_for_ms(uint64_t ms) { return ms * sample_rate / 1000; }

namespace {

// The synthesizer is rendered up to the next change or song event, so each falls on its frame,
// and in slices no longer than this. Long slices are cheaper: FluidSynth renders each voice over
// all the blocks of one call in turn (a pull of 512 frames in 64-frame slices cost about a tenth more).
constexpr int slice_frames = 1024;

class AudioLock {
public:
    AudioLock() { backend::current().lock_audio(); }
    ~AudioLock() { backend::current().unlock_audio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}

Mixer& Mixer::the()
{
    // Never destroyed: the audio thread may still pull while the process exits.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

bool Mixer::ensure_open()
{
    if (m_tried)
        return m_open;
    m_tried = true;
    // A stream rendered as the clock moves places every change on the frame of its moment; a
    // real device plays changes as soon as it pulls.
    backend::Backend& machine = backend::current();
    m_timing = machine.audio_timing();
    // A clocked stream is silent up to the moment it opens; frames count from the clock's start.
    m_frame = m_timing == backend::AudioTiming::Clocked ? frames_for_ms(core::elapsed_ms()) : 0;
    // The parent's volume follows the curve of the desktop's volume controls: the amplitude is the
    // cube of the fraction, so 50 is 18 dB down.
    double volume = std::clamp(core::settings().volume, 0, 100) / 100.0;
    m_gain = float(volume * volume * volume);
    m_open = machine.open_audio(this, sample_rate);
    if (m_open)
        Synth::the().start_loading();
    return m_open;
}

uint64_t Mixer::command_frame() const
{
    return m_timing == backend::AudioTiming::Clocked ? frames_for_ms(core::elapsed_ms()) : 0;
}

void Mixer::retain(std::shared_ptr<const void> object)
{
    // Called with the audio lock held: whatever neither the queue nor a voice names is let go.
    std::erase_if(m_retained, [this](const auto& kept) { return !references(kept.get()); });
    if (object)
        m_retained.push_back(std::move(object));
}

bool Mixer::references(const void* object) const
{
    for (const auto& voice : m_voices) {
        if (voice.sound == object || voice.next == object)
            return true;
    }
    if (m_song.song == object)
        return true;
    for (size_t i = 0; i < m_queue_size; ++i) {
        if (m_queue[(m_queue_head + i) % queue_capacity].payload == object)
            return true;
    }
    return false;
}

void Mixer::push(Command command)
{
    if (m_queue_size == queue_capacity) {
        // Nothing has pulled for a long time: the oldest change is applied now rather than lost.
        apply(m_queue[m_queue_head]);
        m_queue_head = (m_queue_head + 1) % queue_capacity;
        --m_queue_size;
    }
    m_queue[(m_queue_head + m_queue_size) % queue_capacity] = command;
    ++m_queue_size;
}

void Mixer::play(Voice voice, std::shared_ptr<const Sound> sound, bool follow)
{
    if (!m_open || !sound)
        return;
    Command command { .frame = command_frame(), .kind = CommandKind::Play, .voice = voice, .payload = sound.get(), .follow = follow };
    std::shared_ptr<const void> keep = std::move(sound);
    AudioLock lock;
    push(command);
    retain(std::move(keep));
}

void Mixer::stop(Voice voice)
{
    if (!m_open)
        return;
    AudioLock lock;
    push({ .frame = command_frame(), .kind = CommandKind::Stop, .voice = voice });
    retain(nullptr);
}

void Mixer::start_song(std::shared_ptr<const Song> song, uint64_t from_frame, uint64_t to_frame)
{
    if (!m_open || !song)
        return;
    Command command { .frame = command_frame(), .kind = CommandKind::StartSong, .payload = song.get(), .from = from_frame, .to = to_frame };
    std::shared_ptr<const void> keep = std::move(song);
    AudioLock lock;
    push(command);
    retain(std::move(keep));
}

void Mixer::stop_song()
{
    if (!m_open)
        return;
    AudioLock lock;
    push({ .frame = command_frame(), .kind = CommandKind::StopSong });
    retain(nullptr);
}

void Mixer::midi_out(uint32_t message)
{
    if (!m_open)
        return;
    AudioLock lock;
    push({ .frame = command_frame(), .kind = CommandKind::MidiOut, .message = message });
}

void Mixer::midi_out_reset()
{
    if (!m_open)
        return;
    AudioLock lock;
    push({ .frame = command_frame(), .kind = CommandKind::MidiOutReset });
}

void Mixer::silence_song_channels()
{
    Synth::the().reset_channels(0, midi_out_channel_base);
}

void Mixer::apply(const Command& command)
{
    Synth& synth = Synth::the();
    switch (command.kind) {
    case CommandKind::Play: {
        VoiceState& voice = m_voices[size_t(command.voice)];
        const auto* sound = static_cast<const Sound*>(command.payload);
        if (command.follow && voice.sound)
            voice.next = sound;
        else
            voice = { sound, 0, nullptr };
        break;
    }
    case CommandKind::Stop:
        m_voices[size_t(command.voice)] = {};
        break;
    case CommandKind::StartSong: {
        silence_song_channels();
        const Song* song = static_cast<const Song*>(command.payload);
        m_song = { song, 0, command.from, std::min(command.to, song->length_frames) };
        // Jumping into a song keeps its instruments and controllers but none of its notes.
        while (m_song.next_event < song->events.size() && song->events[m_song.next_event].frame < command.from) {
            const SongEvent& e = song->events[m_song.next_event++];
            uint8_t kind = e.status & 0xF0;
            if (kind != 0x80 && kind != 0x90 && kind != 0xA0)
                synth.send(e.status, e.data1, e.data2, 0);
        }
        break;
    }
    case CommandKind::StopSong:
        if (m_song.song)
            synth.all_notes_off(0, midi_out_channel_base);
        m_song = {};
        break;
    case CommandKind::MidiOut:
        synth.send(uint8_t(command.message), uint8_t(command.message >> 8) & 0x7F, uint8_t(command.message >> 16) & 0x7F,
            midi_out_channel_base);
        break;
    case CommandKind::MidiOutReset:
        synth.all_notes_off(midi_out_channel_base, 16);
        break;
    }
}

void Mixer::dispatch_song_events(uint64_t until)
{
    // Sends every event of the playing song up to song position `until`.
    if (!m_song.song)
        return;
    const auto& events = m_song.song->events;
    Synth& synth = Synth::the();
    while (m_song.next_event < events.size() && events[m_song.next_event].frame <= until
        && events[m_song.next_event].frame < m_song.end) {
        const SongEvent& e = events[m_song.next_event++];
        synth.send(e.status, e.data1, e.data2, 0);
    }
}

void Mixer::render_synth(float* frames, int count)
{
    // Renders `count` frames, sending the song's events on the frame where each falls.
    int done = 0;
    while (done < count) {
        int length = count - done;
        if (m_song.song) {
            dispatch_song_events(m_song.position);
            if (m_song.position >= m_song.end) {
                Synth::the().all_notes_off(0, midi_out_channel_base);
                m_song = {};
                continue;
            }
            uint64_t next = m_song.end;
            if (m_song.next_event < m_song.song->events.size())
                next = std::min(next, m_song.song->events[m_song.next_event].frame);
            length = int(std::min<uint64_t>(uint64_t(length), next - m_song.position));
        }
        Synth::the().write(frames + 2 * done, length);
        done += length;
        if (m_song.song)
            m_song.position += uint64_t(length);
    }
}

void Mixer::render_span(float* frames, int count)
{
    render_synth(frames, count);
    for (auto& voice : m_voices) {
        // A sound that follows another starts on the frame after it, within the span.
        int done = 0;
        while (voice.sound && done < count) {
            uint64_t left = voice.sound->frame_count() - voice.position;
            int n = int(std::min<uint64_t>(left, uint64_t(count - done)));
            const float* source = voice.sound->samples.data() + 2 * voice.position;
            float* target = frames + 2 * done;
            for (int i = 0; i < 2 * n; ++i)
                target[i] += source[i];
            voice.position += uint64_t(n);
            done += n;
            if (voice.position >= voice.sound->frame_count())
                voice = { voice.next, 0, nullptr };
        }
    }
    for (int i = 0; i < 2 * count; ++i)
        frames[i] = std::clamp(frames[i] * m_gain, -1.0f, 1.0f);
}

void Mixer::render(float* frames, int count)
{
    // Clocked renders wait for the sound font, so the same script always gives the same sound.
    if (m_timing == backend::AudioTiming::Clocked && Synth::the().state() == Synth::State::Loading)
        Synth::the().wait_until_loaded();
    int done = 0;
    while (done < count) {
        uint64_t now = m_frame;
        while (m_queue_size > 0 && m_queue[m_queue_head].frame <= now) {
            apply(m_queue[m_queue_head]);
            m_queue_head = (m_queue_head + 1) % queue_capacity;
            --m_queue_size;
        }
        int length = std::min(count - done, slice_frames);
        if (m_queue_size > 0)
            length = int(std::min<uint64_t>(uint64_t(length), m_queue[m_queue_head].frame - now));
        render_span(frames + 2 * done, length);
        done += length;
        m_frame += uint64_t(length);
    }
}

void Mixer::reset_for_testing()
{
    m_open = false;
    m_tried = false;
    m_timing = backend::AudioTiming::Clocked;
    m_frame = 0;
    m_queue_head = 0;
    m_queue_size = 0;
    m_voices = {};
    m_song = {};
    m_retained.clear();
    // The effects of the synthesizer ring on after a reset: their tail is rendered away.
    Synth::the().reset_all();
    if (Synth::the().ready()) {
        std::vector<float> scratch(2 * 4096);
        for (int i = 0; i < 3 * sample_rate / 4096; ++i)
            Synth::the().write(scratch.data(), 4096);
    }
}

}
