// Drawn runs to a printer queue, end to end: vintrel-batch against a private CUPS server
// whose raw queues hand each job to a loopback "printer". A run is one application/pdf job
// whose every bar code scans and whose name the last line gives; the queue is asked first;
// a stopped run is cancelled at the server before its document is closed; --wait follows
// the job to its end.

#include "e2e/BatchRun.h"

#include "support/Files.h"
#include "support/CupsPrinter.h"
#include "support/PrivateCups.h"
#include "support/RunProcess.h"
#include "support/Zbar.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <thread>

using namespace vintrel;
using namespace std::chrono_literals;

namespace {

class PrinterJob : public ::testing::Test, public test::BatchRun {
protected:
    static void SetUpTestSuite() { cups_ = std::make_unique<test::CupsPrinter>(1000, 900s); }
    static void TearDownTestSuite() { cups_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(cups_->Ok()) << cups_->Error();
        for (const char* tool : {"pdfinfo", "pdftoppm", "zbarimg"}) {
            if (test::FindProgram(tool).empty()) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
    }
    // A queue of its own for each test, printing to the loopback printer.
    std::string Queue(const std::string& name) {
        std::string error;
        EXPECT_TRUE(cups_->AddQueue(name, &error)) << error;
        return name;
    }
    static std::unique_ptr<test::CupsPrinter> cups_;
};

std::unique_ptr<test::CupsPrinter> PrinterJob::cups_;

TEST_F(PrinterJob, ARunIsOneNamedPdfJobWhoseCodesAllScanAndWaitSeesItComplete) {
    const std::string queue = Queue("labels");
    // The user's own options for the queue travel with the job (lpoptions of this test's home).
    auto lp =
        test::RunProcess({test::FindProgram("lpoptions"), "-p", queue, "-o", "job-priority=77"});
    ASSERT_EQ(lp.status, 0) << lp.err;
    const std::string project = WriteProject(test::ProjectSpec{});  // 8 labels on one sheet
    const size_t before = cups_->Printer().Jobs().size();

    auto r = Batch({"print", project, "--printer", queue, "--wait"}, {cups_->ServerEnv()});
    ASSERT_EQ(r.status, 0) << r.err << cups_->Log();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        r.out, m,
        std::regex("printed 8 labels on 1 page to labels: job (labels-([0-9]+)) completed\n")))
        << r.out;
    const int id = std::stoi(m[2]);

    std::vector<std::string> jobs = cups_->Printer().WaitForJobs(before + 1, 60s);
    ASSERT_EQ(jobs.size(), before + 1) << cups_->Log();
    const std::string pdf = Dir().File("received.pdf");
    test::Spit(pdf, jobs.back());
    ASSERT_EQ(jobs.back().rfind("%PDF", 0), 0u);
    std::vector<std::string> codes = test::ScanPdf(pdf, Dir());
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> expected;
    for (int n = 1001; n <= 1008; ++n) {
        expected.push_back("0000" + std::to_string(n));
    }
    EXPECT_EQ(codes, expected);

    // One job, titled as the queue lists it, carrying the queue's lpoptions.
    std::vector<test::QueueJob> all = test::QueueJobs(queue);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, id);
    EXPECT_EQ(all[0].title, "site.prj (8 labels)");
    EXPECT_EQ(all[0].state, IPP_JSTATE_COMPLETED);
    EXPECT_EQ(all[0].priority, 77);
    EXPECT_EQ(all[0].format, "application/pdf");
}

