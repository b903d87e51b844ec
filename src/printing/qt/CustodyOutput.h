#pragma once
// The chain-of-custody form on real devices: a PDF file, a CUPS queue, PNG pages, or a
// printer a dialog set up (and the print preview). Every page is drawn by
// CustodyForm::DrawPage through a QPainterCanvas, on US Letter in landscape, counted from the
// paper's corner (the form keeps 0.4 inch from every edge, inside any printer's printable
// area).
//
// SendCustodyToQueue is the one place where the form reaches a CUPS queue by name.

#include "printing/CustodyForm.h"
#include "printing/qt/PageOutput.h"

#include <string>
#include <vector>

class QPrinter;

namespace vintrel {

// Resolution of the PDF: 600 device units per inch, as the labels' PDF.
inline constexpr int kCustodyPdfDpi = kPdfDpi;

// Writes the form to a PDF through SaveFile: a failed run leaves an existing file as it was.
// OutputResult::Labels stays 0; Pages counts the pages written.
OutputResult CustodyToPdf(const CustodyForm& form, const std::string& path);

// Renders each page as DIR/custody-NNNN.png at dpi dots per inch, each saved by SaveFile.
OutputResult CustodyToPng(const CustodyForm& form, const std::string& dir, int dpi);

// Prints the form on a CUPS queue.
OutputResult SendCustodyToQueue(const CustodyForm& form, const std::string& queue);

// Draws the form on a printer already set up (a dialog's printer); its paper goes back to US
// Letter, portrait, afterwards.
OutputResult CustodyToPrinter(const CustodyForm& form, QPrinter& printer);

// Sets a print preview's printer to the form's paper before the preview lays out its pages
// (it cannot change them once painting has begun), then draws there on each request.
void SetUpCustodyPreview(QPrinter& printer);
OutputResult DrawCustodyPreview(const CustodyForm& form, QPrinter& printer);

// The texts of the form that will be cut at their cells, measured as the PDF draws them.
std::vector<CustodyCut> CustodyCutTexts(const CustodyForm& form);

// The name of page n's image in a --png folder: "custody-0001.png".
std::string CustodyPageFileName(uint64_t page);

}  // namespace vintrel
