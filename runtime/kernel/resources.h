// What the kernel offers the rest of the runtime: the bytes of a module's resources, and files of the suite folder.
#pragma once

#include <windows.h>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kernel {

// The data of resource (type, name) of a module, where type and name are Win32 resource names
// (a number made with MAKEINTRESOURCE, "#12", or a string compared without regard to case).
// A null module is the program's own. Formats are those of Win32 resources: RT_BITMAP a DIB
// without file header, RT_STRING blocks of 16 counted UTF-16 strings, RT_ACCELERATOR 8-byte
// entries, RT_DIALOG a DLGTEMPLATE, RT_GROUP_CURSOR/RT_CURSOR and RT_GROUP_ICON/RT_ICON as in
// .cur and .ico files split into directory and images, "WAVE" a whole RIFF file.
std::optional<std::span<const uint8_t>> resource_bytes(HMODULE module, LPCSTR type, LPCSTR name);

// The name of the resource whose locked data starts at `data` ("NUMBER" for numbered ones), for
// the event log of sounds played from memory; nullopt for memory that is no resource.
std::optional<std::string> resource_name_of(const void* data);

// The whole data of the resource whose locked data starts at `data`; nullopt for memory that is
// no resource. Sounds played from memory use it to stay inside their resource.
std::optional<std::span<const uint8_t>> resource_data_at(const void* data);

// The program's own module handle.
HMODULE program_module();

// The path of a bare file name in the suite folder, matched without regard to case; nullopt when
// no such file exists. Names with a directory part are refused (nullopt).
std::optional<std::string> suite_file(std::string_view bare_name);

}
