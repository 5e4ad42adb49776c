// Printer DCs and documents: pages are drawn on a surface of their own and reported in the event log.
#include "core/event_log.h"
#include "gdi/dc.h"
#include "gdi/printer.h"
#include "gdi/screen.h"
#include "core/settings.h"
#include <strings.h>

namespace gdi {

HDC create_printer_dc()
{
    return static_cast<HDC>(core::handles().add(std::make_unique<DeviceContext>(DeviceContext::Type::Printer)));
}

namespace {

DeviceContext* printer_of(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc && dc->type() == DeviceContext::Type::Printer ? dc : nullptr;
}

bool names(const char* text, const char* name) { return text && strcasecmp(text, name) == 0; }

}

}

using namespace gdi;

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data)
{
    if (names(driver, "DISPLAY") || names(device, "DISPLAY")) {
        auto& s = core::settings();
        return create_screen_dc({ 0, 0 }, core::Region(core::Rect { 0, 0, s.screen_width, s.screen_height }));
    }
    // Any named printer is reachable; without a name there is no printer to draw on.
    if ((!driver || !*driver) && (!device || !*device))
        return nullptr;
    return create_printer_dc();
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
    if (!dc || dc->print_job().in_document)
        return SP_ERROR;
    dc->print_job().in_document = true;
    dc->print_job().aborted = false;
    core::log_event("print", "start " + core::quoted(info && info->lpszDocName ? info->lpszDocName : ""));
    return 1;
}

int WINAPI StartPage(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().in_document || dc->print_job().aborted)
        return SP_ERROR;
    dc->set_page(std::make_unique<core::Surface>(printer_page_width, printer_page_height, 0xffffff));
    return 1;
}

int WINAPI EndPage(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->surface())
        return SP_ERROR;
    core::log_event("print", "page " + std::to_string(printer_page_width) + " " + std::to_string(printer_page_height));
    dc->set_page(nullptr);
    // While the page is spooled the program's abort procedure may cancel the job.
    if (auto proc = dc->print_job().abort_proc; proc && !proc(hdc, 0)) {
        dc->print_job().aborted = true;
        return SP_APPABORT;
    }
    return 1;
}

int WINAPI EndDoc(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().in_document || dc->print_job().aborted)
        return SP_ERROR;
    dc->set_page(nullptr);
    dc->print_job().in_document = false;
    core::log_event("print", "end");
    return 1;
}

int WINAPI AbortDoc(HDC hdc)
{
    auto* dc = printer_of(hdc);
    if (!dc || !dc->print_job().in_document)
        return SP_ERROR;
    dc->set_page(nullptr);
    dc->print_job().in_document = false;
    dc->print_job().aborted = false;
    core::log_event("print", "abort");
    return 1;
}
