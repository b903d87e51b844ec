#pragma once
// The Sample table: Sample (38 characters) and Matrix (5). A sample name typed into a row
// whose Matrix is empty gives it DefaultMatrix, the page's Matrix Type.

#include "grid/ItemTable.h"
#include "project/CSample.h"

#include <memory>
#include <string>
#include <vector>

namespace vintrel {

class SampleTable : public ItemTable {
public:
    SampleTable();

    const std::string& DefaultMatrix() const { return defaultMatrix_; }
    // Windows-1252; empty for none.
    void SetDefaultMatrix(const std::string& matrix) { defaultMatrix_ = matrix; }

    // Name and matrix into row NextFreeRow; string 665 and false when no row is free.
    bool AppendItem(const CSample& sample);
    // Empties the table first when clearFirst; the records that do not fit are named in one
    // message and the rest still go in. Answers the number appended.
    int AppendItems(const std::vector<std::unique_ptr<CSample>>& samples, bool clearFirst);
    int AppendItems(const std::vector<CSample>& samples, bool clearFirst);

protected:
    void FillDefaults(int row, int column) override;

private:
    std::string defaultMatrix_;
};

}  // namespace vintrel
