// CUPS: the destinations of the server, the default paper of each, and documents sent as one PDF job.
// Every call to the server goes over one connection of ours with a time limit, so a server that is down
// or stuck gives an error, never a hang.
#include "print/cups.h"
#include "print/libraries.h"
#include "print/pdf.h"
#include <algorithm>
#include <cctype>

namespace print {

namespace {

constexpr int connect_ms = 3000;
constexpr double answer_seconds = 10.0;

int give_up(http_t*, void*) { return 0; }

// A connection to the server that CUPS_SERVER, the client configuration or the default names.
class Connection {
public:
    explicit Connection(const Libraries& lib)
        : m_lib(lib)
    {
        m_http = lib.httpConnect2(
            lib.cupsServer(), lib.ippPort(), nullptr, AF_UNSPEC, lib.cupsEncryption(), 1, connect_ms, nullptr);
        if (m_http)
            lib.httpSetTimeout(m_http, answer_seconds, give_up, nullptr);
    }
    ~Connection()
    {
        if (m_http)
            m_lib.httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return m_http; }

private:
    const Libraries& m_lib;
    http_t* m_http { nullptr };
};

int pixels(int hundredths_of_mm) { return int((int64_t(hundredths_of_mm) * dpi + 1270) / 2540); }

// The paper a destination prints on unless told otherwise: the user's choice for it (lpoptions), else
// the printer's default. cupsGetDestMediaDefault alone looks only at the user's choice and otherwise
// takes US Letter, even for a printer whose default is A4.
bool default_media(const Libraries& lib, http_t* http, cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size)
{
    const char* chosen = lib.cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    ipp_attribute_t* fallback = lib.cupsFindDestDefault(http, dest, info, CUPS_MEDIA);
    const char* printer_default = fallback ? lib.ippGetString(fallback, 0, nullptr) : nullptr;
    for (const char* name : { chosen, printer_default })
        if (name && lib.cupsGetDestMediaByName(http, dest, info, name, 0, &size))
            return true;
    return lib.cupsGetDestMediaDefault(http, dest, info, 0, &size);
}

Paper paper_of(const Libraries& lib, http_t* http, cups_dest_t* dest)
{
    Paper paper = a4_paper();
    cups_dinfo_t* info = lib.cupsCopyDestInfo(http, dest);
    if (!info)
        return paper;
    cups_size_t size {};
    if (default_media(lib, http, dest, info, size) && size.width > 0 && size.length > 0) {
        paper.name = paper_name(size.media);
        paper.sheet_width = pixels(size.width);
        paper.sheet_height = pixels(size.length);
        paper.left = pixels(size.left);
        paper.top = pixels(size.top);
        paper.width = std::max(1, paper.sheet_width - paper.left - pixels(size.right));
        paper.height = std::max(1, paper.sheet_height - paper.top - pixels(size.bottom));
    }
    lib.cupsFreeDestInfo(info);
    return paper;
}

class CupsDocument final : public Document {
public:
    CupsDocument(Printer printer, std::string name)
        : m_printer(std::move(printer))
        , m_name(std::move(name))
    {
    }
    bool add_page(std::unique_ptr<core::Surface> page) override { return m_pdf.add_page(*page, m_printer.paper); }
    bool submit(const std::function<bool()>& go_on) override
    {
        std::string bytes = m_pdf.finish();
        const Libraries* libraries = print::libraries();
        if (bytes.empty() || !libraries)
            return false;
        const Libraries& lib = *libraries;
        Connection connection(lib);
        http_t* http = connection.get();
        if (!http)
            return false;
        cups_dest_t* dest = lib.cupsGetNamedDest(http, m_printer.name.c_str(), nullptr);
        if (!dest)
            return false;
        bool ok = send(lib, http, dest, bytes, go_on);
        lib.cupsFreeDests(1, dest);
        return ok;
    }

private:
    bool send(const Libraries& lib, http_t* http, cups_dest_t* dest, const std::string& bytes,
        const std::function<bool()>& go_on)
    {
        cups_dinfo_t* info = lib.cupsCopyDestInfo(http, dest);
        if (!info)
            return false;
        // The pages are drawn at the printable area's place on the whole sheet already: the server must
        // not shrink them into that area again.
        cups_option_t* options = nullptr;
        int option_count = lib.cupsAddOption("print-scaling", "none", 0, &options);
        int job = 0;
        bool ok = lib.cupsCreateDestJob(http, dest, info, &job, m_name.c_str(), option_count, options)
                <= IPP_STATUS_OK_CONFLICTING
            && job > 0;
        lib.cupsFreeOptions(option_count, options);
        if (ok)
            ok = lib.cupsStartDestDocument(http, dest, info, job, m_name.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
                == HTTP_STATUS_CONTINUE;
        constexpr size_t chunk = 64 * 1024;
        for (size_t at = 0; ok && at < bytes.size(); at += chunk) {
            if (!go_on()) {
                ok = false;
                break;
            }
            ok = lib.cupsWriteRequestData(http, bytes.data() + at, std::min(chunk, bytes.size() - at))
                == HTTP_STATUS_CONTINUE;
        }
        if (job > 0) {
            if (ok)
                ok = lib.cupsFinishDestDocument(http, dest, info) <= IPP_STATUS_OK_CONFLICTING;
            else
                lib.cupsCancelDestJob(http, dest, job);
        }
        lib.cupsFreeDestInfo(info);
        return ok;
    }

    Printer m_printer;
    std::string m_name;
    PdfWriter m_pdf;
};

}

std::string paper_name(const std::string& media)
{
    // family_name_size, as in "iso_a4_210x297mm"; the name's words are joined by '-'.
    size_t first = media.find('_');
    size_t second = first == std::string::npos ? first : media.find('_', first + 1);
    if (second == std::string::npos || second == first + 1)
        return media;
    std::string family = media.substr(0, first);
    std::string name = media.substr(first + 1, second - first - 1);
    bool sheet_series = family == "iso" || family == "jis"; // A4, B5, DL, ...
    bool word_start = true;
    for (size_t i = 0; i < name.size(); ++i) {
        bool in_first_word = name.find('-') == std::string::npos || i < name.find('-');
        if (word_start || (sheet_series && in_first_word))
            name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
        word_start = name[i] == '-';
    }
    return name;
}

std::vector<Printer> cups_printers()
{
    std::vector<Printer> out;
    const Libraries* libraries = print::libraries();
    if (!libraries)
        return out;
    const Libraries& lib = *libraries;
    Connection connection(lib);
    http_t* http = connection.get();
    if (!http)
        return out;
    cups_dest_t* dests = nullptr;
    int count = lib.cupsGetDests2(http, &dests);
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance)
            continue;
        Printer p { dests[i].name, paper_of(lib, http, &dests[i]) };
        if (dests[i].is_default)
            out.insert(out.begin(), p);
        else
            out.push_back(p);
    }
    lib.cupsFreeDests(count, dests);
    return out;
}

std::unique_ptr<Document> start_cups_document(const Printer& printer, const std::string& name)
{
    return std::make_unique<CupsDocument>(printer, name);
}

}
