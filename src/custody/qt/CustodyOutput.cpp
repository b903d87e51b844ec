/*
 * Turns a CustodyForm into output: a PDF file or stream, one grayscale PNG per page, a job on a
 * CUPS queue, and the measured texts that will be cut. Both PDF paths share FormPages, which gives
 * the PDF writer a page count, a fixed layout and a draw callback. That callback counts pages into
 * the caller's OutputResult and asks the progress hook whether to go on. PrintCustodyToQueue
 * reaches a queue by streaming CustodyPdfToStream through SendDocumentToQueue.
 */
#include "custody/qt/CustodyOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/Strings.h"
#include "printing/qt/PageParts.h"
#include "printing/qt/PdfPages.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <cmath>
#include <filesystem>

namespace vintrel {
namespace {

// The form's pages for the PDF writer; progress hears of each page and may stop the form
// between two pages (result.Cancelled).
PdfPages FormPages(const CustodyForm& form, const RunProgress& progress, OutputResult& result) {
    // The lambdas hold form, progress and result by reference, so the pages must be written while
    // the caller's locals live; both callers here pass them straight to the writer.
    PdfPages pages;
    pages.Title = QStringLiteral("Chain of Custody Record");
    pages.Count = form.PageCount();
    pages.Layout = [](uint64_t) { return CustodyFormLayout(); };
    pages.Draw = [&form, &progress, &result](QPainterCanvas& canvas, uint64_t n) {
        form.DrawPage(canvas, n, kCustodyPdfDpi);
        ++result.Pages;
        // A page is counted before the question, so a stopped run still counts the page just
        // drawn. A stop asked on the last page is ignored, because the whole form is drawn by
        // then.
        if (progress && !progress(n, form.PageCount()) && n < form.PageCount()) {
            result.Cancelled = true;
            return false;
        }
        return true;
    };
    return pages;
}

}  // namespace

// %04llu pads to at least four digits: page 7 gives custody-0007.png, and page 12345 takes five.
std::string CustodyPageFileName(uint64_t page) {
    return Format("custody-%04llu.png", (unsigned long long)page);
}

OutputResult CustodyToPdf(const CustodyForm& form, const std::string& path) {
    OutputResult result;
    std::string error;
    if (!WritePdfFile(FormPages(form, {}, result), path, error)) {
        result.Error = path + ": " + error;
        // A failed file counts no pages, even when some were drawn before the failure.
        result.Pages = 0;
        return result;
    }
    result.Ok = true;
    return result;
}

OutputResult CustodyPdfToStream(const CustodyForm& form, ByteStream& out,
                                const RunProgress& progress) {
    OutputResult result;
    std::string error;
    result.Ok = StreamPdfPages(FormPages(form, progress, result), out, error);
    // A cancel is not an error: Ok is false and Error stays empty, so callers tell a stop from a
    // failure by Cancelled.
    if (!result.Ok && !result.Cancelled) {
        result.Error = error.empty() ? "the PDF could not be written" : error;
    }
    return result;
}

OutputResult CustodyToPng(const CustodyForm& form, const std::string& dir, int dpi) {
    OutputResult result;
    QDir folder(QString::fromStdString(dir));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        result.Error = dir + ": the folder could not be made";
        return result;
    }
    // US Letter in landscape, 11 by 8.5 inches: at 300 dpi each page is 3300 by 2550 pixels.
    const int width = int(std::lround(11.0 * dpi)), height = int(std::lround(8.5 * dpi));
    for (uint64_t n = 1; n <= form.PageCount(); ++n) {
        QImage image(width, height, QImage::Format_Grayscale8);
        if (image.isNull()) {
            result.Error = Format("a page is too large for an image at %d dpi", dpi);
            return result;
        }
        // Dots per inch over metres per inch: 300 dpi gives 11811 dots per metre.
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        {
            // The painter has its own scope so that it has ended on the image before SavePng reads
            // it.
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            form.DrawPage(canvas, n, dpi);
        }
        const QString name = folder.filePath(QString::fromStdString(CustodyPageFileName(n)));
        if (std::string error = SavePng(image, name); !error.empty()) {
            result.Error = FromQString(name) + ": " + error;
            return result;
        }
        // Pages counts saved images only; a failure partway leaves the earlier files and reports
        // their count with Ok false.
        ++result.Pages;
    }
    result.Ok = true;
    return result;
}

PrintOutcome PrintCustodyToQueue(const CustodyForm& form, const std::string& queue,
                                 const PrintHooks& hooks) {
    const std::string& project = form.Doc().FilePath;
    // For a project saved as site.prj the job is titled "site.prj (custody form)"; an unsaved one
    // gives "Untitled (custody form)".
    const std::string title =
        (project.empty() ? std::string("Untitled")
                         : std::filesystem::path(project).filename().string()) +
        " (custody form)";
    return SendDocumentToQueue(
        queue, title,
        [&form](ByteStream& out, const RunProgress& progress) {
            return CustodyPdfToStream(form, out, progress);
        },
        hooks);
}

std::vector<CustodyCut> CustodyCutTexts(const CustodyForm& form) {
    // Text is measured, not drawn: a one-pixel image carries the fonts' metrics.
    QImage image(1, 1, QImage::Format_Grayscale8);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    // Measuring at the PDF's resolution makes the cut texts the same ones the PDF draws cut.
    return form.CutTexts(canvas, kCustodyPdfDpi);
}

}  // namespace vintrel
