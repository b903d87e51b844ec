#pragma once
// The Sample page's table: Sample and Matrix. See CItemGrid.h for how a page uses it.

#include "grid/SampleTable.h"
#include "grid/qt/CItemGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace vintrel {

class CSampleGrid : public CItemGrid {
    Q_OBJECT
public:
    explicit CSampleGrid(QWidget* parent = nullptr);

    // The matrix a sample typed into a row with an empty Matrix receives (Windows-1252);
    // empty for none.
    void SetDefaultMatrix(const std::string& matrix);
    const std::string& DefaultMatrix() const;

    // Into row NextFreeRow; string 665 and false when no row is free.
    bool AppendItem(const CSample& sample);
    // Loads the table (clearFirst) or adds records; those that do not fit (room Fixed) are
    // named in one message. Answers the number appended. No store request follows.
    int AppendItems(const std::vector<std::unique_ptr<CSample>>& samples, bool clearFirst,
                    Room room = Room::Fixed);
    int AppendItems(const std::vector<CSample>& samples, bool clearFirst, Room room = Room::Fixed);

    SampleTable& Samples();
};

}  // namespace vintrel
