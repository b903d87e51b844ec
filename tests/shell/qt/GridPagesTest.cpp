/*
 * Tests of the Sample and Analysis tabs, each built by a fixture that shows the page, attaches it
 * to a fake view holding the document, and sends reports to a collecting reporter and truncation
 * questions to a recording decider. Values are typed into grid cells and then polled with WaitFor
 * until the document shows them, because the document changes only once the typed edit is taken.
 * The blank-count checks run once per tab through a pointer to that tab's count getter. The
 * group-button test covers the three signals, the warning on an empty table and rows appended from
 * a group.
 */
#include "grid/qt/CAnalyteGrid.h"
#include "grid/qt/CSampleGrid.h"
#include "platform/Reporter.h"
#include "shell/qt/AnalytePage.h"
#include "shell/qt/BlankCountBox.h"
#include "shell/qt/SampleGridPage.h"

#include "grid/qt/GridTestSupport.h"
#include "shell/qt/PageTestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using test::FakeView;
using test::TypeInto;
using test::WaitFor;

// Members are built in the order listed and destroyed in reverse, which the order here relies on.
template <class Page>
struct PageFixture {
    FakeView view;
    CollectingReporter messages;
    // Built after messages, so it installs an object that already exists, and it is destroyed
    // first.
    ScopedReporter scoped{messages};
    test::RecordingDecider decider;  // outlives the page: closing an open editor asks it
    Page page;

    // The page is shown and made the active window before any test types into it, since key clicks
    // and the focus checks below need that.
    PageFixture() {
        view.Attach(page);
        page.Grid().SetTruncateDecider(decider.Fn());
        page.resize(640, 400);
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }
};

TEST(SampleTab, LoadsWithoutMarkingAndStoresEveryTypedChange) {
    PageFixture<SampleGridPage> f;
    f.view.doc.Samples.push_back(std::make_unique<CSample>("MW-1", "Water"));
    f.view.doc.Samples.push_back(std::make_unique<CSample>("MW-2", ""));
    f.page.LoadSamples(f.view.doc);
    EXPECT_FALSE(f.view.doc.IsModified());
    EXPECT_EQ(f.page.Grid().NextFreeRow(), 3);
    EXPECT_EQ(f.page.Grid().ItemName(2), "MW-2");

    // Soil chosen from the list becomes the matrix of a newly typed sample only.
    QComboBox& matrix = f.page.MatrixTypeBox();
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as the
    // user's choice; index 2 is Soil, as the check on the new sample shows.
    matrix.setCurrentIndex(2);
    emit matrix.activated(2);
    TypeInto(f.page.Grid(), 3, 1, "MW-3");
    ASSERT_TRUE(WaitFor([&] { return f.view.doc.Samples.size() == 3; }));
    EXPECT_EQ(f.view.doc.Samples[2]->GetMatrix(), "Soil");
    // MW-2 was loaded with no matrix and keeps none: the chosen default reaches new rows only.
    EXPECT_EQ(f.view.doc.Samples[1]->GetMatrix(), "");
    EXPECT_TRUE(f.view.doc.IsModified());

    // Over the limit: Truncate keeps the first 38 characters, and that is what is stored.
    TypeInto(f.page.Grid(), 4, 1, QString(38, 'a') + "bc");
    ASSERT_TRUE(WaitFor([&] { return f.view.doc.Samples.size() == 4; }));
    EXPECT_EQ(f.view.doc.Samples[3]->GetName(), std::string(38, 'a'));
    EXPECT_EQ(f.decider.asked.size(), 1u);

    // Typing into row 7 puts rows 5 and 6 in use, but being empty they store nothing.
    TypeInto(f.page.Grid(), 7, 1, "MW-7");
    ASSERT_TRUE(WaitFor([&] { return f.view.doc.Samples.size() == 5; }));
    EXPECT_EQ(f.page.Grid().NextFreeRow(), 8);
    EXPECT_EQ(f.view.doc.Samples[4]->GetName(), "MW-7");
}

