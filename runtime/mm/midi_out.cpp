// The MIDI output: the mapper device, whose short messages play on the mixer's synthesizer.
#include "core/event_log.h"
#include "core/handles.h"
#include "core/settings.h"
#include "mm/mixer.h"
#include "mm/notify.h"
#include <cstdio>
#include <windows.h>
#include <mmsystem.h>

namespace mm {

namespace {

class MidiOutDevice final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::MidiOut;
    MidiOutDevice(HWND window)
        : core::Object(object_kind)
        , m_window(window)
    {
    }
    HWND window() const { return m_window; }

private:
    HWND m_window;
};

MidiOutDevice* device_of(HMIDIOUT handle) { return core::handles().get_as<MidiOutDevice>(handle); }

// A short message is one to three bytes; only channel messages reach the synthesizer.
bool is_channel_message(DWORD message) { return (message & 0x80) && (message & 0xF0) != 0xF0; }

}

}

using namespace mm;

extern "C" {

UINT WINAPI midiOutGetNumDevs(void) { return core::settings().midi_device ? 1 : 0; }

MMRESULT WINAPI midiOutOpen(LPHMIDIOUT midi_out, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    auto fail = [](MMRESULT error) {
        core::log_event("midi", "open -> error " + std::to_string(error));
        return error;
    };
    if (!midi_out)
        return fail(MMSYSERR_INVALPARAM);
    *midi_out = nullptr;
    // Without a device even the mapper has nothing to open.
    if ((device != MIDI_MAPPER && device != 0) || !core::settings().midi_device)
        return fail(MMSYSERR_BADDEVICEID);
    DWORD kind = flags & CALLBACK_TYPEMASK;
    if (kind != CALLBACK_NULL && kind != CALLBACK_WINDOW)
        return fail(MMSYSERR_NOTSUPPORTED);
    HWND window = kind == CALLBACK_WINDOW ? reinterpret_cast<HWND>(callback) : nullptr;
    // The synthesizer starts loading now; notes played before it is ready are not heard.
    Mixer::the().ensure_open();
    auto* handle = static_cast<HMIDIOUT>(core::handles().add(std::make_unique<MidiOutDevice>(window)));
    *midi_out = handle;
    core::log_event("midi", "open -> ok");
    if (window)
        post_message(window, MM_MOM_OPEN, reinterpret_cast<WPARAM>(handle), 0);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutShortMsg(HMIDIOUT midi_out, DWORD message)
{
    if (!device_of(midi_out))
        return MMSYSERR_INVALHANDLE;
    char text[16];
    std::snprintf(text, sizeof text, "%06lx", static_cast<unsigned long>(message & 0xFFFFFF));
    core::log_event("midi", text);
    if (is_channel_message(message))
        Mixer::the().midi_out(message);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutReset(HMIDIOUT midi_out)
{
    if (!device_of(midi_out))
        return MMSYSERR_INVALHANDLE;
    core::log_event("midi", "reset");
    Mixer::the().midi_out_reset();
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutClose(HMIDIOUT midi_out)
{
    MidiOutDevice* device = device_of(midi_out);
    if (!device)
        return MMSYSERR_INVALHANDLE;
    HWND window = device->window();
    core::log_event("midi", "close");
    // A closed device leaves no note hanging on the synthesizer.
    Mixer::the().midi_out_reset();
    core::handles().remove(midi_out);
    if (window)
        post_message(window, MM_MOM_CLOSE, reinterpret_cast<WPARAM>(midi_out), 0);
    return MMSYSERR_NOERROR;
}

}
