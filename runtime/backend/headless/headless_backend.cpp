// The headless backend: script steps turned into input at the program's idle moments.
#include "backend/headless/headless_backend.h"
#include "core/event_log.h"
#include "core/settings.h"
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace backend::headless {

HeadlessBackend::HeadlessBackend(script::Script steps, std::string audio_out, uint32_t tick0)
    : m_timeline(std::move(steps))
    , m_tick0(tick0)
    , m_audio_out(std::move(audio_out))
{
}

std::unique_ptr<HeadlessBackend> HeadlessBackend::from_settings()
{
    const core::Settings& s = core::settings();
    script::Script steps = s.script_path.empty() ? script::Script {} : script::script_of_run(s.script_path);
    return std::make_unique<HeadlessBackend>(std::move(steps), s.audio_out, s.tick0);
}

void HeadlessBackend::start(Host& host) { m_host = &host; }

void HeadlessBackend::wait(std::optional<uint32_t> deadline)
{
    script::Timeline::WaitResult result = m_timeline.on_wait(now(), deadline);
    advance_to(result.clock);
    if (result.step)
        apply(*result.step);
}

void HeadlessBackend::block(uint32_t ms)
{
    uint64_t until64 = uint64_t(now()) + ms;
    uint32_t until = uint32_t(std::min<uint64_t>(until64, std::numeric_limits<uint32_t>::max()));
    while (const script::Step* step = m_timeline.next_during_block(until)) {
        advance_to(step->time);
        apply(*step);
    }
    advance_to(until);
}

void HeadlessBackend::apply(const script::Step& step)
{
    if (step.kind == script::StepKind::End) {
        core::log_event("end");
        end_run(0);
    }
    m_player.apply(m_host, step, now());
}

void HeadlessBackend::advance_to(uint32_t time)
{
    m_clock.advance_to(time);
    render_audio_to(m_clock.now());
}

bool HeadlessBackend::open_audio(AudioSource* source, int sample_rate)
{
    if (m_audio_out.empty() || !source || sample_rate <= 0)
        return false;
    if (m_audio_source)
        return true;
    if (!m_audio.open(m_audio_out, sample_rate))
        return false;
    m_audio_source = source;
    m_sample_rate = sample_rate;
    // The file follows the virtual clock from the start of the run, so its sound lines up with the log.
    m_audio.write_silence(uint64_t(now()) * uint64_t(sample_rate) / 1000);
    return true;
}

void HeadlessBackend::render_audio_to(uint32_t time)
{
    if (!m_audio_source)
        return;
    uint64_t target = uint64_t(time) * uint64_t(m_sample_rate) / 1000;
    std::vector<float> frames;
    while (m_audio.frames_written() < target) {
        int count = int(std::min<uint64_t>(target - m_audio.frames_written(), 1024));
        frames.assign(size_t(count) * 2, 0.0f);
        m_audio_source->render(frames.data(), count);
        m_audio.write(frames.data(), count);
    }
}

void HeadlessBackend::end_run(int code)
{
    if (m_audio_source) {
        render_audio_to(now());
        m_audio.finish();
        m_audio_source = nullptr;
    } else if (!m_audio_out.empty() && !m_audio.is_open()) {
        AudioFile empty;
        if (empty.open(m_audio_out, m_sample_rate))
            empty.finish();
    }
    std::fflush(nullptr);
    if (m_exit)
        m_exit(code);
    // Static objects of the program are not torn down: the run is over, and a Win32 process ends the same way.
    std::_Exit(code);
}

}
