#pragma once
// Raw run to a CUPS queue: every label is a job of its own, titled "My Document".

#include "printing/RawSink.h"

#include <string>

namespace vintrel {

class CupsRawSink : public RawSink {
public:
    explicit CupsRawSink(std::string queue) : queue_(std::move(queue)) {}
    std::string Destination() const override { return queue_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;

private:
    std::string queue_;
};

}  // namespace vintrel
