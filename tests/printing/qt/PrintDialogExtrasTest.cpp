// The print dialog's calibration, label range and one-job choices, each followed through
// File Print to what comes out: a PDF's words moved by the stored offsets, the bar codes of
// a reprinted range, one CUPS job holding a whole raw run.

#include "printing/qt/WindowPrint.h"

#include "e2e/BatchRun.h"
#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "printing/RunRenderer.h"
#include "printing/qt/CLabelPrintDialog.h"
#include "printing/qt/CalibrationDialog.h"
#include "printing/qt/PrintDialogAnswers.h"
#include "printing/qt/PageOutput.h"
#include "printing/qt/PrintTestSupport.h"
#include "support/Files.h"
#include "support/CupsPrinter.h"
#include "support/LoopbackListener.h"
#include "support/ModalDialogs.h"
#include "support/PrivateCups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

// Looks up a named child of type W; EXPECT_NE lets the test go on, so a missing widget is reported
// by its name before the null result is used.
template <class W>
W* Child(QWidget* dialog, const char* name) {
    W* w = dialog->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QString Text(QWidget* dialog, const char* label) {
    return Child<QLabel>(dialog, label)->text();
}

// findText gives -1 for an unknown destination, which clears the combo; the ASSERT then stops the
// calling lambda instead of printing somewhere else.
void Choose(QWidget* dialog, const QString& destination) {
    auto* combo = Child<QComboBox>(dialog, "destination");
    combo->setCurrentIndex(combo->findText(destination));
    ASSERT_EQ(combo->currentText(), destination);
}

// Names the PDF file when the dialog asks for it on OK.
void AnswerPdfQuestion(const std::string& path) {
    // Must be registered before the print dialog is accepted, because the file question opens from
    // inside its OK.
    test::WhenShown<QFileDialog>([=](QFileDialog* ask) {
        ask->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(ask)->accept();  // QFileDialog hides it
    });
}

}  // namespace

// Two runs to PDF, one before and one after calibrating the PDF destination, are compared word by
// word.
TEST(PrintDialogExtras, CalibrateStoresTheDestinationsOffsetsAndTheRunMovesEveryWordByThem) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // type 9: 8 labels on one sheet
    CollectingReporter messages;
    ScopedReporter scope(messages);
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    // Offsets of another destination stay with it.
    ASSERT_TRUE(SaveCalibration(AppSettingsStore(), "lab-laser", {0.3, 0.3}));

    std::string plain = scoped.Dir().File("plain.pdf");
    QString offsetsBefore;
    // The first run records the offsets line while no calibration is stored under PDF; the
    // lab-laser offsets must not show here.
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* d) {
        Choose(d, CLabelPrintDialog::PdfChoiceText());
        offsetsBefore = Text(d, "offsets");
        AnswerPdfQuestion(plain);
        d->accept();
    });
    // Dialog mode opens the CLabelPrintDialog that the handler above answers; true means the run
    // finished.
    ASSERT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    EXPECT_EQ(offsetsBefore, "Calibration: none");

    std::string moved = scoped.Dir().File("moved.pdf");
    std::string calibrated;
    QString offsetsAfter;
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* d) {
        Choose(d, CLabelPrintDialog::PdfChoiceText());
        // Registered before the calibrate button is clicked, since the click opens the calibration
        // dialog and waits for it; Destination reports the destination the dialog was opened for.
        test::WhenShown<CalibrationDialog>([&](CalibrationDialog* c) {
            calibrated = c->Destination();
            c->OffsetXBox()->setValue(0.25);
            // A negative Y offset is shown as up in the offsets line, as the expected text below
            // shows.
            c->OffsetYBox()->setValue(-0.1);
            c->SaveButton()->click();
        });
        Child<QPushButton>(d, "calibrate")->click();
        // Read after the calibration dialog has closed, so the line shows the offsets just saved.
        offsetsAfter = Text(d, "offsets");
        AnswerPdfQuestion(moved);
        d->accept();
    });
    ASSERT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    // The streamed messages[0] is only evaluated when the expectation fails, that is when the
    // vector is not empty.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(calibrated, "PDF");
    EXPECT_EQ(offsetsAfter, "Calibration: 0.25 in right, 0.10 in up");
    // The offsets are stored under the PDF destination's name, apart from the lab-laser entry
    // saved earlier.
    EXPECT_EQ(LoadCalibration(AppSettingsStore(), "PDF"), (CalibrationOffsets{0.25, -0.1}));

    // Every word sits 0.25 in (18 pt) further right and 0.1 in (7.2 pt) higher.
    std::vector<test::PdfWord> before = test::PdfWords(plain);
    // Words are paired by index, so both files must list them in the same order with the same
    // texts.
    std::vector<test::PdfWord> after = test::PdfWords(moved);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].text);
        EXPECT_EQ(after[i].text, before[i].text);
        // 0.25 in times 72 points per inch is 18 pt.
        EXPECT_NEAR(after[i].xMin - before[i].xMin, 18.0, 0.01);
        // A rise of 0.1 in (7.2 pt) lowers yMin by 7.2, so PdfWords measures y downward from the
        // top of the page.
        EXPECT_NEAR(after[i].yMin - before[i].yMin, -7.2, 0.01);
    }
}

