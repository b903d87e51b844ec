#pragma once
// Raw run to a file or a device: every label's stream is written one after another.
//
// A regular file (or a path that does not exist yet) is written through a temporary file in
// its directory that Finish renames over it, so a failed or abandoned run leaves the old
// file as it was; a symbolic link is followed and stays a link. A character device or a
// FIFO cannot be renamed over: it is opened and written directly (a FIFO waits for its
// reader, as any writer of it does).

#include "printing/RawSink.h"

#include <string>

namespace vintrel {

class FileRawSink : public RawSink {
public:
    explicit FileRawSink(std::string path) : path_(std::move(path)) {}
    ~FileRawSink() override;
    FileRawSink(const FileRawSink&) = delete;
    FileRawSink& operator=(const FileRawSink&) = delete;

    std::string Destination() const override { return path_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;
    // Puts a regular file in place (an empty run gives an empty file); closes a device.
    bool DoFinish(std::string& error) override;

private:
    bool Open(std::string& error);
    void Discard();
    std::string Reason(int err) const;

    std::string path_;
    std::string target_;    // the regular file the temporary file replaces
    std::string temp_;      // empty when writing a device directly
    unsigned mode_ = 0666;  // permission bits the finished file gets
    int fd_ = -1;
    bool opened_ = false;
    std::string broken_;  // why the temporary file can no longer be completed
};

}  // namespace vintrel
