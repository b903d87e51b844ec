/*
 * Fills the Sample table from CSample records, each a row of name then matrix passed to
 * ItemTable's AppendRow or AppendRows, and gives a newly named sample the page's matrix.
 */
#include "grid/SampleTable.h"

namespace vintrel {

SampleTable::SampleTable() : ItemTable(TableLayout::Sample()) {}

bool SampleTable::AppendItem(const CSample& sample) {
    return AppendRow({sample.GetName(), sample.GetMatrix()});
}

int SampleTable::AppendItems(const std::vector<std::unique_ptr<CSample>>& samples,
                             bool clearFirst) {
    if (clearFirst) {
        ClearRows();
    }
    std::vector<std::vector<std::string>> records;
    for (const auto& sample : samples) {
        // Null pointers are skipped and take no row.
        if (sample) {
            records.push_back({sample->GetName(), sample->GetMatrix()});
        }
    }
    return AppendRows(records);
}

int SampleTable::AppendItems(const std::vector<CSample>& samples, bool clearFirst) {
    if (clearFirst) {
        ClearRows();
    }
    std::vector<std::vector<std::string>> records;
    for (const auto& sample : samples) {
        records.push_back({sample.GetName(), sample.GetMatrix()});
    }
    return AppendRows(records);
}

void SampleTable::FillDefaults(int row, int column) {
    // Only a Sample-column entry fills Matrix, and never over text already there.
    if (column == 1 && Cell(row, 2).empty() && !defaultMatrix_.empty()) {
        FillRange({row, 2, row, 2}, defaultMatrix_);
    }
}

}  // namespace vintrel
