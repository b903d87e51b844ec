#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a print run: the handler only notes the signal; the run
// looks at it after every label, stops there, removes what it had begun to write and
// exits with 128 + the signal's number, as a shell reports a command killed by it.

namespace vintrel::batch {

// Installs the handlers; from then on the two signals no longer end the program at once.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// "SIGINT" or "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace vintrel::batch