TEST(SampleTab, TypedMatrixTypeBecomesAnEntryOrNothing) {
    PageFixture<SampleGridPage> f;
    QComboBox& matrix = f.page.MatrixTypeBox();
    QLineEdit* field = matrix.lineEdit();
    struct Case {
        const char* typed;
        const char* shown;
        const char* defaultMatrix;
    };
    // "soil" matches the Soil entry regardless of case; "Grav" matches nothing and clears both;
    // "None" shows but sets no default; "Sludge" is cut to the box's 5 characters and kept as
    // typed.
    const Case cases[] = {{"soil", "Soil", "Soil"},
                          {"Grav", "", ""},
                          {"None", "None", ""},
                          {"Sludge", "Sludg", "Sludg"}};  // the box holds 5 characters
    for (const Case& c : cases) {
        // Selecting all first makes each case replace what the previous one left in the box.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        f.page.Grid().setFocus();  // leaving the box decides
        // The focus change passes through the event loop, so the test waits for it before reading
        // the result.
        ASSERT_TRUE(WaitFor([&] { return f.page.Grid().hasFocus(); }));
        EXPECT_EQ(matrix.currentText().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(f.page.Grid().DefaultMatrix(), c.defaultMatrix) << c.typed;
    }
}

TEST(SampleTab, PastedSpreadsheetRowsReachTheDocument) {
    PageFixture<SampleGridPage> f;
    QString rows;
    // Tab-separated cells and CRLF row ends, as a spreadsheet puts rows on the clipboard.
    for (int i = 1; i <= 3; ++i)
        rows += QString("S-%1\tSoil\r\n").arg(i);
    QGuiApplication::clipboard()->setText(rows);
    // Pasting from row 2 fills rows 2 to 4; row 1 stays empty and stores nothing, so S-3 is the
    // third sample and row 5 is next free.
    f.page.Grid().setCurrentIndex(test::Index(f.page.Grid(), 2, 1));
    ASSERT_TRUE(f.page.Grid().PasteSelection());
    ASSERT_EQ(f.view.doc.Samples.size(), 3u);
    EXPECT_EQ(f.view.doc.Samples[2]->GetName(), "S-3");
    EXPECT_EQ(f.page.Grid().NextFreeRow(), 5);
}

// The blank counts of both tabs: text in the box, what is taken, and whether a message shows.
template <class Page>
void CheckBlankCounts(int (Page::*count)()) {
    PageFixture<Page> f;
    struct Case {
        const char* text;
        int taken;
        bool message;
    };
    // Order matters: "150" (over the range) and "" are refused, keep the 7 taken before and each
    // shows one message; 100 and 0 are the accepted ends.
    const Case cases[] = {
        {"7", 7, false}, {"150", 7, true}, {"", 7, true}, {"100", 100, false}, {"0", 0, false}};
    for (const Case& c : cases) {
        // Events are handled between cases, so each setting is a separate user action.
        QCoreApplication::processEvents();  // each case is a user action of its own
        // Cleared so each case counts only its own message.
        f.messages.messages.clear();
        f.page.BlankBox().SetText(c.text);
        EXPECT_EQ((f.page.*count)(), c.taken) << c.text;
        EXPECT_EQ(f.messages.messages.size(), c.message ? 1u : 0u) << c.text;
    }
    // The arrows step within the range; letters cannot be typed.
    f.page.BlankBox().SetText("99");
    // 99 stepped up by 5 stops at 100; below, 1 stepped down by 3 stops at 0.
    f.page.BlankBox().stepBy(5);
    EXPECT_EQ(f.page.BlankBox().Text(), "100");
    f.page.BlankBox().SetText("1");
    f.page.BlankBox().stepBy(-3);
    EXPECT_EQ(f.page.BlankBox().Text(), "0");
    f.page.BlankBox().setFocus();
    // The x is refused and the 2 lands after the 0 left by the step above, giving "02".
    QTest::keyClicks(&f.page.BlankBox(), "x2");
    EXPECT_EQ(f.page.BlankBox().Text(), "02");
}

TEST(BlankCounts, SampleAndAnalysisTabs) {
    CheckBlankCounts(&SampleGridPage::BlankSampleCount);
    CheckBlankCounts(&AnalytePage::BlankAnalysisCount);
}

TEST(AnalysisTab, TypedAnalysesGetOneContainerAndZeroIsRefused) {
    PageFixture<AnalytePage> f;
    // A typed analysis starts with one container.
    TypeInto(f.page.Grid(), 1, 1, "Metals");
    ASSERT_TRUE(WaitFor([&] { return f.view.doc.Analyses.size() == 1; }));
    EXPECT_EQ(f.view.doc.Analyses[0]->GetContainers(), 1);

    // TypeInto returns the open editor; 0 is refused with a message, the stored value stays 1 and
    // the editor stays open, so the test types again into it.
    QLineEdit* editor = TypeInto(f.page.Grid(), 1, 3, "0");
    ASSERT_TRUE(WaitFor([&] { return !f.messages.messages.empty(); }));
    EXPECT_EQ(f.messages.messages.back().text, "Please enter a valid number greater than zero");
    EXPECT_EQ(f.view.doc.Analyses[0]->GetContainers(), 1);
    ASSERT_NE(editor, nullptr);
    // "3 jars" is taken as 3.
    editor->setText("3 jars");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return f.view.doc.Analyses[0]->GetContainers() == 3; }));

    // Over-long preservative, answered Edit: nothing changes in the document.
    f.decider.truncate = false;
    const int stores = f.view.Stores();
    TypeInto(f.page.Grid(), 2, 2, QString(33, 'p'));
    ASSERT_TRUE(WaitFor([&] { return f.decider.asked.size() == 1; }));
    // 33 characters against the 32-character limit for a preservative.
    EXPECT_EQ(f.decider.asked[0], "Preservative must be 32 characters or less");
    EXPECT_EQ(f.view.Stores(), stores);
    // Row 2 does not count as in use after the refused edit.
    EXPECT_EQ(f.page.Grid().NextFreeRow(), 2);
}

