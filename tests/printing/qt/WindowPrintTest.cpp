// Printing from the window: the dialog's choices reaching the PDF, the refusals, the
// preview's pages, stopping a long run from its progress window, and direct printing of
// dot-matrix labels to the default CUPS destination.

#include "printing/qt/WindowPrint.h"

#include "platform/Reporter.h"
#include "printing/RawSink.h"
#include "printing/RunRenderer.h"
#include "printing/qt/CLabelPrintDialog.h"
#include "printing/qt/PrintDialogAnswers.h"
#include "printing/qt/PrintTestSupport.h"
#include "support/Files.h"
#include "support/CupsPrinter.h"
#include "support/LoopbackListener.h"
#include "support/ModalDialogs.h"
#include "support/PrivateCups.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace vintrel;
using namespace std::chrono_literals;

TEST(WindowPrint, TheDialogsChoicesReachThePdfAndEveryNumberScans) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // type 9, 2 x 7; 2 samples x 4 labels
    doc->FilePath = scoped.Dir().File("site.prj");
    std::string pdf = scoped.Dir().File("labels.pdf");
    CollectingReporter messages;
    ScopedReporter scope(messages);

    // One blank sample makes 12 labels; row 4, column 2 is slot 8, so the first sheet takes
    // 7 and a second sheet the other 5.
    test::AnswerPrintDialog(pdf, 4, 2, true);
    WindowPrintInput input{doc.get(), &settings, 1, 0};
    QMainWindow window;
    EXPECT_TRUE(RunWindowPrint(&window, input, WindowPrintMode::Dialog));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    // What was printed where stays in the status bar.
    EXPECT_EQ(window.statusBar()->currentMessage(), "Printed 12 labels to labels.pdf");
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    std::vector<std::string> codes = test::ScanPdf(pdf, scoped.Dir());
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), test::Numbers(1001, 12));
    EXPECT_EQ(codes.size(), 12u);
    // The report went beside the project, and the ticked box is remembered.
    EXPECT_FALSE(test::Slurp(scoped.Dir().File("site.rpt")).empty());
    EXPECT_EQ(settings.Summary, 1);

    // Print Preview places the labels as that run did: two pages again.
    int previewPages = -1;
    test::WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        for (int waited = 0; pages->pageCount() == 0 && waited < 10000; waited += 20) {
            QTest::qWait(20);
        }
        previewPages = pages->pageCount();
        preview->reject();
    });
    EXPECT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Preview));
    EXPECT_EQ(previewPages, 2);

    // The preview's Print button goes through the print dialog, as File Print does.
    std::string again = scoped.Dir().File("again.pdf");
    test::WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        test::AnswerPrintDialog(again, 1, 1, false);
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == "Print") {
                action->trigger();
            }
        }
    });
    EXPECT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Preview));
    EXPECT_EQ(test::PdfPageCount(again), 1);
}

// The labels may not go where the run writes its summary report first, nor over the project.
TEST(WindowPrint, APdfThatIsTheProjectOrTheRunsReportIsRefused) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});
    doc->FilePath = scoped.Dir().File("site.prj");
    test::Spit(doc->FilePath, "the project");
    const std::string report = scoped.Dir().File("site.rpt");
    struct Case {
        std::string pdf;
        bool report;
        std::string says;
    } cases[] = {
        {report, true, report + " is the summary report this run writes."},
        {doc->FilePath, false, doc->FilePath + " is the project file " + doc->FilePath + "."},
    };
    for (const Case& c : cases) {
        CollectingReporter messages;
        ScopedReporter scope(messages);
        test::AnswerPrintDialog(c.pdf, 1, 1, c.report);
        WindowPrintInput input{doc.get(), &settings, 0, 0};
        EXPECT_FALSE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.says);
        EXPECT_FALSE(std::filesystem::exists(report));
        EXPECT_EQ(test::Slurp(doc->FilePath), "the project");
    }
}

