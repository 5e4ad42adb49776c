// Printer DCs and documents: each page is drawn on a surface of the printer's paper at 300 dpi and handed
// to the print system when it ends; the document goes to the printer at EndDoc, or nowhere at AbortDoc.
#include "core/event_log.h"
#include "core/settings.h"
#include "backend/backend.h"
#include "gdi/dc.h"
#include "gdi/printer.h"
#include "gdi/screen.h"
#include <strings.h>

namespace gdi {

HDC create_printer_dc(const std::string& name)
{
    auto printer = name.empty() ? std::nullopt : print::find_printer(name);
    core::log_event("print", "dc " + core::quoted(name) + (printer ? " -> ok" : " -> error"));
    if (!printer)
        return nullptr;
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Type::Printer);
    dc->print_job().printer = *printer;
    return static_cast<HDC>(core::handles().add(std::move(dc)));
}

namespace {

DeviceContext* printer_of(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc && dc->type() == DeviceContext::Type::Printer ? dc : nullptr;
}

bool names(const char* text, const char* name) { return text && strcasecmp(text, name) == 0; }

bool go_on(HDC hdc, DeviceContext::PrintJob& job) { return !job.abort_proc || job.abort_proc(hdc, 0); }

// A virtual printer takes a second of the clock to send a page, asking the abort procedure every 50 ms.
constexpr uint32_t virtual_page_ms = 1000;
constexpr uint32_t abort_poll_ms = 50;

bool send_virtual_page(HDC hdc)
{
    for (uint32_t t = 0; t < virtual_page_ms; t += abort_poll_ms) {
        backend::current().block(abort_poll_ms);
        DeviceContext* dc = printer_of(hdc);
        if (!dc || !go_on(hdc, dc->print_job()))
            return false;
    }
    return true;
}

}

}

using namespace gdi;

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data)
{
    if (names(driver, "DISPLAY") || names(device, "DISPLAY")) {
        auto& s = core::settings();
        return create_screen_dc({ 0, 0 }, core::Region(core::Rect { 0, 0, s.screen_width, s.screen_height }));
    }
    // A printer is named by its device; the driver and the port say nothing more here.
    return create_printer_dc(device ? device : "");
}

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc)
{
    auto* dc = printer_of(hdc);
    if (!dc)
        return SP_ERROR;
    dc->print_job().abort_proc = proc;
    return 1;
}

int WINAPI StartDocA(HDC hdc, const DOCINFOA* info)
{
    auto* dc = printer_of(hdc);
    if (!dc || dc->print_job().document)
        return SP_ERROR;
    std::string name = info && info->lpszDocName ? info->lpszDocName : "";
    core::log_event("print", "start " + core::quoted(name));
    auto& job = dc->print_job();
    job.document = print::start_document(job.printer, name);
    job.aborted = false;
    return job.document ? 1 : SP_ERROR;
}

int WINAPI StartPage(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().document || dc->print_job().aborted)
        return SP_ERROR;
    const print::Paper& paper = dc->print_job().printer.paper;
    dc->set_page(std::make_unique<core::Surface>(paper.width, paper.height, 0xffffff));
    return 1;
}

int WINAPI EndPage(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->surface() || !dc->print_job().document)
        return SP_ERROR;
    auto& job = dc->print_job();
    auto page = std::make_unique<core::Surface>(std::move(*dc->surface()));
    dc->set_page(nullptr);
    core::log_event("print", "page " + std::to_string(page->width()) + " " + std::to_string(page->height()));
    if (!job.document->add_page(std::move(page)))
        return SP_ERROR;
    // While the page is sent the program's abort procedure may stop the job.
    bool virtual_printer = core::settings().print_system == core::PrintSystem::Virtual;
    bool carry_on = virtual_printer ? send_virtual_page(hdc) : go_on(hdc, job);
    if (!(dc = printer_of(hdc)))
        return SP_ERROR;
    if (!carry_on) {
        dc->print_job().aborted = true;
        return SP_APPABORT;
    }
    return 1;
}

int WINAPI EndDoc(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().document || dc->print_job().aborted)
        return SP_ERROR;
    dc->set_page(nullptr);
    core::log_event("print", "end");
    auto document = std::move(dc->print_job().document);
    bool sent = document->submit([hdc] {
        DeviceContext* d = printer_of(hdc);
        return d && go_on(hdc, d->print_job());
    });
    return sent ? 1 : SP_ERROR;
}

int WINAPI AbortDoc(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().document)
        return SP_ERROR;
    dc->set_page(nullptr);
    dc->print_job().document.reset();
    dc->print_job().aborted = false;
    core::log_event("print", "abort");
    return 1;
}