// Labels 15 to 28 of a 42-label run are printed to one PDF sheet while the report box stays ticked
// in the settings.
TEST(PrintDialogExtras, ALabelRangePrintsExactlyThoseLabelsAndWritesNoReport) {
    test::ScopedSettings scoped;
    AppSettings settings;
    settings.Summary = 1;
    test::ProjectParts parts;
    parts.samples.assign(14, "MW");
    parts.analyses = {{"VOCs 8260B", 3}};  // 42 labels, numbers 1001 to 1042
    auto doc = test::MakeDoc(settings, parts);
    doc->FilePath = scoped.Dir().File("site.prj");
    std::string pdf = scoped.Dir().File("reprint.pdf");
    CollectingReporter messages;
    ScopedReporter scope(messages);

    QString tooFar, summary, note;
    bool reportBoxEnabled = true;
    bool okWhenTooFar = true;
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* d) {
        Choose(d, CLabelPrintDialog::PdfChoiceText());
        Child<QRadioButton>(d, "labelRange")->click();
        Child<QSpinBox>(d, "rangeFrom")->setValue(15);
        // 43 is past the run's last label, so the summary names the run's size and OK is greyed.
        Child<QSpinBox>(d, "rangeTo")->setValue(43);
        tooFar = Text(d, "runSummary");
        okWhenTooFar = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        // 15 to 28 inclusive is 14 labels.
        Child<QSpinBox>(d, "rangeTo")->setValue(28);
        summary = Text(d, "runSummary");
        note = Text(d, "reportNote");
        // With a range chosen the report box is greyed and a note explains why.
        reportBoxEnabled = Child<QCheckBox>(d, "summary")->isEnabled();
        AnswerPdfQuestion(pdf);
        d->accept();
    });
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    ASSERT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(tooFar, "Labels from 15 to 43: the run has 42 labels");
    EXPECT_FALSE(okWhenTooFar);
    EXPECT_EQ(summary,
              "14 labels (15 to 28 of 42) on 1 sheet in a PDF file, starting at row 1, "
              "column 1");
    EXPECT_FALSE(reportBoxEnabled);
    EXPECT_FALSE(note.isEmpty());

    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    std::vector<std::string> codes = test::ScanPdf(pdf, scoped.Dir());
    EXPECT_EQ(codes.size(), 14u);
    // Label 1 carries number 1001, so labels 15 to 28 carry 1015 to 1028, and each is scanned
    // exactly once.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), test::Numbers(1015, 14));
    // The report describes whole runs: none was written, and the box is still remembered.
    EXPECT_FALSE(std::filesystem::exists(scoped.Dir().File("site.rpt")));
    // The skipped report leaves the stored Summary choice at 1.
    EXPECT_EQ(settings.Summary, 1);
}

