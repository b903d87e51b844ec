#include "labels/qt/CLabelSizeDialog.h"
#include "platform/Reporter.h"
#include "shell/qt/ProjectPage.h"

#include "shell/qt/PageTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using test::FakeView;

// Picks a row of the chooser's list as the user does, with the mouse.
void ClickRow(CLabelSizeDialog& chooser, int row) {
    QListWidget* list = chooser.List();
    list->scrollToItem(list->item(row));
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks a check box on its box, where a click always lands.
void Click(QCheckBox& box) {
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
}

struct ProjectPageFixture : ::testing::Test {
    FakeView view;
    CollectingReporter messages;
    ScopedReporter scoped{messages};
    ProjectPage page{view.settings};

    void SetUp() override {
        view.Attach(page);
        page.resize(640, 400);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};

TEST_F(ProjectPageFixture, OptionsFollowTheChosenLabelType) {
    view.doc.SetLabelType(9);
    view.doc.SetSeqOn(1);
    view.doc.SetBarCodeOn(1);
    view.doc.SetSeqStart(42);
    page.LoadProject(view.doc);
    EXPECT_TRUE(page.SeqBox().isEnabled());
    EXPECT_TRUE(page.SeqStartBox().isEnabled());
    EXPECT_TRUE(page.BarCodeBox().isEnabled());
    EXPECT_TRUE(page.BarCodeBox().isChecked());
    EXPECT_EQ(page.SeqStartBox().text(), "42");

    // Type 1 carries neither: both go off and grey, in the page, the document and the
    // remembered settings.
    view.settings.BarCode = 1;
    ClickRow(page.Chooser(), 0);
    EXPECT_EQ(page.Chooser().GetLabelType(), 1);
    EXPECT_FALSE(page.SeqBox().isEnabled());
    EXPECT_FALSE(page.SeqBox().isChecked());
    EXPECT_FALSE(page.SeqStartBox().isEnabled());
    EXPECT_FALSE(page.BarCodeBox().isEnabled());
    EXPECT_FALSE(page.BarCodeBox().isChecked());
    EXPECT_EQ(view.doc.GetLabelType(), 1);
    EXPECT_EQ(view.doc.GetSeqOn(), 0);
    EXPECT_EQ(view.doc.GetBarCodeOn(), 0);
    EXPECT_EQ(view.settings.DefaultLabel, 1);
    EXPECT_EQ(view.settings.BarCode, 0);

    // Type 9 offers numbers; the bar code only once numbers are on.
    ClickRow(page.Chooser(), 9);
    EXPECT_TRUE(page.SeqBox().isEnabled());
    EXPECT_FALSE(page.SeqStartBox().isEnabled());
    EXPECT_FALSE(page.BarCodeBox().isEnabled());
    Click(page.SeqBox());
    EXPECT_TRUE(page.SeqStartBox().isEnabled());
    EXPECT_TRUE(page.BarCodeBox().isEnabled());
    EXPECT_EQ(view.settings.SequentialNumbers, 1);
    Click(page.BarCodeBox());
    EXPECT_EQ(view.doc.GetBarCodeOn(), 1);
    EXPECT_EQ(view.settings.BarCode, 1);

    // Numbers off takes the bar code with them.
    Click(page.SeqBox());
    EXPECT_FALSE(page.BarCodeBox().isChecked());
    EXPECT_FALSE(page.BarCodeBox().isEnabled());
    EXPECT_EQ(view.doc.GetSeqOn(), 0);
    EXPECT_EQ(view.doc.GetBarCodeOn(), 0);
    EXPECT_EQ(view.settings.BarCode, 0);
    EXPECT_EQ(view.settings.SequentialNumbers, 0);

    // Type 2 (a dot-matrix label with numbers, no bar code).
    ClickRow(page.Chooser(), 1);
    Click(page.SeqBox());
    EXPECT_TRUE(page.SeqBox().isChecked());
    EXPECT_FALSE(page.BarCodeBox().isEnabled());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ProjectPageFixture, TypedLimitsAndMessagesKeepTheText) {
    page.LoadProject(view.doc);
    // Typing stops at the limit.
    page.LineBox(0).clear();
    page.LineBox(0).setFocus();
    QTest::keyClicks(&page.LineBox(0), QString(70, 'x'));
    EXPECT_EQ(page.LineBox(0).text().size(), 62);
    page.SampledByBox().setFocus();
    QTest::keyClicks(&page.SampledByBox(), "ABCD");
    EXPECT_EQ(page.SampledByBox().text(), "ABC");
    QTest::keyClick(&page.SampledByBox(), Qt::Key_Return);
    EXPECT_EQ(view.doc.GetLine1(), std::string(62, 'x'));
    EXPECT_EQ(view.doc.GetSampledBy(), "ABC");

    // A longer line from the file is shown whole, reported when taken, and not lost.
    view.doc.SetLine1(std::string(70, 'L'));
    page.LoadProject(view.doc);
    EXPECT_EQ(page.LineBox(0).text().size(), 70);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_NE(messages.messages.back().text.find("62"), std::string::npos);
    EXPECT_EQ(view.doc.GetLine1(), std::string(70, 'L'));
    // Deleting one character is allowed even though the text is still too long.
    page.LineBox(0).setFocus();
    page.LineBox(0).end(false);
    QTest::keyClick(&page.LineBox(0), Qt::Key_Backspace);
    EXPECT_EQ(page.LineBox(0).text().size(), 69);

    // A start value out of range: message, focus on the box, old value kept.
    page.LineBox(0).setText("Client");
    QCoreApplication::processEvents();  // a user action of its own
    messages.messages.clear();
    page.SeqStartBox().setText("-5");
    EXPECT_FALSE(page.TakeControls());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("99999999"), std::string::npos);
    EXPECT_EQ(page.Fields().seqStart, 1);
    page.SeqStartBox().setText("99999999");
    EXPECT_TRUE(page.TakeControls());
    EXPECT_EQ(page.Fields().seqStart, 99999999);
}

TEST_F(ProjectPageFixture, DateOnWritesThePagesDateIntoTheDocument) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    view.doc.SetDateOn(1);
    view.doc.SetModifiedFlag(false);
    page.LoadProject(view.doc);
    EXPECT_EQ(page.DateBox().text().toStdString(), ProjectDateText(local));
    EXPECT_TRUE(page.DateBox().isEnabled());
    EXPECT_FALSE(page.TimeBox().isEnabled());
    EXPECT_EQ(view.doc.GetDateText(), ProjectDateText(local));

    // Off: the document forgets its date text, the page keeps it; on again stores it again.
    page.DateBox().setText("12/31/99");
    Click(page.DateCheck());
    EXPECT_EQ(view.doc.GetDateOn(), 0);
    EXPECT_EQ(view.doc.GetDateText(), "");
    EXPECT_FALSE(page.DateBox().isEnabled());
    EXPECT_EQ(view.settings.Date, 0);
    Click(page.DateCheck());
    EXPECT_EQ(view.doc.GetDateText(), "12/31/99");
    EXPECT_EQ(view.settings.Date, 1);
}

