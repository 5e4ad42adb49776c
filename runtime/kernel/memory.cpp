// Global memory: fixed blocks named by their address, movable blocks by a handle with a lock count.
#include "core/handles.h"
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace kernel {

namespace {

// No block of a 32-bit program can be larger; sizes beyond it come from broken input.
constexpr SIZE_T max_block = 0x7FFFFFFF;

class MovableBlock final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::GlobalMemory;
    MovableBlock()
        : core::Object(object_kind)
    {
        all().insert(this);
    }
    ~MovableBlock() override
    {
        all().erase(this);
        std::free(data);
    }

    // Every live block, for GlobalHandle's search by address.
    static std::unordered_set<MovableBlock*>& all()
    {
        // Outlives the handle table, which destroys the blocks left at exit.
        static auto* blocks = new std::unordered_set<MovableBlock*>;
        return *blocks;
    }

    uint8_t* data { nullptr }; // null for a block of size 0, which Win32 keeps as discarded
    SIZE_T size { 0 };
    unsigned locks { 0 };
};

std::unordered_map<const void*, SIZE_T>& fixed_blocks()
{
    static auto* blocks = new std::unordered_map<const void*, SIZE_T>;
    return *blocks;
}

MovableBlock* movable(HGLOBAL handle) { return core::handles().get_as<MovableBlock>(handle); }

uint8_t* allocate(SIZE_T bytes, bool zero)
{
    // A block of 0 bytes still gets an address of its own, as Win32 gives.
    size_t real = bytes ? bytes : 1;
    return static_cast<uint8_t*>(zero ? std::calloc(1, real) : std::malloc(real));
}

// Grows or shrinks a buffer, clearing what is added when asked to.
uint8_t* resize(uint8_t* old_data, SIZE_T old_size, SIZE_T bytes, bool zero)
{
    auto* data = static_cast<uint8_t*>(std::realloc(old_data, bytes ? bytes : 1));
    if (data && zero && bytes > old_size)
        std::memset(data + old_size, 0, bytes - old_size);
    return data;
}

}

}

using namespace kernel;

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (bytes > max_block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bool zero = flags & GMEM_ZEROINIT;
    if (!(flags & GMEM_MOVEABLE)) {
        uint8_t* data = allocate(bytes, zero);
        if (!data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        fixed_blocks()[data] = bytes;
        return data;
    }
    auto block = std::make_unique<MovableBlock>();
    if (bytes) {
        block->data = allocate(bytes, zero);
        if (!block->data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        block->size = bytes;
    }
    HGLOBAL handle = core::handles().add(std::move(block));
    if (!handle)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    if (bytes > max_block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bool zero = flags & GMEM_ZEROINIT;
    if (auto it = fixed_blocks().find(memory); it != fixed_blocks().end()) {
        SIZE_T old_size = it->second;
        // A fixed block may only move when the caller allows it; in place it can only shrink.
        if (bytes > old_size && !(flags & GMEM_MOVEABLE)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (bytes <= old_size) {
            if (bytes < old_size)
                it->second = bytes;
            return memory;
        }
        uint8_t* data = resize(static_cast<uint8_t*>(memory), old_size, bytes, zero);
        if (!data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        fixed_blocks().erase(it);
        fixed_blocks()[data] = bytes;
        return data;
    }
    MovableBlock* block = movable(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (flags & GMEM_MODIFY)
        return memory;
    // A locked block stays where its lock holder sees it, so it cannot grow.
    if (block->locks && bytes > block->size && !(flags & GMEM_MOVEABLE)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (bytes == 0) {
        std::free(block->data);
        block->data = nullptr;
        block->size = 0;
        return memory;
    }
    uint8_t* data = block->data ? resize(block->data, block->size, bytes, zero) : allocate(bytes, zero);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    block->data = data;
    block->size = bytes;
    return memory;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory)
{
    if (fixed_blocks().contains(memory))
        return memory;
    MovableBlock* block = movable(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!block->data)
        return nullptr;
    ++block->locks;
    return block->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory)
{
    if (fixed_blocks().contains(memory))
        return TRUE;
    MovableBlock* block = movable(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->locks == 0) {
        SetLastError(NO_ERROR);
        return FALSE;
    }
    return TRUE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    if (auto it = fixed_blocks().find(memory); it != fixed_blocks().end()) {
        std::free(memory);
        fixed_blocks().erase(it);
        return nullptr;
    }
    if (!movable(memory) || !core::handles().remove(memory)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory)
{
    if (auto it = fixed_blocks().find(memory); it != fixed_blocks().end())
        return it->second;
    MovableBlock* block = movable(memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID pointer)
{
    if (fixed_blocks().contains(pointer))
        return const_cast<void*>(pointer);
    // A program holds a few movable blocks at most, so a search by address is enough.
    if (pointer) {
        for (MovableBlock* block : MovableBlock::all()) {
            if (block->data == pointer)
                return block->handle();
        }
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

}
