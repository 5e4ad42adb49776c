// Pages turned into one PDF with cairo, each placed on its sheet at the printable area's offset.
#pragma once

#include "print/print.h"
#include <memory>
#include <string>

namespace print {

class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    bool add_page(const core::Surface& page, const Paper& paper);
    // Ends the file; the bytes of the whole PDF, empty when cairo failed.
    std::string finish();
    int pages() const { return m_pages; }

private:
    struct Cairo;
    std::unique_ptr<Cairo> m_cairo;
    std::string m_bytes;
    int m_pages { 0 };
};

// Writes a page as an RGB PNG file.
bool write_png(const core::Surface& page, const std::string& path);

}
