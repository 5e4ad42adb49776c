// The handle table.
#include "core/handles.h"

namespace core {

namespace {
constexpr uint32_t index_bits = 16;

uint32_t value_of(const void* handle) { return uint32_t(reinterpret_cast<uintptr_t>(handle)); }
}

void* HandleTable::add(std::unique_ptr<Object> object)
{
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if (m_slots.size() >= (1u << index_bits) - 1)
            return nullptr;
        index = uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    uintptr_t value = (uintptr_t(slot.generation) << index_bits) | (index + 1);
    object->m_handle = reinterpret_cast<void*>(value);
    slot.object = std::move(object);
    return slot.object->m_handle;
}

Object* HandleTable::get(const void* handle) const
{
    if (reinterpret_cast<uintptr_t>(handle) >> 32)
        return nullptr;
    uint32_t value = value_of(handle);
    uint32_t index = (value & ((1u << index_bits) - 1));
    if (index == 0 || index > m_slots.size())
        return nullptr;
    const Slot& slot = m_slots[index - 1];
    if (!slot.object || slot.generation != (value >> index_bits))
        return nullptr;
    return slot.object.get();
}

std::unique_ptr<Object> HandleTable::remove(const void* handle)
{
    if (!get(handle))
        return nullptr;
    uint32_t index = (value_of(handle) & ((1u << index_bits) - 1)) - 1;
    Slot& slot = m_slots[index];
    auto object = std::move(slot.object);
    slot.generation = uint16_t(slot.generation == 0x7fff ? 1 : slot.generation + 1);
    m_free.push_back(index);
    return object;
}

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

}
