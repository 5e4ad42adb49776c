// The sdl backend: real time, real input and the frame presented in one borderless window.
#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/keymap.h"
#include "core/event_log.h"
#include "core/settings.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace backend::sdl {

namespace {

// The id of the suite's menu entry: every program's window names it as its class (X11) or app
// id (Wayland), so the desktop shows the windows of the whole suite under the entry's name and icon.
constexpr const char* desktop_entry_id = "org.brimble.Brimble";

void set_hints()
{
    setenv("SDL_VIDEO_X11_WMCLASS", desktop_entry_id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop_entry_id, 0);
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    // The window's surface is the X server's own image, not a texture of a GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// SDL opens an X input method for its text input, and with it the locale's compose tables, a
// good part of its start. The programs read keys through the runtime's own key map and never
// SDL's text, so its video starts in the C locale; the environment is put back at once, for the
// programs started later.
int init_video()
{
    const char* before = std::getenv("LC_ALL");
    std::optional<std::string> saved;
    if (before)
        saved = before;
    setenv("LC_ALL", "C", 1);
    int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (saved)
        setenv("LC_ALL", saved->c_str(), 1);
    else
        unsetenv("LC_ALL");
    return result;
}

// A close asked from outside the program looks in the log like the program's own until its origin is named.
void log_close(std::string_view origin) { core::log_event("close", origin); }

template<typename Link>
void audio_callback(void* userdata, Uint8* stream, int length)
{
    auto* link = static_cast<Link*>(userdata);
    std::lock_guard lock(link->mutex);
    link->source->render(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

}

bool display_reachable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return false;
    set_hints();
    // The subsystem stays initialised: the sdl backend that follows uses it.
    return init_video() == 0;
}

std::unique_ptr<SdlBackend> SdlBackend::create()
{
    set_hints();
    if (init_video() != 0) {
        std::fprintf(stderr, "brimble: SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Rect desktop {};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
        if (SDL_GetDisplayBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
            std::fprintf(stderr, "brimble: SDL found no display: %s\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    core::Settings& s = core::mutable_settings();
    int scale = s.scale;
    if (scale <= 0) {
        // The largest zoom at which the programs' 640 x 480 window (or the given screen) still fits.
        int width = s.screen_given ? s.screen_width : 640;
        int height = s.screen_given ? s.screen_height : 480;
        scale = std::max(1, std::min(desktop.w / width, desktop.h / height));
    }
    if (!s.screen_given) {
        s.screen_width = std::max(1, desktop.w / scale);
        s.screen_height = std::max(1, desktop.h / scale);
        s.screen_bits = 32;
    }
    s.scale = scale;
    return std::unique_ptr<SdlBackend>(new SdlBackend({ desktop.x, desktop.y }, scale));
}

SdlBackend::SdlBackend(core::Point desktop_origin, int scale)
    : m_start(std::chrono::steady_clock::now())
    , m_desktop_origin(desktop_origin)
    , m_scale(scale)
{
    m_wake_event = SDL_RegisterEvents(1);
    const core::Settings& s = core::settings();
    m_full_screen = s.fullscreen;
    if (!s.script_path.empty())
        m_timeline = std::make_unique<script::Timeline>(script::script_of_run(s.script_path));
}

SdlBackend::~SdlBackend()
{
    // Only the process's end destroys the backend, and then by exit() from a library: Xlib's, when
    // the display server has gone (the session ended). Asking the lost connection to destroy the
    // window or the cursor never returns, and the program would spin on; the servers drop the
    // window, the cursor and the stream with the connection, as at the run's own end.
    if (m_audio_opener.joinable())
        m_audio_opener.join();
}

void SdlBackend::start(Host& host)
{
    m_host = &host;
    follow_main_window();
}

uint32_t SdlBackend::now() const
{
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

uint32_t SdlBackend::tick_count() const
{
    // A real tick counts from the machine's start, as it does on Windows, and wraps after 49.7 days.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
}

bool SdlBackend::apply_script_steps(bool input_only)
{
    if (!m_timeline)
        return false;
    bool applied = false;
    while (const script::Step* step = m_timeline->peek()) {
        if (step->time > now() || (input_only && !script::is_input(step->kind)))
            break;
        script::Step copy = *step;
        m_timeline->pop();
        if (copy.kind == script::StepKind::End) {
            core::log_event("end");
            end_run(0);
        }
        m_player.apply(m_host, copy, now());
        applied = true;
        // At an idle moment one step is taken at a time, as in a headless run.
        if (!input_only)
            break;
    }
    return applied;
}

void SdlBackend::wait(std::optional<uint32_t> deadline)
{
    present();
    if (apply_script_steps(false))
        return;
    if (m_timeline) {
        if (const script::Step* step = m_timeline->peek())
            deadline = deadline ? std::min(*deadline, step->time) : step->time;
    }
    pump(deadline);
}

void SdlBackend::poll()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    present();
}

void SdlBackend::block(uint32_t ms)
{
    uint32_t until = now() + ms;
    for (;;) {
        present();
        apply_script_steps(true);
        if (now() >= until)
            return;
        std::optional<uint32_t> wake_at = until;
        if (m_timeline) {
            const script::Step* step = m_timeline->peek();
            if (step && script::is_input(step->kind) && step->time < until)
                wake_at = std::max(step->time, now());
        }
        pump(wake_at);
    }
}

bool SdlBackend::pump(std::optional<uint32_t> deadline)
{
    bool delivered = false;
    for (;;) {
        SDL_Event event;
        int got;
        if (deadline) {
            int64_t remaining = int64_t(*deadline) - int64_t(now());
            got = remaining > 0 ? SDL_WaitEventTimeout(&event, int(remaining)) : SDL_PollEvent(&event);
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (got) {
            delivered |= handle(event);
            while (SDL_PollEvent(&event))
                delivered |= handle(event);
        }
        if (delivered)
            return true;
        if (deadline && now() >= *deadline)
            return false;
        // Only an exposure or another event the program does not see: show the frame and go on waiting.
        present();
    }
}

core::Point SdlBackend::to_screen(int window_x, int window_y) const
{
    int width = 0, height = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
    return view(width, height).to_screen({ window_x, window_y });
}

bool SdlBackend::handle(const SDL_Event& event)
{
    if (event.type == m_wake_event)
        return true;
    if (!m_host)
        return false;
    // Under a script the script is the mouse: the real pointer (wherever the display left it)
    // would otherwise drag a scripted press away.
    bool scripted = m_timeline != nullptr;
    Event e;
    e.time = now();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (scripted)
            return false;
        e.kind = Event::Kind::MouseMove;
        e.pos = to_screen(event.motion.x, event.motion.y);
        m_host->input(e);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (scripted)
            return false;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
            e.kind = down ? Event::Kind::MouseDown : Event::Kind::MouseUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            e.kind = down ? Event::Kind::RightDown : Event::Kind::RightUp;
        else
            return false;
        uint32_t bit = SDL_BUTTON(event.button.button);
        m_buttons = down ? (m_buttons | bit) : (m_buttons & ~bit);
        // While a button is held the window keeps the mouse, so a drag can leave it and come back.
        SDL_CaptureMouse(m_buttons ? SDL_TRUE : SDL_FALSE);
        e.pos = to_screen(event.button.x, event.button.y);
        m_host->input(e);
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (scripted || event.wheel.y == 0)
            return false;
        e.kind = Event::Kind::Wheel;
        e.id = (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) * 120;
        m_host->input(e);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // F11 belongs to the window, as on the desktop's own programs; the program never sees it.
        if (event.key.keysym.sym == SDLK_F11) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat)
                switch_full_screen(!m_full_screen);
            return false;
        }
        e.modifiers = modifiers_of(event.key.keysym.mod);
        MappedKey key = map_key(event.key.keysym.sym, e.modifiers);
        if (!key.vk)
            return false;
        e.kind = event.type == SDL_KEYDOWN ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        e.vk = key.vk;
        e.character = event.type == SDL_KEYDOWN ? key.character : 0;
        m_host->input(e);
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            e.kind = Event::Kind::Activate;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e.kind = Event::Kind::Deactivate;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The window follows the program's own minimising too; only the window manager's is news.
            m_minimized = true;
            if (m_host->main_window_minimized())
                return false;
            e.kind = Event::Kind::Minimize;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m_minimized = false;
            m_present_all = true;
            if (!m_host->main_window_minimized())
                return false;
            e.kind = Event::Kind::Restore;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            log_close("window");
            e.kind = Event::Kind::Close;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_present_all = true;
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Full screen takes its zoom from the size the window got.
            m_present_all = true;
            refresh_cursor();
            return false;
        default:
            return false;
        }
        m_host->input(e);
        return true;
    case SDL_QUIT:
        // With no quit on the last window's close, SDL asks to quit only for SIGINT or SIGTERM.
        log_close("signal");
        e.kind = Event::Kind::Close;
        m_host->input(e);
        return true;
    default:
        return false;
    }
}

void SdlBackend::wake()
{
    SDL_Event event {};
    event.type = m_wake_event;
    SDL_PushEvent(&event);
}

bool SdlBackend::open_audio(AudioSource* source, int sample_rate)
{
    if (m_audio_link.source)
        return true;
    if (!source || sample_rate <= 0)
        return false;
    m_audio_link.source = source;
    // Finding a sound device can take a tenth of a second (sound servers are tried in turn): it is
    // opened beside the program, whose first frame does not wait for it. Until it plays, the
    // mixer's changes only queue up.
    m_audio_opener = std::thread([this, sample_rate] { open_audio_device(sample_rate); });
    return true;
}

void SdlBackend::open_audio_device(int sample_rate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "brimble: no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want {};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 512 frames at 44100 Hz keep the delay near 10 ms.
    want.samples = 512;
    want.callback = audio_callback<AudioLink>;
    want.userdata = &m_audio_link;
    SDL_AudioSpec have {};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        std::fprintf(stderr, "brimble: no sound device: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_audio = device;
    SDL_PauseAudioDevice(device, 0);
}

void SdlBackend::lock_audio() { m_audio_link.mutex.lock(); }

void SdlBackend::unlock_audio() { m_audio_link.mutex.unlock(); }

void SdlBackend::end_run(int code)
{
    // What was painted last reaches the display, as painting on Win32 does at once, even when the
    // program ends before it is next idle.
    present();
    std::fflush(nullptr);
    // The display and sound servers close the window and the stream with the connection, so SDL
    // is not shut down piece by piece (which took longer than the first frame's own drawing), and
    // a sound device still being looked for is not waited for.
    std::_Exit(code);
}

}
