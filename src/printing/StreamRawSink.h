#pragma once
// Raw run to an open descriptor (vintrel-batch print --raw - : standard output), each label
// written whole as it comes, since a pipe's reader cannot be handed a file at the end. A
// reader that goes away (a closed pipe) fails the label being written with that reason
// instead of killing the program: SIGPIPE is ignored while the sink lives.

#include "printing/RawSink.h"

#include <signal.h>

#include <string>

namespace vintrel {

class StreamRawSink : public RawSink {
public:
    // name: how messages name the stream ("standard output").
    StreamRawSink(int fd, std::string name);
    ~StreamRawSink() override;
    StreamRawSink(const StreamRawSink&) = delete;
    StreamRawSink& operator=(const StreamRawSink&) = delete;

    std::string Destination() const override { return name_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;

private:
    int fd_;
    std::string name_;
    struct sigaction oldPipe_ {};
    bool pipeIgnored_ = false;
};

}  // namespace vintrel
