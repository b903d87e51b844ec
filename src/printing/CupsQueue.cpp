/*
 * Talks to the CUPS server about queues and jobs. Each function that asks the server opens its own
 * connection through ConnectToPrintServer, makes its requests and closes the connection before
 * returning, so no state is shared between calls. AskQueue, QueueRefusalText and QueueWarningText
 * turn a queue's listing and state into an answer and its text. DestinationOptions,
 * DestinationOrigin and QueueResolution read a queue's options, margins and resolution. AskJob,
 * JobStateWord and CancelJob follow and withdraw a submitted job.
 */
#include "printing/CupsQueue.h"

#include "platform/Strings.h"
#include "printing/RawJob.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace vintrel {
namespace {

// How long to wait for the print server to answer a connection, in milliseconds.
constexpr int kConnectMs = 10000;

// What cupsGetNamedDest reports about a queue beside the user's options: its description
// and state, which are no options a job could carry.
bool IsDescription(const std::string& name) {
    static const std::set<std::string> names = {
        "auth-info-required",
        "device-uri",
        "job-sheets-default",
        "printer-commands",
        "printer-defaults",
        "printer-info",
        "printer-is-accepting-jobs",
        "printer-is-shared",
        "printer-is-temporary",
        "printer-location",
        "printer-make-and-model",
        "printer-mandatory-job-attributes",
        "printer-name",
        "printer-state",
        "printer-state-change-time",
        "printer-state-reasons",
        "printer-type",
        "printer-uri-supported",
    };
    // rfind from position 0 tests for a prefix, so every attribute beginning with "marker-" counts
    // as a description.
    return names.count(name) > 0 || name.rfind("marker-", 0) == 0;
}

// The text of every value of an attribute, joined by ", "; empty when absent.
std::string Values(ipp_t* response, const char* name, ipp_tag_t tag) {
    ipp_attribute_t* a = ippFindAttribute(response, name, tag);
    std::string out;
    // A missing attribute leaves a null pointer and so an empty text; empty values are skipped so
    // that no stray separator appears.
    for (int i = 0; a && i < ippGetCount(a); ++i) {
        const char* v = ippGetString(a, i, nullptr);
        if (v && *v) {
            out += (out.empty() ? "" : ", ") + std::string(v);
        }
    }
    return out;
}

std::string PrinterUri(const std::string& queue) {
    char uri[1024];
    // HTTP_URI_CODING_ALL has the queue name escaped as the path needs.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    return uri;
}

// Asks for some of a printer's attributes; null when the server did not answer with them.
ipp_t* PrinterAttributes(http_t* http, const std::string& uri, const char* const* names,
                         int count) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count,
                  nullptr, names);
    // cupsDoRequest frees the request; only the response, when there is one, is the caller's to
    // delete.
    ipp_t* response = cupsDoRequest(http, request, "/");
    // Statuses above OK_CONFLICTING are errors, so a refused request counts as no answer and its
    // response is freed here.
    if (response && ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        return nullptr;
    }
    return response;
}

std::string StateMessage(ipp_t* response) {
    std::string message = Values(response, "printer-state-message", IPP_TAG_TEXT);
    if (message.empty()) {
        // The reasons say something only when they are not "none".
        std::string reasons = Values(response, "printer-state-reasons", IPP_TAG_KEYWORD);
        // The comparison is with the whole joined text, so only a lone "none" is dropped.
        if (reasons != "none") {
            message = reasons;
        }
    }
    return message;
}

}  // namespace

http_t* ConnectToPrintServer() {
    // Opens a blocking connection with a 10-second timeout to the server and port named by the
    // CUPS client settings; the caller closes it with httpClose.
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                        kConnectMs, nullptr);
}

std::string PrintServerName() {
    std::string server = cupsServer();
    // A server path beginning with '/' is a local domain socket and gets no port; "localhost"
    // becomes "localhost:631" when ippPort gives 631.
    if (server.empty() || server[0] != '/') {
        server += ":" + std::to_string(ippPort());
    }
    return server;
}

std::string DefaultDestination() {
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return {};
    }
    std::string name;
    // A null name asks for the user's default destination; when there is none, or no server, the
    // name stays empty.
    if (cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr)) {
        name = dest->name ? dest->name : "";
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return name;
}

