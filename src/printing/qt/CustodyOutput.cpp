/*
 * Renders a CustodyForm onto PDF files, PNG folders, Qt printers and the print preview, each page
 * drawn by CustodyForm::DrawPage through a QPainterCanvas, numbered from 1 to PageCount. File
 * outputs open a QFile over a SaveFile's descriptor and end with Finish, which flushes and closes
 * the stream, then commits or discards the save. Printer outputs put the printer on Letter
 * landscape full-page through SetUpCustodyPreview, and CustodyToPrinter sets it back to portrait
 * Letter afterwards, on success and on failure alike.
 */
#include "printing/qt/CustodyOutput.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/SaveFile.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace vintrel {
namespace {

std::string FromQString(const QString& s) {
    return s.toUtf8().toStdString();
}

QPageLayout FormLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

// A Qt stream over a save in progress; the descriptor stays SaveFile's.
bool OpenOver(QFile& file, SaveFile& save) {
    // DontCloseHandle lets closing the QFile leave the descriptor to SaveFile, which commits or
    // discards it.
    return save.Open() &&
           file.open(save.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
}

// Ends the Qt stream and puts the file in place; false with the reason in error.
bool Finish(QFile& file, SaveFile& save, std::string& error) {
    // A file that was never opened counts as flushed, so only a recorded error fails here. The
    // QFile is closed in both cases before the save is discarded or committed.
    bool written = (!file.isOpen() || file.flush()) && file.error() == QFileDevice::NoError;
    if (!written) {
        error = FromQString(file.errorString());
    }
    file.close();
    if (!written) {
        save.Discard();
        return false;
    }
    if (!save.Commit()) {
        error = save.Error();
        return false;
    }
    return true;
}

}  // namespace

std::string CustodyPageFileName(uint64_t page) {
    // The number is padded to four digits: page 7 gives custody-0007.png, while page 12345 gives
    // custody-12345.png, wider and not cut short.
    return Format("custody-%04llu.png", (unsigned long long)page);
}

OutputResult CustodyToPdf(const CustodyForm& form, const std::string& path) {
    OutputResult result;
    SaveFile save(path);
    QFile file;
    if (!OpenOver(file, save)) {
        // SaveFile's own reason comes first; Qt's reason is used only when SaveFile reports none.
        result.Error =
            path + ": " + (save.Error().empty() ? FromQString(file.errorString()) : save.Error());
        return result;
    }
    {
        // The inner block ends the painter and destroys the writer before Finish flushes and
        // commits the file.
        QPdfWriter writer(&file);
        // The writer's resolution equals the dpi passed to DrawPage, so one drawing unit is one
        // device unit.
        writer.setResolution(kCustodyPdfDpi);
        writer.setCreator(QStringLiteral("Vintrel"));
        writer.setTitle(QStringLiteral("Chain of Custody Record"));
        writer.setPageLayout(FormLayout());
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.close();
            // Discarding the save leaves any existing file at the path untouched.
            save.Discard();
            result.Error = path + ": the PDF could not be started";
            return result;
        }
        QPainterCanvas canvas(painter);
        for (uint64_t n = 1; n <= form.PageCount(); ++n) {
            // The writer starts with one page already, so a new page is opened only before the
            // second page and later ones.
            if (n > 1) {
                writer.newPage();
            }
            form.DrawPage(canvas, n, kCustodyPdfDpi);
            ++result.Pages;
        }
        painter.end();
    }
    std::string error;
    if (!Finish(file, save, error)) {
        result.Error = path + ": " + error;
        // Pages is reset because nothing was committed.
        result.Pages = 0;
        return result;
    }
    result.Ok = true;
    return result;
}

