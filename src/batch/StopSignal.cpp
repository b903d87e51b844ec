#include "batch/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace vintrel::batch {
namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void NoteSignal(int signal) {
    if (gSignal == 0) {
        gSignal = signal;
    }
}

}  // namespace

void CatchStopSignals(StopOutput output) {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // writes in progress finish; the run stops after them
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    if (output == StopOutput::FileOrPipe) {
        // The write that raised them fails (EFBIG, EPIPE) instead of the program dying.
        sigaction(SIGXFSZ, &action, nullptr);
        sigaction(SIGPIPE, &action, nullptr);
    }
}

int StopSignal() {
    return gSignal;
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGXFSZ:
            return "SIGXFSZ";
        case SIGPIPE:
            return "SIGPIPE";
        default:
            return "a signal";
    }
}

}  // namespace vintrel::batch
