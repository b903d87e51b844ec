#include "printing/qt/CalibrationOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "printing/CalibrationSheet.h"
#include "printing/CupsDocumentJob.h"
#include "printing/CupsQueue.h"
#include "printing/PrinterChoices.h"
#include "printing/qt/PageOutput.h"
#include "printing/qt/StreamDevice.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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
    // The same path as the labels: one PDF job the queue is asked about first.
    OutputResult result;
    QueueState state = AskQueue(queue);
    if (std::string why = QueueRefusalText(queue, state); !why.empty()) {
        result.Error = why;
        return result;
    }
    const CalibrationPage page = CalibrationPageOf(type);
    CupsDocumentJob job(queue, "Vintrel calibration sheet",
                        JobOptionsFor(queue, LoadPrinterChoices(AppSettingsStore(), queue),
                                      page.Continuous, page.LengthInches));
    if (!job.Begin()) {
        result.Error = job.Error();
        return result;
    }
    const PrintableOrigin origin = DestinationOrigin(queue);
    {
        StreamDevice device(job);
        QPdfWriter writer(&device);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QStringLiteral("Vintrel"));
        writer.setTitle(QStringLiteral("Calibration sheet"));
        QMarginsF margins;
        if (!page.Continuous) {
            margins = QMarginsF(origin.LeftInches * 72.0, origin.TopInches * 72.0, 0, 0);
        }
        QPageLayout layout(PaperOf(page), QPageLayout::Portrait, margins, QPageLayout::Point);
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            job.Cancel();
            result.Error = "printer \"" + queue + "\": the PDF could not be started";
            return result;
        }
        Draw(painter, type, offsets, kPdfDpi, kPdfDpi, layout.paintRect(QPageLayout::Inch));
        painter.end();
        if (device.Failed()) {
            job.Cancel();
            result.Error = job.Error();
            return result;
        }
    }
    if (!job.End()) {
        result.Error = job.Error();
        return result;
    }
    result.Ok = true;
    result.Pages = 1;
    return result;
}

}  // namespace vintrel
