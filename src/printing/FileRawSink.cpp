#include "printing/FileRawSink.h"

namespace vintrel {

bool FileRawSink::Open(std::string& error) {
    if (!opened_) {
        opened_ = true;
        file_.Open();
    }
    if (!file_.Error().empty()) {
        error = Reason();
        return false;
    }
    return true;
}

bool FileRawSink::DoSend(const std::string& bytes, std::string& error) {
    if (!Open(error)) {
        return false;
    }
    // A printer port or a FIFO's reader gets each label as it is made; a file is written in
    // large pieces.
    if (!file_.Write(bytes) || (file_.WritesInPlace() && !file_.Flush())) {
        error = Reason();
        return false;
    }
    return true;
}

bool FileRawSink::DoFinish(std::string& error) {
    if (!opened_ && IsWrittenInPlace(path_)) {
        return true;  // nothing was sent; a FIFO would wait for a reader in vain
    }
    if (!Open(error)) {
        return false;
    }
    if (!file_.Commit()) {
        error = Reason();
        return false;
    }
    return true;
}

}  // namespace vintrel
