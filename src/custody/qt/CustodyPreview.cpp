// The custody form's print preview: apart from CustodyOutput, as the labels' printer pages are
// apart from their PDF, so that vintrel-batch does not load Qt's printing.
#include "custody/qt/CustodyOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "printing/qt/PageParts.h"

#include <QPainter>
#include <QPrinter>

namespace vintrel {

void SetUpCustodyPreview(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Vintrel chain of custody"));
    printer.setFullPage(true);  // the form counts from the paper's corner
    printer.setPageLayout(CustodyFormLayout());
}

OutputResult DrawCustodyPreview(const CustodyForm& form, QPrinter& printer) {
    OutputResult result;
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.Error = "the preview could not be drawn";
        return result;
    }
    QPainterCanvas canvas(painter);
    // The preview shows the pages scaled down: aliased hairlines of a 1200 dpi page would
    // vanish there, smoothed ones stay as grey lines.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (uint64_t n = 1; n <= form.PageCount(); ++n) {
        if (n > 1) {
            printer.newPage();
        }
        form.DrawPage(canvas, n, printer.logicalDpiX());
        ++result.Pages;
    }
    painter.end();
    result.Ok = true;
    return result;
}

}  // namespace vintrel