TEST(WindowPrint, NothingToPrintIsRefusedBeforeAnyDialog) {
    struct Case {
        std::vector<std::string> samples;
        std::vector<std::pair<std::string, int32_t>> analyses;
        uint64_t blankSamples;
        const char* message;
    };
    const Case cases[] = {
        {{}, {}, 0, "You must first enter Samples in the Sample Page"},
        {{"MW-1"}, {}, 0, "You must first enter Analyses in the Analysis Page"},
        {{}, {{"Metals", 0}}, 2, "Nothing to print: no analysis has a container."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        test::ScopedSettings scoped;
        AppSettings settings;
        test::ProjectParts parts;
        parts.samples = c.samples;
        parts.analyses = c.analyses;
        auto doc = test::MakeDoc(settings, parts);
        CollectingReporter messages;
        ScopedReporter scope(messages);
        WindowPrintInput input{doc.get(), &settings, c.blankSamples, 0};
        EXPECT_FALSE(RunWindowPrint(nullptr, input, WindowPrintMode::Direct));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
    }
}

TEST(WindowPrint, CancellingALongRunSaysWhatWasPrintedAndWritesNoFile) {
    test::ScopedSettings scoped;
    AppSettings settings;
    test::ProjectParts parts;
    // 4,000 labels: the window looks at Cancel a few dozen times a second, so a shorter run
    // can be finished before the click is seen.
    parts.samples.assign(100, "MW");
    parts.analyses = {{"VOCs 8260B", 30}, {"Metals", 10}};
    auto doc = test::MakeDoc(settings, parts);
    std::string pdf = scoped.Dir().File("labels.pdf");
    CollectingReporter messages;
    ScopedReporter scope(messages);

    test::AnswerPrintDialog(pdf, 1, 1, false);
    QString progressText;
    // Queued after the print dialog has gone, so it finds the progress window.
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog*) {
        test::WhenShown<QProgressDialog>([&](QProgressDialog* progress) {
            progressText = progress->labelText();
            progress->cancel();
        });
    });
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    EXPECT_FALSE(RunWindowPrint(nullptr, input, WindowPrintMode::Dialog));
    EXPECT_EQ(progressText, "Printing 4000 labels to labels.pdf");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Printing was cancelled after "), std::string::npos)
        << messages.messages[0].text;
    EXPECT_NE(messages.messages[0].text.find(" of 4000 labels. The PDF file was not written"),
              std::string::npos)
        << messages.messages[0].text;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(WindowPrint, DirectPrintingSendsDotMatrixLabelsToTheDefaultDestinationByteForByte) {
    test::CupsPrinter cups(20, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("dotmatrix", &error)) << error;
    ASSERT_TRUE(cups.AddQueue("other", &error)) << error;
    ASSERT_TRUE(cups.MakeDefault("dotmatrix", &error)) << error;

    test::ScopedSettings scoped;
    AppSettings settings;
    settings.DotPrinter = 2;  // IBM Proprinter, remembered from an earlier run
    settings.Summary = 1;     // direct printing writes no report
    test::ProjectParts parts;
    parts.labelType = 2;
    parts.analyses = {{"VOCs 8260B", 2}, {"Metals", 1}};
    auto doc = test::MakeDoc(settings, parts);
    doc->FilePath = scoped.Dir().File("site.prj");

    test::KeptStreams expected;
    RunRequest oneBlankAnalysis;
    oneBlankAnalysis.BlankAnalyses = 1;
    RunRenderer(*doc, oneBlankAnalysis).SendRaw(expected, 2);
    ASSERT_EQ(expected.streams.size(), 8u);  // 2 samples x (3 + 1 blank analysis)

    CollectingReporter messages;
    ScopedReporter scope(messages);
    WindowPrintInput input{doc.get(), &settings, 0, 1};
    EXPECT_TRUE(RunWindowPrint(nullptr, input, WindowPrintMode::Direct));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    std::vector<std::string> jobs = printer.WaitForJobs(expected.streams.size(), 60s);
    ASSERT_EQ(jobs.size(), expected.streams.size()) << cups.Log();
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i], expected.streams[i]) << "job " << i;
    }
    EXPECT_FALSE(std::filesystem::exists(scoped.Dir().File("site.rpt")));
}

TEST(WindowPrint, ASheetRunToAPrinterIsOneNamedJobAndCancellingItPrintsNothing) {
    test::CupsPrinter cups(20, 300s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("laser", &error)) << error;
    ASSERT_TRUE(cups.MakeDefault("laser", &error)) << error;

    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // 8 labels on one sheet
    doc->FilePath = scoped.Dir().File("site.prj");
    CollectingReporter messages;
    ScopedReporter scope(messages);
    QMainWindow window;

    // Direct printing: one PDF job, named in the status bar, which follows it to its end.
    WindowPrintInput input{doc.get(), &settings, 0, 0};
    EXPECT_TRUE(RunWindowPrint(&window, input, WindowPrintMode::Direct));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    const QString sent = window.statusBar()->currentMessage();
    EXPECT_TRUE(sent.startsWith("Sent 8 labels to laser as job laser-")) << sent.toStdString();
    std::vector<std::string> jobs = printer.WaitForJobs(1, 60s);
    ASSERT_EQ(jobs.size(), 1u) << cups.Log();
    EXPECT_EQ(jobs[0].rfind("%PDF", 0), 0u);
    for (int waited = 0;
         !window.statusBar()->currentMessage().contains("completed") && waited < 20000;
         waited += 50) {
        QTest::qWait(50);
    }
    EXPECT_EQ(window.statusBar()->currentMessage(), sent + ": completed");

    // 4,000 labels through the dialog, cancelled from the progress window: the job is
    // cancelled at the server before its document is closed.
    test::ProjectParts parts;
    parts.samples.assign(100, "MW");
    parts.analyses = {{"VOCs 8260B", 30}, {"Metals", 10}};
    auto big = test::MakeDoc(settings, parts);
    test::WhenShown<CLabelPrintDialog>([&](CLabelPrintDialog* d) {
        auto* destination = d->findChild<QComboBox*>("destination");
        destination->setCurrentIndex(destination->findText("laser"));
        test::WhenShown<QProgressDialog>([&](QProgressDialog* progress) { progress->cancel(); });
        d->accept();
    });
    WindowPrintInput bigInput{big.get(), &settings, 0, 0};
    EXPECT_FALSE(RunWindowPrint(&window, bigInput, WindowPrintMode::Dialog));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find(" of 4000 labels. The job was cancelled at the print "
                                             "server: nothing was printed on \"laser\"."),
              std::string::npos)
        << messages.messages[0].text;
    EXPECT_EQ(printer.WaitForJobs(2, 3s).size(), 1u) << cups.Log();
}
