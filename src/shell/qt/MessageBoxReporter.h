#pragma once
// The window's way to show the core's messages: a message box with the message's caption,
// text and icon, owned by the active window (or by none when there is none).

#include "platform/Reporter.h"

namespace vintrel {

class MessageBoxReporter : public Reporter {
public:
    void Show(const Message& message) override;
};

}  // namespace vintrel
