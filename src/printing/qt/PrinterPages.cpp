/*
 * Paints a run's labels page by page onto a QPrinter and counts labels and whole pages into an
 * OutputResult. It first checks that the run can be drawn at the printer's resolution. Each page's
 * paper comes from the run, and the page is drawn through a QPainterCanvas. A stop, checked after
 * each page, aborts the job. Once painting has been tried, the paper goes back to Letter whatever
 * the outcome.
 */
#include "printing/qt/PrinterPages.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/Strings.h"
#include "printing/qt/PageOutput.h"
#include "printing/qt/PageParts.h"
#include "printing/qt/PdfPages.h"

#include <QPainter>
#include <QPrinter>

namespace vintrel {

void ResetPaperToLetter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

OutputResult PrintToPrinter(const RunRenderer& run, QPrinter& printer,
                            const PageProgress& progress) {
    OutputResult result;
    const std::string queue = FromQString(printer.printerName());
    const PrintRun& plan = run.Run();
    // A refusal returns here before the printer is changed, so its paper is left as it was.
    if (result.Error = run.Refusal(printer.logicalDpiX(), printer.logicalDpiY());
        !result.Error.empty()) {
        return result;
    }
    uint64_t pages = plan.PageCount();
    printer.setDocName(QStringLiteral("Vintrel labels"));
    printer.setFullPage(false);  // the geometry counts from the printer's printable area
    // The first page's paper has to be set before painting begins. With no pages the printer keeps
    // its size.
    if (pages > 0) {
        printer.setPageSize(RunPaper(plan, *plan.Page(1)));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.Error = "printer \"" + queue + "\" could not start the job";
        ResetPaperToLetter(printer);
        return result;
    }
    QPainterCanvas canvas(painter);
    StopWatch stop(progress);
    const PageProgress perLabel = stop.PerLabel();
    for (uint64_t n = 1; n <= pages; ++n) {
        if (n > 1) {
            // A preview cannot change its paper once painting has begun; only ask when the
            // page really differs (the last continuous page, say).
            QPageSize paper = RunPaper(plan, *plan.Page(n));
            if (!printer.pageLayout().pageSize().isEquivalentTo(paper)) {
                printer.setPageSize(paper);
            }
            if (!printer.newPage()) {
                result.Error = "printer \"" + queue + "\" refused a new page";
                break;
            }
        }
        const uint64_t drawn =
            run.DrawPage(canvas, n, printer.logicalDpiX(), printer.logicalDpiY(), perLabel);
        result.Labels += drawn;
        // A page counts only when every one of its labels was drawn. For example, 28 drawn of 30
        // adds 28 labels and no page.
        result.Pages += drawn == plan.Page(n)->LabelCount ? 1 : 0;
        // After the abort the loop still falls through to end the painter and reset the paper.
        if (stop.Stopped(result.Labels, plan.LabelsToPrint())) {
            result.Cancelled = true;
            result.Error = "the job for printer \"" + queue + "\" was stopped and not sent";
            printer.abort();
            break;
        }
    }
    bool ended = painter.end();
    ResetPaperToLetter(printer);
    // A failed end becomes the error only when nothing earlier had already set one.
    if (result.Error.empty() && !ended) {
        result.Error = "printer \"" + queue + "\" did not take the job";
    }
    result.Ok = result.Error.empty();
    return result;
}

}  // namespace vintrel
