// File > Print Custody Form...'s dialog and run: the destination choice, what it says about
// the form, its preview, the PDF it writes, and the refusal of a project with nothing to list.

#include "custody/qt/CustodyDialog.h"

#include "platform/Reporter.h"
#include "custody/qt/CustodyOutput.h"
#include "printing/qt/PrintTestSupport.h"
#include "support/CupsPrinter.h"
#include "support/ModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace vintrel;

namespace {

// Returns the named label's text, or an empty string when no child has that name or the label is
// hidden, so a hidden label and an absent one compare alike.
QString Said(const QDialog& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(name);
    return label && !label->isHidden() ? label->text() : QString();
}

}  // namespace

TEST(CustodyDialog, SaysWhatTheFormHoldsAndWhatItCuts) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});  // 2 samples; VOCs 3 and Metals 1
    // In order: 1 blank sample, 0 blank analyses, the sampling date, an empty sampling time and
    // the print date; the empty time is reported as written in.
    CustodyRequest request{1, 0, "12/15/26", "", "12/16/2026"};
    {
        // The first form and dialog live in an inner block so the second pair below is built only
        // after a sample is renamed.
        CustodyForm form(*doc, request);
        // Two queues plus the PDF choice make three entries, and the queue passed as default
        // starts selected.
        CustodyDialog dialog(form, {"lab-laser", "front-desk"}, "front-desk", {});
        auto* destination = dialog.findChild<QComboBox*>("destination");
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(destination->count(), 3);
        EXPECT_EQ(destination->currentText(), "front-desk");
        EXPECT_EQ(dialog.Target().Queue, "front-desk");
        // 2 samples x (3 + 1) containers = 8; the blank row is listed but adds no containers.
        EXPECT_EQ(Said(dialog, "summary"),
                  "1 page: 2 samples and 1 blank row, 2 analyses, 8 containers.");
        // The run's labels include the blank row: 3 rows x (3 + 1) containers = 12.
        EXPECT_TRUE(Said(dialog, "labels").contains("prints 12 labels"))
            << Said(dialog, "labels").toStdString();
        EXPECT_EQ(Said(dialog, "sampling"), "Sampling date: 12/15/26; time: written in.");
        EXPECT_EQ(Said(dialog, "cuts"), "");
        // Index 2 is the last entry, the PDF file; the print button's caption follows the choice.
        destination->setCurrentIndex(2);
        EXPECT_TRUE(dialog.Target().IsPdf());
        EXPECT_EQ(dialog.findChild<QPushButton*>("print")->text(), "&Save PDF...");
    }
    // A name this long cannot fit its cell, so the dialog must say it is cut.
    doc->Samples[0]->SetName("MW-1 duplicate taken from the east well after purging");
    CustodyForm form(*doc, request);
    // With no queues and no default, the PDF file is the only target.
    CustodyDialog dialog(form, {}, {}, {});
    EXPECT_TRUE(dialog.Target().IsPdf());  // no printer: the PDF file
    EXPECT_TRUE(
        Said(dialog, "cuts")
            .startsWith("Cut at the edge of its cell: sample name \u201cMW-1 duplicate taken"))
        << Said(dialog, "cuts").toStdString();
    // It fits a 640 x 480 window with room to spare.
    dialog.show();
    EXPECT_LE(dialog.width(), 620);
    EXPECT_LE(dialog.height(), 440);
    // A screenshot is saved only when the variable names a directory; the short wait lets the
    // dialog paint first.
    if (const char* dir = std::getenv("VINTREL_SCREENSHOTS")) {
        QDir().mkpath(dir);
        QTest::qWait(200);
        dialog.grab().save(QDir(dir).filePath("custody-dialog.png"));
    }
}

TEST(CustodyDialog, PreviewShowsEveryPage) {
    test::ScopedSettings scoped;
    AppSettings settings;
    test::ProjectParts parts;
    parts.samples.clear();
    // Twenty samples are more than one page's rows, giving two pages.
    for (int i = 1; i <= 20; ++i) {
        parts.samples.push_back("MW-" + std::to_string(i));
    }
    auto doc = test::MakeDoc(settings, parts);
    CustodyForm form(*doc, {});
    ASSERT_EQ(form.PageCount(), 2u);
    CustodyDialog dialog(form, {}, {}, {});
    // -1 shows the preview was never inspected.
    int pages = -1;
    bool landscape = false;
    // The callback is registered before ShowPreview, which opens the modal preview; it reads the
    // orientation and page count and then rejects the preview so ShowPreview returns.
    test::WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        QTest::qWait(100);
        landscape = preview->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
            pages = widget->pageCount();
        }
        if (const char* dir = std::getenv("VINTREL_SCREENSHOTS")) {
            QDir().mkpath(dir);
            preview->grab().save(QDir(dir).filePath("custody-preview.png"));
        }
        preview->reject();
    });
    dialog.ShowPreview();
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(landscape);  // the form's paper, not the printer's portrait default
}

