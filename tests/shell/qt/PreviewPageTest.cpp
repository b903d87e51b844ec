#include "labels/qt/CLabelSizeDialog.h"
#include "shell/qt/PreviewPage.h"

#include "shell/qt/PageTestSupport.h"

#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using test::FakeView;

QImage Shot(PreviewPage& page) {
    return page.grab().toImage();
}

TEST(PreviewTab, RedrawsAtOnceAndStoresANewType) {
    FakeView view;
    PreviewPage page(view.settings);
    view.Attach(page);
    page.resize(640, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    view.doc.SetLabelType(15);  // 4" x 3.33", the largest frame
    view.doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    view.doc.SetModifiedFlag(false);
    page.LoadPreview(view.doc);
    EXPECT_EQ(page.Label().GetLayout().GetType(), 15);
    EXPECT_EQ(page.Label().GetSample().GetName(), "MW-1");
    EXPECT_FALSE(view.doc.IsModified());
    const QImage large = Shot(page);

    // The user picks the smallest type: the label is redrawn, the document and DefaultLabel
    // take it, and the larger frame leaves no trace where the page is now empty.
    QListWidget* list = page.Chooser().List();
    list->setFocus();
    list->setCurrentRow(7);  // type 8, 2 5/8" x 1"
    EXPECT_EQ(page.Label().GetLayout().GetType(), 8);
    EXPECT_EQ(view.doc.GetLabelType(), 8);
    EXPECT_EQ(view.settings.DefaultLabel, 8);
    const QImage small = Shot(page);
    EXPECT_NE(large, small);
    // Just above where the 3.33" frame's bottom edge was (20 + 300 - 2 rows from 30).
    const QColor background = small.pixelColor(page.width() / 2 - 100, 2);
    const int oldBottom = 30 + 3 * 90 + 27;
    EXPECT_EQ(small.pixelColor(100, oldBottom), background);
    EXPECT_NE(large.pixelColor(100, oldBottom), large.pixelColor(100, 2));
}

TEST(PreviewTab, WithoutSamplesTheLabelKeepsWhatItHad) {
    FakeView view;
    PreviewPage page(view.settings);
    page.LoadPreview(view.doc);
    EXPECT_EQ(page.Label().GetSample().GetName(), "Test Sample");
    EXPECT_EQ(page.Label().GetAnalysis().GetName(), "Test Analysis");
    view.doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    page.LoadPreview(view.doc);
    view.doc.Samples.clear();
    page.LoadPreview(view.doc);
    EXPECT_EQ(page.Label().GetSample().GetName(), "MW-1");
}

TEST(PreviewTab, ShowsTheSymbologyOfTheSettingsEachTimeItLoads) {
    FakeView view;
    PreviewPage page(view.settings);
    view.doc.SetLabelType(15);
    view.doc.SetBarCodeOn(1);
    page.resize(640, 400);
    page.LoadPreview(view.doc);
    EXPECT_EQ(page.Label().GetSymbology(), Symbology::Code39);
    const QImage code39 = Shot(page);
    // Chosen in Tools > Options while the project is open: the tab shows it when next shown.
    view.settings.BarCodeSymbology = "datamatrix";
    page.LoadPreview(view.doc);
    EXPECT_EQ(page.Label().GetSymbology(), Symbology::DataMatrix);
    EXPECT_NE(Shot(page), code39);
}

}  // namespace
}  // namespace vintrel
