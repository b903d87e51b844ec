// Not a check: with VINTREL_SCREENSHOTS=DIR set, grabs each tab and the label-size chooser
// at the main window's default size to DIR/*.png for a person to look at. Run under Xvfb:
//   VINTREL_SCREENSHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a
//       build/test_shell_qt --gtest_filter='PageScreenshots.*'

#include "labels/qt/CLabelSizeDialog.h"
#include "labels/Symbology.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/OptionsSheet.h"
#include "shell/qt/PreviewPage.h"
#include "shell/qt/ProjectPage.h"
#include "shell/qt/SampleGridPage.h"

#include "shell/qt/PageTestSupport.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// The test is skipped unless the variable names a directory. Label type 9 with numbers, bar code,
// date, two sample lines and two of each list fills every tab with content.
TEST(PageScreenshots, EachTabAtTheDefaultWindowSize) {
    const char* dir = std::getenv("VINTREL_SCREENSHOTS");
    if (!dir)
        GTEST_SKIP() << "set VINTREL_SCREENSHOTS=DIR to write the pictures";
    QDir().mkpath(dir);
    // FakeView supplies the settings and document the pages need, without a main window.
    test::FakeView view;
    view.doc.SetLabelType(9);
    view.doc.SetSeqOn(1);
    view.doc.SetBarCodeOn(1);
    view.doc.SetSeqStart(42);
    view.doc.SetDateOn(1);
    view.doc.SetLine1("Quillory Environmental");
    view.doc.SetLine2("Harbour Road site");
    view.doc.SetSampledBy("JD");
    view.doc.Samples.push_back(std::make_unique<CSample>("MW-01", "Water"));
    view.doc.Samples.push_back(std::make_unique<CSample>("SB-02 0-2 ft", "Soil"));
    view.doc.Analyses.push_back(std::make_unique<CAnalyte>("Metals", "HNO3", 2));
    view.doc.Analyses.push_back(std::make_unique<CAnalyte>("VOC 8260", "HCl", 3));

    // The window's client area at 640 x 480, less a menu, toolbar and status bar.
    QTabWidget sheet;
    // The pages are created with new and handed to addTab, which reparents them. The sheet deletes
    // them when it goes.
    auto* project = new ProjectPage(view.settings);
    auto* samples = new SampleGridPage;
    auto* analyses = new AnalytePage;
    auto* preview = new PreviewPage(view.settings);
    sheet.addTab(project, "Project");
    sheet.addTab(samples, "Sample");
    sheet.addTab(analyses, "Analysis");
    sheet.addTab(preview, "Preview");
    sheet.resize(640, 400);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    project->LoadProject(view.doc);
    samples->LoadSamples(view.doc);
    analyses->LoadAnalyses(view.doc);
    preview->LoadPreview(view.doc);
    const char* names[] = {"project", "sample", "analysis", "preview"};
    for (int i = 0; i < 4; ++i) {
        sheet.setCurrentIndex(i);
        // The short wait lets the newly current tab paint before it is grabbed.
        QTest::qWait(100);
        EXPECT_TRUE(sheet.grab().save(QString("%1/%2.png").arg(dir, names[i])));
        // Each page's minimum size must fit within the sheet, at most 630 wide and 400 high.
        EXPECT_LE(sheet.currentWidget()->minimumSizeHint().width(), 630) << names[i];
        EXPECT_LE(sheet.currentWidget()->minimumSizeHint().height(), 400) << names[i];
    }
    // The label-size chooser is grabbed directly from the project page, whatever tab is current.
    EXPECT_TRUE(project->Chooser().grab().save(QString("%1/chooser.png").arg(dir)));
    // The Preview tab in each symbology the Options sheet offers.
    sheet.setCurrentIndex(3);
    // LoadPreview rereads the symbology from the settings each time. Changing the setting and
    // reloading redraws the tab, and each picture is named after the symbology's name.
    for (Symbology s : kSymbologies) {
        view.settings.BarCodeSymbology = SymbologyName(s);
        preview->LoadPreview(view.doc);
        QTest::qWait(50);
        EXPECT_TRUE(sheet.grab().save(QString("%1/preview-%2.png").arg(dir, SymbologyName(s))));
    }
}

TEST(PageScreenshots, OptionsSheetAtItsOpeningSize) {
    const char* dir = std::getenv("VINTREL_SCREENSHOTS");
    if (!dir)
        GTEST_SKIP() << "set VINTREL_SCREENSHOTS=DIR to write the pictures";
    QDir().mkpath(dir);
    test::FakeView view;
    view.settings.BarCodeSymbology = "datamatrix";
    // This sheet takes only the settings, unlike the three-argument sheet of the Options tests.
    OptionsSheet sheet(view.settings);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QTest::qWait(100);
    EXPECT_TRUE(sheet.grab().save(QString("%1/options-project.png").arg(dir)));
    sheet.Tabs()->setCurrentIndex(1);
    QTest::qWait(100);
    EXPECT_TRUE(sheet.grab().save(QString("%1/options-directories.png").arg(dir)));
    // The sheet's minimum height must not exceed 480, the main window's default height.
    EXPECT_LE(sheet.minimumSizeHint().height(), 480);
}

}  // namespace
}  // namespace vintrel
