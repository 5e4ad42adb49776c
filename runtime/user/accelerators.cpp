// Keyboard accelerator tables: loaded from RT_ACCELERATOR resources, matched against key messages.
#include "kernel/resources.h"
#include "user/user.h"
#include <memory>
#include <vector>

namespace user {

namespace {

struct Accelerators : core::Object {
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Accelerators;
    Accelerators()
        : core::Object(object_kind)
    {
    }
    std::vector<ACCEL> entries;
};

bool held(int vk) { return GetKeyState(vk) & 0x8000; }

}

}

using namespace user;

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    auto bytes = kernel::resource_bytes(instance, RT_ACCELERATOR, name);
    if (!bytes)
        return nullptr;
    auto table = std::make_unique<Accelerators>();
    // Each entry is 8 bytes: flags, key, command, padding; 0x80 in the flags marks the last.
    for (size_t at = 0; at + 8 <= bytes->size(); at += 8) {
        const uint8_t* e = bytes->data() + at;
        ACCEL a {};
        a.fVirt = BYTE(e[0] & 0x7F);
        a.key = WORD(e[2] | (e[3] << 8));
        a.cmd = WORD(e[4] | (e[5] << 8));
        table->entries.push_back(a);
        if (e[0] & 0x80)
            break;
    }
    if (table->entries.empty())
        return nullptr;
    return static_cast<HACCEL>(core::handles().add(std::move(table)));
}

int WINAPI TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg)
{
    auto* table = core::handles().get_as<Accelerators>(accel);
    if (!table || !msg || !window_of(hwnd))
        return 0;
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key && !character)
        return 0;
    bool alt = msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR ? (msg->lParam & (1 << 29)) != 0 : held(VK_MENU);
    for (const ACCEL& a : table->entries) {
        bool virtual_key = a.fVirt & FVIRTKEY;
        if (virtual_key != key || a.key != WORD(msg->wParam))
            continue;
        if (virtual_key) {
            if (bool(a.fVirt & FSHIFT) != held(VK_SHIFT) || bool(a.fVirt & FCONTROL) != held(VK_CONTROL)
                || bool(a.fVirt & FALT) != alt)
                continue;
        } else if (bool(a.fVirt & FALT) != alt) {
            continue;
        }
        send(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL accel)
{
    return core::handles().get_as<Accelerators>(accel) && core::handles().remove(accel) != nullptr;
}
