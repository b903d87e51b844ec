#include "printing/RawJob.h"

#include <cups/cups.h>

namespace vintrel {
namespace {

RawJobResult Failed(const std::string& queue, const char* stage, const char* detail) {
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
    const char* name = queue.c_str();
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name, kRawJobTitle, 0, nullptr);
    if (job <= 0) {
        return Failed(queue, "the job could not be created", cupsLastErrorString());
    }
    // A job that fails after it was created is cancelled (as cupsPrintFiles does), keeping
    // the reason of the step that failed, not the cancel's.
    auto abandon = [&](RawJobResult result) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name, job, 0);
        return result;
    };
    http_status_t status =
        cupsStartDocument(CUPS_HTTP_DEFAULT, name, job, kRawJobTitle, CUPS_FORMAT_RAW, 1);
    if (status != HTTP_STATUS_CONTINUE) {
        return abandon(Failed(queue, "the document could not be started", Detail(status)));
    }
    // A zero-length write could end the chunked request early; an empty stream sends nothing.
    if (!bytes.empty()) {
        status = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size());
        if (status != HTTP_STATUS_CONTINUE) {
            return abandon(Failed(queue, "the label could not be sent", Detail(status)));
        }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name) > IPP_STATUS_OK_CONFLICTING) {
        return abandon(Failed(queue, "the job was not accepted", cupsLastErrorString()));
    }
    return {true, {}};
}

}  // namespace vintrel
