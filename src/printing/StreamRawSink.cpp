#include "printing/StreamRawSink.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vintrel {

StreamRawSink::StreamRawSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    // A handler the program set (vintrel-batch's stop on SIGPIPE) is left in place: the
    // write fails with EPIPE all the same.
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    pipeIgnored_ = ::sigaction(SIGPIPE, &ignore, &oldPipe_) == 0;
}

StreamRawSink::~StreamRawSink() {
    if (pipeIgnored_) {
        ::sigaction(SIGPIPE, &oldPipe_, nullptr);
    }
}

bool StreamRawSink::DoSend(const std::string& bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;  // Ctrl-C is looked at between labels, not inside one
        }
        if (n <= 0) {
            error = n == 0           ? std::string("nothing could be written")
                    : errno == EPIPE ? std::string("the reader went away (closed pipe)")
                                     : std::string(std::strerror(errno));
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace vintrel
