#pragma once
// The print run's pages on real devices: a PDF file, a CUPS printer through QPrinter, or PNG
// images. Every page is drawn by RunRenderer::DrawPage and finished before the next one is
// begun, so memory stays flat however long the run.
//
// Laser sheets are US Letter. Their geometry counts from the printable area: a CUPS printer's
// own, and in a PDF or PNG 1/6 inch in from the top and left edges, the printable area of a
// typical laser printer, so that a PDF printed at 100% lands on the sheet where the Windows
// program put the labels. Continuous stock is drawn on pages 5 inches wide and as long as
// their labels plus one inch, counted from the page's corner.

#include "printing/RunProgress.h"
#include "printing/RunRenderer.h"

#include <cstdint>
#include <string>

class QPrinter;

namespace vintrel {

struct OutputResult {
    bool Ok = false;
    uint64_t Labels = 0;
    uint64_t Pages = 0;
    bool Cancelled = false;  // progress answered false; Labels and Pages say how far it got
    std::string Error;       // why the output failed, naming the file or printer
};

// Called after each label with the labels done and the labels of the run; false stops the
// run there, between two labels (the page begun is not finished).
using PageProgress = RunProgress;

// The printable-area offset of laser sheets in a PDF or image: 1/6 inch.
inline constexpr double kSheetMarginInches = 1.0 / 6.0;
// Paper of continuous stock through the driver: 5 inches wide.
inline constexpr double kContinuousWidthInches = 5.0;
// Resolution of PDF output: whole device units of 1/600 inch, the dots of a laser printer.
inline constexpr int kPdfDpi = 600;

// Writes the run to a PDF file through SaveFile: a failed, stopped or killed run leaves an
// existing file as it was, a link is written through, a FIFO streams the PDF to its reader.
// Every output here refuses a run that RunRenderer::Refusal refuses at its resolution (the
// plan, or a bar code that cannot print there), before it writes anything.
OutputResult PrintToPdf(const RunRenderer& run, const std::string& path,
                        const PageProgress& progress = {});

// Prints the run on a CUPS queue through its driver, then sets the printer's paper back to
// US Letter. A stopped run abandons the job: the queue gets nothing.
OutputResult PrintToPrinter(const RunRenderer& run, const std::string& queue,
                            const PageProgress& progress = {});
// The same on a printer already set up (a print dialog's choices: tray, media, resolution).
OutputResult PrintToPrinter(const RunRenderer& run, QPrinter& printer,
                            const PageProgress& progress = {});

// Renders every page as DIR/page-NNNN.png at dpi dots per inch, each saved by SaveFile. A
// stopped run keeps the pages written so far.
OutputResult PrintToPng(const RunRenderer& run, const std::string& dir, int dpi,
                        const PageProgress& progress = {});

// After every run through the driver the printer's paper goes back to US Letter.
void ResetPaperToLetter(QPrinter& printer);

}  // namespace vintrel
