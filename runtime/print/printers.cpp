// The printers of the run: the virtual ones of a headless run (their pages kept as PNG files), or CUPS.
#include "print/cups.h"
#include "print/libraries.h"
#include "print/pdf.h"
#include "core/settings.h"
#include <filesystem>

namespace print {

namespace {

// A virtual printer keeps the pages of a document and, once it ends, writes them to BRIMBLE_PRINT_OUT.
class VirtualDocument final : public Document {
public:
    explicit VirtualDocument(std::string name)
        : m_name(std::move(name))
    {
    }
    bool add_page(std::unique_ptr<core::Surface> page) override
    {
        if (!core::settings().print_out.empty())
            m_pages.push_back(std::move(page));
        return true;
    }
    bool submit(const std::function<bool()>&) override
    {
        const std::string& folder = core::settings().print_out;
        if (folder.empty())
            return true;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        bool ok = true;
        for (size_t i = 0; i < m_pages.size(); ++i) {
            std::string path = folder + "/" + file_name_of(m_name) + "-" + std::to_string(i + 1) + ".png";
            ok = write_png(*m_pages[i], path) && ok;
        }
        return ok;
    }

private:
    std::string m_name;
    std::vector<std::unique_ptr<core::Surface>> m_pages;
};

std::vector<Printer> virtual_printers()
{
    std::vector<Printer> out;
    const std::string& names = core::settings().printers;
    size_t at = 0;
    while (at < names.size()) {
        size_t end = names.find(',', at);
        if (end == std::string::npos)
            end = names.size();
        std::string name = names.substr(at, end - at);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty())
            out.push_back({ name, a4_paper() });
        at = end + 1;
    }
    return out;
}

bool uses_cups() { return core::settings().print_system == core::PrintSystem::Cups; }

}

Paper a4_paper()
{
    // 210 by 297 mm at 300 dots per inch, printable to the edges.
    Paper p;
    p.name = "A4";
    p.sheet_width = p.width = 2480;
    p.sheet_height = p.height = 3508;
    return p;
}

std::vector<Printer> printers()
{
    // Both kinds of printer print through the libraries: no pages can be made without them.
    if (!libraries())
        return {};
    return uses_cups() ? cups_printers() : virtual_printers();
}

std::optional<Printer> find_printer(std::string_view name)
{
    for (Printer& p : printers())
        if (p.name == name)
            return p;
    return std::nullopt;
}

std::optional<Printer> default_printer()
{
    auto all = printers();
    if (all.empty())
        return std::nullopt;
    return all.front();
}

std::unique_ptr<Document> start_document(const Printer& printer, const std::string& name)
{
    if (uses_cups())
        return start_cups_document(printer, name);
    return std::make_unique<VirtualDocument>(name);
}

std::string file_name_of(const std::string& document_name)
{
    std::string out = document_name;
    for (char& c : out) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!keep)
            c = '_';
    }
    return out;
}

}