QueueState AskQueue(const std::string& queue) {
    QueueState state;
    state.Server = PrintServerName();
    // Checks run from cheapest to dearest: the name, the connection, the queue's listing, then its
    // live state. The first failure is the answer.
    if (!IsValidQueueName(queue)) {
        state.answer = QueueState::Answer::BadName;
        return state;
    }
    http_t* http = ConnectToPrintServer();
    if (!http) {
        state.answer = QueueState::Answer::NoServer;
        return state;
    }
    cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
    if (!dest) {
        httpClose(http);
        state.answer = QueueState::Answer::NoQueue;
        return state;
    }
    const char* supported =
        cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    // The text is copied into uri before the dest is freed, since supported points into the dest's
    // options; when no supported URI is listed, one is built from the queue name.
    std::string uri = supported && *supported ? supported : PrinterUri(queue);
    cupsFreeDests(1, dest);
    static const char* const names[] = {"printer-is-accepting-jobs", "printer-state",
                                        "printer-state-message", "printer-state-reasons"};
    ipp_t* response = PrinterAttributes(http, uri, names, 4);
    // The connection is closed as soon as the response is in, because the response does not depend
    // on it.
    httpClose(http);
    if (!response) {
        // The queue is listed but says nothing of its state: let the job creation answer.
        state.answer = QueueState::Answer::Ready;
        return state;
    }
    ipp_attribute_t* accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    state.Reason = StateMessage(response);
    // Refusing jobs outranks being stopped: a queue that does both is reported as NotAccepting,
    // and the reason text is attached either way.
    if (accepting && !ippGetBoolean(accepting, 0)) {
        state.answer = QueueState::Answer::NotAccepting;
    } else if (printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED) {
        state.answer = QueueState::Answer::Stopped;
    } else {
        state.answer = QueueState::Answer::Ready;
    }
    ippDelete(response);
    return state;
}

std::string QueueRefusalText(const std::string& queue, const QueueState& state) {
    switch (state.answer) {
        case QueueState::Answer::Ready:
        // A stopped printer still takes the job, so it is no refusal; QueueWarningText reports it
        // instead.
        case QueueState::Answer::Stopped:
            return {};
        case QueueState::Answer::NotAccepting:
            return "the queue " + queue + " on " + state.Server + " does not accept jobs: " +
                   (state.Reason.empty() ? std::string("the server gives no reason")
                                         : state.Reason);
        case QueueState::Answer::NoQueue:
            return "no queue named " + queue + " on " + state.Server;
        case QueueState::Answer::NoServer:
            return "the print server " + state.Server + " cannot be reached";
        case QueueState::Answer::BadName:
            return "\"" + queue + "\" is not a printer queue name";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string QueueWarningText(const std::string& queue, const QueueState& state) {
    if (state.answer != QueueState::Answer::Stopped) {
        return {};
    }
    return "the printer " + queue + " is stopped" +
           (state.Reason.empty() ? std::string() : " (" + state.Reason + ")") +
           ": the job will wait in its queue until the printer is started again";
}

JobOptions DestinationOptions(const std::string& queue) {
    JobOptions options;
    if (!IsValidQueueName(queue)) {
        return options;
    }
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return options;
    }
    if (cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr)) {
        for (int i = 0; i < dest->num_options; ++i) {
            const cups_option_t& o = dest->options[i];
            // Description and state entries are left out, as is any option lacking a name or
            // value, so that only options a job can carry remain.
            if (o.name && o.value && !IsDescription(o.name)) {
                // A name given twice keeps its last value.
                options[o.name] = o.value;
            }
        }
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return options;
}

std::string MediaName(bool continuous, double lengthInches) {
    if (!continuous) {
        return "na_letter_8.5x11in";
    }
    // A self-describing custom size; hundredths of an inch are finer than any label pitch.
    std::string length = Format("%.2f", lengthInches);
    while (length.back() == '0') {
        length.pop_back();
    }
    if (length.back() == '.') {
        length.pop_back();
    }
    return "custom_vintrel_5x" + length + "in";
}

PrintableOrigin DestinationOrigin(const std::string& queue) {
    PrintableOrigin origin;
    if (!IsValidQueueName(queue)) {
        return origin;
    }
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return origin;
    }
    if (cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr)) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
            cups_size_t size{};
            // Only the letter size's margins are asked for; when that size is not found or has no
            // width, the origin is left as constructed.
            if (cupsGetDestMediaByName(http, dest, info, "na_letter_8.5x11in",
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
                size.width > 0) {
                // Margins in hundredths of a millimetre.
                origin.LeftInches = size.left / 2540.0;
                // With 2540 hundredths of a millimetre to the inch, a top margin of 635 is 0.25
                // inch.
                origin.TopInches = size.top / 2540.0;
            }
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return origin;
}

int ResolutionDots(const std::string& value) {
    int x = 0, y = 0;
    char unit[8] = {};
    // "600x600dpi" matches the first pattern; "600dpi" fails it at the 'x' and matches the second.
    // The vertical figure is ignored, and the unit holds at most 7 characters.
    if (std::sscanf(value.c_str(), "%dx%d%7s", &x, &y, unit) != 3 &&
        std::sscanf(value.c_str(), "%d%7s", &x, unit) != 2) {
        return 0;
    }
    // Zero, negative figures and figures above 100000 give 0, which callers read as no usable
    // value.
    if (x <= 0 || x > 100000) {
        return 0;
    }
    if (std::strcmp(unit, "dpi") == 0) {
        return x;
    }
    // Dots per centimetre are rounded to dots per inch: "118dpcm" gives 118 × 2.54 + 0.5 = 300.22,
    // so 300; any other unit gives 0.
    return std::strcmp(unit, "dpcm") == 0 ? int(x * 2.54 + 0.5) : 0;
}

