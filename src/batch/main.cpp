// vintrel-batch: the program's printing and inspection without a window.

#include "batch/BatchCommand.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace vintrel;
using namespace vintrel::batch;

namespace {

// Qt warns on stderr when XDG_RUNTIME_DIR is unset (common under cron and in containers);
// the warning is noise to a script reading our one-line errors, so drop just that one.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fputs(qFormatLogMessage(type, context, text).toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void PrintHelp(FILE* out) {
    std::fprintf(out,
                 "usage: vintrel-batch [--settings FILE] COMMAND [ARGS...]\n"
                 "\n"
                 "Prints environmental-sample labels and inspects projects and groups.\n"
                 "\n"
                 "Commands:\n");
    for (const auto& c : Commands()) {
        std::fprintf(out, "  %-48s %s\n", c.usage, c.summary);
    }
    std::fprintf(out,
                 "\n"
                 "Options:\n"
                 "  --settings FILE   use FILE as the settings file (default: $VINTREL_SETTINGS,\n"
                 "                    else $XDG_CONFIG_HOME/Quillory/Vintrel.ini)\n"
                 "  --help            this text; COMMAND --help shows one command's usage\n"
                 "\n"
                 "Exit status: 0 success, 1 a file could not be read or written, 2 usage error.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string settingsPath;
    // --settings may stand anywhere before "--"; take it out before the command sees the rest.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            break;
        }
        if (args[i] == "--settings" || args[i].rfind("--settings=", 0) == 0) {
            if (args[i] == "--settings") {
                if (i + 1 >= args.size()) {
                    std::fprintf(stderr, "vintrel-batch: option --settings needs a value\n");
                    return kExitUsage;
                }
                settingsPath = args[i + 1];
                args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            } else {
                settingsPath = args[i].substr(std::strlen("--settings="));
                args.erase(args.begin() + long(i));
            }
            --i;
        }
    }
    if (args.empty()) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(stdout);
        return kExitOk;
    }
    const std::vector<BatchCommand> commands = Commands();
    const BatchCommand* command = nullptr;
    for (const auto& c : commands) {
        if (args[0] == c.name) {
            command = &c;
        }
    }
    if (!command) {
        std::fprintf(stderr, "vintrel-batch: unknown command '%s' (see vintrel-batch --help)\n",
                     args[0].c_str());
        return kExitUsage;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const auto& a : rest) {
        if (a == "--") {
            break;
        }
        if (a == "--help" || a == "-h") {
            std::printf("usage: vintrel-batch %s\n%s\n", command->usage, command->summary);
            return kExitOk;
        }
    }

    std::unique_ptr<SettingsStore> settings;
    if (!settingsPath.empty()) {
        settings = std::make_unique<SettingsStore>(settingsPath);
        SetAppSettingsStore(settings.get());
    }
    // Settings that cannot be saved are said once, whatever the command, and do not fail it:
    // the run itself is right, only the remembered values are lost.
    AppSettingsStore().OnWriteFailure([](const std::string& error) {
        std::fprintf(stderr, "vintrel-batch: warning: settings not saved: %s\n", error.c_str());
    });

    std::unique_ptr<QGuiApplication> app;
    if (command->needsGui) {
        // Text drawing needs a QGuiApplication; without a display, draw offscreen.
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY")) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        qInstallMessageHandler(QuietQtMessages);
        static int qtArgc = 1;
        static char* qtArgv[] = {argv[0], nullptr};
        app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }
    int status = command->run(rest);
    SetAppSettingsStore(nullptr);
    return status;
}
