/*
 * Wraps the subclass's DoSend, DoFinish and DoStop hooks with counts and the first error. Finish
 * runs DoFinish once, and later calls return its cached answer.
 */
#include "printing/RawSink.h"

namespace vintrel {

bool RawSink::Send(const std::string& bytes) {
    std::string error;
    if (finished_) {
        NoteFailure("the run has already ended");
        return false;
    }
    if (!DoSend(bytes, error)) {
        NoteFailure(error);
        return false;
    }
    ++sent_;
    return true;
}

bool RawSink::Finish() {
    if (finished_) {
        return finishedOk_;
    }
    finished_ = true;
    std::string error;
    finishedOk_ = DoFinish(error);
    // A failed finish turns every sent label into a failed one: 5 sent and 1 failed become 0 sent
    // and 6 failed.
    if (!finishedOk_) {
        // Everything sent so far is lost with the file.
        failed_ += sent_;
        sent_ = 0;
        if (firstError_.empty()) {
            firstError_ = error;
        }
        return false;
    }
    return true;
}

bool RawSink::Stop() {
    if (!finished_) {
        DoStop();
    }
    return Finish();
}

void RawSink::NoteFailure(const std::string& error) {
    ++failed_;
    if (firstError_.empty()) {
        firstError_ = error;
    }
}

}  // namespace vintrel
