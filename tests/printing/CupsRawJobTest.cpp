// Raw jobs through a real, private CUPS server to a socket queue whose "printer" is a
// loopback listener in this process.

#include "printing/CupsRawSink.h"

#include "platform/Reporter.h"
#include "printing/PrintRun.h"
#include "printing/RawJob.h"
#include "printing/RawRun.h"

#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace vintrel;
using namespace std::chrono_literals;

class CupsRawJob : public ::testing::Test {
protected:
    // One private CUPS server is shared by all tests in the suite and released after the last one.
    static void SetUpTestSuite() { cups_ = std::make_unique<test::PrivateCups>(); }
    static void TearDownTestSuite() { cups_.reset(); }
    void SetUp() override { ASSERT_TRUE(cups_->Ok()) << cups_->Error(); }

    static std::unique_ptr<test::PrivateCups> cups_;
};

std::unique_ptr<test::PrivateCups> CupsRawJob::cups_;

TEST_F(CupsRawJob, EveryLabelIsAJobOfItsOwnByteForByte) {
    test::LoopbackListener printer(10, 120s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    ASSERT_TRUE(cups_->AddRawQueue("labels", printer.Port(), &error)) << error;

    std::string big;
    // i * 7 % 256 cycles through byte values; 7 is odd, so every 256 consecutive i give each of
    // the 256 values once.
    for (int i = 0; i < 70000; ++i) {
        big += char(i * 7 % 256);
    }
    // The explicit lengths keep the embedded NUL bytes a plain char* would cut off. "\x1B" and
    // "E42" are split because E is a hex digit and would otherwise be read as part of the escape.
    const std::vector<std::string> streams = {
        std::string("\x1B@\x0FHELLO\r\n\x1B"
                    "E42\r\n\x0F\x00\xFF\x0C",
                    20),
        std::string("\x00", 1),
        std::string("\xFF\xFE\r\r\n\n\x1B", 7),
        big,
        "last label\r\n",
    };
    PrintRunInput in;
    in.Samples = 1;
    // One sample with five containers makes five labels with Index 0 to 4, which the callback maps
    // to streams.
    in.Containers = {int32_t(streams.size())};
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CupsRawSink sink("labels");
    RawRunResult result = RunRawJobs(
        PrintRun(in), [&](const RunLabel& l) { return streams[l.Index]; }, sink);
    // Sent counts labels, and each label must become a job of its own.
    EXPECT_EQ(result.Sent, 5u) << result.FirstError;
    EXPECT_EQ(result.Failed, 0u);
    EXPECT_TRUE(reporter.messages.empty());

    std::vector<std::string> jobs = printer.WaitForJobs(streams.size(), 60s);
    ASSERT_EQ(jobs.size(), streams.size()) << cups_->Log();
    for (size_t i = 0; i < streams.size(); ++i) {
        // Jobs arrive in sending order, and each must equal its stream byte for byte.
        EXPECT_EQ(jobs[i], streams[i]) << "job " << i;
    }

    // An empty stream prints nothing and makes no job (CUPS would refuse it).
    EXPECT_TRUE(SendRawJob("labels", "").Ok);

    // Each job went through the scheduler titled "My Document", as raw data.
    ASSERT_TRUE(cups_->WaitUntilIdle("labels", 30s));
    cups_job_t* done = nullptr;
    // cupsGetJobs2 allocates the array that cupsFreeJobs releases. A count of 5 also shows the
    // empty send added no job.
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &done, "labels", 0, CUPS_WHICHJOBS_COMPLETED);
    EXPECT_EQ(n, 5);
    for (int i = 0; i < n; ++i) {
        EXPECT_STREQ(done[i].title, "My Document");
        EXPECT_STREQ(done[i].format, CUPS_FORMAT_RAW);
        EXPECT_EQ(done[i].state, IPP_JSTATE_COMPLETED);
    }
    cupsFreeJobs(n, done);
}

