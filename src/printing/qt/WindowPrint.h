#pragma once
// Printing from the desktop program: File Print (with the print dialog), direct printing
// (vintrel -p, no dialog) and Print Preview. The view stores its active tab first and passes
// the blank counts of the Sample and Analysis pages; everything after that (the refusals, the
// dialog, the summary report, the run with its progress) happens here.

#include <cstdint>
#include <string>

class QString;
class QWidget;

namespace vintrel {

class CSampleDoc;
struct AppSettings;

enum class WindowPrintMode {
    Dialog,   // File Print: the print dialog first
    Direct,   // no dialog: slot 1, all labels, no report, the remembered driver, the default queue
    Preview,  // Print Preview
};

struct WindowPrintInput {
    const CSampleDoc* Doc = nullptr;
    AppSettings* Settings = nullptr;  // Summary and DotPrinter change on the dialog's OK
    uint64_t BlankSamples = 0;
    uint64_t BlankAnalyses = 0;
};

// True when the run printed every label it was asked for; false when it was refused,
// cancelled or failed (the user has been told why).
bool RunWindowPrint(QWidget* parent, const WindowPrintInput& input, WindowPrintMode mode);

// Shows a print job's state in the main window's status bar, starting with sent, until the
// job ends; a job that did not complete is told in a message box.
void FollowInStatusBar(QWidget* parent, const std::string& queue, int id, const std::string& job,
                       const QString& sent);

}  // namespace vintrel
