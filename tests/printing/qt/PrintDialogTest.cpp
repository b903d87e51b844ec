// The Print dialog's widgets: the start slot from the sheet picture and the spin boxes, the
// line above OK following the choices, and the remembered settings on OK and Cancel.

#include "printing/qt/CLabelPrintDialog.h"

#include "printing/qt/SheetPicture.h"
#include "support/ModalDialogs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

// samples x containers labels; perPage 0 means continuous stock.
PrintRunInput Counts(uint64_t samples, int32_t containers, uint32_t perPage) {
    // One container count applies to every sample, and the 1-inch pitch fixes the continuous page
    // lengths the summaries report.
    PrintRunInput in;
    in.Samples = samples;
    in.Containers = {containers};
    in.LabelsPerPage = perPage;
    in.PitchInches = 1.0;
    return in;
}

template <class W>
W* Child(QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::string Summary(QWidget& dialog) {
    return Child<QLabel>(dialog, "runSummary")->text().toStdString();
}

// Unlike setting the index blindly, an unknown text fails the test here instead of clearing the
// combo.
void ChooseDestination(QWidget& dialog, const QString& text) {
    auto* combo = Child<QComboBox>(dialog, "destination");
    int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
}

// Laser type 8: 3 across, 10 down.
struct LaserDialog {
    AppSettings settings;
    // 14 samples times 3 containers give 42 labels; at 30 per sheet they need 2 sheets from slot
    // 1.
    CLabelPrintDialog dialog{Counts(14, 3, 30), 10, 3, settings, {"labels", "office"}, "labels"};
};

}  // namespace

TEST(PrintDialog, ClickingTheSheetPicksTheStartSlotAndTheSummaryFollows) {
    LaserDialog d;
    d.dialog.show();
    auto* picture = Child<SheetPicture>(d.dialog, "sheetPicture");
    auto* row = Child<QSpinBox>(d.dialog, "startRow");
    auto* column = Child<QSpinBox>(d.dialog, "startColumn");
    EXPECT_EQ(row->maximum(), 10);
    EXPECT_EQ(column->maximum(), 3);
    EXPECT_EQ(Summary(d.dialog), "42 labels on 2 sheets, starting at row 1, column 1");

    // Row 2, column 3 is slot 6: five cells are left alone, the first sheet takes 25 labels.
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->CellRect(5).center());
    EXPECT_EQ(row->value(), 2);
    EXPECT_EQ(column->value(), 3);
    // Slots count from 1 across each row, so row 2, column 3 is (2 - 1) x 3 + 3 = 6, while
    // CellRect takes the zero-based index 5.
    EXPECT_EQ(d.dialog.Model().Options.GetStartSlot(), 6);
    EXPECT_EQ(Summary(d.dialog), "42 labels on 2 sheets, starting at row 2, column 3");
    std::vector<SheetCell> cells = picture->Cells();
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), SheetCell::Skipped), 5);
    // 30 cells minus the 5 skipped leaves 25 printed, and the other 17 go on the second sheet.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), SheetCell::Printed), 25);

    // The spin boxes move the picture too: the last cell leaves 41 labels for two more sheets.
    row->setValue(10);
    EXPECT_EQ(Summary(d.dialog), "42 labels on 3 sheets, starting at row 10, column 3");
    EXPECT_EQ(picture->Cells().back(), SheetCell::Printed);
    // Cell index 28 is slot 29, just before the start slot, so it is skipped.
    EXPECT_EQ(picture->Cells()[28], SheetCell::Skipped);

    // A click between the cells or off the sheet changes nothing.
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 1));  // QPoint() is the centre
    // The start slot stays 30 from the row change above.
    EXPECT_EQ(d.dialog.Model().Options.GetStartSlot(), 30);

    Child<QRadioButton>(d.dialog, "firstLabel")->click();
    // First label only prints one label in the chosen slot.
    EXPECT_EQ(Summary(d.dialog), "1 label on 1 sheet, at row 10, column 3");
    ChooseDestination(d.dialog, CLabelPrintDialog::PdfChoiceText());
    EXPECT_EQ(Summary(d.dialog), "1 label on 1 sheet in a PDF file, at row 10, column 3");
    // Page setup is greyed for a PDF file.
    EXPECT_FALSE(Child<QPushButton>(d.dialog, "setup")->isEnabled());
}

TEST(PrintDialog, TheReportChoiceIsGreyedUntilTheBoxIsTicked) {
    LaserDialog d;
    auto* summary = Child<QCheckBox>(d.dialog, "summary");
    auto* replace = Child<QRadioButton>(d.dialog, "replace");
    auto* append = Child<QRadioButton>(d.dialog, "append");
    EXPECT_FALSE(summary->isChecked());
    EXPECT_FALSE(replace->isEnabled());
    EXPECT_FALSE(append->isEnabled());
    summary->click();
    EXPECT_TRUE(replace->isEnabled());
    EXPECT_TRUE(append->isEnabled());
    // Ticking the box enables both choices with replace chosen.
    EXPECT_TRUE(replace->isChecked());
    append->click();
    EXPECT_FALSE(d.dialog.Model().Options.ReplaceReport());
}

