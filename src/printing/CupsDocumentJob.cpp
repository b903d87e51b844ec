/*
 * Wraps one CUPS PDF job as a ByteStream. Begin creates the job and starts its single document,
 * Write gathers bytes into a buffer that Flush sends once it reaches 64 KiB, and End sends the
 * rest and closes the document. open_ marks the span between a started job and End or Cancel, and
 * Fail and the destructor cancel only inside that span. Send runs the whole order around a
 * caller's writer.
 */
#include "printing/CupsDocumentJob.h"

#include "printing/RawJob.h"

#include <cups/cups.h>

namespace vintrel {
namespace {

// Bytes gathered before they go to the server: the PDF writer writes in small pieces, and
// each piece would be a chunk of its own on the wire.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

CupsDocumentJob::CupsDocumentJob(std::string queue, std::string title, JobOptions options)
    : queue_(std::move(queue)), title_(std::move(title)), options_(std::move(options)) {}

CupsDocumentJob::~CupsDocumentJob() {
    if (open_) {
        Cancel();
    }
    // Drop runs even after End or Cancel, and does nothing when the connection is already gone.
    Drop();
}

std::string CupsDocumentJob::Name() const {
    return id_ > 0 ? JobName(queue_, id_) : std::string();
}

bool CupsDocumentJob::Fail(const std::string& stage) {
    const char* last = cupsLastErrorString();
    error_ = "printer \"" + queue_ + "\": " + stage;
    if (last && *last) {
        error_ += ": ";
        error_ += last;
    }
    // Fail ends with a cancel whenever a job is open, so callers can return its result straight
    // away.
    if (open_) {
        Cancel();
    }
    return false;
}

void CupsDocumentJob::Drop() {
    if (http_) {
        httpClose(http_);
        http_ = nullptr;
    }
}

bool CupsDocumentJob::Begin() {
    if (!IsValidQueueName(queue_)) {
        error_ = "\"" + queue_ + "\" is not a printer queue name";
        return false;
    }
    http_ = ConnectToPrintServer();
    if (!http_) {
        error_ = "the print server " + PrintServerName() + " cannot be reached";
        return false;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : options_) {
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    }
    id_ = cupsCreateJob(http_, queue_.c_str(), title_.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id_ <= 0) {
        // Reset so that Name stays empty and Cancel never withdraws a job number the server did
        // not give.
        id_ = 0;
        return Fail("the job could not be created");
    }
    // The job is marked open before its document starts, so a failed start below cancels the job
    // just created.
    open_ = true;
    if (cupsStartDocument(http_, queue_.c_str(), id_, title_.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return Fail("the document could not be started");
    }
    return true;
}

bool CupsDocumentJob::Write(const char* data, size_t size) {
    if (!open_) {
        // The reason of an earlier failure is kept rather than replaced.
        if (error_.empty()) {
            error_ = "printer \"" + queue_ + "\": the job is not open";
        }
        return false;
    }
    buffer_.append(data, size);
    // Flushes only when the buffer reaches kChunk; End sends whatever is left.
    return buffer_.size() < kChunk || Flush();
}

bool CupsDocumentJob::Flush() {
    if (!open_) {
        return false;
    }
    if (buffer_.empty()) {
        return true;
    }
    if (cupsWriteRequestData(http_, buffer_.data(), buffer_.size()) != HTTP_STATUS_CONTINUE) {
        return Fail("the pages could not be sent");
    }
    sent_ += buffer_.size();
    buffer_.clear();
    return true;
}

bool CupsDocumentJob::End() {
    if (!open_ || !Flush()) {
        return false;
    }
    // Status codes above OK_CONFLICTING are errors; open_ is still set at that point, so Fail
    // cancels the job.
    if (cupsFinishDocument(http_, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        return Fail("the job was not accepted");
    }
    open_ = false;  // the printer's now: never cancelled
    Drop();
    return true;
}

bool CupsDocumentJob::Cancel() {
    if (!open_) {
        return false;
    }
    // Cleared first so that a later Cancel, End or the destructor finds nothing open.
    open_ = false;
    buffer_.clear();
    // The cancel goes first, over its own connection; dropping the half-sent document after
    // it leaves the server nothing it could print.
    bool cancelled = id_ > 0 && CancelJob(queue_, id_);
    Drop();
    return cancelled;
}

OutputResult CupsDocumentJob::Send(const std::function<OutputResult(ByteStream& out)>& write) {
    if (!Begin()) {
        OutputResult failed;
        failed.Error = error_;
        return failed;
    }
    OutputResult out = write(*this);
    if (out.Cancelled || !out.Ok) {
        Cancel();
    } else if (!End()) {
        out.Ok = false;
        out.Error = error_;
    }
    return out;
}

}  // namespace vintrel
