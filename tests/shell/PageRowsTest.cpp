/*
 * Checks how the Sample and Analysis tabs copy their filled rows into the document's sample and
 * analysis records, and how typed matrix text maps to a default and a list entry. Each table test
 * fills cells with FillRange and moves the next free row with ShiftNextFreeRow. It then calls
 * StoreSampleRows or StoreAnalysisRows and inspects the records and the document's modified flag.
 * The flag is cleared before a store whenever a check must see whether that one store changed
 * anything.
 */
#include "shell/PageRows.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <functional>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(PageRows, SamplesSkipEmptyNamesAndKeepOrder) {
    AppSettings settings;
    CSampleDoc doc(settings);
    SampleTable table;
    table.SetUp();
    for (int row = 1; row <= 5; ++row) {
        table.FillRange(CellRange{row, 1, row, 1}, "S" + std::to_string(row));
        table.FillRange(CellRange{row, 2, row, 2}, "Soil");
    }
    // Advances the next free row by five, one for each filled row.
    table.ShiftNextFreeRow(5);
    table.EmptyRange(CellRange{3, 1, 3, 1});  // row 3 keeps its matrix but has no name
    StoreSampleRows(table, doc);
    // Four records, because row 3 has no name; rows 1, 2, 4 and 5 keep their order, so S4 sits at
    // index 2.
    ASSERT_EQ(doc.Samples.size(), 4u);
    EXPECT_EQ(doc.Samples[2]->GetName(), "S4");
    EXPECT_EQ(doc.Samples[2]->GetMatrix(), "Soil");
    EXPECT_TRUE(doc.IsModified());

    // The same rows again (a Select From Group whose picks did not fit) are no change; a
    // changed matrix, a row more or a row less is.
    doc.SetModifiedFlag(false);
    // Identical rows must leave the flag clear, so the store has to tell unchanged rows from
    // changed ones.
    StoreSampleRows(table, doc);
    EXPECT_FALSE(doc.IsModified());
    // The edits pile up: after all three the named rows are S2, S4, S5 (now Water) and S6, still
    // four records with S5 at index 2.
    const std::function<void()> edits[] = {
        [&] {
            table.FillRange(CellRange{5, 2, 5, 2}, "Water");
        },
        [&] {
            // The comma runs both calls; the extra shift puts row 6 inside the used rows.
            table.FillRange(CellRange{6, 1, 6, 1}, "S6"), table.ShiftNextFreeRow(1);
        },
        [&] {
            table.EmptyRange(CellRange{1, 1, 1, 1});
        },
    };
    for (const auto& edit : edits) {
        edit();
        // Cleared after the edit and before the store, so only the store can set it.
        doc.SetModifiedFlag(false);
        StoreSampleRows(table, doc);
        EXPECT_TRUE(doc.IsModified());
    }
    ASSERT_EQ(doc.Samples.size(), 4u);
    EXPECT_EQ(doc.Samples[2]->GetMatrix(), "Water");
}

// An empty table stored over an empty document is no change; stored over a document holding a
// record, it removes that record and marks the change.
TEST(PageRows, EmptyTableMarksOnlyWhenRecordsGo) {
    AppSettings settings;
    CSampleDoc doc(settings);
    SampleTable table;
    table.SetUp();
    StoreSampleRows(table, doc);
    EXPECT_FALSE(doc.IsModified());
    doc.Samples.push_back(std::make_unique<CSample>("Old", "Air"));
    StoreSampleRows(table, doc);
    EXPECT_TRUE(doc.Samples.empty());
    EXPECT_TRUE(doc.IsModified());
}

// Containers text becomes a number: "2 jars" gives 2, and both an empty cell and "abc" give 0. The
// nameless row is skipped, so three analyses remain and PCB lands at index 2.
TEST(PageRows, AnalysesTakeTheDecimalValueOfContainers) {
    AppSettings settings;
    CSampleDoc doc(settings);
    AnalyteTable table;
    table.SetUp();
    const char* rows[][3] = {
        {"Metals", "HNO3", "2 jars"}, {"VOC", "HCl", ""}, {"", "None", "3"}, {"PCB", "", "abc"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table.FillRange(CellRange{r + 1, c + 1, r + 1, c + 1}, rows[r][c]);
    table.ShiftNextFreeRow(4);
    StoreAnalysisRows(table, doc);
    ASSERT_EQ(doc.Analyses.size(), 3u);
    EXPECT_EQ(doc.Analyses[0]->GetContainers(), 2);
    EXPECT_EQ(doc.Analyses[1]->GetContainers(), 0);
    EXPECT_EQ(doc.Analyses[2]->GetName(), "PCB");
    EXPECT_EQ(doc.Analyses[2]->GetContainers(), 0);
    doc.SetModifiedFlag(false);
    // "0" gives the same 0 as the empty cell, so the comparison is on the number, not the text.
    table.FillRange(CellRange{2, 3, 2, 3}, "0");  // the same count in other words
    StoreAnalysisRows(table, doc);
    EXPECT_FALSE(doc.IsModified());
    table.FillRange(CellRange{2, 3, 2, 3}, "4");
    StoreAnalysisRows(table, doc);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Analyses[1]->GetContainers(), 4);

    // Group rows keep the cell text as typed ("2 jars", an empty second column) and also skip the
    // nameless row.
    std::vector<GroupRow> group = GroupRowsOf(table);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0].containers, "2 jars");
    EXPECT_EQ(group[2].second, "");
}

TEST(PageRows, MatrixTypeDefault) {
    // Only the exact text "None" means no default; "none" is kept as a matrix of its own.
    EXPECT_EQ(DefaultMatrixFor("None"), "");
    EXPECT_EQ(DefaultMatrixFor("Soil"), "Soil");
    EXPECT_EQ(DefaultMatrixFor("none"), "none");  // only the entry itself means no default
    EXPECT_EQ(DefaultMatrixFor(""), "");

    struct Case {
        const char* typed;
        int entry;
    };
    // Entries match without regard to case but on the whole text: a trailing space, a prefix or an
    // empty string gives -1.
    const Case cases[] = {{"None", 0},   {"soil", 2}, {"FLUID", 8},
                          {"Soil ", -1}, {"Sed", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MatrixTypeEntryOf(c.typed), c.entry) << c.typed;
}

}  // namespace
}  // namespace vintrel