TEST(GroupButtons, SignalsChecksAndAppends) {
    PageFixture<AnalytePage> f;
    QSignalSpy select(&f.page, &AnalytePage::SelectFromGroupRequested);
    QSignalSpy create(&f.page, &AnalytePage::CreateGroupRequested);
    QSignalSpy edit(&f.page, &AnalytePage::EditGroupRequested);
    QTest::mouseClick(&f.page.SelectButton(), Qt::LeftButton);
    QTest::mouseClick(&f.page.CreateButton(), Qt::LeftButton);
    QTest::mouseClick(&f.page.EditButton(), Qt::LeftButton);
    // Each button was clicked once, and the three spies together counted three signals.
    EXPECT_EQ(select.count() + create.count() + edit.count(), 3);

    // With no rows, the check fails and warns under the caption "Create Analyte Group".
    EXPECT_FALSE(f.page.CheckRowsForGroup());
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0].text, "Please add analytes before creating an analyte group");
    EXPECT_EQ(f.messages.messages[0].caption, "Create Analyte Group");

    // Appended rows reach the document and the grid; the container count shows as text in column 3
    // and in GroupRows.
    f.page.AppendFromGroup({CAnalyte("Metals", "HNO3", 2), CAnalyte("VOC", "HCl", 3)});
    ASSERT_EQ(f.view.doc.Analyses.size(), 2u);
    EXPECT_EQ(f.page.Grid().CellText(2, 3), "3");
    EXPECT_TRUE(f.page.CheckRowsForGroup());
    ASSERT_EQ(f.page.GroupRows().size(), 2u);
    EXPECT_EQ(f.page.GroupRows()[1].containers, "3");
}

}  // namespace
}  // namespace vintrel