// Continuous stock hides the sheet controls and shows the driver list, which opens at the stored
// DotPrinter index.
TEST(PrintDialog, ContinuousStockAsksForTheDriverInstead) {
    AppSettings settings;
    settings.DotPrinter = 2;
    CLabelPrintDialog dialog(Counts(14, 3, 0), 0, 1, settings, {"dots"}, "dots");
    dialog.show();
    auto* driver = Child<QComboBox>(dialog, "driver");
    EXPECT_TRUE(driver->isVisible());
    EXPECT_EQ(driver->currentText(), "IBM Proprinter");
    EXPECT_FALSE(Child<QSpinBox>(dialog, "startRow")->isVisible());
    EXPECT_FALSE(Child<SheetPicture>(dialog, "sheetPicture")->isVisible());
    EXPECT_EQ(dialog.findChild<QGroupBox*>("options")->title(), "Dot Matrix Printer Options");
    // A raw driver sends each of the 42 labels as its own job.
    EXPECT_EQ(Summary(dialog), "42 labels as 42 raw jobs to dots");

    driver->setCurrentIndex(4);  // "Windows driver": drawn through the printer's driver
    EXPECT_EQ(Summary(dialog), "42 labels drawn on 1 continuous page (43 inches)");
    // A PDF holds drawn labels: the list has nothing to decide.
    ChooseDestination(dialog, CLabelPrintDialog::PdfChoiceText());
    // The driver list is greyed once the destination is a PDF file.
    EXPECT_FALSE(driver->isEnabled());
    EXPECT_EQ(Summary(dialog), "42 labels drawn on 1 continuous page (43 inches) in a PDF file");
}

// Each case ticks or leaves the report box, picks a driver on continuous stock and ends with OK or
// Cancel; only OK writes Summary and DotPrinter back.
TEST(PrintDialog, OkRemembersTheReportBoxAndDriverAndCancelRemembersNothing) {
    struct Case {
        const char* name;
        bool continuous;
        bool tickReport;
        int driver;  // chosen on continuous stock
        bool ok;
        int32_t summaryAfter;
        int32_t dotPrinterAfter;
    };
    const Case cases[] = {
        {"laser, OK", false, true, -1, true, 1, 1},
        {"laser, Cancel", false, true, -1, false, 0, 1},
        {"continuous, OK", true, false, 2, true, 0, 2},
        {"continuous, Cancel", true, true, 2, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings per case keep one case's writes out of the next.
        AppSettings settings;  // Summary 0, DotPrinter 1
        CLabelPrintDialog dialog(Counts(2, 2, c.continuous ? 0 : 30), c.continuous ? 0 : 10,
                                 c.continuous ? 1 : 3, settings, {"labels"}, "labels");
        if (c.tickReport) {
            Child<QCheckBox>(dialog, "summary")->click();
        }
        if (c.continuous) {
            Child<QComboBox>(dialog, "driver")->setCurrentIndex(c.driver);
        }
        EXPECT_EQ(settings.Summary, 0);  // nothing changes before OK
        // The destination is a printer, so accept() closes the dialog without a file question.
        c.ok ? dialog.accept() : dialog.reject();
        EXPECT_EQ(dialog.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(settings.Summary, c.summaryAfter);
        EXPECT_EQ(settings.DotPrinter, c.dotPrinterAfter);
    }

    // The next dialog for continuous stock opens with the driver remembered.
    AppSettings settings;
    settings.DotPrinter = 2;
    CLabelPrintDialog next(Counts(2, 2, 0), 0, 1, settings, {"labels"}, "labels");
    // A stored DotPrinter of 2 opens the driver list at index 2.
    EXPECT_EQ(Child<QComboBox>(next, "driver")->currentIndex(), 2);
}

TEST(PrintDialog, APdfFileIsAskedForOnOkAndNotNamingOneKeepsTheDialogOpen) {
    test::TempDir dir;
    const QString suggested = QString::fromStdString(dir.File("site.pdf"));
    AppSettings settings;
    // No printers and no default leave the PDF file as the only destination, with suggested as the
    // file offered.
    CLabelPrintDialog dialog(Counts(2, 2, 30), 10, 3, settings, {}, {}, suggested);
    // Without printers the PDF file is the choice.
    EXPECT_EQ(Child<QComboBox>(dialog, "destination")->currentText(),
              CLabelPrintDialog::PdfChoiceText());
    Child<QCheckBox>(dialog, "summary")->click();
    dialog.show();

    QString asked;
    test::WhenShown<QFileDialog>([&](QFileDialog* ask) {
        asked = ask->selectedFiles().value(0);
        ask->reject();
    });
    // The file question opens from inside accept(); rejecting it keeps the print dialog open and
    // stores nothing.
    dialog.accept();
    EXPECT_EQ(asked, suggested);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settings.Summary, 0);

    test::WhenShown<QFileDialog>([&](QFileDialog* ask) {
        ask->selectFile(QString::fromStdString(dir.File("other")));
        static_cast<QDialog*>(ask)->accept();  // QFileDialog hides it
    });
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // The name given without an extension gets .pdf added.
    EXPECT_EQ(dialog.Model().Target.PdfPath, dir.File("other.pdf"));
    EXPECT_EQ(settings.Summary, 1);
}
