// Loaded modules: the program's own resources and the resource-only libraries of the suite.
#pragma once

#include "core/handles.h"
#include "kernel/library_format.h"
#include <windows.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

class Module final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Module;

    // `file_name` is the name as it lies in the suite folder ("numres.dll"); it is empty for the
    // program's own module, which is named after the running program with ".exe".
    Module(std::string file_name, std::vector<uint8_t> storage, format::Directory directory);
    ~Module() override;

    std::string file_name() const;
    const std::vector<format::Entry>& entries() const { return m_directory.entries; }
    // The Win32-style path of the module: the suite folder and the file name.
    std::string path() const;

    int references() const { return m_references; }
    void add_reference() { ++m_references; }
    int release() { return --m_references; }

    // The resource handle of entry `index`, made on first use and valid while the module is.
    HRSRC resource_handle(size_t index);

private:
    std::string m_file_name;
    std::vector<uint8_t> m_storage;
    format::Directory m_directory;
    int m_references { 1 };
    std::vector<std::unique_ptr<class ResourceRecord>> m_records;
};

// A resource as FindResourceA hands it out: HRSRC is its address, checked against the records
// alive before use.
class ResourceRecord {
public:
    ResourceRecord(Module& module, size_t index);
    ~ResourceRecord();
    const format::Entry& entry() const { return m_module->entries()[m_index]; }

    static ResourceRecord* from_handle(HRSRC handle);

private:
    Module* m_module;
    size_t m_index;
};

// The module of a handle; a null handle is the program. nullptr for anything else.
Module* module_of(HMODULE handle);

// Every module now loaded, the program first.
const std::vector<Module*>& loaded_modules();

// Loads a library by its bare name (LoadLibraryA without the Win32 conventions).
HMODULE load_library(std::string_view name);
bool free_library(HMODULE handle);

bool names_equal(std::string_view a, std::string_view b);

}
