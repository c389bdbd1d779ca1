// Paged documents: HTML parts typeset into one A4 PDF whose bytes depend on
// nothing but the parts (the worksheets of the command line and the lab).
#pragma once

#include <string>
#include <vector>

// One part of a paged document: HTML that starts on a new page, with the
// running header of each of its pages.
struct TDocumentPart {
    std::string Header;
    std::string Html;
};

std::string EncodeDocumentPdf(const std::string &title, const std::vector<TDocumentPart> &parts);

// The PDF with the date and document id that Qt stamps into every file
// replaced by fixed text of the same length (so that the cross-reference
// table's offsets stay true): the same document gives the same bytes.
std::string PinnedPdf(std::string pdf);
