// Printing through the CUPS server: its destinations, their default paper, and one PDF job a document.
#pragma once

#include "print/print.h"

namespace print {

std::vector<Printer> cups_printers();
std::unique_ptr<Document> start_cups_document(const Printer& printer, const std::string& name);

// What a paper is called, from its self-describing name: "iso_a4_210x297mm" is A4, "na_letter_8.5x11in"
// Letter. A name of another form stays as it is.
std::string paper_name(const std::string& media);

}
