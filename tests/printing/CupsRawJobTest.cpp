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

using namespace vintrel;
using namespace std::chrono_literals;

class CupsRawJob : public ::testing::Test {
protected:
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
    for (int i = 0; i < 70000; ++i) {
        big += char(i * 7 % 256);
    }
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
    in.Containers = {int32_t(streams.size())};
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    CupsRawSink sink("labels");
    RawRunResult result = RunRawJobs(
        PrintRun(in), [&](const RunLabel& l) { return streams[l.Index]; }, sink);
    EXPECT_EQ(result.Sent, 5u) << result.FirstError;
    EXPECT_EQ(result.Failed, 0u);
    EXPECT_TRUE(reporter.messages.empty());

    std::vector<std::string> jobs = printer.WaitForJobs(streams.size(), 60s);
    ASSERT_EQ(jobs.size(), streams.size()) << cups_->Log();
    for (size_t i = 0; i < streams.size(); ++i) {
        EXPECT_EQ(jobs[i], streams[i]) << "job " << i;
    }

    // An empty stream prints nothing and makes no job (CUPS would refuse it).
    EXPECT_TRUE(SendRawJob("labels", "").Ok);

    // Each job went through the scheduler titled "My Document", as raw data.
    ASSERT_TRUE(cups_->WaitUntilIdle("labels", 30s));
    cups_job_t* done = nullptr;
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
    EXPECT_EQ(reporter.messages[0].text.rfind("2 of 2 labels did not reach \"no-such-queue\": ", 0),
              0u)
        << reporter.messages[0].text;

    // A name that cannot be a queue never reaches the server.
    for (const char* bad : {"", "a/b", "../admin", "x y", "q#1"}) {
        RawJobResult r = SendRawJob(bad, "x");
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Reason.find("is not a printer queue name"), std::string::npos) << bad;
    }
}

TEST_F(CupsRawJob, NoServerFailsWithAReason) {
    // A server that is not there answers at once: the connection is refused.
    cupsSetServer((cups_->Dir() + "/absent.sock").c_str());
    RawJobResult r = SendRawJob("labels", "x");
    cupsSetServer(cups_->Socket().c_str());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Reason, "Printer \"labels\": the print server \"" + cups_->Dir() +
                            "/absent.sock\" does not answer")
        << r.Reason;
}
