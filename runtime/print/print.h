// Printers and the documents sent to them: the virtual printers of a headless run, or CUPS.
#pragma once

#include "core/surface.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// Printer pages are drawn at this resolution.
constexpr int dpi = 300;

// A sheet in device pixels, and the part of it that can be printed on.
struct Paper {
    std::string name;
    int sheet_width { 0 };
    int sheet_height { 0 };
    int left { 0 };
    int top { 0 };
    int width { 0 };  // HORZRES
    int height { 0 }; // VERTRES
};
Paper a4_paper();

struct Printer {
    std::string name;
    Paper paper;
};

// The printers there are, the default first; none when the print system cannot be reached.
std::vector<Printer> printers();
std::optional<Printer> find_printer(std::string_view name);
std::optional<Printer> default_printer();

// A document on its way to a printer: its pages as they are ended, then the whole of it at the end.
class Document {
public:
    virtual ~Document() = default;
    // Takes an ended page; false when it cannot be kept.
    virtual bool add_page(std::unique_ptr<core::Surface> page) = 0;
    // Sends the document, asking `go_on` between its parts whether to carry on; false when it could not
    // be sent or was stopped, in which case nothing is printed.
    virtual bool submit(const std::function<bool()>& go_on) = 0;
};
std::unique_ptr<Document> start_document(const Printer& printer, const std::string& name);

// The name a document's page files take: every character but a letter, digit, '-' or '_' made '_'.
std::string file_name_of(const std::string& document_name);

}
