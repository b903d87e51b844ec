#pragma once
// The Analysis table: Analysis (36 characters), Preservative (32) and Containers (a decimal
// number of at least 1). An analysis or preservative typed into a row whose Containers is
// empty gives it "1".

#include "grid/ItemTable.h"
#include "project/CAnalyte.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vintrel {

class AnalyteTable : public ItemTable {
public:
    AnalyteTable();

    // The decimal value of column 3 (atoi's reading: "2 jars" is 2, letters are 0).
    int32_t ContainerCount(int row) const;

    // An analysis whose Containers reads below 1 (0 from a file or a group, or a cell cut
    // empty) prints no label at all: its Containers cell says so.
    std::string CellProblem(int row, int column) const override;

    // Name, preservative and the count in decimal into row NextFreeRow; string 665 and false
    // when no row is free.
    bool AppendItem(const CAnalyte& analyte);
    int AppendItems(const std::vector<std::unique_ptr<CAnalyte>>& analytes, bool clearFirst);
    int AppendItems(const std::vector<CAnalyte>& analytes, bool clearFirst);

protected:
    void FillDefaults(int row, int column) override;
    std::string ValueRefusal(int column, const std::string& text) const override;
};

}  // namespace vintrel
