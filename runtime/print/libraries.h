// The CUPS and cairo libraries, opened the first time printing is needed rather than at start: with
// what they pull in they would cost every program several megabytes it never uses. Each function is
// reached through a table whose pointers take their types from the libraries' own headers.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <string>

namespace print {

#define BRIMBLE_CUPS_FUNCTIONS(F)                                                                                      \
    F(cupsAddOption)                                                                                                   \
    F(cupsCancelDestJob)                                                                                               \
    F(cupsCopyDestInfo)                                                                                                \
    F(cupsCreateDestJob)                                                                                               \
    F(cupsEncryption)                                                                                                  \
    F(cupsFindDestDefault)                                                                                             \
    F(cupsFinishDestDocument)                                                                                          \
    F(cupsFreeDestInfo)                                                                                                \
    F(cupsFreeDests)                                                                                                   \
    F(cupsFreeOptions)                                                                                                 \
    F(cupsGetDestMediaByName)                                                                                          \
    F(cupsGetDestMediaDefault)                                                                                         \
    F(cupsGetDests2)                                                                                                   \
    F(cupsGetNamedDest)                                                                                                \
    F(cupsGetOption)                                                                                                   \
    F(cupsServer)                                                                                                      \
    F(cupsStartDestDocument)                                                                                           \
    F(cupsWriteRequestData)                                                                                            \
    F(httpClose)                                                                                                       \
    F(httpConnect2)                                                                                                    \
    F(httpSetTimeout)                                                                                                  \
    F(ippGetString)                                                                                                    \
    F(ippPort)

#define BRIMBLE_CAIRO_FUNCTIONS(F)                                                                                     \
    F(cairo_create)                                                                                                    \
    F(cairo_destroy)                                                                                                   \
    F(cairo_get_source)                                                                                                \
    F(cairo_image_surface_create_for_data)                                                                             \
    F(cairo_paint)                                                                                                     \
    F(cairo_pattern_set_filter)                                                                                        \
    F(cairo_pdf_surface_create_for_stream)                                                                             \
    F(cairo_pdf_surface_set_size)                                                                                      \
    F(cairo_restore)                                                                                                   \
    F(cairo_save)                                                                                                      \
    F(cairo_scale)                                                                                                     \
    F(cairo_set_source_surface)                                                                                        \
    F(cairo_show_page)                                                                                                 \
    F(cairo_status)                                                                                                    \
    F(cairo_surface_destroy)                                                                                           \
    F(cairo_surface_finish)                                                                                            \
    F(cairo_surface_status)                                                                                            \
    F(cairo_surface_write_to_png)

struct Libraries {
#define BRIMBLE_PRINT_POINTER(name) decltype(&::name) name { nullptr };
    BRIMBLE_CUPS_FUNCTIONS(BRIMBLE_PRINT_POINTER)
    BRIMBLE_CAIRO_FUNCTIONS(BRIMBLE_PRINT_POINTER)
#undef BRIMBLE_PRINT_POINTER
};

// The printing libraries, opened on the first call (from any thread): every function of both, or none.
// Null when a library or a function of it is missing; the first such call says why on stderr. Without
// them there are no printers.
const Libraries* libraries();

// For tests: the files the next load opens instead of libcups.so.2 and libcairo.so.2, forgetting the
// load made before (whose table stays valid).
void load_libraries_from(std::string cups_file, std::string cairo_file);

}
