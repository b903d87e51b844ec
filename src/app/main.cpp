// vintrel: the desktop program. See shell/CommandLine.h for its command line.

#include "platform/Display.h"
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
#include <string_view>
#include <vector>

namespace {

using vintrel::CommandLine;

// Answers --help, --version and a usage error; -1 for an action that goes on.
int Answer(const CommandLine& line) {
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
            return -1;
    }
}

bool NeedsWindow(const CommandLine& line) {
    return line.action == CommandLine::Action::New || line.action == CommandLine::Action::Open;
}

// Whether the command line chooses Qt's platform (-platform NAME), which then wins over ours.
bool ChoosesPlatform(int argc, char** argv) {
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") {
            return true;
        }
    }
    return false;
}

int NoDisplay() {
    std::fprintf(stderr,
                 "vintrel: no display to open a window on (DISPLAY is not set); "
                 "vintrel-batch prints without one\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before Qt starts, so that what draws nothing (--help,
    // --version, a usage error) needs no display: without one Qt would abort. Qt's own
    // options (-platform, -style ...) read as unknown here; those lines are read again below,
    // once QApplication has taken its options out.
    CommandLine early = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version) {
        return Answer(early);
    }
    // Without a display a print run draws offscreen, and a window cannot open: said plainly.
    const bool offscreen = !vintrel::QtPlatformAvailable();
    const bool platformChosen = ChoosesPlatform(argc, argv);  // before Qt takes it out
    if (offscreen) {
        if (NeedsWindow(early)) {
            return NoDisplay();
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Vintrel");
    QApplication::setOrganizationName("Quillory");
    QApplication::setApplicationVersion(vintrel::kVersion);

    // QApplication took its own options out of argv; what is left is ours, as bytes: a path
    // is whatever the file system holds, UTF-8 or not.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine line = CommandLine::Parse(args);
    if (int status = Answer(line); status >= 0) {
        return status;
    }
    if (offscreen && NeedsWindow(line) && !platformChosen) {
        return NoDisplay();  // only Qt's options stood before the project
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
