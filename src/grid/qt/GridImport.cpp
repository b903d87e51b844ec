/*
 * Reads a list file, parses it with ImportSamples or ImportAnalyses, appends the accepted records
 * to the grid and packs the outcome into GridImportResult. Run serves both grids; each caller's
 * lambda supplies the parser, and the caller passes the singular and plural nouns. WithDialog
 * wraps Run with a file picker. When only over-long values blocked the file, it offers Truncate
 * and, if accepted, reruns the whole import with truncate set. It ends with an information or
 * warning box.
 */
#include "grid/qt/GridImport.h"

#include "grid/TableImport.h"
#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "platform/FileIo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace vintrel {
namespace {

// The file dialog's filter: list extensions first, with all files as a fallback.
const QString kFilter = QObject::tr("Lists (*.csv *.tsv *.txt);;All files (*)");

template <class Grid, class Import>
GridImportResult Run(Grid& grid, const QString& path, const char* one, const char* many,
                     const Import& import) {
    GridImportResult result;
    // Only the file name, not the full path, appears in messages.
    const std::string name = QFileInfo(path).fileName().toStdString();
    std::string bytes, error;
    // A read failure leaves Ok false, Added 0 and CanTruncate false, with the name and the reason
    // as the message.
    if (!ReadFile(path.toStdString(), bytes, error)) {
        result.Message = QString::fromStdString(name + ": " + error);
        return result;
    }
    // Rows in use are NextFreeRow minus one; for example, next free row 13 tells the parser 12
    // rows are taken out of RowTotal.
    auto imported = import(bytes, name, grid.NextFreeRow() - 1, grid.RowTotal());
    if (!imported.Ok) {
        // Several refused lines are listed in one message; with fewer, the parser's own Error text
        // stands alone.
        if (imported.Refused.size() > 1) {
            result.Message = QObject::tr("%1: %2 lines were refused, so nothing was imported:\n%3")
                                 .arg(QString::fromStdString(name))
                                 .arg(imported.Refused.size())
                                 .arg(QString::fromStdString(RefusedLines(imported.Refused)));
        } else {
            result.Message = QString::fromStdString(imported.Error);
        }
        // Set only on this refusal path; WithDialog reads it to decide whether to offer Truncate.
        result.CanTruncate = OnlyTooLong(imported.Refused);
        return result;
    }
    // Appends after the rows in use without clearing. Ok needs every parsed record to land: for
    // example, 10 parsed and 9 added gives Ok false and a warning box, yet the 9 rows stay.
    result.Added = grid.AppendItems(imported.Records, false, CItemGrid::Room::Grow);
    result.Ok = result.Added == int(imported.Records.size());
    // For example, "1 sample was imported from wells.csv (its header row was skipped)."
    result.Message =
        QObject::tr("%1 %2 imported from %3%4.")
            .arg(result.Added)
            .arg(QString::fromLatin1(result.Added == 1 ? one : many))
            .arg(QString::fromStdString(name))
            .arg(imported.HadHeader ? QObject::tr(" (its header row was skipped)") : QString());
    if (!imported.Warning.empty()) {
        result.Message +=
            QLatin1Char('\n') + QString::fromStdString(imported.Warning) + QLatin1Char('.');
    }
    // No change is reported when nothing was added.
    if (result.Added > 0) {
        // The document takes the new rows as it takes typed ones, and Undo takes them out.
        grid.ReportChange(QObject::tr("Import"));
    }
    return result;
}

template <class Grid>
bool WithDialog(Grid& grid, QWidget* parent, const QString& title) {
    QString path = QFileDialog::getOpenFileName(parent, title, QString(), kFilter);
    // An empty path means the picker was cancelled.
    if (path.isEmpty()) {
        return false;
    }
    GridImportResult r = ImportIntoGrid(grid, path);
    if (r.CanTruncate) {
        QMessageBox box(QMessageBox::Warning, title, r.Message, QMessageBox::NoButton, parent);
        box.setInformativeText(
            QObject::tr("Truncate cuts the long values to fit and imports the "
                        "list; Cancel imports nothing."));
        QPushButton* truncate = box.addButton(QObject::tr("&Truncate"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(truncate);
        box.setEscapeButton(cancel);
        box.exec();
        // Cancel, Esc and the close box all leave clickedButton different from truncate, so
        // nothing is imported.
        if (box.clickedButton() != truncate) {
            return false;
        }
        // Re-reads and re-parses the file from scratch, and the new result replaces the refused
        // one.
        r = ImportIntoGrid(grid, path, true);
    }
    if (r.Ok) {
        QMessageBox::information(parent, title, r.Message);
    } else {
        QMessageBox::warning(parent, title, r.Message);
    }
    // True even for a partial import (Ok false but Added above 0).
    return r.Added > 0;
}

}  // namespace

GridImportResult ImportIntoGrid(CSampleGrid& grid, const QString& path, bool truncate) {
    // The page's default matrix is copied once and handed to the sample parser.
    const std::string matrix = grid.Samples().DefaultMatrix();
    return Run(grid, path, "sample was", "samples were",
               [&](const std::string& bytes, const std::string& name, int used, int total) {
                   return ImportSamples(bytes, name, used, total, matrix, truncate);
               });
}

GridImportResult ImportIntoGrid(CAnalyteGrid& grid, const QString& path, bool truncate) {
    return Run(grid, path, "analysis was", "analyses were",
               [&](const std::string& bytes, const std::string& name, int used, int total) {
                   return ImportAnalyses(bytes, name, used, total, truncate);
               });
}

bool ImportWithDialog(CSampleGrid& grid, QWidget* parent) {
    return WithDialog(grid, parent, QObject::tr("Import Samples"));
}

bool ImportWithDialog(CAnalyteGrid& grid, QWidget* parent) {
    return WithDialog(grid, parent, QObject::tr("Import Analyses"));
}

}  // namespace vintrel
