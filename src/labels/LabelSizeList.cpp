/*
 * Maps the chooser's rows to label types and row texts in the list order that LabelTypes gives.
 * Rows outside 0 to kLabelListRows - 1 give -1 or an empty text.
 */
#include "labels/LabelSizeList.h"

#include "labels/LabelTypes.h"

namespace vintrel {

int32_t LabelSizeTypeOfRow(int row) {
    if (row < 0 || row >= kLabelListRows)
        return -1;
    return LabelTypeAtListRow(row);
}

int LabelSizeRowOfType(int32_t type) {
    return IsBuiltInLabelType(type) ? LabelListRow(type) : -1;
}

// For example, with before 3 and after -1 the result is 3, so the chosen row stays.
int LabelSizeRowAfterUserChange(int before, int after) {
    if (after >= 0 && after < kLabelListRows)
        return after;
    return before;
}

std::string LabelSizeRowText(int row) {
    if (row < 0 || row >= kLabelListRows)
        return {};
    return LabelListText(LabelTypeAtListRow(row));
}

}  // namespace vintrel
