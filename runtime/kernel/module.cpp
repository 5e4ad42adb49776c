// Modules: the program's embedded resources, LoadLibraryA/FreeLibrary and module names and paths.
#include "kernel/module.h"
#include "core/event_log.h"
#include "core/settings.h"
#include "kernel/resources.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <unordered_set>

// The build embeds a program's compiled resources between these two symbols; a program or test
// without resources has neither, and then the weak references are null.
extern "C" {
extern const uint8_t brimble_program_resources[] __attribute__((weak));
extern const uint8_t brimble_program_resources_end[] __attribute__((weak));
}

namespace kernel {

namespace {

// A library of the suite is a few megabytes at most; anything far larger is no library of ours.
constexpr long max_library_size = 256l << 20;

// These lists outlive the handle table, whose destruction at exit still destroys modules.
std::vector<Module*>& modules()
{
    static auto* list = new std::vector<Module*>;
    return *list;
}

std::unordered_set<const ResourceRecord*>& live_records()
{
    static auto* records = new std::unordered_set<const ResourceRecord*>;
    return *records;
}

std::span<const uint8_t> embedded_resources()
{
    const uint8_t* begin = brimble_program_resources;
    const uint8_t* end = brimble_program_resources_end;
    if (!begin || !end || end < begin)
        return {};
    return { begin, size_t(end - begin) };
}

std::optional<std::vector<uint8_t>> read_whole_file(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        if (size >= 0 && size <= max_library_size && std::fseek(file, 0, SEEK_SET) == 0) {
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size())
                result = std::move(bytes);
        }
    }
    std::fclose(file);
    return result;
}

// Win32 adds ".dll" to a library name without an extension.
std::string with_default_extension(std::string_view name)
{
    std::string full(name);
    if (full.find('.') == std::string::npos)
        full += ".dll";
    return full;
}

}

bool names_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(uint8_t(a[i])) != std::toupper(uint8_t(b[i])))
            return false;
    }
    return true;
}

Module::Module(std::string file_name, std::vector<uint8_t> storage, format::Directory directory)
    : core::Object(object_kind)
    , m_file_name(std::move(file_name))
    , m_storage(std::move(storage))
    , m_directory(std::move(directory))
{
    m_records.resize(m_directory.entries.size());
    modules().push_back(this);
}

Module::~Module() { std::erase(modules(), this); }

std::string Module::file_name() const
{
    return m_file_name.empty() ? core::settings().program_name + ".exe" : m_file_name;
}

std::string Module::path() const { return core::settings().suite_dir + "/" + file_name(); }

HRSRC Module::resource_handle(size_t index)
{
    if (!m_records[index])
        m_records[index] = std::make_unique<ResourceRecord>(*this, index);
    return reinterpret_cast<HRSRC>(m_records[index].get());
}

ResourceRecord::ResourceRecord(Module& module, size_t index)
    : m_module(&module)
    , m_index(index)
{
    live_records().insert(this);
}

ResourceRecord::~ResourceRecord() { live_records().erase(this); }

ResourceRecord* ResourceRecord::from_handle(HRSRC handle)
{
    auto* record = reinterpret_cast<ResourceRecord*>(handle);
    return live_records().contains(record) ? record : nullptr;
}

const std::vector<Module*>& loaded_modules()
{
    program_module();
    return modules();
}

HMODULE program_module()
{
    static HMODULE handle = [] {
        auto directory = format::parse(embedded_resources());
        if (!directory) {
            if (!embedded_resources().empty())
                std::fprintf(stderr, "brimble: the program's resources are damaged and are left out\n");
            directory = format::Directory {};
        }
        auto module = std::make_unique<Module>(std::string {}, std::vector<uint8_t> {},
            std::move(*directory));
        return static_cast<HMODULE>(core::handles().add(std::move(module)));
    }();
    return handle;
}

Module* module_of(HMODULE handle)
{
    return core::handles().get_as<Module>(handle ? static_cast<void*>(handle) : static_cast<void*>(program_module()));
}

HMODULE load_library(std::string_view name)
{
    auto path = suite_file(with_default_extension(name));
    if (!path) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::string file_name = path->substr(path->rfind('/') + 1);
    for (Module* module : loaded_modules()) {
        if (module != module_of(nullptr) && module->file_name() == file_name) {
            module->add_reference();
            return static_cast<HMODULE>(module->handle());
        }
    }
    auto bytes = read_whole_file(*path);
    if (!bytes) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The directory points into the bytes, whose buffer moves into the module unchanged.
    auto directory = format::parse(*bytes);
    if (!directory || directory->kind != format::kind_library) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    auto module = std::make_unique<Module>(file_name, std::move(*bytes), std::move(*directory));
    return static_cast<HMODULE>(core::handles().add(std::move(module)));
}

bool free_library(HMODULE handle)
{
    Module* module = core::handles().get_as<Module>(handle);
    if (!module)
        return false;
    if (handle == program_module())
        return true;
    if (module->release() == 0)
        core::handles().remove(handle);
    return true;
}

}

using namespace kernel;

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR module_name)
{
    if (!module_name)
        return program_module();
    std::string wanted = with_default_extension(module_name);
    for (Module* module : loaded_modules()) {
        if (names_equal(module->file_name(), wanted))
            return static_cast<HMODULE>(module->handle());
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE handle, LPSTR file_name, DWORD size)
{
    Module* module = module_of(handle);
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!file_name || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path = module->path();
    if (path.size() >= size) {
        std::memcpy(file_name, path.data(), size - 1);
        file_name[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(file_name, path.c_str(), path.size() + 1);
    return DWORD(path.size());
}

HMODULE WINAPI LoadLibraryA(LPCSTR file_name)
{
    std::string logged = "load " + core::quoted(file_name ? file_name : "");
    if (!file_name || !*file_name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        core::log_event("library", logged + " -> error " + std::to_string(ERROR_INVALID_PARAMETER));
        return nullptr;
    }
    HMODULE module = load_library(file_name);
    core::log_event("library", logged + (module ? " -> ok" : " -> error " + std::to_string(GetLastError())));
    return module;
}

BOOL WINAPI FreeLibrary(HMODULE module)
{
    Module* freed = core::handles().get_as<Module>(module);
    std::string name = freed ? freed->file_name() : std::string {};
    if (!free_library(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        core::log_event("library", "free -> error " + std::to_string(ERROR_INVALID_HANDLE));
        return FALSE;
    }
    core::log_event("library", "free " + core::quoted(name));
    return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE, LPCSTR)
{
    // The libraries of the suite hold resources only.
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

}