// A raw run sent with the one-job box ticked must reach the loopback printer as a single job equal
// to all the label streams joined.
TEST(PrintDialogExtras, SendAsOnePrintJobReachesThePrinterAsOneJobOfTheSameBytes) {
    test::CupsPrinter cups(20, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("dotmatrix", &error)) << error;

    test::ScopedSettings scoped;
    AppSettings settings;
    test::ProjectParts parts;
    parts.labelType = 2;
    parts.samples.assign(6, "MW");  // 6 x 4 = 24 labels: long enough for the progress window
    auto doc = test::MakeDoc(settings, parts);
    doc->FilePath = scoped.Dir().File("site.prj");
    test::KeptStreams expected;
    // The expected bytes are rendered apart from the dialog, one stream per label: 6 samples times
    // 4 labels each gives 24.
    RunRenderer(*doc, RunRequest{}).SendRaw(expected, 1);
    ASSERT_EQ(expected.streams.size(), 24u);
    std::string joined;
    for (const std::string& s : expected.streams) {
        joined += s;
    }

    CollectingReporter messages;
    ScopedReporter scope(messages);
    QString summary;
    bool offeredForDrawing = true;
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* d) {
        Choose(d, "dotmatrix");
        auto* driver = Child<QComboBox>(d, "driver");
        auto* oneJob = Child<QCheckBox>(d, "oneJob");
        // Drawing through the printer's driver does not offer the one-job box; the next driver
        // chosen sends raw streams, and clicking ticks the box.
        driver->setCurrentIndex(PrintOptions::kWindowsDriver);
        offeredForDrawing = oneJob->isEnabled();
        driver->setCurrentIndex(1);
        oneJob->click();
        summary = Text(d, "runSummary");
        d->accept();
    });
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    ASSERT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_FALSE(offeredForDrawing);
    EXPECT_EQ(summary, "24 labels as 1 job to dotmatrix");

    // Waits up to 60 s for the first job; the CUPS log is printed only if it does not come.
    std::vector<std::string> jobs = printer.WaitForJobs(1, 60s);
    ASSERT_EQ(jobs.size(), 1u) << cups.Log();
    EXPECT_EQ(jobs[0], joined);
    // Nothing else follows it.
    EXPECT_EQ(printer.WaitForJobs(2, 2s).size(), 1u);
}

// Direct mode prints to the default queue without the dialog and applies the offsets stored under
// that queue's name only.
TEST(PrintDialogExtras, PrintingWithoutTheDialogUsesTheDefaultPrintersStoredOffsets) {
    test::CupsPrinter cups(5, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("laser", &error)) << error;
    ASSERT_TRUE(cups.MakeDefault("laser", &error)) << error;

    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // type 9: one sheet
    CollectingReporter messages;
    ScopedReporter scope(messages);
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    // The queue's driver is Qt's: the raw queue hands the printer the PDF it makes.
    auto printed = [&](const char* name) {
        EXPECT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Direct));
        size_t before = printer.Jobs().size();
        std::vector<std::string> jobs = printer.WaitForJobs(before + 1, 60s);
        EXPECT_EQ(jobs.size(), before + 1) << cups.Log();
        std::string pdf = scoped.Dir().File(name);
        test::Spit(pdf, jobs.empty() ? std::string() : jobs.back());
        return test::PdfWords(pdf);
    };
    // Offsets stored for the PDF destination must leave the laser queue's output unmoved.
    ASSERT_TRUE(SaveCalibration(AppSettingsStore(), "PDF", {0.3, 0.3}));  // not this printer's
    std::vector<test::PdfWord> plain = printed("plain.pdf");
    ASSERT_TRUE(SaveCalibration(AppSettingsStore(), "laser", {-0.1, 0.2}));
    std::vector<test::PdfWord> moved = printed("moved.pdf");
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(moved.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].text);
        // -0.1 in is -7.2 pt across; +0.2 in down raises yMin by 14.4 pt, so a positive Y offset
        // moves words down the page.
        EXPECT_NEAR(moved[i].xMin - plain[i].xMin, -7.2, 0.05);
        EXPECT_NEAR(moved[i].yMin - plain[i].yMin, 14.4, 0.05);
    }
}

// A name too wide for its place even with its letters narrowed: File Print's dialog counts its
// labels under the summary and lists them with Show...; the list is pictured with
// VINTREL_SCREENSHOTS=DIR.
TEST(PrintDialog, LabelsWithTextThatDoesNotFitAreSaidAndListed) {
    test::ScopedSettings scoped;
    AppSettings settings;
    test::ProjectParts parts;  // type 9
    const std::string wide = "SED-1 Outfall 003 downstream composite of grabs 1 to 12, split";
    parts.samples = {"MW-1", wide, "MW-3"};
    parts.analyses = {{"Metals", 2}};
    auto doc = test::MakeDoc(settings, parts);
    // The two pictures are written only when VINTREL_SCREENSHOTS names a directory.
    const char* dir = std::getenv("VINTREL_SCREENSHOTS");
    QString line, first;
    int rows = -1;
    bool showVisible = false;
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* dialog) {
        line = Child<QLabel>(dialog, "cutTexts")->text();
        showVisible = Child<QPushButton>(dialog, "showCutTexts")->isVisible();
        if (dir) {
            QDir().mkpath(dir);
            // The short wait lets the dialog paint before it is grabbed.
            QTest::qWait(200);
            dialog->grab().save(QDir(dir).filePath("print-cut-text.png"));
        }
        // The list handler is registered with the print dialog as parent before Show... is
        // clicked; if the table is missing, rows stays -1 and first empty, so the checks below
        // fail.
        test::OnNextDialog(
            [&](QDialog* list) {
                auto* table = list->findChild<QTableWidget*>("cutTextList");
                if (table) {
                    rows = table->rowCount();
                    // The first row's three cells are joined with bars: the label number, the
                    // field and the full text, which here is the wide name followed by " Water".
                    first = table->item(0, 0)->text() + "|" + table->item(0, 1)->text() + "|" +
                            table->item(0, 2)->text();
                }
                if (dir) {
                    QTest::qWait(200);
                    list->grab().save(QDir(dir).filePath("print-cut-text-list.png"));
                }
                list->reject();
            },
            dialog);
        Child<QPushButton>(dialog, "showCutTexts")->click();
        // Rejecting the print dialog ends the run without printing, so RunWindowPrint returns
        // false below.
        dialog->reject();
    });
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    EXPECT_FALSE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    // Labels 3 and 4 carry the wide name.
    EXPECT_EQ(line.toStdString(), "2 labels have text that does not fit");
    EXPECT_TRUE(showVisible);
    // MW-1 takes labels 1 and 2 with its two Metals containers, so the wide name falls on labels 3
    // and 4.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(first.toStdString(), "3|Sample|" + wide + " Water");
}

