// Printing through the CUPS server: its destinations, their default paper, and one PDF job a document.
#pragma once

#include "print/print.h"

namespace print {

std::vector<Printer> cups_printers();
std::unique_ptr<Document> start_cups_document(const Printer& printer, const std::string& name);

}
