// Resource lookup: FindResourceA and friends, and the kernel's direct access for USER, GDI and MM.
#include "kernel/module.h"
#include "kernel/resources.h"
#include <charconv>

namespace kernel {

namespace {

// A Win32 resource name or type: MAKEINTRESOURCE(n), "#n", or a string.
struct Key {
    std::optional<uint16_t> number;
    std::string_view text;
};

std::optional<Key> key_of(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return Key { uint16_t(reinterpret_cast<uintptr_t>(name)), {} };
    std::string_view text(name);
    if (text.starts_with('#')) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
        if (error != std::errc {} || end != text.data() + text.size() || value > 0xFFFF)
            return std::nullopt;
        return Key { uint16_t(value), {} };
    }
    if (text.empty())
        return std::nullopt;
    return Key { std::nullopt, text };
}

bool matches(const format::Id& id, const Key& key)
{
    if (key.number)
        return id.is_number() && id.number == *key.number;
    return !id.is_number() && names_equal(id.text, key.text);
}

enum class Miss { None, Module, Type, Name };

struct Found {
    Module* module { nullptr };
    size_t index { 0 };
    Miss miss { Miss::None };
};

Found find(HMODULE handle, LPCSTR type, LPCSTR name)
{
    Module* module = module_of(handle);
    if (!module)
        return { nullptr, 0, Miss::Module };
    auto type_key = key_of(type);
    auto name_key = key_of(name);
    bool type_seen = false;
    if (type_key) {
        for (size_t i = 0; i < module->entries().size(); ++i) {
            const auto& entry = module->entries()[i];
            if (!matches(entry.type, *type_key))
                continue;
            type_seen = true;
            if (name_key && matches(entry.name, *name_key))
                return { module, i, Miss::None };
        }
    }
    return { nullptr, 0, type_seen ? Miss::Name : Miss::Type };
}

}

std::optional<std::span<const uint8_t>> resource_bytes(HMODULE module, LPCSTR type, LPCSTR name)
{
    Found found = find(module, type, name);
    if (!found.module)
        return std::nullopt;
    return found.module->entries()[found.index].data;
}

std::optional<std::span<const uint8_t>> resource_data_at(const void* data)
{
    if (!data)
        return std::nullopt;
    for (Module* module : loaded_modules())
        for (const auto& entry : module->entries())
            if (entry.data.data() == data)
                return std::span<const uint8_t>(entry.data.data(), entry.data.size());
    return std::nullopt;
}

std::optional<std::string> resource_name_of(const void* data)
{
    if (!data)
        return std::nullopt;
    for (Module* module : loaded_modules()) {
        for (const auto& entry : module->entries()) {
            if (entry.data.data() != data)
                continue;
            if (entry.name.is_number())
                return std::to_string(entry.name.number);
            return std::string(entry.name.text);
        }
    }
    return std::nullopt;
}

}

using namespace kernel;

extern "C" {

HRSRC WINAPI FindResourceA(HMODULE handle, LPCSTR name, LPCSTR type)
{
    Found found = find(handle, type, name);
    switch (found.miss) {
    case Miss::None:
        return found.module->resource_handle(found.index);
    case Miss::Module:
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    case Miss::Type:
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    case Miss::Name:
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return nullptr;
}

// As in Win32, the loaded resource is the address of its data, and locking it changes nothing.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource)
{
    auto* record = ResourceRecord::from_handle(resource);
    if (!record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<uint8_t*>(record->entry().data.data());
}

LPVOID WINAPI LockResource(HGLOBAL data) { return data; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC resource)
{
    auto* record = ResourceRecord::from_handle(resource);
    if (!record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return DWORD(record->entry().data.size());
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

}
