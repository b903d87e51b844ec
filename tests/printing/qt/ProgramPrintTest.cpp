// Printing from the desktop program as a user does it: File > Print through the dialog to a
// PDF, and `vintrel -p` sending a dot-matrix project to the default CUPS destination.

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "printing/RawSink.h"
#include "printing/RunRenderer.h"
#include "printing/qt/PrintDialogAnswers.h"
#include "printing/qt/PrintTestSupport.h"
#include "shell/CommandLine.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSampleApp.h"
#include "support/CupsPrinter.h"
#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <chrono>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

// Finds a top-level menu whose text matches menu exactly, ampersand included, and returns the
// first item under it whose text matches item; returns nullptr when either is absent.
QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* m : window.menuBar()->actions()) {
        if (m->text() == menu && m->menu()) {
            for (QAction* a : m->menu()->actions()) {
                // An item's text may carry its shortcut after a tab, so only the part before the
                // first tab is compared.
                if (a->text().section('\t', 0, 0) == item) {
                    return a;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

TEST(ProgramPrint, FilePrintThroughTheDialogWritesEveryLabelToThePdf) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // 2 samples x 4 labels on sheets of 2 x 7
    std::string prj = scoped.Dir().File("site.prj"), error;
    ASSERT_TRUE(doc->WriteProject(prj, error)) << error;
    std::string pdf = scoped.Dir().File("site.pdf");

    CollectingReporter messages;
    ScopedReporter scope(messages);
    SettingsStore store(scoped.Dir().File("Vintrel.ini"));
    CSampleApp app(store);
    ASSERT_EQ(app.InitInstance(CommandLine::Parse({prj})), -1);
    QAction* print = MenuItem(*app.Frame(), "&File", "&Print...");
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());

    // Row 1, column 2: the first sheet takes the 8 labels from slot 2.
    test::AnswerPrintDialog(pdf, 1, 2, false);
    print->trigger();
    // The streamed text is built only when the expectation fails, that is when messages holds an
    // entry, so indexing [0] never reads an empty vector.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    std::vector<std::string> codes = test::ScanPdf(pdf, scoped.Dir());
    // The set shows that each of 1001 to 1008 was scanned; the size check below adds that none was
    // scanned twice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), test::Numbers(1001, 8));
    EXPECT_EQ(codes.size(), 8u);
    app.ExitInstance();
}

TEST(ProgramPrint, DashPSendsDotMatrixLabelsToTheDefaultDestinationByteForByte) {
    test::CupsPrinter cups(20, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    test::LoopbackListener& printer = cups.Printer();
    std::string error;
    // 'other' is created first, so reaching 'dotmatrix' depends on its being the default and not
    // on queue order.
    ASSERT_TRUE(cups.AddQueue("other", &error)) << error;
    ASSERT_TRUE(cups.AddQueue("dotmatrix", &error)) << error;
    ASSERT_TRUE(cups.MakeDefault("dotmatrix", &error)) << error;

    test::TempDir dir;
    std::string ini = dir.File("Vintrel.ini"), prj = dir.File("dots.prj");
    SettingsStore store(ini);
    SetAppSettingsStore(&store);
    AppSettings settings;
    settings.DotPrinter = 0;  // Epson 9-pin, remembered from an earlier run
    settings.Summary = 1;     // -p writes no report
    ASSERT_TRUE(settings.SaveSettings(store));
    test::ProjectParts parts;
    parts.labelType = 2;
    parts.analyses = {{"VOCs 8260B", 2}, {"Metals", 1}};
    auto doc = test::MakeDoc(settings, parts);
    ASSERT_TRUE(doc->WriteProject(prj, error)) << error;
    test::KeptStreams expected;
    // The expected bytes are rendered in this process, one stream per label, with printer kind 0,
    // the DotPrinter value saved above; 2 samples x (2 + 1) containers gives the 6 streams.
    RunRenderer(*doc, RunRequest{}).SendRaw(expected, 0);
    // The store is removed again before the child process starts, and the child reads the same
    // file through VINTREL_SETTINGS.
    SetAppSettingsStore(nullptr);
    ASSERT_EQ(expected.streams.size(), 6u);

    auto r = test::RunProcess({VINTREL_APP, "-p", prj},
                              {"QT_QPA_PLATFORM=offscreen", "VINTREL_SETTINGS=" + ini});
    ASSERT_EQ(r.status, 0) << r.err;
    // Jobs are compared in arrival order, so each label must reach the queue as its own job and in
    // run order.
    std::vector<std::string> jobs = printer.WaitForJobs(expected.streams.size(), 60s);
    ASSERT_EQ(jobs.size(), expected.streams.size()) << cups.Log();
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i], expected.streams[i]) << "job " << i;
    }
    // Summary is 1, yet the test expects no report file beside the project.
    EXPECT_FALSE(std::filesystem::exists(dir.File("dots.rpt")));
}
