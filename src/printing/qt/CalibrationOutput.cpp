/*
 * Produces the calibration sheet as a one-page PDF, either written to a file or streamed as a
 * single job to a CUPS queue. Both paths build the same page description through SheetPages: the
 * label type's CalibrationPage picks the paper, sheet stock takes its margins from a printable
 * origin, and the Draw callback hands the paint area's size in inches to DrawCalibrationSheet. The
 * file path uses a default origin. The printer path first asks the queue, builds job options from
 * the stored choices for that queue, and uses the queue's own origin.
 */
#include "printing/qt/CalibrationOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/SettingsStore.h"
#include "printing/CalibrationSheet.h"
#include "printing/CupsDocumentJob.h"
#include "printing/CupsQueue.h"
#include "printing/PrinterChoices.h"
#include "printing/qt/PageOutput.h"
#include "printing/PrintPipeline.h"
#include "printing/qt/PdfPages.h"

#include <QPageLayout>
#include <QPageSize>

namespace vintrel {
namespace {

// ExactMatch keeps the custom continuous size from being snapped to a nearby standard paper size.
QPageSize PaperOf(const CalibrationPage& page) {
    if (!page.Continuous) {
        return QPageSize(QPageSize::Letter);
    }
    return QPageSize(QSizeF(kContinuousWidthInches, page.LengthInches), QPageSize::Inch,
                     QStringLiteral("Continuous"), QPageSize::ExactMatch);
}

// The sheet as a one-page PDF document, laid out from origin as a run's sheets are (continuous
// stock from the page's corner).
PdfPages SheetPages(int32_t type, const CalibrationOffsets& offsets,
                    const PrintableOrigin& origin) {
    const CalibrationPage page = CalibrationPageOf(type);
    QMarginsF margins;
    if (!page.Continuous) {
        // Origin inches times 72 gives points, the layout's unit; a 0.25 inch left edge becomes 18
        // pt. Continuous stock keeps zero margins so it counts from the page's corner.
        margins = QMarginsF(origin.LeftInches * 72.0, origin.TopInches * 72.0, 0, 0);
    }
    const QPageLayout layout(PaperOf(page), QPageLayout::Portrait, margins, QPageLayout::Point);
    PdfPages pages;
    pages.Title = QStringLiteral("Calibration sheet");
    pages.Count = 1;
    // The lambdas capture layout, type and offsets by value so the pages outlive this function's
    // locals; the page index is ignored because Count is 1.
    pages.Layout = [layout](uint64_t) { return layout; };
    pages.Draw = [layout, type, offsets](QPainterCanvas& canvas, uint64_t) {
        // The paint rectangle is the paper less the margins; Letter with 0.25 inch margins on the
        // left and top gives 8.25 by 10.75 inches for the sheet.
        const QRectF paint = layout.paintRect(QPageLayout::Inch);
        DrawCalibrationSheet(canvas, type, kPdfDpi, kPdfDpi, offsets, paint.width(),
                             paint.height());
        return true;
    };
    return pages;
}

}  // namespace

OutputResult PrintCalibrationToPdf(int32_t type, const CalibrationOffsets& offsets,
                                   const std::string& path) {
    OutputResult result;
    // Sheets are drawn from 1/6 inch in, as the labels of a PDF run are.
    std::string error;
    // The error is prefixed with the path; Ok and Pages are set only after the write succeeds.
    if (!WritePdfFile(SheetPages(type, offsets, PrintableOrigin{}), path, error)) {
        result.Error = path + ": " + error;
        return result;
    }
    result.Ok = true;
    result.Pages = 1;
    return result;
}

OutputResult PrintCalibrationToPrinter(int32_t type, const CalibrationOffsets& offsets,
                                       const std::string& queue) {
    // The same path as the labels: one PDF job the queue is asked about first.
    OutputResult result;
    // A non-empty answer ends the call with that answer as the error, before any job is made.
    if (std::string why = AskBeforeSending(queue, {}); !why.empty()) {
        result.Error = why;
        return result;
    }
    const CalibrationPage page = CalibrationPageOf(type);
    // Job options get the continuous flag and length so the job's paper matches the page that
    // SheetPages lays out.
    CupsDocumentJob job(queue, "Vintrel calibration sheet",
                        JobOptionsFor(queue, LoadPrinterChoices(AppSettingsStore(), queue),
                                      page.Continuous, page.LengthInches));
    const PdfPages pages = SheetPages(type, offsets, DestinationOrigin(queue));
    result = job.Send([&pages, &queue](ByteStream& out) {
        OutputResult sent;
        std::string error;
        sent.Ok = StreamPdfPages(pages, out, error);
        sent.Pages = sent.Ok ? 1 : 0;
        if (!sent.Ok) {
            // The job's own failures name the printer already.
            const std::string printer = "printer \"" + queue + "\"";
            // rfind at position 0 is a prefix test: "printer \"lab\": offline" is kept as it is,
            // while "disk full" becomes "printer \"lab\": disk full".
            sent.Error = error.rfind(printer, 0) == 0 ? error : printer + ": " + error;
        }
        return sent;
    });
    return result;
}

}  // namespace vintrel
