#pragma once
// The drawn output of the print pipeline, drawn with Qt: the PDF writer of PageOutput for
// files and print jobs alike, and PNG pages.

#include "printing/DrawnOutput.h"
#include "printing/qt/PdfCompression.h"

namespace vintrel {

class QtDrawnOutput : public DrawnOutput {
public:
    // compression: how hard the PDF's pages are compressed, for files and print jobs.
    explicit QtDrawnOutput(PdfCompression compression = PdfCompression::Fast)
        : compression_(compression) {}

    OutputResult StreamPdf(const RunRenderer& run, ByteStream& out, const PrintableOrigin& origin,
                           const RunProgress& progress) override;
    OutputResult PdfFile(const RunRenderer& run, const std::string& path,
                         const RunProgress& progress) override;
    OutputResult PngPages(const RunRenderer& run, const std::string& dir, int dpi,
                          const RunProgress& progress) override;

private:
    PdfCompression compression_;
};

}  // namespace vintrel
