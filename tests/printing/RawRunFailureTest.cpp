// A raw run that fails part-way: it stops at the failed label and names it, so a reprint
// from there leaves no gap.

#include "printing/RawRun.h"

#include "platform/Reporter.h"
#include "printing/RawSink.h"

#include <gtest/gtest.h>

using namespace vintrel;

namespace {

// Takes labels until the one numbered failAt (from 1 among those it is handed), then refuses.
class FailingSink : public RawSink {
public:
    explicit FailingSink(uint64_t failAt) : failAt_(failAt) {}
    std::string Destination() const override { return "queue"; }
    std::vector<std::string> got;

protected:
    bool DoSend(const std::string& bytes, std::string& error) override {
        if (++handed_ >= failAt_) {
            error = "Printer \"queue\": the job could not be created: Too many active jobs.";
            return false;
        }
        got.push_back(bytes);
        return true;
    }

private:
    uint64_t failAt_;
    uint64_t handed_ = 0;
};

}  // namespace

TEST(RawRunFailure, StopsAtTheFirstFailedLabelAndNamesItsPlaceInTheRun) {
    struct Case {
        const char* what;
        uint64_t rangeFirst;
        uint64_t failAt;
        uint64_t sent;
        uint64_t firstUnsent;
    } cases[] = {
        {"whole run, fails at the 4th", 0, 4, 3, 4},
        {"whole run, fails at once", 0, 1, 0, 1},
        {"labels 5-10, fails at the 3rd of them", 4, 3, 2, 7},
    };
    for (const Case& c : cases) {
        PrintRunInput in;
        in.Samples = 2;
        in.Containers = {5};
        in.RangeFirst = c.rangeFirst;
        PrintRun run(in);
        FailingSink sink(c.failAt);
        CollectingReporter reporter;
        ScopedReporter scope(reporter);
        RawRunResult r = RunRawJobs(
            run, [](const RunLabel& l) { return std::to_string(l.Index + 1); }, sink);
        EXPECT_EQ(r.Sent, c.sent) << c.what;
        EXPECT_EQ(r.Labels, run.LabelsToPrint()) << c.what;
        EXPECT_EQ(r.Failed, run.LabelsToPrint() - c.sent) << c.what;
        EXPECT_EQ(r.FirstUnsent, c.firstUnsent) << c.what;
        // Nothing was handed on after the failure: the printer has a prefix, no holes.
        ASSERT_EQ(sink.got.size(), c.sent) << c.what;
        for (size_t i = 0; i < sink.got.size(); ++i) {
            EXPECT_EQ(sink.got[i], std::to_string(c.rangeFirst + i + 1)) << c.what;
        }
        ASSERT_EQ(reporter.messages.size(), 1u) << c.what;
        const std::string& text = reporter.messages[0].text;
        EXPECT_NE(text.find("Too many active jobs."), std::string::npos) << text;
        EXPECT_NE(text.find("The first label not printed is number " +
                            std::to_string(c.firstUnsent) + " of the run."),
                  std::string::npos)
            << text;
    }
}
