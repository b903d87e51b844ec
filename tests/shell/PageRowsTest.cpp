#include "shell/PageRows.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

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
    table.ShiftNextFreeRow(5);
    table.EmptyRange(CellRange{3, 1, 3, 1});  // row 3 keeps its matrix but has no name
    StoreSampleRows(table, doc);
    ASSERT_EQ(doc.Samples.size(), 4u);
    EXPECT_EQ(doc.Samples[2]->GetName(), "S4");
    EXPECT_EQ(doc.Samples[2]->GetMatrix(), "Soil");
    EXPECT_TRUE(doc.IsModified());

    // The same rows again still mark the document: the store does not compare.
    doc.SetModifiedFlag(false);
    StoreSampleRows(table, doc);
    EXPECT_TRUE(doc.IsModified());
}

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

    std::vector<GroupRow> group = GroupRowsOf(table);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0].containers, "2 jars");
    EXPECT_EQ(group[2].second, "");
}

TEST(PageRows, MatrixTypeDefault) {
    EXPECT_EQ(DefaultMatrixFor("None"), "");
    EXPECT_EQ(DefaultMatrixFor("Soil"), "Soil");
    EXPECT_EQ(DefaultMatrixFor("none"), "none");  // only the entry itself means no default
    EXPECT_EQ(DefaultMatrixFor(""), "");
}

}  // namespace
}  // namespace vintrel