int QueueResolution(const std::string& queue, const JobOptions& chosen) {
    constexpr int kUnsaid = 300;
    // Sources are tried in order: the resolution chosen for the job, the queue's kept option, the
    // server's default for the queue, then 300 dpi. Each is used only when it reads as positive.
    if (auto it = chosen.find("printer-resolution"); it != chosen.end()) {
        if (int dots = ResolutionDots(it->second); dots > 0) {
            return dots;
        }
    }
    if (!IsValidQueueName(queue)) {
        return kUnsaid;
    }
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return kUnsaid;
    }
    int dots = 0;
    if (cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr)) {
        if (const char* kept =
                cupsGetOption("printer-resolution", dest->num_options, dest->options)) {
            dots = ResolutionDots(kept);
        }
        if (dots == 0) {
            if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
                if (ipp_attribute_t* d =
                        cupsFindDestDefault(http, dest, info, "printer-resolution");
                    d && ippGetValueTag(d) == IPP_TAG_RESOLUTION) {
                    int y = 0;
                    ipp_res_t units = IPP_RES_PER_INCH;
                    const int x = ippGetResolution(d, 0, &y, &units);
                    // The resolution is rewritten as text so that ResolutionDots applies the same
                    // range check and dpcm rounding.
                    dots = ResolutionDots(std::to_string(x) +
                                          (units == IPP_RES_PER_INCH ? "dpi" : "dpcm"));
                }
                cupsFreeDestInfo(info);
            }
        }
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return dots > 0 ? dots : kUnsaid;
}

JobState AskJob(const std::string& queue, int jobId) {
    JobState job;
    http_t* http = ConnectToPrintServer();
    if (!http) {
        job.Error = "the print server " + PrintServerName() + " cannot be reached";
        return job;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[256];
    // The job is named by its number alone; the queue is needed only for the printer question
    // below.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    static const char* const names[] = {"job-state", "job-printer-state-message",
                                        "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  names);
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        // The reason is CUPS's last error text; the state is not assigned and stays as
        // constructed.
        job.Error = cupsLastErrorString() ? cupsLastErrorString() : "no answer";
        ippDelete(response);
        httpClose(http);
        return job;
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
        // A value that is none of the seven IPP job states leaves the state as constructed.
        switch (ippGetInteger(a, 0)) {
            case IPP_JSTATE_PENDING:
                job.state = JobState::State::Pending;
                break;
            case IPP_JSTATE_HELD:
                job.state = JobState::State::Held;
                break;
            case IPP_JSTATE_PROCESSING:
                job.state = JobState::State::Processing;
                break;
            case IPP_JSTATE_STOPPED:
                job.state = JobState::State::Stopped;
                break;
            case IPP_JSTATE_CANCELED:
                job.state = JobState::State::Cancelled;
                break;
            case IPP_JSTATE_ABORTED:
                job.state = JobState::State::Aborted;
                break;
            case IPP_JSTATE_COMPLETED:
                job.state = JobState::State::Completed;
                break;
            default:
                break;
        }
    }
    job.Message = Values(response, "job-printer-state-message", IPP_TAG_TEXT);
    ippDelete(response);
    // The connection is still open for this second request, which uses the URI built from the
    // queue name. For an aborted job the printer's message replaces the job's own; for any other
    // job this branch takes, the message goes into PrinterMessage beside it.
    if (job.state == JobState::State::Aborted || !job.Ended()) {
        // The printer's own word on why it gave up, or why the job waits, is what a person
        // can act on.
        static const char* const printer[] = {"printer-state-message", "printer-state-reasons"};
        if (ipp_t* p = PrinterAttributes(http, PrinterUri(queue), printer, 2)) {
            if (std::string message = StateMessage(p); !message.empty()) {
                (job.state == JobState::State::Aborted ? job.Message : job.PrinterMessage) =
                    message;
            }
            ippDelete(p);
        }
    }
    httpClose(http);
    return job;
}

const char* JobStateWord(JobState::State state) {
    switch (state) {
        case JobState::State::Unknown:
            return "unknown";
        case JobState::State::Pending:
            return "pending";
        case JobState::State::Held:
            return "held";
        case JobState::State::Processing:
            return "processing";
        case JobState::State::Stopped:
            return "stopped";
        case JobState::State::Cancelled:
            return "cancelled";
        case JobState::State::Aborted:
            return "aborted";
        case JobState::State::Completed:
            return "completed";
    }
    return "unknown";
}

std::string JobName(const std::string& queue, int jobId) {
    return queue + "-" + std::to_string(jobId);
}

bool CancelJob(const std::string& queue, int jobId) {
    http_t* http = ConnectToPrintServer();
    if (!http) {
        return false;
    }
    // A fourth argument of 0 cancels the job without purging it, and any status up to
    // OK_CONFLICTING counts as success. The request goes over a connection of its own, not one
    // that is in the middle of sending a document.
    bool ok = cupsCancelJob2(http, queue.c_str(), jobId, 0) <= IPP_STATUS_OK_CONFLICTING;
    httpClose(http);
    return ok;
}

}  // namespace vintrel
