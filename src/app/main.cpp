// vintrel: the desktop program. See shell/CommandLine.h for its command line.

#include "platform/Reporter.h"
#include "platform/SettingsStore.h"
#include "platform/Version.h"
#include "shell/CommandLine.h"
#include "shell/qt/CSampleApp.h"
#include "shell/qt/MessageBoxReporter.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool HasDisplayEnvironment() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using vintrel::CommandLine;
    // Without a display Qt would abort: answer --help and print runs without one, and say
    // plainly why a window cannot open.
    if (!HasDisplayEnvironment()) {
        CommandLine early = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (early.action == CommandLine::Action::Print) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else if (early.action != CommandLine::Action::Help &&
                   early.action != CommandLine::Action::Version &&
                   early.action != CommandLine::Action::Error) {
            std::fprintf(stderr,
                         "vintrel: no display to open a window on (DISPLAY is not set); "
                         "vintrel-batch prints without one\n");
            return 1;
        }
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Vintrel");
    QApplication::setOrganizationName("Quillory");
    QApplication::setApplicationVersion(vintrel::kVersion);

    // QApplication took its own options out of argv; what is left is ours, as bytes: a path
    // is whatever the file system holds, UTF-8 or not.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine line = CommandLine::Parse(args);
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::Usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("vintrel %s\n", vintrel::kVersion);
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "vintrel: %s\n%s", line.error.c_str(),
                         CommandLine::Usage().c_str());
            return 2;
        default:
            break;
    }

    vintrel::MessageBoxReporter boxes;
    vintrel::StderrReporter lines;
    vintrel::ScopedReporter reporter(vintrel::CSampleApp::HasDisplay()
                                         ? static_cast<vintrel::Reporter&>(boxes)
                                         : static_cast<vintrel::Reporter&>(lines));
    vintrel::CSampleApp app(vintrel::AppSettingsStore());
    app.CloseOnSignals();
    int status = app.InitInstance(line);
    if (status < 0 && app.Terminated()) {
        status = 0;  // SIGTERM during start-up (its events are processed while loading)
    } else if (status < 0) {
        status = QApplication::exec();
    }
    app.ExitInstance();
    return status;
}
