// PDF and PNG output of printed pages through cairo.
#include "print/pdf.h"
#include "print/libraries.h"

namespace print {

struct PdfWriter::Cairo {
    const Libraries* lib { libraries() };
    cairo_surface_t* surface { nullptr };
    cairo_t* cr { nullptr };
};

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

double points(int pixels) { return pixels * 72.0 / dpi; }

// The page's pixels as a cairo image without copying: both hold 0x00RRGGBB words, rows top down.
cairo_surface_t* image_of(const Libraries& lib, const core::Surface& page)
{
    return lib.cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page.pixels().data())), CAIRO_FORMAT_RGB24, page.width(),
        page.height(), page.width() * 4);
}

}

PdfWriter::PdfWriter()
    : m_cairo(std::make_unique<Cairo>())
{
}

PdfWriter::~PdfWriter()
{
    if (!m_cairo->lib)
        return;
    const Libraries& lib = *m_cairo->lib;
    if (m_cairo->cr)
        lib.cairo_destroy(m_cairo->cr);
    if (m_cairo->surface)
        lib.cairo_surface_destroy(m_cairo->surface);
}

bool PdfWriter::add_page(const core::Surface& page, const Paper& paper)
{
    if (page.width() <= 0 || page.height() <= 0 || !m_cairo->lib)
        return false;
    const Libraries& lib = *m_cairo->lib;
    if (!m_cairo->surface) {
        m_cairo->surface = lib.cairo_pdf_surface_create_for_stream(append, &m_bytes, points(paper.sheet_width),
            points(paper.sheet_height));
        m_cairo->cr = lib.cairo_create(m_cairo->surface);
    } else {
        lib.cairo_pdf_surface_set_size(m_cairo->surface, points(paper.sheet_width), points(paper.sheet_height));
    }
    cairo_t* cr = m_cairo->cr;
    cairo_surface_t* image = image_of(lib, page);
    lib.cairo_save(cr);
    lib.cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
    lib.cairo_set_source_surface(cr, image, paper.left, paper.top);
    lib.cairo_pattern_set_filter(lib.cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    lib.cairo_paint(cr);
    lib.cairo_restore(cr);
    lib.cairo_show_page(cr);
    lib.cairo_surface_destroy(image);
    ++m_pages;
    return lib.cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

std::string PdfWriter::finish()
{
    if (!m_cairo->surface)
        return {};
    const Libraries& lib = *m_cairo->lib;
    lib.cairo_destroy(m_cairo->cr);
    m_cairo->cr = nullptr;
    lib.cairo_surface_finish(m_cairo->surface);
    bool ok = lib.cairo_surface_status(m_cairo->surface) == CAIRO_STATUS_SUCCESS;
    lib.cairo_surface_destroy(m_cairo->surface);
    m_cairo->surface = nullptr;
    return ok ? std::move(m_bytes) : std::string();
}

bool write_png(const core::Surface& page, const std::string& path)
{
    const Libraries* libraries = print::libraries();
    if (!libraries)
        return false;
    const Libraries& lib = *libraries;
    cairo_surface_t* image = image_of(lib, page);
    bool ok = lib.cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    lib.cairo_surface_destroy(image);
    return ok;
}

}
