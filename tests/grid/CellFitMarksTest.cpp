// Which table cells are marked as printing cut on the project's labels.

#include "grid/CellFitMarks.h"

#include "grid/AnalyteTable.h"
#include "grid/SampleTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vintrel;

namespace {

// A W is 100 units wide, any other character 10: on type 9 at 600 units per inch 30 W do
// not fit a value's place even at 70 %, 15 W fit once narrowed, 5 fit as they are.
class WideW : public TextMeasure {
public:
    double TextWidthUnits(const CanvasFont&, const std::string& text) const override {
        return double(std::count(text.begin(), text.end(), 'W')) * 90 + 10.0 * text.size();
    }
};

CLabel Label(int32_t type) {
    CLabel label(type, "Harbor Fuels", "Site", "", "", "JRK");
    label.SetNumbering(true, true, 1001);
    return label;
}

}  // namespace

TEST(CellFitMarks, MarksTheCellsThatPrintCutOnTheChosenType) {
    const WideW measure;
    SampleTable samples;
    samples.SetUp();
    const std::string wide(30, 'W'), narrowed(15, 'W'), fits(5, 'W');
    const std::vector<CSample> rows = {{fits, "Water"}, {wide, "Soil"}, {narrowed, "Soil"}};
    samples.AppendItems(rows, true);
    AnalyteTable analyses;
    analyses.SetUp();
    analyses.AppendItems(std::vector<CAnalyte>{{"Metals", wide, 2}, {wide, "HNO3", 1}}, true);

    CellFitMarks sampleMarks(CellFitMarks::Table::Samples, measure);
    CellFitMarks analysisMarks(CellFitMarks::Table::Analyses, measure);
    EXPECT_EQ(sampleMarks.Mark(samples, 2, 1), "");  // no label type yet
    sampleMarks.SetLabel(Label(9));
    analysisMarks.SetLabel(Label(9));

    const std::string why =
        "Too wide for label type 9: prints cut at the label's edge, even with its letters "
        "narrowed to 70 %";
    struct Case {
        const CellFitMarks& marks;
        const ItemTable& table;
        int row, column;
        bool marked;
    } cases[] = {
        {sampleMarks, samples, 1, 1, false},    {sampleMarks, samples, 2, 1, true},
        {sampleMarks, samples, 2, 2, false},  // the name's cell carries the mark
        {sampleMarks, samples, 3, 1, false},  // narrowed, it prints whole
        {sampleMarks, samples, 4, 1, false},  // an empty row
        {analysisMarks, analyses, 1, 1, false}, {analysisMarks, analyses, 1, 2, true},
        {analysisMarks, analyses, 2, 1, true},  {analysisMarks, analyses, 2, 2, false},
        {analysisMarks, analyses, 2, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.marks.Mark(c.table, c.row, c.column), c.marked ? why : "")
            << c.row << "," << c.column;
    }

    // Another label type, another answer; a changed cell is measured anew.
    sampleMarks.SetLabel(Label(13));
    EXPECT_EQ(sampleMarks.LabelType(), 13);
    EXPECT_NE(sampleMarks.Mark(samples, 2, 1).find("label type 13"), std::string::npos);
    samples.EnterText(2, 1, "MN-2", [](const std::string&) { return false; });
    EXPECT_EQ(sampleMarks.Mark(samples, 2, 1), "");
}
