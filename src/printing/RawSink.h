#pragma once
// Where the byte streams of a raw run go, one label at a time: a CUPS queue (one job per
// label) or a file or device (all streams one after another). The sink counts what failed so
// that the end of the run can say so; a failed label never stops the run.

#include <cstdint>
#include <string>

namespace vintrel {

class RawSink {
public:
    virtual ~RawSink() = default;

    // Hands one label's stream on; false when it did not get there.
    bool Send(const std::string& bytes);
    // Ends the run; false when what was sent is lost after all (a file that could not be
    // put in place). Sends after Finish fail.
    bool Finish();
    // Ends a run stopped part-way: what the sink has already printed stays printed; a sink
    // that prints nothing until the end (one job for the whole run) prints nothing at all.
    bool Stop();

    uint64_t SentCount() const { return sent_; }
    uint64_t FailedCount() const { return failed_; }
    // The reason of the first failure; the rest of a run usually fails the same way.
    const std::string& FirstError() const { return firstError_; }
    // Names the destination in messages: the queue or the path.
    virtual std::string Destination() const = 0;

protected:
    // Each returns false with the reason in error.
    virtual bool DoSend(const std::string& bytes, std::string& error) = 0;
    virtual bool DoFinish(std::string& error) {
        (void)error;
        return true;
    }
    // Called by Stop before DoFinish.
    virtual void DoStop() {}

private:
    void NoteFailure(const std::string& error);

    uint64_t sent_ = 0;
    uint64_t failed_ = 0;
    std::string firstError_;
    bool finished_ = false;
    bool finishedOk_ = false;
};

}  // namespace vintrel
