#include "shell/qt/SamplePage.h"

#include "platform/Reporter.h"

#include <QTimer>

namespace vintrel {

void SamplePage::ReportRefusal(const std::string& text) {
    // While the box is up, the box that lost the focus to it reports its own take: no
    // second box over the first.
    if (refusalReported_ || reporting_) {
        return;
    }
    reporting_ = true;
    Report(kAppCaption, text, MessageIcon::Warning);
    reporting_ = false;
    // The action ends when the event loop next runs; the same refusal then is news again.
    refusalReported_ = true;
    QTimer::singleShot(0, this, [this] { refusalReported_ = false; });
}

}  // namespace vintrel
