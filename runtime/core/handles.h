// The handle table: every Win32 handle the runtime gives out names an object here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace core {

enum class ObjectKind : uint8_t {
    Window,
    DeviceContext,
    Bitmap,
    Brush,
    Pen,
    Font,
    Region,
    Palette,
    Menu,
    Accelerators,
    Cursor,
    Module,
    Resource,
    GlobalMemory,
    File,
    MidiOut,
};

class Object {
public:
    explicit Object(ObjectKind kind)
        : m_kind(kind)
    {
    }
    virtual ~Object() = default;
    ObjectKind kind() const { return m_kind; }
    void* handle() const { return m_handle; }

private:
    friend class HandleTable;
    ObjectKind m_kind;
    void* m_handle { nullptr };
};

// Handles are small numbers with a generation count, so a handle that was freed and whose slot
// was reused is refused instead of reaching the new object.
class HandleTable {
public:
    void* add(std::unique_ptr<Object> object);
    Object* get(const void* handle) const;
    Object* get(const void* handle, ObjectKind kind) const
    {
        Object* o = get(handle);
        return o && o->kind() == kind ? o : nullptr;
    }
    template<typename T>
    T* get_as(const void* handle) const
    {
        return static_cast<T*>(get(handle, T::object_kind));
    }
    std::unique_ptr<Object> remove(const void* handle);

private:
    struct Slot {
        std::unique_ptr<Object> object;
        uint16_t generation { 1 };
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

HandleTable& handles();

}