TEST_F(ProjectPageFixture, TypeWithoutARowIsStoredAsTheTestType) {
    for (int32_t type : {0, -3, 17}) {
        view.doc.SetLabelType(type);
        page.LoadProject(view.doc);
        EXPECT_EQ(page.Chooser().List()->selectedItems().size(), 0) << type;
        EXPECT_EQ(view.doc.GetLabelType(), -1) << type;
        EXPECT_EQ(view.settings.DefaultLabel, -1) << type;
    }
}

TEST(LabelSizeChooser, ReportsEachUserChangeOnceAndNoProgramChange) {
    CLabelSizeDialog chooser;
    QSignalSpy changes(&chooser, &CLabelSizeDialog::labelTypeChanged);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    EXPECT_EQ(chooser.GetLabelType(), -1);
    chooser.SetLabelType(16);
    EXPECT_EQ(chooser.GetLabelType(), 16);
    EXPECT_EQ(chooser.List()->currentRow(), 8);
    chooser.SetLabelType(0);
    EXPECT_EQ(chooser.GetLabelType(), -1);
    EXPECT_EQ(changes.count(), 0);

    chooser.SetLabelType(8);
    chooser.List()->setFocus();
    QTest::keyClick(chooser.List(), Qt::Key_Down);
    EXPECT_EQ(chooser.GetLabelType(), 16);
    QTest::keyClick(chooser.List(), Qt::Key_Down);
    EXPECT_EQ(chooser.GetLabelType(), 9);
    EXPECT_EQ(changes.count(), 2);
    ClickRow(chooser, 9);  // the row already chosen: no change
    EXPECT_EQ(changes.count(), 2);
}

TEST(LabelSizeChooser, CtrlClickAndCtrlSpaceCannotEmptyTheList) {
    CLabelSizeDialog chooser;
    QSignalSpy changes(&chooser, &CLabelSizeDialog::labelTypeChanged);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    chooser.SetLabelType(9);
    QListWidget* list = chooser.List();
    const QRect rect = list->visualItemRect(list->item(9));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    EXPECT_EQ(chooser.GetLabelType(), 9);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(chooser.GetLabelType(), 9);
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(changes.count(), 0);
    // Another row is still a change, with the mouse as with Ctrl.
    ClickRow(chooser, 2);
    EXPECT_EQ(chooser.GetLabelType(), 3);
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
}  // namespace vintrel
