#include "printing/qt/PageOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/Cp1252.h"
#include "platform/SaveFile.h"
#include "platform/Strings.h"
#include "printing/qt/PageParts.h"
#include "printing/qt/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <functional>

namespace vintrel {
namespace {

// The page layout of PDF output: sheets are drawn from the printable area's corner, moved
// onto the printer's dot grid when its dots are known (the bar codes keep to that grid).
QPageLayout PdfLayoutOf(const PrintRun& run, const PagePlan& page, const PrintableOrigin& origin,
                        int dotsPerInch) {
    QMarginsF margins;
    if (!run.IsContinuous()) {
        auto onGrid = [dotsPerInch](double inches) {
            return dotsPerInch > 0 ? std::round(inches * dotsPerInch) / dotsPerInch : inches;
        };
        margins =
            QMarginsF(onGrid(origin.LeftInches) * 72.0, onGrid(origin.TopInches) * 72.0, 0, 0);
    }
    return QPageLayout(RunPaper(run, page), QPageLayout::Portrait, margins, QPageLayout::Point);
}

// The run's pages for the PDF writer: result counts the labels and the whole pages drawn,
// and a run that progress stops ends there (result.Cancelled).
PdfPages RunPages(const RunRenderer& run, const PrintableOrigin& origin, StopWatch& stop,
                  const PageProgress& perLabel, OutputResult& result) {
    const PrintRun& plan = run.Run();
    PdfPages pages;
    pages.Title = QStringLiteral("Labels");
    pages.Count = plan.PageCount();
    // The PDF engine writes each text with its own graphics state and text object, each
    // line as its own path: a label's texts of one font go as one, its lines as one.
    pages.JoinDrawing = true;
    // A printer whose dots are not whole 600ths (a 203-dot label printer) gets a page of its
    // own multiple, so every bar and module lands on its dots.
    const int dots = run.DotsPerInch();
    const int units = PdfUnitsPerInch(dots);
    pages.UnitsPerInch = units;
    pages.Layout = [&plan, origin, dots](uint64_t n) {
        return PdfLayoutOf(plan, *plan.Page(n), origin, dots);
    };
    pages.Draw = [&run, &plan, &stop, &perLabel, &result, units](QPainterCanvas& canvas,
                                                                 uint64_t n) {
        const uint64_t drawn = run.DrawPage(canvas, n, units, units, perLabel);
        canvas.Flush();
        result.Labels += drawn;
        result.Pages += drawn == plan.Page(n)->LabelCount ? 1 : 0;
        if (stop.Stopped(result.Labels, plan.LabelsToPrint())) {
            result.Cancelled = true;
            return false;
        }
        return true;
    };
    return pages;
}

}  // namespace

OutputResult PrintToPdf(const RunRenderer& run, const std::string& path,
                        const PageProgress& progress, PdfCompression compression) {
    OutputResult result;
    const int units = PdfUnitsPerInch(run.DotsPerInch());
    if (result.Error = run.Refusal(units, units); !result.Error.empty()) {
        return result;
    }
    StopWatch stop(progress);
    const PageProgress perLabel = stop.PerLabel();
    std::string error;
    const PdfCompressionScope level(compression);
    if (!WritePdfFile(RunPages(run, PrintableOrigin{}, stop, perLabel, result), path, error)) {
        result.Error =
            path + ": " +
            (result.Cancelled ? std::string("stopped; the file was not written") : error);
        return result;
    }
    result.Ok = true;
    return result;
}

OutputResult PrintPdfToStream(const RunRenderer& run, ByteStream& out,
                              const PrintableOrigin& origin, const PageProgress& progress,
                              PdfCompression compression) {
    OutputResult result;
    const int units = PdfUnitsPerInch(run.DotsPerInch());
    if (result.Error = run.Refusal(units, units); !result.Error.empty()) {
        return result;
    }
    StopWatch stop(progress);
    const PageProgress perLabel = stop.PerLabel();
    std::string error;
    const PdfCompressionScope level(compression);
    const bool whole = StreamPdfPages(RunPages(run, origin, stop, perLabel, result), out, error);
    if (!whole && !result.Cancelled) {
        result.Error = error.empty() ? "the PDF could not be written" : error;
    }
    result.Ok = whole;
    return result;
}

OutputResult PrintToPng(const RunRenderer& run, const std::string& dir, int dpi,
                        const PageProgress& progress) {
    OutputResult result;
    if (result.Error = run.Refusal(dpi, dpi); !result.Error.empty()) {
        return result;
    }
    QDir folder(ToQString(dir));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        result.Error = dir + ": the folder could not be made";
        return result;
    }
    const PrintRun& plan = run.Run();
    uint64_t pages = plan.PageCount();
    StopWatch stop(progress);
    const PageProgress perLabel = stop.PerLabel();
    for (uint64_t n = 1; n <= pages; ++n) {
        PagePlan page = *plan.Page(n);
        QSizeF inches = RunPaper(plan, page).size(QPageSize::Inch);
        QImage image(int(std::lround(inches.width() * dpi)),
                     int(std::lround(inches.height() * dpi)), QImage::Format_Grayscale8);
        if (image.isNull()) {
            result.Error =
                Format("page %llu is too large for an image at %d dpi", (unsigned long long)n, dpi);
            return result;
        }
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        uint64_t drawn = 0;
        {
            QPainter painter(&image);
            if (!plan.IsContinuous()) {
                int margin = int(std::lround(kSheetMarginInches * dpi));
                painter.translate(margin, margin);
            }
            QPainterCanvas canvas(painter);
            drawn = run.DrawPage(canvas, n, dpi, dpi, perLabel);
            result.Labels += drawn;
        }
        const bool stopped = stop.Stopped(result.Labels, plan.LabelsToPrint());
        if (stopped && drawn < page.LabelCount) {
            // The page begun is not saved: an image of part of a sheet would pass for all of it.
            result.Cancelled = true;
            result.Error = dir + ": stopped before page " + std::to_string(n) + " was finished";
            return result;
        }
        QString name = folder.filePath(QString::asprintf("page-%04llu.png", (unsigned long long)n));
        if (std::string error = SavePng(image, name); !error.empty()) {
            result.Error = FromQString(name) + ": " + error;
            return result;
        }
        ++result.Pages;
        if (stopped) {
            result.Cancelled = true;
            result.Error = dir + ": stopped after " + FromQString(name);
            return result;
        }
    }
    result.Ok = true;
    return result;
}

}  // namespace vintrel
