/*
 * Passes each kind of drawn output on to the matching PageOutput function. Both PDF paths get the
 * compression chosen at construction, and PNG pages take none.
 */
#include "printing/qt/QtDrawnOutput.h"

#include "printing/qt/PageOutput.h"

namespace vintrel {

OutputResult QtDrawnOutput::StreamPdf(const RunRenderer& run, ByteStream& out,
                                      const PrintableOrigin& origin, const RunProgress& progress) {
    return PrintPdfToStream(run, out, origin, progress, compression_);
}

OutputResult QtDrawnOutput::PdfFile(const RunRenderer& run, const std::string& path,
                                    const RunProgress& progress) {
    return PrintToPdf(run, path, progress, compression_);
}

OutputResult QtDrawnOutput::PngPages(const RunRenderer& run, const std::string& dir, int dpi,
                                     const RunProgress& progress) {
    return PrintToPng(run, dir, dpi, progress);
}

}  // namespace vintrel
