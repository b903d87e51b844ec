#include "printing/RawJob.h"

#include <cups/cups.h>

namespace vintrel {
namespace {

// How long to wait for the print server to answer a connection, in milliseconds.
constexpr int kConnectMs = 10000;

// libcups keeps the reason of the last IPP request; an HTTP-level failure may leave it
// empty, so the HTTP status stands in.
const char* Detail(http_status_t status) {
    const char* last = cupsLastErrorString();
    return last && *last ? last : httpStatus(status);
}

http_t* Connect() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                        kConnectMs, nullptr);
}

std::string NoServer() {
    return std::string("the print server \"") + cupsServer() + "\" does not answer";
}

// Statuses with which a scheduler refuses a new job because it holds too many already or
// is busy: waiting lets them pass.
bool IsNoRoom(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_NOT_POSSIBLE || status == IPP_STATUS_ERROR_BUSY ||
           status == IPP_STATUS_ERROR_TOO_MANY_JOBS;
}

}  // namespace

bool IsValidQueueName(const std::string& queue) {
    if (queue.empty() || queue.size() > 127) {
        return false;
    }
    for (unsigned char c : queue) {
        if (c <= ' ' || c == 0x7F || c == '/' || c == '\\' || c == '#' || c == '?' || c == '\'' ||
            c == '"' || c == '@') {
            return false;
        }
    }
    return true;
}

RawJobStream::RawJobStream(std::string queue, std::string title)
    : queue_(std::move(queue)), title_(std::move(title)) {}

RawJobStream::~RawJobStream() {
    Abandon();
    if (http_) {
        httpClose(http_);
    }
}

RawJobResult RawJobStream::Fail(const std::string& stage, const char* detail) {
    std::string reason = "Printer \"" + queue_ + "\": " + stage;
    if (detail && *detail) {
        reason += ": ";
        reason += detail;
    }
    return {false, reason, false};
}

void RawJobStream::Abandon() {
    if (job_ > 0 && http_) {
        cupsCancelJob2(http_, queue_.c_str(), job_, 0);
    }
    job_ = 0;
}

RawJobResult RawJobStream::Begin() {
    if (!IsValidQueueName(queue_)) {
        return {false, "\"" + queue_ + "\" is not a printer queue name", false};
    }
    // A connection of our own: the reason for a failure is known, and nothing of a failed job
    // is left on a connection the next job would share.
    if (!http_) {
        http_ = Connect();
    }
    if (!http_) {
        RawJobResult gone = Fail(NoServer(), nullptr);
        gone.ServerGone = true;
        return gone;
    }
    const char* name = queue_.c_str();
    job_ = cupsCreateJob(http_, name, title_.c_str(), 0, nullptr);
    if (job_ <= 0) {
        job_ = 0;
        // The reason is taken before anything else is asked: the next request replaces it.
        ipp_status_t status = cupsLastError();
        std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
        // libcups answers a missing queue with a stale system error; say what it is. A
        // server that is only full is not asked: it answers as it always does.
        if (!IsNoRoom(status)) {
            cups_dest_t* dest = cupsGetNamedDest(http_, name, nullptr);
            if (!dest && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
                return Fail(std::string("there is no such printer on \"") + cupsServer() + "\"",
                            nullptr);
            }
            if (!dest) {
                // The queue was there when the run began: the server went away (a restart).
                RawJobResult gone =
                    Fail(std::string("the print server \"") + cupsServer() + "\" stopped answering",
                         nullptr);
                gone.ServerGone = true;
                return gone;
            }
            cupsFreeDests(1, dest);
        }
        RawJobResult result = Fail("the job could not be created",
                                   (reason + " (" + ippErrorString(status) + ")").c_str());
        result.NoRoom = IsNoRoom(status);
        return result;
    }
    http_status_t status = cupsStartDocument(http_, name, job_, title_.c_str(), CUPS_FORMAT_RAW, 1);
    if (status != HTTP_STATUS_CONTINUE) {
        RawJobResult result = Fail("the document could not be started", Detail(status));
        Abandon();
        return result;
    }
    return {true, {}, false};
}

RawJobResult RawJobStream::Write(const std::string& bytes) {
    if (job_ <= 0) {
        return Fail("the label could not be sent", "the job was not started");
    }
    if (bytes.empty()) {
        return {true, {}, false};
    }
    http_status_t status = cupsWriteRequestData(http_, bytes.data(), bytes.size());
    if (status != HTTP_STATUS_CONTINUE) {
        RawJobResult result = Fail("the label could not be sent", Detail(status));
        Abandon();
        return result;
    }
    return {true, {}, false};
}

RawJobResult RawJobStream::End() {
    if (job_ <= 0) {
        return Fail("the job was not accepted", "the job was not started");
    }
    if (cupsFinishDocument(http_, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        RawJobResult result = Fail("the job was not accepted", cupsLastErrorString());
        Abandon();
        return result;
    }
    RawJobResult done{true, {}, false};
    done.JobId = job_;
    job_ = 0;  // the printer's now: never cancelled
    return done;
}

RawJobResult SendRawJob(const std::string& queue, const std::string& bytes) {
    if (!IsValidQueueName(queue)) {
        return {false, "\"" + queue + "\" is not a printer queue name", false};
    }
    // CUPS refuses a job without data ("No file in print request"); an empty stream has
    // nothing to print, which is not a failure.
    if (bytes.empty()) {
        return {true, {}, false};
    }
    RawJobStream job(queue, kRawJobTitle);
    RawJobResult result = job.Begin();
    if (result.Ok) {
        result = job.Write(bytes);
    }
    if (result.Ok) {
        result = job.End();
    }
    return result;
}

int64_t ActiveJobCount(std::string& error) {
    http_t* http = Connect();
    if (!http) {
        error = NoServer();
        return -1;
    }
    // Only the job ids: a full listing of hundreds of jobs several times a second would load
    // the scheduler that is meant to be printing them.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 "not-completed");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-id");
    ipp_t* response = cupsDoRequest(http, request, "/");
    int64_t count = -1;
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        count = 0;
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            const char* name = ippGetName(a);
            if (name && std::string(name) == "job-id") {
                ++count;
            }
        }
    } else {
        error = cupsLastErrorString() ? cupsLastErrorString() : "no answer";
    }
    ippDelete(response);
    httpClose(http);
    return count;
}

std::string CheckRawQueue(const std::string& queue) {
    if (!IsValidQueueName(queue)) {
        return "\"" + queue + "\" is not a printer queue name";
    }
    // A local socket is named by its path, a server by its host and port.
    std::string server = cupsServer();
    if (server.empty() || server[0] != '/') {
        server += ":" + std::to_string(ippPort());
    }
    http_t* http = Connect();
    if (!http) {
        return "no print server at " + server;
    }
    cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
    httpClose(http);
    if (!dest) {
        return "no queue named " + queue + " on " + server;
    }
    cupsFreeDests(1, dest);
    return {};
}

}  // namespace vintrel