TEST_F(CupsRawJob, MissingQueueFailsWithAReasonAndIsCounted) {
    PrintRunInput in;
    in.Samples = 2;
    // Two samples with one container each make two labels, and both must fail.
    in.Containers = {1};
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CupsRawSink sink("no-such-queue");
    RawRunResult result = RunRawJobs(
        PrintRun(in), [](const RunLabel&) { return "x"; }, sink);
    EXPECT_EQ(result.Sent, 0u);
    EXPECT_EQ(result.Failed, 2u);
    EXPECT_EQ(result.FirstError,
              "Printer \"no-such-queue\": there is no such printer on \"" + cups_->Socket() + "\"")
        << result.FirstError;
    ASSERT_EQ(reporter.messages.size(), 1u);
    // rfind(prefix, 0) == 0 is a starts-with test. The one summary message counts the failures
    // against all labels, then gives the reason.
    EXPECT_EQ(reporter.messages[0].text.rfind("2 of 2 labels did not reach \"no-such-queue\": ", 0),
              0u)
        << reporter.messages[0].text;

    // A name that cannot be a queue never reaches the server.
    for (const char* bad : {"", "a/b", "../admin", "x y", "q#1"}) {
        // Each bad name gets the same local refusal text, with no request made.
        RawJobResult r = SendRawJob(bad, "x");
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Reason.find("is not a printer queue name"), std::string::npos) << bad;
    }
}

TEST_F(CupsRawJob, NoServerFailsWithAReason) {
    // A server that is not there answers at once: the connection is refused.
    cupsSetServer((cups_->Dir() + "/absent.sock").c_str());
    // The default server is restored before any expectation, so later tests still reach the
    // private server.
    RawJobResult r = SendRawJob("labels", "x");
    cupsSetServer(cups_->Socket().c_str());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Reason, "Printer \"labels\": the print server \"" + cups_->Dir() +
                            "/absent.sock\" does not answer")
        << r.Reason;
}

namespace {

// Stops or starts a queue's printing; its jobs wait meanwhile.
bool SetQueuePaused(const std::string& queue, bool paused) {
    ipp_t* request = ippNewRequest(paused ? IPP_OP_PAUSE_PRINTER : IPP_OP_RESUME_PRINTER);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/");
    bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

// Each stream carries its label number from 1, so arrival order can be checked against the list.
std::vector<std::string> Streams(size_t n) {
    std::vector<std::string> streams;
    for (size_t i = 0; i < n; ++i) {
        streams.push_back("\x1B@label " + std::to_string(i + 1) + "\r\n\x0C");
    }
    return streams;
}

// One sample with the given number of containers yields a run of exactly that many labels.
PrintRun RunOf(size_t labels) {
    PrintRunInput in;
    in.Samples = 1;
    in.Containers = {int32_t(labels)};
    return PrintRun(in);
}

}  // namespace

// A scheduler that holds at most 5 jobs, like a default one holds 500.
class CupsFullQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cups_ = std::make_unique<test::PrivateCups>(5); }
    static void TearDownTestSuite() { cups_.reset(); }
    void SetUp() override { ASSERT_TRUE(cups_->Ok()) << cups_->Error(); }
    // Every job left in the test's queue is cancelled and the queue resumed. Otherwise held jobs
    // would count toward the 5-job limit in the next test.
    void TearDown() override {
        cupsCancelJob(queue_.c_str(), CUPS_JOBID_ALL);
        SetQueuePaused(queue_, false);
    }

    static std::unique_ptr<test::PrivateCups> cups_;
    std::string queue_;
};

std::unique_ptr<test::PrivateCups> CupsFullQueue::cups_;

