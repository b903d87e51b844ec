#pragma once
// Raw print jobs through CUPS: the bytes reach the printer exactly as given, with no filter
// in between (the dot-matrix label streams carry their own control codes).

#include <cstdint>
#include <string>

typedef struct _http_s http_t;

namespace vintrel {

struct RawJobResult {
    bool Ok = false;
    std::string Reason;  // why the job failed; empty on success
    // The server refused to create the job for want of room (too many jobs, busy): nothing
    // was queued, and the same job may be tried again once the queue has drained.
    bool NoRoom = false;
    // The print server stopped answering part-way: what it had accepted may be lost.
    bool ServerGone = false;
    int JobId = 0;  // the job the server accepted (End, SendRawJob)
};

// The job title every per-label raw job carries.
inline constexpr const char* kRawJobTitle = "My Document";

// Whether a text can name a CUPS queue: 1 to 127 printable characters, none of them a
// blank, '/', '\\', '#', '?', a quote or '@' (CUPS refuses such names; '/' would reach another
// resource on the server).
bool IsValidQueueName(const std::string& queue);

// One raw job written in pieces: Begin creates it, Write streams bytes into it, End hands it
// to the printer. Talks to the CUPS server libcups is set to (CUPS_SERVER, cupsSetServer,
// else the system's) over a connection of its own that waits at most 10 s for the server. A
// job that fails after it was created, or is dropped before End, is cancelled, so that
// nothing half-sent is printed or stays held in the queue.
class RawJobStream {
public:
    RawJobStream(std::string queue, std::string title);
    ~RawJobStream();
    RawJobStream(const RawJobStream&) = delete;
    RawJobStream& operator=(const RawJobStream&) = delete;

    RawJobResult Begin();
    RawJobResult Write(const std::string& bytes);
    RawJobResult End();
    bool Started() const { return job_ > 0; }

private:
    RawJobResult Fail(const std::string& stage, const char* detail);
    void Abandon();

    std::string queue_;
    std::string title_;
    http_t* http_ = nullptr;
    int job_ = 0;
};

// Sends bytes as one job of format raw titled "My Document". An empty stream is sent as no job
// at all (CUPS takes no job without data) and counts as sent.
RawJobResult SendRawJob(const std::string& queue, const std::string& bytes);

// Asks the print server once whether the queue exists, before a run sends anything: empty
// when it does, else the reason in one line ("no print server at localhost:631", "no queue
// named Q on localhost:631").
std::string CheckRawQueue(const std::string& queue);

// Jobs not yet completed on the whole server (the scheduler's limit counts them all), or -1
// with the reason in error when the server cannot be asked.
int64_t ActiveJobCount(std::string& error);

}  // namespace vintrel
