/*
 * Checks the mapping between rows of the label-size list and type numbers in both directions, the
 * text of two rows, and which row stays chosen after a user change.
 */
#include "labels/LabelSizeList.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(LabelSizeList, RowsAndTypes) {
    struct Case {
        int row;
        int32_t type;
    };
    // The polyester sheet (16) sits between 8 and 9.
    const Case cases[] = {{0, 1}, {6, 7}, {7, 8}, {8, 16}, {9, 9}, {15, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(LabelSizeTypeOfRow(c.row), c.type) << c.row;
        EXPECT_EQ(LabelSizeRowOfType(c.type), c.row) << c.type;
    }
    // Rows outside 0 to 15, and types with no row, both give -1.
    EXPECT_EQ(LabelSizeTypeOfRow(-1), -1);
    EXPECT_EQ(LabelSizeTypeOfRow(16), -1);
    for (int32_t type : {0, -1, 17, 1000})
        EXPECT_EQ(LabelSizeRowOfType(type), -1) << type;
    EXPECT_EQ(LabelSizeRowText(8), "Laser     3\" x 1.4\" Polyester");
    EXPECT_EQ(LabelSizeRowText(1), "Dot Matrix  2 \xBE\" x 2 \xBE\"");
}

TEST(LabelSizeList, AUserChangeThatWouldLeaveNoRowKeepsTheRowChosen) {
    struct Case {
        int before, after, kept;
    };
    // A target of -1, or a row beyond the list such as 99, keeps the earlier row; a valid target
    // replaces it, even when no row was chosen before.
    const Case cases[] = {{3, 5, 5}, {3, -1, 3}, {-1, 4, 4}, {-1, -1, -1}, {2, 99, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LabelSizeRowAfterUserChange(c.before, c.after), c.kept)
            << c.before << " -> " << c.after;
}

}  // namespace
}  // namespace vintrel