TEST_F(CupsFullQueue, AFullQueueIsWaitedForAndEveryLabelArrivesInOrder) {
    test::LoopbackListener printer(20, 120s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    queue_ = "full";
    ASSERT_TRUE(cups_->AddRawQueue(queue_, printer.Port(), &error)) << error;
    // Paused, the queue fills after 5 jobs; the sink must wait, and hears how many are held.
    ASSERT_TRUE(SetQueuePaused(queue_, true));
    std::vector<int64_t> heard;
    // The sink calls this when it finds no room, passing the number of jobs held. Resuming the
    // queue here is what lets the paused queue drain; the callback returns whether the resume
    // request succeeded.
    CupsRawSink sink(queue_, [&](int64_t jobs) {
        heard.push_back(jobs);
        return SetQueuePaused(queue_, false);
    });
    const auto streams = Streams(12);
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    RawRunResult result = RunRawJobs(
        RunOf(streams.size()), [&](const RunLabel& l) { return streams[l.Index]; }, sink);
    EXPECT_TRUE(result.Ok()) << result.FirstError;
    EXPECT_EQ(result.Sent, 12u);
    ASSERT_FALSE(heard.empty());
    // The first call comes when the scheduler holds exactly its limit of 5 jobs.
    EXPECT_EQ(heard.front(), 5);
    EXPECT_TRUE(reporter.messages.empty());
    // All 12 labels arrive, in order, even though 7 of them had to wait for room.
    EXPECT_EQ(printer.WaitForJobs(streams.size(), 60s), streams) << cups_->Log();
}

TEST_F(CupsFullQueue, AQueueThatNeverDrainsFailsWithTheServersReasonAndTheFirstLabelNotSent) {
    test::LoopbackListener printer(20, 60s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    queue_ = "stuck";
    ASSERT_TRUE(cups_->AddRawQueue(queue_, printer.Port(), &error)) << error;
    ASSERT_TRUE(SetQueuePaused(queue_, true));
    QueueWaitLimits limits;
    limits.Poll = 50ms;
    // No room callback is given and the queue stays paused. After 5 jobs fill it, the sink polls
    // every 50 ms and gives up once the queue has not drained for 1 s.
    limits.Stall = 1s;
    CupsRawSink sink(queue_, {}, limits);
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    RawRunResult result = RunRawJobs(
        RunOf(8), [](const RunLabel& l) { return "label " + std::to_string(l.Index); }, sink);
    EXPECT_EQ(result.Sent, 5u);
    EXPECT_EQ(result.Failed, 3u);
    // Of 8 labels, 5 fit and 3 fail. FirstUnsent counts from 1, so the 6th label is the first one
    // not sent.
    EXPECT_EQ(result.FirstUnsent, 6u);
    // The scheduler's own words, not a stale "successful-ok".
    EXPECT_NE(result.FirstError.find("client-error-not-possible"), std::string::npos)
        << result.FirstError;
    EXPECT_EQ(result.FirstError.find("successful-ok"), std::string::npos) << result.FirstError;
    EXPECT_NE(result.FirstError.find("did not drain for 1 s"), std::string::npos)
        << result.FirstError;
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.find("The first label not printed is number 6 of the run."),
              std::string::npos)
        << reporter.messages[0].text;
}

// A scheduler that refuses a job while it holds none (a quota, a user the queue does not
// allow) says why at once instead of being asked again for ever.
TEST_F(CupsFullQueue, ARefusalWithNoJobWaitingEndsWithTheServersReason) {
    QueueWaitLimits limits;
    limits.Poll = 20ms;
    limits.Stall = 60s;
    int asked = 0;
    std::string error;
    // The send function reports NoRoom every time. With nothing queued to wait for, the sink ends
    // well before the 60 s stall limit.
    const bool sent = SendWithRoom(
        [&] {
            ++asked;
            RawJobResult refused;
            refused.NoRoom = true;
            refused.Reason = "Printer \"q\": client-error-not-possible (Quota limit reached.)";
            return refused;
        },
        {}, limits, error);
    EXPECT_FALSE(sent);
    EXPECT_EQ(asked, 2);  // once more, in case jobs ended in between
    EXPECT_NE(error.find("Quota limit reached."), std::string::npos) << error;
    EXPECT_NE(error.find("no job waiting"), std::string::npos) << error;
}

TEST_F(CupsFullQueue, OneJobCarriesTheSameBytesInTheSameOrderUnderItsTitle) {
    test::LoopbackListener printer(5, 60s);
    ASSERT_TRUE(printer.Ok()) << printer.Error();
    std::string error;
    queue_ = "onejob";
    ASSERT_TRUE(cups_->AddRawQueue(queue_, printer.Port(), &error)) << error;
    const auto streams = Streams(40);
    std::string joined;
    for (const auto& s : streams) {
        joined += s;
    }
    // CupsOneJobSink joins every label into a single job under the given title, so the printer
    // must receive exactly one job: the concatenated streams.
    CupsOneJobSink sink(queue_, "demo.prj (40 labels)");
    RawRunResult result = RunRawJobs(
        RunOf(streams.size()), [&](const RunLabel& l) { return streams[l.Index]; }, sink);
    EXPECT_TRUE(result.Ok()) << result.FirstError;
    EXPECT_EQ(result.Sent, 40u);
    EXPECT_EQ(printer.WaitForJobs(1, 30s), std::vector<std::string>{joined}) << cups_->Log();
    ASSERT_TRUE(cups_->WaitUntilIdle(queue_, 30s));
    cups_job_t* done = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &done, queue_.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(done[0].title, "demo.prj (40 labels)");
    cupsFreeJobs(n, done);

    // Stopped part-way, the job is cancelled whole: nothing reaches the printer.
    CupsOneJobSink stopped(queue_, "demo.prj (40 labels)");
    result = RunRawJobs(
        RunOf(streams.size()), [&](const RunLabel& l) { return streams[l.Index]; }, stopped,
        [](uint64_t done, uint64_t) { return done < 10; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Sent, 0u);
    EXPECT_EQ(result.FirstUnsent, 1u);
    // The fixed wait gives a cancelled job time to reach the printer if it were going to. The
    // count must stay at the one job from the first run.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(printer.Jobs().size(), 1u);
}
