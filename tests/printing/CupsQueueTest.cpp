// What Vintrel asks of a print server before and after a drawn run, the PDF job itself, and
// the printer choices kept per destination: against a private CUPS server whose raw queues
// hand each job to a loopback "printer" in this process.

#include "printing/CupsDocumentJob.h"
#include "printing/CupsQueue.h"
#include "printing/PrintPipeline.h"
#include "printing/PrinterChoices.h"
#include "printing/PrinterSetup.h"

#include "platform/SettingsStore.h"
#include "printing/qt/PrintTestSupport.h"
#include "support/CupsPrinter.h"
#include "support/PrivateCups.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

JobState WaitForEnd(const std::string& queue, int id) {
    // The callback accepts every state FollowJob reports, and 50 ms is passed as its interval;
    // callers read only the JobState returned.
    return FollowJob(
        queue, id, [](const JobState&) { return true; }, 50ms);
}

}  // namespace

class CupsQueue : public ::testing::Test {
protected:
    // One CupsPrinter serves every test in the suite; it is built before the first test and
    // released after the last. SetUp stops each test at once, with the server's error, if it did
    // not start.
    static void SetUpTestSuite() { cups_ = std::make_unique<test::CupsPrinter>(100, 300s); }
    static void TearDownTestSuite() { cups_.reset(); }
    void SetUp() override { ASSERT_TRUE(cups_->Ok()) << cups_->Error(); }
    // ASSERT_TRUE inside this void helper returns only from the helper, so a caller keeps running
    // after a failed AddQueue.
    void AddQueue(const std::string& name) {
        std::string error;
        ASSERT_TRUE(cups_->AddQueue(name, &error)) << error;
    }

    static std::unique_ptr<test::CupsPrinter> cups_;
};

std::unique_ptr<test::CupsPrinter> CupsQueue::cups_;

