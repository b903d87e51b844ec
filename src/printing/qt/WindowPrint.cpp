#include "printing/qt/WindowPrint.h"

#include "platform/Reporter.h"

namespace vintrel {

// Placeholder until the print dialog lands: the window can be wired against this now.
bool RunWindowPrint(QWidget*, const WindowPrintInput&, WindowPrintMode) {
    Report(kAppCaption, "Printing from the window is not available yet.", MessageIcon::Warning);
    return false;
}

}  // namespace vintrel
