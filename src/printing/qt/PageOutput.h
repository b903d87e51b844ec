#pragma once
// The print run's pages on real devices: a PDF file or stream, or PNG images (the preview's
// QPrinter is PrinterPages.h's). Every page is drawn by RunRenderer::DrawPage and finished before
// the next one is begun, so memory stays flat however long the run.
//
// Laser sheets are US Letter. Their geometry counts from the printable area: a CUPS printer's
// own, and in a PDF or PNG 1/6 inch in from the top and left edges, the printable area of a
// typical laser printer, so that a PDF printed at 100% lands on the sheet where the Windows
// program put the labels. Continuous stock is drawn on pages 5 inches wide and as long as
// their labels plus one inch, counted from the page's corner.

#include "printing/DrawnOutput.h"
#include "printing/OutputResult.h"
#include "printing/RunProgress.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PdfCompression.h"

#include <cstdint>
#include <string>

namespace vintrel {

// Called after each label with the labels done and the labels of the run; false stops the
// run there, between two labels (the page begun is not finished).
using PageProgress = RunProgress;

// Writes the run to a PDF file through SaveFile: a failed, stopped or killed run leaves an
// existing file as it was, a link is written through, a FIFO streams the PDF to its reader.
// Every output here refuses a run that RunRenderer::Refusal refuses at its resolution (the
// plan, or a bar code that cannot print there), before it writes anything.
// compression: how hard its pages are compressed.
OutputResult PrintToPdf(const RunRenderer& run, const std::string& path,
                        const PageProgress& progress = {},
                        PdfCompression compression = PdfCompression::Fast);

// Writes the run as one PDF into a stream, each page passed on (Flush) as soon as it is
// drawn, sheets drawn from origin. A stopped or failed run abandons the stream (Abandon)
// before the writer closes the document.
OutputResult PrintPdfToStream(const RunRenderer& run, ByteStream& out,
                              const PrintableOrigin& origin, const PageProgress& progress = {},
                              PdfCompression compression = PdfCompression::Fast);

// Renders every page as DIR/page-NNNN.png at dpi dots per inch, each saved by SaveFile. A
// stopped run keeps the pages written so far.
OutputResult PrintToPng(const RunRenderer& run, const std::string& dir, int dpi,
                        const PageProgress& progress = {});

}  // namespace vintrel
