#pragma once
// A Qt stream over a ByteStream, for the PDF writer: what it writes goes on at once (a
// print job's document, say). Once the stream has refused bytes, it takes no more.

#include "printing/DrawnOutput.h"

#include <QIODevice>

namespace vintrel {

class StreamDevice : public QIODevice {
public:
    explicit StreamDevice(ByteStream& out) : out_(out) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_ || !out_.Write(data, size_t(size))) {
            failed_ = true;
            return -1;
        }
        return size;
    }

private:
    ByteStream& out_;
    bool failed_ = false;
};

}  // namespace vintrel
