#include "printing/RawJob.h"

#include <cups/cups.h>

namespace vintrel {
namespace {

// How long to wait for the print server to answer a connection, in milliseconds.
constexpr int kConnectMs = 10000;

RawJobResult Failed(const std::string& queue, const std::string& stage, const char* detail) {
    std::string reason = "Printer \"" + queue + "\": " + stage;
    if (detail && *detail) {
        reason += ": ";
        reason += detail;
    }
    return {false, reason};
}

// libcups keeps the reason of the last IPP request; an HTTP-level failure may leave it
// empty, so the HTTP status stands in.
const char* Detail(http_status_t status) {
    const char* last = cupsLastErrorString();
    return last && *last ? last : httpStatus(status);
}

class Connection {
public:
    Connection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectMs, nullptr)) {}
    ~Connection() {
        if (http_) {
            httpClose(http_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }

private:
    http_t* http_;
};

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

RawJobResult SendRawJob(const std::string& queue, const std::string& bytes) {
    if (!IsValidQueueName(queue)) {
        return {false, "\"" + queue + "\" is not a printer queue name"};
    }
    // CUPS refuses a job without data ("No file in print request"); an empty stream has
    // nothing to print, which is not a failure.
    if (bytes.empty()) {
        return {true, {}};
    }
    // A connection of our own: the reason for a failure is known, and nothing of a failed job
    // is left on a connection the next job would share.
    Connection connection;
    http_t* http = connection.get();
    if (!http) {
        return Failed(queue,
                      std::string("the print server \"") + cupsServer() + "\" does not answer",
                      nullptr);
    }
    const char* name = queue.c_str();
    int job = cupsCreateJob(http, name, kRawJobTitle, 0, nullptr);
    if (job <= 0) {
        // libcups answers a missing queue with a stale system error; say what it is.
        if (cups_dest_t* dest = cupsGetNamedDest(http, name, nullptr)) {
            cupsFreeDests(1, dest);
            return Failed(queue, "the job could not be created", cupsLastErrorString());
        }
        return Failed(queue, std::string("there is no such printer on \"") + cupsServer() + "\"",
                      nullptr);
    }
    // A job that fails after it was created is cancelled (as cupsPrintFiles does), keeping
    // the reason of the step that failed, not the cancel's.
    auto abandon = [&](RawJobResult result) {
        cupsCancelJob2(http, name, job, 0);
        return result;
    };
    http_status_t status = cupsStartDocument(http, name, job, kRawJobTitle, CUPS_FORMAT_RAW, 1);
    if (status != HTTP_STATUS_CONTINUE) {
        return abandon(Failed(queue, "the document could not be started", Detail(status)));
    }
    status = cupsWriteRequestData(http, bytes.data(), bytes.size());
    if (status != HTTP_STATUS_CONTINUE) {
        return abandon(Failed(queue, "the label could not be sent", Detail(status)));
    }
    if (cupsFinishDocument(http, name) > IPP_STATUS_OK_CONFLICTING) {
        return abandon(Failed(queue, "the job was not accepted", cupsLastErrorString()));
    }
    return {true, {}};
}

}  // namespace vintrel