// Not a check: with VINTREL_SCREENSHOTS=DIR set, grabs the print dialog (laser sheets and
// dot-matrix stock) and the calibration dialog to DIR/*.png for a person to look at:
//   VINTREL_SCREENSHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1024x768x24'
//       build/test_printing_qt --gtest_filter='PrintDialogScreenshots.*'
TEST(PrintDialogScreenshots, LaserDotMatrixAndCalibration) {
    const char* dir = std::getenv("VINTREL_SCREENSHOTS");
    if (!dir) {
        // GTEST_SKIP returns from the test, so nothing below runs without the directory.
        GTEST_SKIP() << "set VINTREL_SCREENSHOTS=DIR to write the pictures";
    }
    QDir().mkpath(dir);
    test::ScopedSettings scoped;
    // Stored offsets give the lab-laser dialog and the calibration dialog a calibration line to
    // show.
    ASSERT_TRUE(SaveCalibration(AppSettingsStore(), "lab-laser", {0.05, -0.1}));
    AppSettings settings;
    settings.Summary = 1;
    auto shoot = [&](QWidget& w, const char* name) {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        QTest::qWait(200);
        w.grab().save(QDir(dir).filePath(name));
    };
    PrintRunInput counts;
    counts.Samples = 14;
    counts.Containers = {3};
    counts.LabelsPerPage = 14;
    // 14 samples times 3 containers give 42 labels; 7 rows and 2 columns match the 14 labels per
    // page.
    CLabelPrintDialog laser(counts, 7, 2, settings, {"lab-laser", "office"}, "lab-laser");
    laser.SetLabelType(9);
    Child<QRadioButton>(&laser, "labelRange")->click();
    Child<QSpinBox>(&laser, "rangeFrom")->setValue(15);
    Child<QSpinBox>(&laser, "rangeTo")->setValue(28);
    shoot(laser, "print-laser.png");

    // Zero labels per page is continuous stock, with 0 rows and 1 column.
    counts.LabelsPerPage = 0;
    counts.PitchInches = 1.0;
    CLabelPrintDialog dots(counts, 0, 1, settings, {"dotmatrix"}, "dotmatrix");
    dots.SetLabelType(2);
    Child<QCheckBox>(&dots, "oneJob")->click();
    shoot(dots, "print-dotmatrix.png");

    CalibrationDialog calibration("lab-laser", 9, AppSettingsStore());
    shoot(calibration, "calibration.png");

    // The progress window of a long run, caught part-way and cancelled.
    test::ProjectParts parts;
    parts.samples.assign(200, "MW");
    auto doc = test::MakeDoc(settings, parts);
    CollectingReporter messages;
    ScopedReporter scope(messages);
    // The print dialog is answered with a PDF file, start row 1, column 1 and no report; the
    // handler registered next waits for the same dialog and then arms the grab of the progress
    // window.
    test::AnswerPrintDialog(scoped.Dir().File("labels.pdf"), 1, 1, false);
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog*) {
        test::WhenShown<QProgressDialog>([&](QProgressDialog* progress) {
            QTest::qWait(300);
            progress->grab().save(QDir(dir).filePath("progress.png"));
            // Cancelling stops the 200-sample run part-way, so RunWindowPrint's result is not
            // checked.
            progress->cancel();
        });
    });
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    RunWindowPrint(nullptr, input, WindowPrintMode::Dialog);
}
