#pragma once
// File > Import Samples... and Import Analyses...: a CSV or tab-separated list lands in the
// table after its last row in use, each row through the checks of a typed row. A refused
// file changes nothing in the table.

#include <QString>

class QWidget;

namespace vintrel {

class CSampleGrid;
class CAnalyteGrid;

struct GridImportResult {
    bool Ok = false;
    int Added = 0;
    // What came in ("3 samples were imported from wells.csv."), or why nothing did: every
    // refused line (up to 20, then how many more).
    QString Message;
    // Nothing came in only because values are longer than their columns take: importing
    // again with truncate cuts them to fit.
    bool CanTruncate = false;
};

GridImportResult ImportIntoGrid(CSampleGrid& grid, const QString& path, bool truncate = false);
GridImportResult ImportIntoGrid(CAnalyteGrid& grid, const QString& path, bool truncate = false);

// Asks for the file, imports it and shows the summary or the refusal in a message box; a
// list refused only for over-long values is offered Truncate, as a paste is.
// Answers whether anything came in.
bool ImportWithDialog(CSampleGrid& grid, QWidget* parent);
bool ImportWithDialog(CAnalyteGrid& grid, QWidget* parent);

}  // namespace vintrel
