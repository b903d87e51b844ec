#pragma once
// Raw run to a file or a device: every label's stream is written one after another, saved
// by SaveFile. A regular file (or a path that does not exist yet) appears whole when the run
// finishes, and a failed, abandoned or killed run leaves the old file as it was and nothing
// beside it; a symbolic link is written through and stays a link. A character device or a
// FIFO is written directly, each label as it comes (a FIFO waits for its reader, as any
// writer of it does).

#include "platform/SaveFile.h"
#include "printing/RawSink.h"

#include <string>

namespace vintrel {

class FileRawSink : public RawSink {
public:
    explicit FileRawSink(std::string path) : path_(path), file_(std::move(path)) {}
    FileRawSink(const FileRawSink&) = delete;
    FileRawSink& operator=(const FileRawSink&) = delete;

    std::string Destination() const override { return path_; }

protected:
    bool DoSend(const std::string& bytes, std::string& error) override;
    // Puts a regular file in place (an empty run gives an empty file); closes a device.
    bool DoFinish(std::string& error) override;

private:
    bool Open(std::string& error);
    std::string Reason() const { return path_ + ": " + file_.Error(); }

    std::string path_;
    SaveFile file_;
    bool opened_ = false;
};

}  // namespace vintrel
