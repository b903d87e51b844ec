/*
 * Hands table rows to the document and to groups, and reads the Matrix Type box. The store
 * functions build records from the non-empty rows and give them to Replace, which swaps them in
 * and sets the modified flag only if they differ. GroupRowsOf walks the rows the same way. The
 * Matrix Type helpers map typed text to kMatrixTypes.
 */
#include "shell/PageRows.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "project/CSampleDoc.h"

#include <algorithm>
#include <cctype>

namespace vintrel {

namespace {

// Two samples match when both name and matrix are equal.
bool SameRecord(const CSample& a, const CSample& b) {
    return a.GetName() == b.GetName() && a.GetMatrix() == b.GetMatrix();
}

bool SameRecord(const CAnalyte& a, const CAnalyte& b) {
    return a.GetName() == b.GetName() && a.GetPreservative() == b.GetPreservative() &&
           a.GetContainers() == b.GetContainers();
}

// Puts the table's records into the document and marks it modified, unless they are the
// records it holds already: a store after a change that changed nothing (a Select From Group
// whose picks did not fit, an entry typed over with the same text) is no edit.
template <class Record>
void Replace(std::vector<std::unique_ptr<Record>>& records,
             std::vector<std::unique_ptr<Record>> rows, CSampleDoc& doc) {
    // Two-range std::equal is false on differing lengths, so 3 stored samples against 2 rows means
    // a change. A null on either side never matches.
    const bool same =
        std::equal(records.begin(), records.end(), rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a && b && SameRecord(*a, *b); });
    if (same)
        return;
    // The old records are freed here, since the document's unique_ptrs are overwritten.
    records = std::move(rows);
    doc.SetModifiedFlag(true);
}

}  // namespace

void StoreSampleRows(const SampleTable& table, CSampleDoc& doc) {
    std::vector<std::unique_ptr<CSample>> rows;
    // The last row is the smaller of NextFreeRow - 1 and RowTotal. NextFreeRow 6 with RowTotal 4
    // reads rows 1 to 4.
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        rows.push_back(std::make_unique<CSample>(table.ItemName(row), table.ItemSecondText(row)));
    }
    Replace(doc.Samples, std::move(rows), doc);
}

void StoreAnalysisRows(const AnalyteTable& table, CSampleDoc& doc) {
    std::vector<std::unique_ptr<CAnalyte>> rows;
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        rows.push_back(std::make_unique<CAnalyte>(table.ItemName(row), table.ItemSecondText(row),
                                                  table.ContainerCount(row)));
    }
    Replace(doc.Analyses, std::move(rows), doc);
}

std::vector<GroupRow> GroupRowsOf(const ItemTable& table) {
    std::vector<GroupRow> rows;
    for (int row = 1; row < table.NextFreeRow() && row <= table.RowTotal(); ++row) {
        if (table.ItemName(row).empty())
            continue;
        GroupRow r{table.ItemName(row), table.ItemSecondText(row), {}};
        // Tables with fewer than 3 columns leave containers empty.
        if (table.ColumnCount() >= 3)
            r.containers = table.Cell(row, 3);
        rows.push_back(std::move(r));
    }
    return rows;
}

int MatrixTypeEntryOf(const std::string& typed) {
    // Lower-cases a copy with ASCII rules, so the comparison below ignores case.
    auto lower = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // "soil" gives 2; text matching no entry gives -1.
    for (size_t i = 0; i < kMatrixTypes.size(); ++i)
        if (lower(typed) == lower(kMatrixTypes[i]))
            return int(i);
    return -1;
}

std::string DefaultMatrixFor(const std::string& matrixType) {
    // Only exactly "None" means no default; "none" passes through as the matrix itself.
    return matrixType == kMatrixTypes[0] ? std::string() : matrixType;
}

}  // namespace vintrel
