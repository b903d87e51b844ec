#pragma once
// One raw print job through CUPS: the bytes reach the printer exactly as given, with no
// filter in between (the dot-matrix label streams carry their own control codes).

#include <string>

namespace vintrel {

struct RawJobResult {
    bool Ok = false;
    std::string Reason;  // why the job failed; empty on success
};

// The job title every raw label job carries.
inline constexpr const char* kRawJobTitle = "My Document";

// Whether a text can name a CUPS queue: 1 to 127 printable characters, none of them a
// blank, '/', '\\', '#', '?', a quote or '@' (CUPS refuses such names; '/' would reach another
// resource on the server).
bool IsValidQueueName(const std::string& queue);

// Sends bytes as one job of format raw to the queue on the CUPS server libcups is set to
// (CUPS_SERVER, cupsSetServer, else the system's), over a connection of its own that waits
// at most 10 s for the server. A job that fails after it was created is cancelled, so that
// nothing half-sent stays held in the queue. An empty stream is sent as no job at all
// (CUPS takes no job without data) and counts as sent.
RawJobResult SendRawJob(const std::string& queue, const std::string& bytes);

}  // namespace vintrel
