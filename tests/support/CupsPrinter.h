#pragma once
// A private CUPS server whose raw queues all hand their jobs to one loopback "printer": what
// a test that prints to a queue needs, set up in one line.
//
//   test::CupsPrinter cups(20, 120s);
//   ASSERT_TRUE(cups.Ok()) << cups.Error();
//   ASSERT_TRUE(cups.AddQueue("laser", &error)) << error;
//   ... cups.Printer().WaitForJobs(1, 60s)

#include "support/LoopbackListener.h"
#include "support/PrivateCups.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vintrel::test {

class CupsPrinter {
public:
    // maxJobs and keep: what the loopback printer holds, and for how long it listens.
    CupsPrinter(size_t maxJobs, std::chrono::seconds keep) : printer_(maxJobs, keep) {}

    bool Ok() const { return cups_.Ok() && printer_.Ok(); }
    std::string Error() const { return cups_.Ok() ? printer_.Error() : cups_.Error(); }

    // Adds an enabled raw queue printing to the loopback printer.
    bool AddQueue(const std::string& name, std::string* error = nullptr) {
        return cups_.AddRawQueue(name, printer_.Port(), error);
    }
    // Makes the queue the server's default destination.
    bool MakeDefault(const std::string& name, std::string* error = nullptr) {
        return cups_.MakeDefault(name, error);
    }

    PrivateCups& Cups() { return cups_; }
    LoopbackListener& Printer() { return printer_; }
    std::string Log() { return cups_.Log(); }
    std::string ServerEnv() const { return cups_.ServerEnv(); }

private:
    PrivateCups cups_;
    LoopbackListener printer_;
};

// A job as the server lists it.
struct QueueJob {
    int id = 0;
    std::string title;
    std::string format;
    int priority = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// Every job the server has had on the queue, in the order made.
inline std::vector<QueueJob> QueueJobs(const std::string& queue) {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<QueueJob> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({jobs[i].id, jobs[i].title ? jobs[i].title : "",
                       jobs[i].format ? jobs[i].format : "", jobs[i].priority, jobs[i].state});
    }
    cupsFreeJobs(n, jobs);
    std::sort(out.begin(), out.end(),
              [](const QueueJob& a, const QueueJob& b) { return a.id < b.id; });
    return out;
}

}  // namespace vintrel::test
