// The Sample and Analysis tabs mark the cells whose text the project's label type prints cut
// (even with its letters narrowed), and the marks follow the type when the tab loads again.
// With VINTREL_SCREENSHOTS=DIR set, the marked Sample tab is pictured (run under Xvfb with
// QT_QPA_PLATFORM=xcb to see it as a user does).

#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/SampleGridPage.h"

#include "shell/qt/PageTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

QString Tip(const CItemGrid& grid, int row, int column) {
    return grid.model()->index(row - 1, column - 1).data(Qt::ToolTipRole).toString();
}

bool Marked(const CItemGrid& grid, int row, int column) {
    return grid.model()->index(row - 1, column - 1).data(Qt::BackgroundRole).isValid();
}

TEST(CutTextMarks, TheTablesMarkWhatTheLabelTypePrintsCut) {
    test::FakeView view;
    view.doc.SetLabelType(9);
    // Within the tables' limits every value fits once narrowed; longer ones come from files
    // and groups written elsewhere.
    const std::string name = "SED-1 Outfall 003 downstream composite of grabs 1 to 12, split";
    view.doc.Samples.push_back(std::make_unique<CSample>("MW-01", "Water"));
    view.doc.Samples.push_back(std::make_unique<CSample>(name, "Soil"));
    view.doc.Samples.push_back(
        std::make_unique<CSample>("SED-1 Outfall 003 downstream grab 0617", "Soil"));
    view.doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    view.doc.Analyses.push_back(std::make_unique<CAnalyte>(
        "Semivolatile organics 8270E, full list with library search", "None", 1));
    SampleGridPage samples;
    AnalytePage analyses;
    samples.resize(640, 400);
    samples.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&samples));
    samples.LoadSamples(view.doc);
    analyses.LoadAnalyses(view.doc);
    const CItemGrid& sampleGrid = samples.Grid();
    const CItemGrid& analysisGrid = analyses.Grid();

    EXPECT_FALSE(Marked(sampleGrid, 1, 1));
    EXPECT_TRUE(Marked(sampleGrid, 2, 1));
    EXPECT_FALSE(Marked(sampleGrid, 2, 2));
    EXPECT_FALSE(Marked(sampleGrid, 3, 1));  // 38 characters: whole, narrowed
    EXPECT_EQ(Tip(sampleGrid, 2, 1).toStdString(),
              "Too wide for label type 9: prints cut at the label's edge, even with its letters "
              "narrowed to 70 %");
    EXPECT_FALSE(Marked(analysisGrid, 1, 1));
    EXPECT_TRUE(Marked(analysisGrid, 2, 1));
    EXPECT_FALSE(Marked(analysisGrid, 2, 2));
    if (const char* dir = std::getenv("VINTREL_SCREENSHOTS")) {
        QDir().mkpath(dir);
        QTest::qWait(100);
        EXPECT_TRUE(samples.grab().save(QString("%1/sample-cut-mark.png").arg(dir)));
        // The cell's tooltip, as resting the mouse on it shows it (a window of its own, so
        // the screen is grabbed; under Xvfb only).
        const QRect cell = sampleGrid.visualRect(sampleGrid.model()->index(1, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        sampleGrid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(sampleGrid.viewport(), &help);
        QTest::qWait(300);
        if (QGuiApplication::platformName() == "xcb") {
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString("%1/sample-cut-mark-tooltip.png").arg(dir)));
        }
    }

    // The tab loads again after the label type changed elsewhere: the marks follow it, and an
    // edited cell is measured anew.
    view.doc.SetLabelType(13);
    view.doc.Samples[1]->SetName("MW-02");
    samples.LoadSamples(view.doc);
    analyses.LoadAnalyses(view.doc);
    EXPECT_FALSE(Marked(sampleGrid, 2, 1));
    EXPECT_NE(Tip(analysisGrid, 2, 1).indexOf("label type 13"), -1);
}

}  // namespace
}  // namespace vintrel