OutputResult CustodyToPng(const CustodyForm& form, const std::string& dir, int dpi) {
    OutputResult result;
    QDir folder(QString::fromStdString(dir));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        result.Error = dir + ": the folder could not be made";
        return result;
    }
    // The page is 11 by 8.5 inches in landscape; at 300 dpi that is 3300 by 2550 pixels.
    const int width = int(std::lround(11.0 * dpi)), height = int(std::lround(8.5 * dpi));
    for (uint64_t n = 1; n <= form.PageCount(); ++n) {
        QImage image(width, height, QImage::Format_Grayscale8);
        // A null image stops the run here; pages saved before it stay in the folder.
        if (image.isNull()) {
            result.Error = Format("a page is too large for an image at %d dpi", dpi);
            return result;
        }
        // Dots per inch divided by 0.0254 gives dots per meter (300 dpi gives 11811), so the PNG
        // records its resolution.
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        {
            // The painter is ended when the block closes, so drawing is finished before the image
            // is saved.
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            form.DrawPage(canvas, n, dpi);
        }
        const QString name = folder.filePath(QString::fromStdString(CustodyPageFileName(n)));
        SaveFile save(FromQString(name));
        QFile file;
        std::string error;
        // A failed PNG encode closes and discards the save, so no partial image replaces an
        // existing one; otherwise Finish commits the file and fills error on failure.
        if (!OpenOver(file, save)) {
            error = save.Error().empty() ? FromQString(file.errorString()) : save.Error();
        } else if (!image.save(&file, "PNG")) {
            error = file.error() != QFileDevice::NoError ? FromQString(file.errorString())
                                                         : "the image could not be written";
            file.close();
            save.Discard();
        } else {
            Finish(file, save, error);
        }
        // The first failing page ends the run with Ok unset; Pages still counts the pages saved
        // before it.
        if (!error.empty()) {
            result.Error = FromQString(name) + ": " + error;
            return result;
        }
        ++result.Pages;
    }
    result.Ok = true;
    return result;
}

OutputResult SendCustodyToQueue(const CustodyForm& form, const std::string& queue) {
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
    // A null QPrinterInfo means no destination by that name, so nothing is printed.
    if (info.isNull()) {
        OutputResult result;
        result.Error = "no printer named \"" + queue + "\" (lpstat -p lists the printers)";
        return result;
    }
    // HighResolution gives the printer's own resolution as its logical dpi, which DrawPage then
    // receives.
    QPrinter printer(info, QPrinter::HighResolution);
    return CustodyToPrinter(form, printer);
}

void SetUpCustodyPreview(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Vintrel chain of custody"));
    printer.setFullPage(true);  // the form counts from the paper's corner
    printer.setPageLayout(FormLayout());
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
        // The preview device's logical dpi scales the form to the preview's page.
        form.DrawPage(canvas, n, printer.logicalDpiX());
        ++result.Pages;
    }
    painter.end();
    result.Ok = true;
    return result;
}

OutputResult CustodyToPrinter(const CustodyForm& form, QPrinter& printer) {
    OutputResult result;
    // The name is taken first so every error message can name the printer.
    const std::string queue = FromQString(printer.printerName());
    SetUpCustodyPreview(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.Error = "printer \"" + queue + "\" could not start the job";
    } else {
        QPainterCanvas canvas(painter);
        const int dpi = printer.logicalDpiX();
        for (uint64_t n = 1; n <= form.PageCount(); ++n) {
            // A refused new page stops the loop; the pages already drawn stay counted and the
            // painter is still ended below.
            if (n > 1 && !printer.newPage()) {
                result.Error = "printer \"" + queue + "\" refused a new page";
                break;
            }
            form.DrawPage(canvas, n, dpi);
            ++result.Pages;
        }
        // A failing end is reported only when no earlier error exists, so the first reason is
        // kept.
        if (!painter.end() && result.Error.empty()) {
            result.Error = "printer \"" + queue + "\" did not take the job";
        }
    }
    // The caller's printer is put back to portrait Letter without full-page on every path, so it
    // is not left on the form's landscape setup.
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    ResetPaperToLetter(printer);
    result.Ok = result.Error.empty();
    return result;
}

std::vector<CustodyCut> CustodyCutTexts(const CustodyForm& form) {
    // Text is measured, not drawn: a one-pixel image carries the fonts' metrics.
    QImage image(1, 1, QImage::Format_Grayscale8);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    // Measuring at the PDF's resolution makes the cut texts match what CustodyToPdf draws.
    return form.CutTexts(canvas, kCustodyPdfDpi);
}

}  // namespace vintrel
