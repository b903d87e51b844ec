/*
 * The Analysis table's grid: it hands CItemGrid an AnalyteTable and refreshes the whole view after
 * loading records.
 */
#include "grid/qt/CAnalyteGrid.h"

namespace vintrel {

CAnalyteGrid::CAnalyteGrid(QWidget* parent) : CItemGrid(std::make_unique<AnalyteTable>(), parent) {}

AnalyteTable& CAnalyteGrid::Analytes() {
    // The downcast holds because the constructor always gives the base an AnalyteTable.
    return static_cast<AnalyteTable&>(Table());
}

int32_t CAnalyteGrid::ContainerCount(int row) const {
    return static_cast<const AnalyteTable&>(Table()).ContainerCount(row);
}

bool CAnalyteGrid::AppendItem(const CAnalyte& analyte) {
    bool appended = Analytes().AppendItem(analyte);
    TableReset();
    return appended;
}

int CAnalyteGrid::AppendItems(const std::vector<std::unique_ptr<CAnalyte>>& analytes,
                              bool clearFirst, Room room) {
    // PrepareAppend clears and grows the table before the records go in. TableReset then redraws
    // every cell without emitting storeRequested.
    PrepareAppend(int(analytes.size()), clearFirst, room);
    int appended = Analytes().AppendItems(analytes, false);
    TableReset();
    return appended;
}

int CAnalyteGrid::AppendItems(const std::vector<CAnalyte>& analytes, bool clearFirst, Room room) {
    PrepareAppend(int(analytes.size()), clearFirst, room);
    int appended = Analytes().AppendItems(analytes, false);
    TableReset();
    return appended;
}

}  // namespace vintrel
