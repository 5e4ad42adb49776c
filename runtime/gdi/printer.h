// Printer device contexts: a page surface per page, and the document calls that log what is printed.
#pragma once

#include <windows.h>

namespace gdi {

// The size of a printed page in device pixels: a Letter sheet at 150 dots per inch.
constexpr int printer_page_width = 1275;
constexpr int printer_page_height = 1650;
constexpr int printer_dpi = 150;

// A DC on the printer (the print dialog's choice, or the default printer); outside a page it draws nothing.
HDC create_printer_dc();

}
