#include "shell/PageRows.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "project/CSampleDoc.h"

namespace vintrel {

namespace {

// True when the table holds no row in use and the document nothing to drop: no change.
template <class Record>
bool NothingToStore(const ItemTable& table, std::vector<std::unique_ptr<Record>>& records) {
    return table.NextFreeRow() == 1 && records.empty();
}

}  // namespace

void StoreSampleRows(const SampleTable& table, CSampleDoc& doc) {
    if (NothingToStore(table, doc.Samples))
        return;
    doc.Samples.clear();
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        doc.Samples.push_back(
            std::make_unique<CSample>(table.ItemName(row), table.ItemSecondText(row)));
    }
    doc.SetModifiedFlag(true);
}

void StoreAnalysisRows(const AnalyteTable& table, CSampleDoc& doc) {
    if (NothingToStore(table, doc.Analyses))
        return;
    doc.Analyses.clear();
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        doc.Analyses.push_back(std::make_unique<CAnalyte>(
            table.ItemName(row), table.ItemSecondText(row), table.ContainerCount(row)));
    }
    doc.SetModifiedFlag(true);
}

std::vector<GroupRow> GroupRowsOf(const ItemTable& table) {
    std::vector<GroupRow> rows;
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        GroupRow r{table.ItemName(row), table.ItemSecondText(row), {}};
        if (table.ColumnCount() >= 3)
            r.containers = table.Cell(row, 3);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string DefaultMatrixFor(const std::string& matrixType) {
    return matrixType == kMatrixTypes[0] ? std::string() : matrixType;
}

}  // namespace vintrel
