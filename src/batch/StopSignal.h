#pragma once
// The signals that end a print run: the handler only notes the signal; the run looks at it
// after every label (and while it waits for room in a queue), stops there, removes what it
// had begun to write or cancels its job at the server, and exits with 128 + the signal's
// number, as a shell reports a command killed by it.
//
// Ctrl-C (SIGINT), SIGTERM and SIGHUP (a closed terminal or SSH connection) always; SIGXFSZ
// (a file-size limit) and SIGPIPE (a reader that went away) where a file or a pipe is the
// output, so that the write that met them fails and the run stops in one line.

namespace vintrel::batch {

enum class StopOutput { Other, FileOrPipe };

// Installs the handlers; from then on these signals no longer end the program at once.
void CatchStopSignals(StopOutput output = StopOutput::Other);
// The signal that asked the run to stop, or 0.
int StopSignal();
// "SIGINT", "SIGTERM", "SIGHUP", ...
const char* StopSignalName(int signal);

}  // namespace vintrel::batch
