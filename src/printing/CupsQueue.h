#pragma once
// What Vintrel asks a CUPS server about a queue and its jobs: whether the queue is there and
// takes jobs before a run sends anything, the options a job to it carries, where its printable
// area begins, and how a job sent to it is getting on. Each question opens a connection of its
// own to the server libcups is set to (CUPS_SERVER, cupsSetServer, else the system's), which
// waits at most 10 s for an answer.

#include "printing/DrawnOutput.h"

#include <cstdint>
#include <map>
#include <string>

typedef struct _http_s http_t;

namespace vintrel {

// A connection to the print server, or null; the caller closes it with httpClose.
http_t* ConnectToPrintServer();
// The server as people name it: a socket's path, or host:port.
std::string PrintServerName();

struct QueueState {
    enum class Answer {
        Ready,         // there, accepting jobs, not stopped
        Stopped,       // accepting, but paused: a job waits until it is started again
        NotAccepting,  // cupsreject: a job would be refused
        NoQueue,       // the server has no queue of that name
        NoServer,      // nobody answers at the server's address
        BadName,       // not a name a queue can have
    };
    Answer answer = Answer::NoServer;
    std::string Server;  // PrintServerName()
    // The server's word on the queue: printer-state-message, else its state reasons.
    std::string Reason;
};

// The destination libcups chooses when none is named (lpoptions -d, else the server's
// default), or empty.
std::string DefaultDestination();

// Asks the server once about the queue.
QueueState AskQueue(const std::string& queue);
// The line that refuses a run to the queue, or empty when a run may go (Ready, Stopped).
std::string QueueRefusalText(const std::string& queue, const QueueState& state);
// The warning for a stopped queue, or empty.
std::string QueueWarningText(const std::string& queue, const QueueState& state);

// Options by name, as lpoptions and IPP spell them ("media", "print-quality", "InputSlot").
using JobOptions = std::map<std::string, std::string>;

// The options the user keeps for the destination (lpoptions, ~/.cups/lpoptions and the
// system's), without the queue's description and state; empty when it cannot be asked.
JobOptions DestinationOptions(const std::string& queue);

// The PWG media name of the run's paper: US Letter for sheets, or continuous stock 5 inches
// wide and lengthInches long.
std::string MediaName(bool continuous, double lengthInches);

// Where the destination's printable area begins on US Letter; the default 1/6 inch when it
// does not say.
PrintableOrigin DestinationOrigin(const std::string& queue);

// Dots per inch across of a resolution as IPP and lpoptions write it ("300dpi",
// "600x300dpi", "80dpcm"); 0 for any other text.
int ResolutionDots(const std::string& value);
// The dots per inch across that a job to the queue is printed at: printer-resolution among
// the chosen options (Print Setup), else the queue's default (cupsCopyDestInfo), else 300
// when it does not say or cannot be asked.
int QueueResolution(const std::string& queue, const JobOptions& chosen = {});

struct JobState {
    enum class State { Unknown, Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };
    State state = State::Unknown;
    // job-printer-state-message of the job, or the printer's printer-state-message once the
    // job was aborted; may be empty.
    std::string Message;
    // While the job waits or prints: the printer's printer-state-message (else its state
    // reasons), where a stuck printer says why ("media-empty", "Waiting for printer...").
    std::string PrinterMessage;
    std::string Error;  // why the server could not be asked
    bool Ended() const {
        return state == State::Cancelled || state == State::Aborted || state == State::Completed;
    }
};

// The job's state now.
JobState AskJob(const std::string& queue, int jobId);
// "pending", "processing", "completed", ...: the word lpstat uses.
const char* JobStateWord(JobState::State state);
// "labels-42": the name lpstat and cancel use for a job.
std::string JobName(const std::string& queue, int jobId);

// Cancels the job over a connection of its own (the job's own connection may be in the
// middle of sending its document); true when the server confirmed.
bool CancelJob(const std::string& queue, int jobId);

}  // namespace vintrel
