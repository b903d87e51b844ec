#pragma once
// Where the core's messages go. The Windows program showed message boxes; here the GUI
// shows a box with the same caption, text and icon, vintrel-batch writes a line to stderr,
// and tests collect the messages. Texts are Windows-1252 bytes.

#include <string>
#include <vector>

namespace vintrel {

enum class MessageIcon { None, Information, Warning, Error };

struct Message {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    bool operator==(const Message&) const = default;
};

// The caption of messages the application shows from its string table.
inline constexpr const char* kAppCaption = "Vintrel";

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Show(const Message& message) = 0;
};

// Sends a message to the current reporter.
void Report(const std::string& caption, const std::string& text,
            MessageIcon icon = MessageIcon::None);

// Writes "caption: text" in UTF-8 to stderr, one line per message.
class StderrReporter : public Reporter {
public:
    void Show(const Message& message) override;
};

// Keeps every message, in order.
class CollectingReporter : public Reporter {
public:
    void Show(const Message& message) override { messages.push_back(message); }
    std::vector<Message> messages;
};

// Makes a reporter current for the life of this object, then restores the previous one.
class ScopedReporter {
public:
    explicit ScopedReporter(Reporter& reporter);
    ~ScopedReporter();
    ScopedReporter(const ScopedReporter&) = delete;
    ScopedReporter& operator=(const ScopedReporter&) = delete;

private:
    Reporter* previous_;
};

}  // namespace vintrel
