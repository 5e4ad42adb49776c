// Script steps turned into input events for the host, and the pictures of shot steps.
#include "backend/script/step_player.h"
#include "backend/script/shots.h"
#include <cstdio>

namespace backend::script {

namespace {

void deliver(Host* host, const Event& event)
{
    if (host)
        host->input(event);
}

}

void StepPlayer::mouse_to(Host* host, core::Point client, uint32_t time)
{
    core::Point origin;
    if (host) {
        if (auto rect = host->main_client_rect())
            origin = { rect->left, rect->top };
    }
    core::Point pos { origin.x + client.x, origin.y + client.y };
    // Like a real mouse, a press where the pointer already is brings no move.
    if (m_mouse && *m_mouse == pos)
        return;
    m_mouse = pos;
    Event e;
    e.kind = Event::Kind::MouseMove;
    e.pos = pos;
    e.time = time;
    deliver(host, e);
}

void StepPlayer::mouse_button(Host* host, Event::Kind kind, core::Point client, uint32_t time)
{
    mouse_to(host, client, time);
    Event e;
    e.kind = kind;
    e.pos = *m_mouse;
    e.time = time;
    deliver(host, e);
}

void StepPlayer::key(Host* host, int vk, int character, uint8_t modifiers, uint32_t time)
{
    Event e;
    e.kind = Event::Kind::KeyDown;
    e.vk = vk;
    e.character = character;
    e.modifiers = modifiers;
    e.pos = m_mouse.value_or(core::Point {});
    e.time = time;
    deliver(host, e);
    e.kind = Event::Kind::KeyUp;
    e.character = 0;
    deliver(host, e);
}

void StepPlayer::shot(Host* host, const Step& step, bool whole_screen)
{
    if (!host)
        return;
    const core::Surface& screen = host->screen();
    std::optional<core::Rect> area = whole_screen ? screen.bounds() : host->main_client_rect();
    if (!area || area->is_empty()) {
        std::fprintf(stderr, "brimble: script line %d: no main window to take a picture of\n", step.line);
        return;
    }
    write_png(step.text, screen, *area);
}

void StepPlayer::apply(Host* host, const Step& step, uint32_t time)
{
    auto simple = [&](Event::Kind kind) {
        Event e;
        e.kind = kind;
        e.id = step.id;
        e.time = time;
        deliver(host, e);
    };
    switch (step.kind) {
    case StepKind::Move:
        mouse_to(host, step.pos, time);
        return;
    case StepKind::Down:
        mouse_button(host, Event::Kind::MouseDown, step.pos, time);
        return;
    case StepKind::Up:
        mouse_button(host, Event::Kind::MouseUp, step.pos, time);
        return;
    case StepKind::Click:
        mouse_button(host, Event::Kind::MouseDown, step.pos, time);
        mouse_button(host, Event::Kind::MouseUp, step.pos, time);
        return;
    case StepKind::DoubleClick:
        for (int i = 0; i < 2; ++i) {
            mouse_button(host, Event::Kind::MouseDown, step.pos, time);
            mouse_button(host, Event::Kind::MouseUp, step.pos, time);
        }
        return;
    case StepKind::Key:
        key(host, step.vk, step.character, step.modifiers, time);
        return;
    case StepKind::Type:
        for (char c : step.text) {
            uint8_t modifiers = 0;
            KeyInfo info = key_for_character(c, modifiers);
            key(host, info.vk, info.character, modifiers, time);
        }
        return;
    case StepKind::SysMenu:
        simple(Event::Kind::SysMenu);
        return;
    case StepKind::Minimize:
        simple(Event::Kind::Minimize);
        return;
    case StepKind::Restore:
        simple(Event::Kind::Restore);
        return;
    case StepKind::Deactivate:
        simple(Event::Kind::Deactivate);
        return;
    case StepKind::Activate:
        simple(Event::Kind::Activate);
        return;
    case StepKind::Dialog:
        simple(Event::Kind::DialogClick);
        return;
    case StepKind::OpenFile: {
        Event e;
        e.kind = Event::Kind::OpenFileAnswer;
        e.text = step.text;
        e.cancel = step.cancel;
        e.time = time;
        deliver(host, e);
        return;
    }
    case StepKind::PrintDialog: {
        Event e;
        e.kind = Event::Kind::PrintAnswer;
        e.ok = step.ok;
        e.time = time;
        deliver(host, e);
        return;
    }
    case StepKind::Wheel: {
        Event e;
        e.kind = Event::Kind::Wheel;
        e.id = step.id * 120;
        e.time = time;
        deliver(host, e);
        return;
    }
    case StepKind::Shot:
        shot(host, step, false);
        return;
    case StepKind::ShotScreen:
        shot(host, step, true);
        return;
    case StepKind::End:
        return;
    }
}

}
