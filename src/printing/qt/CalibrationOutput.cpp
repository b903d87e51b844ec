#include "printing/qt/CalibrationOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/SaveFile.h"
#include "printing/CalibrationSheet.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vintrel {
namespace {

QPageSize PaperOf(const CalibrationPage& page) {
    if (!page.Continuous) {
        return QPageSize(QPageSize::Letter);
    }
    return QPageSize(QSizeF(kContinuousWidthInches, page.LengthInches), QPageSize::Inch,
                     QStringLiteral("Continuous"), QPageSize::ExactMatch);
}

void Draw(QPainter& painter, int32_t type, const CalibrationOffsets& offsets, int xDpi, int yDpi,
          const QRectF& paintInches) {
    QPainterCanvas canvas(painter);
    DrawCalibrationSheet(canvas, type, xDpi, yDpi, offsets, paintInches.width(),
                         paintInches.height());
}

}  // namespace

OutputResult PrintCalibrationToPdf(int32_t type, const CalibrationOffsets& offsets,
                                   const std::string& path) {
    OutputResult result;
    const CalibrationPage page = CalibrationPageOf(type);
    SaveFile save(path);
    QFile file;
    if (!save.Open() ||
        !file.open(save.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        result.Error =
            path + ": " + (save.Error().empty() ? file.errorString().toStdString() : save.Error());
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QStringLiteral("Vintrel"));
        writer.setTitle(QStringLiteral("Calibration sheet"));
        // Sheets are drawn from 1/6 inch in, as the labels of a PDF run are.
        double margin = page.Continuous ? 0.0 : kSheetMarginInches * 72.0;
        QPageLayout layout(PaperOf(page), QPageLayout::Portrait, QMarginsF(margin, margin, 0, 0),
                           QPageLayout::Point);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            save.Discard();
            result.Error = path + ": the PDF could not be started";
            return result;
        }
        Draw(painter, type, offsets, kPdfDpi, kPdfDpi, layout.paintRect(QPageLayout::Inch));
        painter.end();
    }
    bool written = (!file.isOpen() || file.flush()) && file.error() == QFileDevice::NoError;
    std::string error = written ? std::string() : file.errorString().toStdString();
    file.close();
    if (!written) {
        save.Discard();
    } else if (!save.Commit()) {
        error = save.Error();
    }
    if (!error.empty()) {
        result.Error = path + ": " + error;
        return result;
    }
    result.Ok = true;
    result.Pages = 1;
    return result;
}

OutputResult PrintCalibrationToPrinter(int32_t type, const CalibrationOffsets& offsets,
                                       const std::string& queue) {
    OutputResult result;
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
    if (info.isNull()) {
        result.Error = "no printer named \"" + queue + "\" (lpstat -p lists the printers)";
        return result;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vintrel calibration sheet"));
    printer.setFullPage(false);  // the geometry counts from the printer's printable area
    printer.setPageSize(PaperOf(CalibrationPageOf(type)));
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.Error = "printer \"" + queue + "\" could not start the job";
        ResetPaperToLetter(printer);
        return result;
    }
    Draw(painter, type, offsets, printer.logicalDpiX(), printer.logicalDpiY(),
         printer.pageLayout().paintRect(QPageLayout::Inch));
    bool ended = painter.end();
    ResetPaperToLetter(printer);
    if (!ended) {
        result.Error = "printer \"" + queue + "\" did not take the job";
        return result;
    }
    result.Ok = true;
    result.Pages = 1;
    return result;
}

}  // namespace vintrel
