#pragma once
// The chain-of-custody form on real devices: a PDF file, a CUPS queue, PNG pages, and the
// print preview's printer. Every page is drawn by
// CustodyForm::DrawPage through a QPainterCanvas, on US Letter in landscape, counted from the
// paper's corner (the form keeps 0.4 inch from every edge, inside any printer's printable
// area).

#include "custody/CustodyForm.h"
#include "printing/PrintPipeline.h"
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

// Writes the form as one PDF into out, page by page, as a label run's drawn pages go;
// progress hears of each page (done, total) and stops the form between two pages.
OutputResult CustodyPdfToStream(const CustodyForm& form, ByteStream& out,
                                const RunProgress& progress = {});

// Renders each page as DIR/custody-NNNN.png at dpi dots per inch, each saved by SaveFile.
OutputResult CustodyToPng(const CustodyForm& form, const std::string& dir, int dpi);

// Prints the form on a CUPS queue through the labels' print path (SendDocumentToQueue): the
// queue asked first, one application/pdf job ("site.prj (custody form)"), cancelled at the
// server when hooks.Progress stops it. The one place where the form reaches a queue.
PrintOutcome PrintCustodyToQueue(const CustodyForm& form, const std::string& queue,
                                 const PrintHooks& hooks);

// Sets a print preview's printer to the form's paper before the preview lays out its pages
// (it cannot change them once painting has begun), then draws there on each request.
void SetUpCustodyPreview(QPrinter& printer);
OutputResult DrawCustodyPreview(const CustodyForm& form, QPrinter& printer);

// The texts of the form that will be cut at their cells, measured as the PDF draws them.
std::vector<CustodyCut> CustodyCutTexts(const CustodyForm& form);

// The name of page n's image in a --png folder: "custody-0001.png".
std::string CustodyPageFileName(uint64_t page);

}  // namespace vintrel
