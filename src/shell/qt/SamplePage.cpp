#include "shell/qt/SamplePage.h"

#include "platform/Reporter.h"

#include <QTimer>

namespace vintrel {

void SamplePage::ReportRefusal(const std::string& text) {
    if (refusalReported_) {
        return;
    }
    Report(kAppCaption, text, MessageIcon::Warning);
    // The action ends when the event loop next runs; the same refusal then is news again.
    refusalReported_ = true;
    QTimer::singleShot(0, this, [this] { refusalReported_ = false; });
}

}  // namespace vintrel