TEST(CustodyDialog, TheRunWritesThePdfChosenAndRefusesAnEmptyProject) {
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});
    // The project path sets the suggested PDF name: site.prj becomes site-custody.pdf in the same
    // directory.
    doc->FilePath = scoped.Dir().File("site.prj");
    // Messages are collected so the test can check that the run reported nothing, and later the
    // refusal text.
    CollectingReporter messages;
    ScopedReporter scope(messages);

    std::string suggested;
    // The outer callback picks the last destination, the PDF file; the inner one accepts the file
    // dialog's suggestion, and the print button starts the run.
    test::WhenShown<CustodyDialog>([&](CustodyDialog* dialog) {
        auto* destination = dialog->findChild<QComboBox*>("destination");
        destination->setCurrentIndex(destination->count() - 1);
        test::WhenShown<QFileDialog>([&](QFileDialog* ask) {
            suggested = ask->selectedFiles().value(0).toStdString();
            static_cast<QDialog*>(ask)->accept();  // the suggested name
        });
        dialog->findChild<QPushButton*>("print")->click();
    });
    // The 2 here must show in the PDF as blank columns 1 to 2, checked through pdftotext below.
    EXPECT_TRUE(RunCustodyPrint(nullptr, {doc.get(), 0, 2, {}}));
    EXPECT_EQ(suggested, scoped.Dir().File("site-custody.pdf"));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(test::PdfPageCount(scoped.Dir().File("site-custody.pdf")), 1);
    test::ProcessResult text = test::RunProcess(
        {test::FindProgram("pdftotext"), scoped.Dir().File("site-custody.pdf"), "-"});
    for (const char* s :
         {"MW-1", "MW-2", "VOCs", "Metals", "Relinquished", "blank columns 1 to 2"}) {
        EXPECT_NE(text.out.find(s), std::string::npos) << s;
    }

    // Cancelling writes nothing; a project without samples is refused before any dialog.
    std::filesystem::remove(scoped.Dir().File("site-custody.pdf"));
    // Rejecting the dialog must make the run return false; the file was removed above, so its
    // absence shows nothing was written.
    test::WhenShown<CustodyDialog>([](CustodyDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(RunCustodyPrint(nullptr, {doc.get(), 0, 0, {}}));
    EXPECT_FALSE(std::filesystem::exists(scoped.Dir().File("site-custody.pdf")));
    // With no samples the run must stop before any dialog, so no callback is set, and exactly one
    // message is reported.
    doc->Samples.clear();
    EXPECT_FALSE(RunCustodyPrint(nullptr, {doc.get(), 0, 0, {}}));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "You must first enter Samples in the Sample Page");
}

TEST(CustodyDialog, APrinterGetsOneJobAndAStopCancelsItAtTheServer) {
    using namespace std::chrono_literals;
    // A local print server; if it cannot start, the test stops with its error.
    test::CupsPrinter cups(10, 120s);
    ASSERT_TRUE(cups.Ok()) << cups.Error();
    std::string error;
    ASSERT_TRUE(cups.AddQueue("front-desk", &error)) << error;
    test::ScopedSettings scoped;
    AppSettings settings;
    auto doc = test::MakeDoc(settings, {});
    doc->FilePath = scoped.Dir().File("site.prj");
    CollectingReporter messages;
    ScopedReporter scope(messages);

    // The queue chosen in the dialog gets the form as one PDF job named after the project.
    test::WhenShown<CustodyDialog>([](CustodyDialog* dialog) {
        auto* destination = dialog->findChild<QComboBox*>("destination");
        // findText picks the queue by name, whatever its position in the list.
        destination->setCurrentIndex(destination->findText("front-desk"));
        dialog->findChild<QPushButton*>("print")->click();
    });
    EXPECT_TRUE(RunCustodyPrint(nullptr, {doc.get(), 0, 0, {}}));
    EXPECT_TRUE(messages.messages.empty());
    std::vector<std::string> jobs = cups.Printer().WaitForJobs(1, 60s);
    ASSERT_EQ(jobs.size(), 1u) << cups.Log();
    // The printer must receive the form as a PDF: the job's bytes begin with the PDF signature.
    EXPECT_EQ(jobs[0].rfind("%PDF", 0), 0u);
    ASSERT_EQ(test::QueueJobs("front-desk").size(), 1u);
    EXPECT_EQ(test::QueueJobs("front-desk")[0].title, "site.prj (custody form)");

    // A form of three pages stopped after its first: cancelled before its document was
    // closed, so the printer gets nothing.
    test::ProjectParts parts;
    // Sixty samples must make a form of at least three pages, so a stop after the first leaves
    // pages unsent.
    parts.samples.assign(60, "MW");
    auto big = test::MakeDoc(settings, parts);
    CustodyForm form(*big, CustodyRequest{});
    ASSERT_GE(form.PageCount(), 3u);
    PrintHooks hooks;
    // Progress returns false once one page is done (done = 1 gives 1 < 1, false), which stops the
    // run.
    hooks.Progress = [](uint64_t done, uint64_t) { return done < 1; };
    PrintOutcome stopped = PrintCustodyToQueue(form, "front-desk", hooks);
    EXPECT_EQ(stopped.status, PrintOutcome::Status::Stopped);
    EXPECT_EQ(stopped.Problem, "the job was cancelled at the print server; nothing was printed");
    // The stopped job still appears in the queue, second, in the cancelled state.
    ASSERT_EQ(test::QueueJobs("front-desk").size(), 2u);
    EXPECT_EQ(test::QueueJobs("front-desk")[1].state, IPP_JSTATE_CANCELED);
    // Waiting for two jobs returns only the first: the printer never received the cancelled one.
    EXPECT_EQ(cups.Printer().WaitForJobs(2, 3s).size(), 1u);
}
