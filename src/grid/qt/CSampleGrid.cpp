/*
 * Gives the Sample page a SampleTable that CItemGrid owns, and routes each append to that table
 * followed by TableReset, so the view reloads all rows. The bulk appends first hand the record
 * count, clearFirst and room to PrepareAppend. They then tell the table itself not to clear.
 */
#include "grid/qt/CSampleGrid.h"

namespace vintrel {

CSampleGrid::CSampleGrid(QWidget* parent) : CItemGrid(std::make_unique<SampleTable>(), parent) {}

SampleTable& CSampleGrid::Samples() {
    // The cast holds because the constructor handed CItemGrid a SampleTable as its table.
    return static_cast<SampleTable&>(Table());
}

void CSampleGrid::SetDefaultMatrix(const std::string& matrix) {
    Samples().SetDefaultMatrix(matrix);
}

const std::string& CSampleGrid::DefaultMatrix() const {
    return static_cast<const SampleTable&>(Table()).DefaultMatrix();
}

bool CSampleGrid::AppendItem(const CSample& sample) {
    bool appended = Samples().AppendItem(sample);
    TableReset();
    return appended;
}

int CSampleGrid::AppendItems(const std::vector<std::unique_ptr<CSample>>& samples, bool clearFirst,
                             Room room) {
    PrepareAppend(int(samples.size()), clearFirst, room);
    int appended = Samples().AppendItems(samples, false);
    TableReset();
    return appended;
}

int CSampleGrid::AppendItems(const std::vector<CSample>& samples, bool clearFirst, Room room) {
    PrepareAppend(int(samples.size()), clearFirst, room);
    int appended = Samples().AppendItems(samples, false);
    TableReset();
    return appended;
}

}  // namespace vintrel
