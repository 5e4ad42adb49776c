// mciSendCommandA for the sequencer: open, status, play, stop and close, with their notifications.
#include "mm/mci_sequencer.h"
#include "backend/backend.h"
#include "core/clock.h"
#include "core/event_log.h"
#include "core/scheduler.h"
#include "kernel/resources.h"
#include "mm/midi_file.h"
#include "mm/notify.h"
#include "mm/synth.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <windows.h>
#include <mmsystem.h>

namespace mm {

namespace {

constexpr UINT devtype_sequencer = 523;
constexpr MCIDEVICEID all_devices = 0xFFFF;
// A song file larger than this is not read.
constexpr std::streamoff largest_song_file = 16 << 20;
// How often a play that waits for the sound font looks again.
constexpr uint32_t font_wait_ms = 20;

struct Device {
    std::string element;
    std::shared_ptr<const Song> song;
    uint32_t length_ms { 0 };
    bool playing { false };
    bool waiting_for_font { false };
    uint32_t started_ms { 0 };
    uint32_t from_ms { 0 };
    uint32_t to_ms { 0 };
    uint32_t position_ms { 0 };
    HWND notify_window { nullptr };
    core::ScheduleId timer { 0 };
};

std::map<MCIDEVICEID, Device>& devices()
{
    static std::map<MCIDEVICEID, Device> map;
    return map;
}

std::string device_text(MCIDEVICEID id) { return std::to_string(id); }

void log_result(const std::string& what, MCIERROR error, const std::string& ok_text = "ok")
{
    core::log_event("mci", what + " -> " + (error ? "error " + std::to_string(error) : ok_text));
}

const char* notify_name(WPARAM code)
{
    switch (code) {
    case MCI_NOTIFY_SUCCESSFUL:
        return "successful";
    case MCI_NOTIFY_SUPERSEDED:
        return "superseded";
    case MCI_NOTIFY_ABORTED:
        return "aborted";
    default:
        return "failure";
    }
}

void post_notify(HWND window, WPARAM code, MCIDEVICEID id)
{
    core::log_event("mci", "notify " + device_text(id) + " " + notify_name(code));
    post_message(window, MM_MCINOTIFY, code, LPARAM(id));
}

// Interruptions are told once the command has returned and the program is back in its loop,
// as MCI delivers them.
void post_notify_later(HWND window, WPARAM code, MCIDEVICEID id)
{
    if (!window)
        return;
    core::schedule_at(core::elapsed_ms(), [window, code, id] { post_notify(window, code, id); });
}

HWND callback_window(DWORD_PTR flags, DWORD_PTR param)
{
    if (!(flags & MCI_NOTIFY) || !param)
        return nullptr;
    return reinterpret_cast<HWND>(reinterpret_cast<const MCI_GENERIC_PARMS*>(param)->dwCallback);
}

uint32_t current_position(const Device& device)
{
    if (!device.playing || device.waiting_for_font)
        return device.position_ms;
    uint32_t elapsed = core::elapsed_ms() - device.started_ms;
    return std::min(device.to_ms, device.from_ms + elapsed);
}

// Ends whatever the device plays; the pending notification of a play is aborted.
void halt(MCIDEVICEID id, Device& device)
{
    if (device.timer)
        core::cancel_scheduled(device.timer);
    device.timer = 0;
    if (device.playing) {
        device.position_ms = current_position(device);
        if (!device.waiting_for_font)
            Mixer::the().stop_song();
    }
    device.playing = false;
    device.waiting_for_font = false;
    post_notify_later(device.notify_window, MCI_NOTIFY_ABORTED, id);
    device.notify_window = nullptr;
}

void finish(MCIDEVICEID id)
{
    auto it = devices().find(id);
    if (it == devices().end())
        return;
    Device& device = it->second;
    device.timer = 0;
    device.playing = false;
    device.position_ms = device.to_ms;
    HWND window = std::exchange(device.notify_window, nullptr);
    if (window)
        post_notify(window, MCI_NOTIFY_SUCCESSFUL, id);
}

void begin_sound(MCIDEVICEID id)
{
    Device& device = devices().at(id);
    // A real-time device waits for its sound font, so the song is heard from its start; clocked
    // renders wait for it themselves, so the clock alone decides there.
    Mixer& mixer = Mixer::the();
    if (mixer.is_open() && mixer.timing() == backend::AudioTiming::RealTime
        && Synth::the().state() == Synth::State::Loading) {
        device.waiting_for_font = true;
        device.timer = core::schedule_at(core::elapsed_ms() + font_wait_ms, [id] {
            devices().at(id).timer = 0;
            begin_sound(id);
        });
        return;
    }
    device.waiting_for_font = false;
    device.started_ms = core::elapsed_ms();
    Mixer::the().start_song(device.song, frames_for_ms(device.from_ms), frames_for_ms(device.to_ms));
    device.timer = core::schedule_at(device.started_ms + (device.to_ms - device.from_ms), [id] { finish(id); });
}

std::optional<std::vector<uint8_t>> read_song_file(const char* element)
{
    std::string name(element);
    std::optional<std::string> path;
    if (name.find_first_of("/\\") == std::string::npos) {
        path = kernel::suite_file(name);
    } else {
        std::replace(name.begin(), name.end(), '\\', '/');
        path = name;
    }
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    if (size > largest_song_file)
        return std::vector<uint8_t>(); // refused as no valid file
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

bool is_known_other_type(const std::string& type)
{
    static constexpr const char* others[] = { "cdaudio", "waveaudio", "videodisc", "vcr", "overlay", "scanner",
        "animation", "digitalvideo", "avivideo", "mpegvideo", "dat", "other" };
    return std::any_of(std::begin(others), std::end(others), [&](const char* o) { return type == o; });
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Checks the device type of an open request; 0 when it is the sequencer.
MCIERROR check_type(DWORD_PTR flags, const MCI_OPEN_PARMSA& p)
{
    if (flags & MCI_OPEN_TYPE_ID)
        return LOWORD(reinterpret_cast<ULONG_PTR>(p.lpstrDeviceType)) == devtype_sequencer ? 0 : MCIERR_CANNOT_LOAD_DRIVER;
    if (flags & MCI_OPEN_TYPE) {
        if (!p.lpstrDeviceType)
            return MCIERR_MISSING_PARAMETER;
        std::string type = lower(p.lpstrDeviceType);
        if (type == "sequencer")
            return 0;
        return is_known_other_type(type) ? MCIERR_CANNOT_LOAD_DRIVER : MCIERR_INVALID_DEVICE_NAME;
    }
    // Without a type the device follows from the file's extension.
    std::string element = lower(p.lpstrElementName ? p.lpstrElementName : "");
    auto dot = element.rfind('.');
    std::string extension = dot == std::string::npos ? "" : element.substr(dot + 1);
    return extension == "mid" || extension == "rmi" ? 0 : MCIERR_EXTENSION_NOT_FOUND;
}

MCIERROR open_device(DWORD_PTR flags, DWORD_PTR param)
{
    auto* p = reinterpret_cast<MCI_OPEN_PARMSA*>(param);
    bool has_element = p && (flags & MCI_OPEN_ELEMENT) && p->lpstrElementName;
    std::string what = "open " + core::quoted(has_element ? p->lpstrElementName : "");
    auto fail = [&](MCIERROR error) {
        log_result(what, error);
        return error;
    };
    if (!p)
        return fail(MCIERR_NULL_PARAMETER_BLOCK);
    if (flags & MCI_OPEN_ELEMENT_ID)
        return fail(MCIERR_FLAGS_NOT_COMPATIBLE);
    if (MCIERROR error = check_type(flags, *p))
        return fail(error);
    if (!has_element)
        return fail(MCIERR_FILENAME_REQUIRED);
    // The sequencer plays one song at a time, as the system's does.
    if (!devices().empty())
        return fail(MCIERR_DEVICE_OPEN);

    auto bytes = read_song_file(p->lpstrElementName);
    if (!bytes)
        return fail(MCIERR_FILE_NOT_FOUND);
    uint32_t length_ms = 0;
    auto song = song_from_midi_file(*bytes, &length_ms);
    if (!song)
        return fail(MCIERR_INVALID_FILE);

    MCIDEVICEID id = 1;
    while (devices().contains(id))
        ++id;
    Device& device = devices()[id];
    device.element = p->lpstrElementName;
    device.song = std::move(song);
    device.length_ms = length_ms;
    device.to_ms = length_ms;
    p->wDeviceID = id;
    // The sound font starts loading now, so it is likely ready when the song is played.
    Mixer::the().ensure_open();
    log_result(what, 0, device_text(id));
    if (HWND window = callback_window(flags, param))
        post_notify_later(window, MCI_NOTIFY_SUCCESSFUL, id);
    return 0;
}

struct StatusItem {
    DWORD item;
    const char* name;
};

constexpr StatusItem status_items[] = {
    { MCI_SEQ_STATUS_PORT, "port" },
    { MCI_STATUS_LENGTH, "length" },
    { MCI_STATUS_POSITION, "position" },
    { MCI_STATUS_MODE, "mode" },
    { MCI_STATUS_READY, "ready" },
    { MCI_STATUS_NUMBER_OF_TRACKS, "tracks" },
    { MCI_STATUS_TIME_FORMAT, "format" },
};

MCIERROR status(MCIDEVICEID id, DWORD_PTR flags, DWORD_PTR param)
{
    auto* p = reinterpret_cast<MCI_STATUS_PARMS*>(param);
    std::string name = "status " + device_text(id);
    if (p && (flags & MCI_STATUS_ITEM)) {
        auto known = std::find_if(std::begin(status_items), std::end(status_items), [&](const StatusItem& s) { return s.item == p->dwItem; });
        char fallback[24];
        std::snprintf(fallback, sizeof fallback, "item %lx", static_cast<unsigned long>(p->dwItem));
        name += std::string(" ") + (known != std::end(status_items) ? known->name : fallback);
    }
    auto fail = [&](MCIERROR error) {
        log_result(name, error);
        return error;
    };
    auto it = devices().find(id);
    if (it == devices().end())
        return fail(MCIERR_INVALID_DEVICE_ID);
    if (!p)
        return fail(MCIERR_NULL_PARAMETER_BLOCK);
    if (!(flags & MCI_STATUS_ITEM))
        return fail(MCIERR_MISSING_PARAMETER);
    const Device& device = it->second;
    DWORD_PTR value = 0;
    switch (p->dwItem) {
    case MCI_SEQ_STATUS_PORT:
        value = 0;
        break;
    case MCI_STATUS_LENGTH:
        value = device.length_ms;
        break;
    case MCI_STATUS_POSITION:
        value = current_position(device);
        break;
    case MCI_STATUS_MODE:
        value = device.playing ? MCI_MODE_PLAY : MCI_MODE_STOP;
        break;
    case MCI_STATUS_READY:
        value = TRUE;
        break;
    case MCI_STATUS_NUMBER_OF_TRACKS:
        value = 1;
        break;
    case MCI_STATUS_TIME_FORMAT:
        value = 0; // milliseconds
        break;
    default:
        return fail(MCIERR_UNSUPPORTED_FUNCTION);
    }
    p->dwReturn = value;
    log_result(name, 0, std::to_string(value));
    if (HWND window = callback_window(flags, param))
        post_notify_later(window, MCI_NOTIFY_SUCCESSFUL, id);
    return 0;
}

MCIERROR play(MCIDEVICEID id, DWORD_PTR flags, DWORD_PTR param)
{
    std::string name = "play " + device_text(id);
    auto fail = [&](MCIERROR error) {
        log_result(name, error);
        return error;
    };
    auto it = devices().find(id);
    if (it == devices().end())
        return fail(MCIERR_INVALID_DEVICE_ID);
    Device& device = it->second;
    auto* p = reinterpret_cast<const MCI_PLAY_PARMS*>(param);
    if (!p && (flags & (MCI_NOTIFY | MCI_FROM | MCI_TO)))
        return fail(MCIERR_NULL_PARAMETER_BLOCK);
    uint32_t from = (flags & MCI_FROM) ? p->dwFrom : current_position(device);
    uint32_t to = (flags & MCI_TO) ? p->dwTo : device.length_ms;
    if (from > device.length_ms || to > device.length_ms || from > to)
        return fail(MCIERR_OUTOFRANGE);

    HWND window = callback_window(flags, param);
    if (device.timer)
        core::cancel_scheduled(device.timer);
    device.timer = 0;
    if (device.playing && !device.waiting_for_font)
        Mixer::the().stop_song();
    // A waiting notification gives way: superseded by a new request for one, aborted otherwise.
    post_notify_later(device.notify_window, window ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED, id);
    device.notify_window = window;
    device.playing = true;
    device.from_ms = from;
    device.to_ms = to;
    device.position_ms = from;
    begin_sound(id);
    log_result(name, 0);
    if (flags & MCI_WAIT) {
        backend::current().block(to - from);
        core::run_scheduled(core::elapsed_ms());
    }
    return 0;
}

MCIERROR stop_or_close(MCIDEVICEID id, bool close, DWORD_PTR flags, DWORD_PTR param)
{
    std::string name = std::string(close ? "close " : "stop ") + device_text(id);
    std::vector<MCIDEVICEID> targets;
    if (id == all_devices) {
        for (const auto& [device_id, device] : devices())
            targets.push_back(device_id);
    } else if (devices().contains(id)) {
        targets.push_back(id);
    } else {
        log_result(name, MCIERR_INVALID_DEVICE_ID);
        return MCIERR_INVALID_DEVICE_ID;
    }
    for (MCIDEVICEID target : targets) {
        halt(target, devices().at(target));
        if (close)
            devices().erase(target);
    }
    log_result(name, 0);
    if (HWND window = callback_window(flags, param))
        post_notify_later(window, MCI_NOTIFY_SUCCESSFUL, id);
    return 0;
}

}

std::shared_ptr<Song> song_from_midi_file(std::span<const uint8_t> bytes, uint32_t* length_ms)
{
    auto file = parse_midi_file(bytes);
    if (!file)
        return nullptr;
    auto song = std::make_shared<Song>();
    song->events.reserve(file->events.size());
    auto frame_of = [](uint64_t us) { return (us * sample_rate + 500000) / 1000000; };
    for (const auto& e : file->events)
        song->events.push_back({ frame_of(e.time_us), e.status, e.data1, e.data2 });
    song->length_frames = frame_of(file->length_us);
    if (length_ms)
        *length_ms = uint32_t((file->length_us + 500) / 1000);
    return song;
}

}

using namespace mm;

extern "C" {

MCIERROR WINAPI mciSendCommandA(MCIDEVICEID device, UINT msg, DWORD_PTR flags, DWORD_PTR param)
{
    switch (msg) {
    case MCI_OPEN:
        return open_device(flags, param);
    case MCI_STATUS:
        return status(device, flags, param);
    case MCI_PLAY:
        return play(device, flags, param);
    case MCI_STOP:
        return stop_or_close(device, false, flags, param);
    case MCI_CLOSE:
        return stop_or_close(device, true, flags, param);
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "command %x %u", msg, device);
        MCIERROR error = devices().contains(device) ? MCIERR_UNRECOGNIZED_COMMAND : MCIERR_INVALID_DEVICE_ID;
        log_result(text, error);
        return error;
    }
    }
}

BOOL WINAPI mciGetErrorStringA(MCIERROR error, LPSTR text, UINT size)
{
    struct Message {
        MCIERROR error;
        const char* text;
    };
    static constexpr Message messages[] = {
        { 0, "The specified command was carried out." },
        { MCIERR_INVALID_DEVICE_ID, "Invalid MCI device ID. Use the ID returned when opening the MCI device." },
        { MCIERR_UNRECOGNIZED_COMMAND, "The driver cannot recognize the specified command." },
        { MCIERR_INVALID_DEVICE_NAME, "The specified device is not open or is not recognized by MCI." },
        { MCIERR_DEVICE_OPEN, "The device name is already being used as an alias by this application." },
        { MCIERR_CANNOT_LOAD_DRIVER, "The specified device driver cannot be loaded." },
        { MCIERR_MISSING_PARAMETER, "The specified command requires a parameter." },
        { MCIERR_UNSUPPORTED_FUNCTION, "The MCI device the system is using does not support the specified command." },
        { MCIERR_FILE_NOT_FOUND, "Cannot find the specified file. Make sure the path and filename are correct." },
        { MCIERR_OUTOFRANGE, "The specified parameter is out of range for the specified command." },
        { MCIERR_FLAGS_NOT_COMPATIBLE, "The specified parameters cannot be used together." },
        { MCIERR_INVALID_FILE, "The specified file cannot be played on the specified MCI device." },
        { MCIERR_NULL_PARAMETER_BLOCK, "A null parameter block was passed to MCI." },
        { MCIERR_FILENAME_REQUIRED, "A valid filename is required." },
        { MCIERR_EXTENSION_NOT_FOUND, "The specified extension has no device type associated with it." },
    };
    auto it = std::find_if(std::begin(messages), std::end(messages), [&](const Message& m) { return m.error == error; });
    if (!text || size == 0)
        return FALSE;
    text[0] = '\0';
    if (it == std::end(messages))
        return FALSE;
    std::snprintf(text, size, "%s", it->text);
    return TRUE;
}

}
