#pragma once
// A drawn run as one CUPS job of format application/pdf: Begin creates the job with its
// options, the PDF writer streams the document into it as it draws, End closes the document
// and hands the job to the printer. The server prints nothing before the document is closed,
// so Cancel before End (a stopped run, a failed write) leaves nothing printed: the job is
// cancelled at the server over a connection of its own first, and only then is the
// half-sent document dropped. A job dropped without End is cancelled the same way.

#include "printing/CupsQueue.h"
#include "printing/DrawnOutput.h"
#include "printing/OutputResult.h"

#include <functional>

#include <string>

namespace vintrel {

class CupsDocumentJob : public ByteStream {
public:
    CupsDocumentJob(std::string queue, std::string title, JobOptions options);
    ~CupsDocumentJob() override;
    CupsDocumentJob(const CupsDocumentJob&) = delete;
    CupsDocumentJob& operator=(const CupsDocumentJob&) = delete;

    // Creates the job and starts its document; false with the reason in Error().
    bool Begin();
    bool Write(const char* data, size_t size) override;
    bool Flush() override;
    // Closes the document: the job is the printer's now. False with the reason in Error().
    bool End();
    // Withdraws a job whose document is still open; true when the server confirmed.
    bool Cancel();
    void Abandon() override { Cancel(); }

    // Begins the job, has write put the whole document into it and hands the job to the
    // printer; a document write did not finish (stopped, or failed) is cancelled at the
    // server instead. The result is write's, failed with the job's reason when the job
    // itself could not be begun or closed.
    OutputResult Send(const std::function<OutputResult(ByteStream& out)>& write);

    int Id() const { return id_; }
    // "labels-42"; empty before the job exists.
    std::string Name() const;
    std::string Error() const override { return error_; }
    const std::string& Queue() const { return queue_; }
    // Bytes handed to the server so far.
    uint64_t BytesSent() const { return sent_; }

private:
    bool Fail(const std::string& stage);
    void Drop();

    std::string queue_;
    std::string title_;
    JobOptions options_;
    http_t* http_ = nullptr;
    int id_ = 0;
    bool open_ = false;  // the document is being sent
    std::string buffer_;
    std::string error_;
    uint64_t sent_ = 0;
};

}  // namespace vintrel