TEST_F(PrinterJob, TheCalibrationSheetTakesTheSamePath) {
    const std::string queue = Queue("calibrating");
    const size_t before = cups_->Printer().Jobs().size();
    auto r = Batch({"calibrate", "--type", "9", "--printer", queue}, {cups_->ServerEnv()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> jobs = cups_->Printer().WaitForJobs(before + 1, 60s);
    ASSERT_EQ(jobs.size(), before + 1) << cups_->Log();
    EXPECT_EQ(jobs.back().rfind("%PDF", 0), 0u);
    ASSERT_EQ(test::QueueJobs(queue).size(), 1u);
    EXPECT_EQ(test::QueueJobs(queue)[0].title, "Vintrel calibration sheet");
    // A queue that takes no jobs is refused before anything is sent.
    ASSERT_EQ(
        test::RunProcess({test::AdminProgram("cupsreject"), "-r", "maintenance", queue}).status, 0);
    r = Batch({"calibrate", "--type", "9", "--printer", queue}, {cups_->ServerEnv()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("does not accept jobs: maintenance"), std::string::npos) << r.err;
    EXPECT_EQ(test::QueueJobs(queue).size(), 1u);
}

TEST_F(PrinterJob, TheQueueIsAskedBeforeAnythingIsSent) {
    const std::string project = WriteProject(test::ProjectSpec{});
    const std::string report = Dir().File("site.rpt");
    Queue("rejecting");
    ASSERT_EQ(
        test::RunProcess({test::AdminProgram("cupsreject"), "-r", "out of labels", "rejecting"})
            .status,
        0);
    Queue("paused");
    ASSERT_EQ(
        test::RunProcess({test::AdminProgram("cupsdisable"), "-r", "paper jam", "paused"}).status,
        0);
    const std::string server = cups_->Cups().Socket();
    const std::string gone = Dir().File("no-cupsd.sock");
    struct Case {
        std::string queue;
        std::string server;  // CUPS_SERVER for the run
        int status;
        std::string err;  // all of stderr
        bool reportWritten;
    } cases[] = {
        {"rejecting", server, 1,
         "vintrel-batch: the queue rejecting on " + server +
             " does not accept jobs: out of labels\n",
         false},
        {"nosuchqueue", server, 1, "vintrel-batch: no queue named nosuchqueue on " + server + "\n",
         false},
        {"labels", gone, 1, "vintrel-batch: the print server " + gone + " cannot be reached\n",
         false},
        // A paused printer keeps the job until it is started again: a warning, and the run
        // goes on.
        {"paused", server, 0,
         "vintrel-batch: warning: the printer paused is stopped (paper jam): the job will wait "
         "in its queue until the printer is started again\n",
         true},
    };
    const size_t before = cups_->Printer().Jobs().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue + " at " + c.server);
        std::filesystem::remove(report);
        auto r = Batch({"print", project, "--printer", c.queue, "--summary", "replace"},
                       {"CUPS_SERVER=" + c.server});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(std::filesystem::exists(report), c.reportWritten);
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_TRUE(std::regex_match(r.out, std::regex("sent 8 labels on 1 page to paused "
                                                           "as job paused-[0-9]+\n")))
                << r.out;
        }
    }
    EXPECT_TRUE(test::QueueJobs("rejecting").empty());
    ASSERT_EQ(test::QueueJobs("paused").size(), 1u);
    EXPECT_EQ(test::QueueJobs("paused")[0].state, IPP_JSTATE_PENDING);
    EXPECT_EQ(cups_->Printer().WaitForJobs(before + 1, 2s).size(), before);
}

TEST_F(PrinterJob, SigtermWhileDrawingCancelsTheJobAtTheServerAndNothingPrints) {
    const std::string queue = Queue("stopping");
    // 20,000 labels: the run is still drawing when the signal comes.
    test::ProjectSpec big;
    big.analyses = {{"Metals", 100}};
    big.samples.clear();
    for (int i = 0; i < 200; ++i) {
        big.samples.push_back("S" + std::to_string(i));
    }
    const std::string project = WriteProject(big);
    const size_t before = cups_->Printer().Jobs().size();

    std::string err = Dir().File("err");
    pid_t pid = fork();
    if (pid == 0) {
        FILE* e = std::freopen(err.c_str(), "w", stderr);
        FILE* o = std::freopen("/dev/null", "w", stdout);
        (void)e, (void)o;
        putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
        execl(VINTREL_BATCH, VINTREL_BATCH, "--settings", Dir().File("Vintrel.ini").c_str(),
              "print", project.c_str(), "--printer", queue.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Signalled once its job is at the server and pages are on their way.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (test::QueueJobs(queue).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(500ms);
    kill(pid, SIGTERM);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    const std::string said = test::Slurp(err);
    EXPECT_EQ(WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, 143) << said;
    EXPECT_TRUE(std::regex_match(
        said, std::regex("vintrel-batch: stopped by SIGTERM after [0-9]+ of 20000 labels; the job "
                         "was cancelled at the print server; nothing was printed\n")))
        << said;
    std::vector<test::QueueJob> jobs = test::QueueJobs(queue);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED);
    EXPECT_EQ(cups_->Printer().WaitForJobs(before + 1, 3s).size(), before) << cups_->Log();
}

TEST_F(PrinterJob, WaitReportsAnAbortedJobWithThePrintersReason) {
    // A printer nobody answers at: the backend gives up after a second, and the queue aborts
    // the job instead of stopping itself.
    std::string error;
    auto add = test::RunProcess({test::AdminProgram("lpadmin"), "-p", "unplugged", "-E", "-v",
                                 "socket://127.0.0.1:1/?contimeout=1", "-m", "raw", "-o",
                                 "printer-error-policy=abort-job"});
    ASSERT_EQ(add.status, 0) << add.err;
    const std::string project = WriteProject(test::ProjectSpec{});
    auto r = Batch({"print", project, "--printer", "unplugged", "--wait"}, {cups_->ServerEnv()});
    EXPECT_EQ(r.status, 1) << r.err << cups_->Log();
    // Standard output says nothing that a script could take for printed.
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::regex_search(r.err, std::regex("vintrel-batch: job unplugged-[0-9]+ aborted")))
        << r.err;
}

}  // namespace
