/*
 * Binds the Analysis layout to ItemTable and adds the Containers rules through the base class's
 * virtual hooks: read, refused, marked and defaulted. Project records go in as three texts each
 * through AppendRows.
 */
#include "grid/AnalyteTable.h"

#include "grid/GridMessages.h"
#include "platform/Strings.h"

#include <string>

namespace vintrel {

AnalyteTable::AnalyteTable() : ItemTable(TableLayout::Analyte()) {}

int32_t AnalyteTable::ContainerCount(int row) const {
    return DecimalValue(Cell(row, 3));
}

namespace {

std::vector<std::string> RowTexts(const CAnalyte& analyte) {
    // The texts follow columns 1 to 3. The count is written in decimal, so a record holding 0 goes
    // in as "0" and then shows CellProblem's mark.
    return {analyte.GetName(), analyte.GetPreservative(), std::to_string(analyte.GetContainers())};
}

}  // namespace

bool AnalyteTable::AppendItem(const CAnalyte& analyte) {
    return AppendRow(RowTexts(analyte));
}

// Null pointers are skipped. All records go to AppendRows together, so the names that find no row
// come in one message.
int AnalyteTable::AppendItems(const std::vector<std::unique_ptr<CAnalyte>>& analytes,
                              bool clearFirst) {
    if (clearFirst) {
        ClearRows();
    }
    std::vector<std::vector<std::string>> records;
    for (const auto& analyte : analytes) {
        if (analyte) {
            records.push_back(RowTexts(*analyte));
        }
    }
    return AppendRows(records);
}

int AnalyteTable::AppendItems(const std::vector<CAnalyte>& analytes, bool clearFirst) {
    if (clearFirst) {
        ClearRows();
    }
    std::vector<std::vector<std::string>> records;
    for (const auto& analyte : analytes) {
        records.push_back(RowTexts(analyte));
    }
    return AppendRows(records);
}

std::string AnalyteTable::CellProblem(int row, int column) const {
    // An empty row is never marked; only a named analysis with a count below 1 is flagged.
    if (column == 3 && !ItemName(row).empty() && ContainerCount(row) < 1) {
        return kNoContainersMark;
    }
    return {};
}

void AnalyteTable::FillDefaults(int row, int column) {
    // FillRange writes the "1" directly, past CheckText and ValueRefusal.
    if ((column == 1 || column == 2) && Cell(row, 3).empty()) {
        FillRange({row, 3, row, 3}, "1");
    }
}

std::string AnalyteTable::ValueRefusal(int column, const std::string& text) const {
    if (column == 3 && DecimalValue(text) < 1) {
        return kNeedPositiveNumber;
    }
    return {};
}

}  // namespace vintrel
