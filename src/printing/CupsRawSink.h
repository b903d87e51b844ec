#pragma once
// Raw runs to a CUPS queue: every label a job of its own titled "My Document"
// (CupsRawSink), or the whole run as one job (CupsOneJobSink).
//
// A scheduler holds a limited number of jobs (500 by default) and refuses new ones while it
// is full or busy. Such a refusal queues nothing, so the sink waits for the queue to drain
// and sends the same label again: the labels reach the printer all and in order, and a run
// never leaves a hole that continuous stock could not be fed back into.

#include "printing/RawJob.h"
#include "printing/RawSink.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace vintrel {

// Told, about every poll while a sink waits for room, how many jobs the server still holds;
// answering false gives up waiting (the label fails as "stopped").
using QueueWaitNotice = std::function<bool(int64_t jobsWaiting)>;

struct QueueWaitLimits {
    std::chrono::milliseconds Poll{200};
    // Waiting ends in failure when the server's jobs have not gone down for this long: a
    // stopped printer never drains.
    std::chrono::milliseconds Stall{120000};
};

// Sends through make() until the server takes it; waits for room between refusals. True when
// it was taken; false with the server's reason (or why waiting ended) in error, and
// serverGone set when the server stopped answering while it was waited for.
bool SendWithRoom(const std::function<RawJobResult()>& make, const QueueWaitNotice& notice,
                  const QueueWaitLimits& limits, std::string& error, bool* serverGone = nullptr);

// Each label a job of its own. The sink also learns, about once a second, which of its
// jobs the server has completed, so that a run whose server went away can say up to which
// label the printing is confirmed (the server may lose jobs it had only accepted).
class CupsRawSink : public RawSink {
public:
    explicit CupsRawSink(std::string queue, QueueWaitNotice notice = {},
                         QueueWaitLimits limits = {})
        : queue_(std::move(queue)), notice_(std::move(notice)), limits_(limits) {}
    std::string Destination() const override { return queue_; }

    // Asks the server about the oldest jobs not yet confirmed (a few at most).
    void ConfirmCompleted();
    // How many of the first labels sent the server confirmed as completed, all in a row.
    uint64_t ConfirmedCount() const { return confirmed_; }
    // A label failed because the print server stopped answering.
    bool ServerGone() const { return serverGone_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;

private:
    std::string queue_;
    QueueWaitNotice notice_;
    QueueWaitLimits limits_;
    struct SentJob {
        uint64_t Label;  // from 1, in the order sent
        int Id;
    };
    std::deque<SentJob> unconfirmed_;
    uint64_t confirmed_ = 0;
    bool serverGone_ = false;
    std::chrono::steady_clock::time_point lastConfirm_{};
};

// The run's streams, the same bytes in the same order, as one job of its own title. Nothing
// prints until the run finishes: a job that fails or is stopped part-way is cancelled whole.
class CupsOneJobSink : public RawSink {
public:
    CupsOneJobSink(std::string queue, std::string title, QueueWaitNotice notice = {},
                   QueueWaitLimits limits = {});
    ~CupsOneJobSink() override;
    std::string Destination() const override { return queue_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;
    bool DoFinish(std::string& error) override;
    void DoStop() override;

private:
    std::string queue_;
    std::unique_ptr<RawJobStream> job_;
    bool stopped_ = false;
    QueueWaitNotice notice_;
    QueueWaitLimits limits_;
    bool broken_ = false;
};

}  // namespace vintrel
