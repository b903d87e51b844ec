#pragma once
// The Analysis page's table: Analysis, Preservative and Containers. See CItemGrid.h for how
// a page uses it.

#include "grid/AnalyteTable.h"
#include "grid/qt/CItemGrid.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vintrel {

class CAnalyteGrid : public CItemGrid {
    Q_OBJECT
public:
    explicit CAnalyteGrid(QWidget* parent = nullptr);

    // The decimal value of the Containers text of a row ("2 jars" is 2, letters 0).
    int32_t ContainerCount(int row) const;

    bool AppendItem(const CAnalyte& analyte);
    int AppendItems(const std::vector<std::unique_ptr<CAnalyte>>& analytes, bool clearFirst,
                    Room room = Room::Fixed);
    int AppendItems(const std::vector<CAnalyte>& analytes, bool clearFirst,
                    Room room = Room::Fixed);

    AnalyteTable& Analytes();
};

}  // namespace vintrel
