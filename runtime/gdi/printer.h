// Printer device contexts: a page surface of the printer's paper per page, and the document calls.
#pragma once

#include <string>
#include <windows.h>

namespace gdi {

// A DC on the named printer, logged as `print dc "NAME" -> ok` or `-> error`; null when there is no such
// printer.
HDC create_printer_dc(const std::string& name);

}
