#pragma once
// The drawn side of a print run, as the print pipeline sees it: the pages drawn by the PDF
// writer into a file, into a stream (a CUPS job), or as PNG images. The pipeline decides
// what goes where; the drawing itself needs Qt and lives in printing/qt/QtDrawnOutput.
//
// Laser sheets are US Letter and their geometry counts from the printable area: the
// printer's own when it reports one, else 1/6 inch in from the top and left edges (a typical
// laser printer's). Continuous stock is drawn on pages 5 inches wide, from the page's corner.

#include "printing/OutputResult.h"
#include "printing/RunProgress.h"

#include <cstddef>
#include <string>

namespace vintrel {

class RunRenderer;

// The printable-area offset of laser sheets when the destination reports none: 1/6 inch.
inline constexpr double kSheetMarginInches = 1.0 / 6.0;
// Paper of continuous stock through the driver: 5 inches wide.
inline constexpr double kContinuousWidthInches = 5.0;
// Resolution of PDF output: whole device units of 1/600 inch, the dots of a laser printer.
inline constexpr int kPdfDpi = 600;
// Resolution of a PDF drawn for a printer of dotsPerInch (0: not known): 600 when its dots
// are whole 600ths of an inch, else the least multiple of its dots from 600 up (609 for a
// 203-dot label printer), so that bar codes can keep to its dots.
inline int PdfUnitsPerInch(int dotsPerInch) {
    if (dotsPerInch <= 0 || dotsPerInch > 2400 || kPdfDpi % dotsPerInch == 0) {
        return kPdfDpi;
    }
    return (kPdfDpi + dotsPerInch - 1) / dotsPerInch * dotsPerInch;
}

// Where the top-left corner of a sheet's printable area lies, in inches from the paper's.
struct PrintableOrigin {
    double LeftInches = kSheetMarginInches;
    double TopInches = kSheetMarginInches;
};

// Bytes of a document on their way somewhere as they are made.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // False when the bytes could not be passed on; the writer then stops drawing.
    virtual bool Write(const char* data, size_t size) = 0;
    // A page is complete: what is held back may go out now.
    virtual bool Flush() { return true; }
    // The document will not be finished (the run was stopped): whoever receives it is to
    // drop it now, before the writer closes it.
    virtual void Abandon() {}
    // Why a write failed.
    virtual std::string Error() const { return {}; }
};

class DrawnOutput {
public:
    virtual ~DrawnOutput() = default;
    // The run as one PDF written into out page by page, as each is drawn. A stopped run
    // (progress answered false) leaves the document unfinished: the caller discards it.
    virtual OutputResult StreamPdf(const RunRenderer& run, ByteStream& out,
                                   const PrintableOrigin& origin, const RunProgress& progress) = 0;
    // The run as a PDF file, put in place only when whole.
    virtual OutputResult PdfFile(const RunRenderer& run, const std::string& path,
                                 const RunProgress& progress) = 0;
    // The run as DIR/page-NNNN.png at dpi dots per inch.
    virtual OutputResult PngPages(const RunRenderer& run, const std::string& dir, int dpi,
                                  const RunProgress& progress) = 0;
};

}  // namespace vintrel