TEST_F(CupsQueue, TheQueueIsAskedWhetherItIsThereAcceptsAndRuns) {
    using A = QueueState::Answer;
    AddQueue("ready");
    AddQueue("rejecting");
    AddQueue("paused");
    // cupsreject and cupsdisable put two queues into the states to be read back, each with a
    // reason that AskQueue must report word for word.
    ASSERT_EQ(
        test::RunProcess({test::AdminProgram("cupsreject"), "-r", "out of labels", "rejecting"})
            .status,
        0);
    ASSERT_EQ(
        test::RunProcess({test::AdminProgram("cupsdisable"), "-r", "paper jam", "paused"}).status,
        0);
    struct Case {
        std::string queue;
        A answer;
        std::string reason;
    } cases[] = {
        {"ready", A::Ready, ""},
        {"rejecting", A::NotAccepting, "out of labels"},
        {"paused", A::Stopped, "paper jam"},
        {"nosuchqueue", A::NoQueue, ""},
        {"bad/name", A::BadName, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        QueueState state = AskQueue(c.queue);
        EXPECT_EQ(state.answer, c.answer);
        EXPECT_EQ(state.Reason, c.reason);
        // Every answer also names the server that was asked: the private server's socket.
        EXPECT_EQ(state.Server, cups_->Cups().Socket());
    }
    // No server at all: said of the server, not of the printer.
    test::TempDir nowhere;
    // cupsSetServer changes the process-wide default server. Pointing it at a socket that does not
    // exist produces NoServer, and it is restored before any expectation runs so later calls reach
    // the private server again.
    cupsSetServer(nowhere.File("cups.sock").c_str());
    QueueState gone = AskQueue("ready");
    cupsSetServer(cups_->Cups().Socket().c_str());
    EXPECT_EQ(gone.answer, A::NoServer);
    // For NoServer, the refusal text names the server's socket path rather than the queue.
    EXPECT_EQ(QueueRefusalText("ready", gone),
              "the print server " + nowhere.File("cups.sock") + " cannot be reached");
}

TEST_F(CupsQueue, ACancelledDocumentPrintsNothingAndAnEndedOneArrivesWhole) {
    AddQueue("pdf");
    // The loopback printer keeps every job the suite has sent so far, so counts here are taken
    // relative to before.
    const size_t before = cups_->Printer().Jobs().size();
    {
        CupsDocumentJob job("pdf", "cancelled.prj (2 labels)", {});
        ASSERT_TRUE(job.Begin()) << job.Error();
        // The byte count excludes the terminator: "%PDF-1.4 first page" is 19 characters and
        // "%PDF-1.4" is 8.
        ASSERT_TRUE(job.Write("%PDF-1.4 first page", 19));
        ASSERT_TRUE(job.Flush());
        EXPECT_TRUE(job.Cancel());
        EXPECT_EQ(AskJob("pdf", job.Id()).state, JobState::State::Cancelled);
    }
    {
        // Dropped without End (a run that failed part-way): cancelled the same way.
        auto job = std::make_unique<CupsDocumentJob>("pdf", "dropped.prj (2 labels)", JobOptions{});
        ASSERT_TRUE(job->Begin()) << job->Error();
        ASSERT_TRUE(job->Write("%PDF-1.4", 8));
        ASSERT_TRUE(job->Flush());
        const int id = job->Id();
        // Destroying a begun job that was never ended must cancel it, just as Cancel does.
        job.reset();
        EXPECT_EQ(AskJob("pdf", id).state, JobState::State::Cancelled);
    }
    std::string bytes(200000, 'x');
    CupsDocumentJob job("pdf", "whole.prj (2 labels)", {{"job-priority", "60"}});
    ASSERT_TRUE(job.Begin()) << job.Error();
    ASSERT_TRUE(job.Write(bytes.data(), bytes.size()));
    ASSERT_TRUE(job.End()) << job.Error();
    // The job's name is the queue name, a dash and its id, e.g. "pdf-17" for job 17.
    EXPECT_EQ(job.Name(), "pdf-" + std::to_string(job.Id()));
    EXPECT_EQ(WaitForEnd("pdf", job.Id()).state, JobState::State::Completed);
    // Exactly one new printer job must appear, holding the ended document byte for byte. The
    // second wait gives 1 s for any cancelled job to show up as well.
    std::vector<std::string> jobs = cups_->Printer().WaitForJobs(before + 1, 60s);
    ASSERT_EQ(jobs.size(), before + 1) << cups_->Log();
    EXPECT_EQ(jobs.back(), bytes);
    EXPECT_EQ(cups_->Printer().WaitForJobs(before + 2, 1s).size(), before + 1);
}

TEST(PrinterChoices, OptionsAreKeptPerDestinationAndReadBackAsWritten) {
    const JobOptions options = {{"InputSlot", "Upper"},
                                {"media-type", "labels"},
                                {"note", "two words"},
                                {"odd", "a\"b\\c"},
                                {"empty", ""}};
    // Formatting then parsing must give back the same map, including a value with a space, one
    // with a quote and a backslash, and an empty value.
    EXPECT_EQ(ParseJobOptions(FormatJobOptions(options)), options);
    EXPECT_TRUE(ParseJobOptions("").empty());

    test::TempDir dir;
    SettingsStore store(dir.File("Vintrel.ini"));
    ASSERT_TRUE(SavePrinterChoices(store, "laser", options));
    ASSERT_TRUE(SaveDefaultPrinter(store, "laser"));
    // A second store opened on the same file proves the choices and the default printer reached
    // the disk.
    SettingsStore again(dir.File("Vintrel.ini"));
    EXPECT_EQ(LoadPrinterChoices(again, "laser"), options);
    EXPECT_TRUE(LoadPrinterChoices(again, "other").empty());
    EXPECT_EQ(LoadDefaultPrinter(again), "laser");
}

TEST(PrinterChoices, TheRunsPaperOverridesWhatTheQueueKeeps) {
    struct Case {
        bool continuous;
        double length;
        std::string media;
    } cases[] = {
        {false, 0, "na_letter_8.5x11in"},
        {true, 43, "custom_vintrel_5x43in"},
        {true, 12.5, "custom_vintrel_5x12.5in"},
        {true, 40.33, "custom_vintrel_5x40.33in"},
    };
    for (const Case& c : cases) {
        // The queue's kept options include a4 media and fit-to-page. The run's paper replaces the
        // media: sheet stock gives na_letter_8.5x11in, and continuous stock gives
        // custom_vintrel_5x<length>in with no trailing zeros (43 stays "43", 12.5 stays "12.5").
        JobOptions options = JobOptionsFor(
            "noserver", {{"media", "a4"}, {"fit-to-page", "true"}, {"InputSlot", "Lower"}},
            c.continuous, c.length);
        EXPECT_EQ(options["media"], c.media);
        EXPECT_EQ(options["print-scaling"], "none");
        EXPECT_EQ(options.count("fit-to-page"), 0u);
        // Scaling is forced off (print-scaling none, fit-to-page removed), while options unrelated
        // to paper, such as InputSlot, pass through unchanged.
        EXPECT_EQ(options["InputSlot"], "Lower");
    }
}

TEST(PrinterSetup, AChoiceTheDriverNoLongerOffersIsKept) {
    PrinterOption tray{
        "media-source", "Media Source", "tray-1", {{"tray-1", "Tray 1"}, {"tray-2", "Tray 2"}}};
    // ColorModel is not among the driver's options, yet it is kept. The media-source value tray-2
    // overrides the driver default tray-1.
    PrinterSetupModel model("laser", {tray}, {{"ColorModel", "Gray"}, {"media-source", "tray-2"}});
    EXPECT_EQ(model.Chosen("media-source"), "tray-2");
    EXPECT_EQ(model.DefaultText(tray), "Printer default (Tray 1)");
    // Choosing "" drops the option from Choices instead of storing an empty value; DefaultText
    // meanwhile quotes the label of the driver's default.
    model.Choose("media-source", "");
    EXPECT_EQ(model.Choices(), (JobOptions{{"ColorModel", "Gray"}}));
}

// Check must refuse a run before any queue is contacted; the destination "never-asked" is a queue
// that was never added. Sequence cases: 2 samples × 2 containers from 2147483645 would end at
// 2147483648, one past INT32_MAX, so the run is refused. 1 × 2 from 2147483646 ends exactly at
// 2147483647 and is allowed.
TEST(PrintPipeline, RunsThatCannotPrintAreRefusedBeforeAnythingIsAsked) {
    struct Case {
        std::vector<std::string> samples;
        std::vector<std::pair<std::string, int32_t>> analyses;
        int32_t seqStart;
        PrintRefusal refusal;
        std::string problem;
    } cases[] = {
        {{}, {}, 1, PrintRefusal::NoSamples, "You must first enter Samples in the Sample Page"},
        {{"MW-1"},
         {},
         1,
         PrintRefusal::NoAnalyses,
         "You must first enter Analyses in the Analysis Page"},
        {{"MW-1"},
         {{"Metals", 0}},
         1,
         PrintRefusal::None,
         "nothing to print: no analysis has a container"},
        {{"MW-1", "MW-2"},
         {{"Metals", 2}},
         2147483645,
         PrintRefusal::None,
         "the sequence numbers would run from 2147483645 to 2147483648, past the largest a label "
         "can carry (2147483647): lower SeqStart"},
        {{"MW-1"}, {{"Metals", 2}}, 2147483646, PrintRefusal::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        test::ScopedSettings scoped;
        AppSettings settings;
        test::ProjectParts parts;
        parts.samples = c.samples;
        parts.analyses = c.analyses;
        parts.seqStart = c.seqStart;
        auto doc = test::MakeDoc(settings, parts);
        PrintChoices choices;
        choices.output = PrintChoices::Output::Printer;
        choices.Destination = "never-asked";
        auto refused = PrintPipeline(*doc, choices).Check();
        // An empty problem means no refusal at all. Otherwise the status is Refused, even for the
        // cases whose refusal code is None.
        EXPECT_EQ(refused.has_value(), !c.problem.empty());
        if (refused) {
            EXPECT_EQ(refused->status, PrintOutcome::Status::Refused);
            EXPECT_EQ(refused->refusal, c.refusal);
            EXPECT_EQ(refused->Problem, c.problem);
        }
    }
}
