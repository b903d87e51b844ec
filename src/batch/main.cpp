// vintrel-batch: the program's printing and inspection without a window.

#include "batch/BatchCommand.h"
#include "platform/Display.h"
#include "platform/SettingsStore.h"
#include "platform/Version.h"

#include <QGuiApplication>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

using namespace vintrel;
using namespace vintrel::batch;

namespace {

constexpr const char* kExitText =
    "Exit status: 0 done, 1 the run or a file failed, 2 a usage error, 130 or 143 when\n"
    "Ctrl-C or a termination signal stopped a run (the unfinished output is removed).";

// Qt warns on stderr when XDG_RUNTIME_DIR is unset (common under cron and in containers);
// the warning is noise to a script reading our one-line errors, so drop just that one.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fputs(qFormatLogMessage(type, context, text).toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

// CLI11's help with our own synopsis for each command.
class Formatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override {
        for (const auto& c : Commands()) {
            if (app->get_name() == c.name) {
                return "usage: vintrel-batch " + std::string(c.usage) + "\n";
            }
        }
        (void)name;
        return "usage: vintrel-batch [--settings FILE] COMMAND [ARGS...]\n";
    }
};

// CLI11's messages, said as the rest of the program says things.
std::string Describe(const CLI::ParseError& e, const CLI::App* command) {
    std::string text = e.what();
    const std::string required = " is required";
    if (dynamic_cast<const CLI::RequiredError*>(&e) && command && text.size() > required.size() &&
        text.compare(text.size() - required.size(), required.size(), required) == 0) {
        const std::string name = text.substr(0, text.size() - required.size());
        if (const CLI::Option* o = command->get_option_no_throw(name); o && o->get_positional()) {
            std::string what = o->get_description();
            return "no " + (what.rfind("the ", 0) == 0 ? what.substr(4) : what) + " given";
        }
    }
    const std::string override = " was given a disallowed flag override";
    if (size_t at = text.find(override); at != std::string::npos) {
        std::string name = text.substr(0, at);
        return "option " + (name.rfind("-", 0) == 0 ? name : "--" + name) + " takes no value";
    }
    const std::string atMost = ": At Most 1 required but received";
    if (size_t at = text.find(atMost); at != std::string::npos) {
        return "option " + text.substr(0, at) + " given twice";
    }
    // "Exactly 1 option from [--pdf,--printer] is required ...": the group's options.
    const std::string exactlyOne = "Exactly 1 option from [";
    if (text.rfind(exactlyOne, 0) == 0) {
        std::string list = text.substr(exactlyOne.size(), text.find(']') - exactlyOne.size());
        if (size_t last = list.rfind(','); last != std::string::npos) {
            list.replace(last, 1, " and ");
        }
        // Step past each ", " put in, or the same comma is found again for ever.
        for (size_t at = 0; (at = list.find(',', at)) != std::string::npos; at += 2) {
            list.replace(at, 1, ", ");
            at += 2;
        }
        return "give exactly one of " + list;
    }
    return text;
}

// What is left over after a command's own arguments: an unknown option or an argument too
// many. Empty when nothing is left.
std::string Leftover(const CLI::App& command) {
    for (const std::string& arg : command.remaining()) {
        if (arg == "--") {
            continue;  // the end of the options, kept by CLI11 among the extras
        }
        if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg.substr(0, arg.find('='));
        }
        for (const CLI::Option* o : command.get_options()) {
            if (o->get_positional()) {
                std::string what = o->get_description();
                return "give exactly one " + (what.rfind("the ", 0) == 0 ? what.substr(4) : what);
            }
        }
        return "unexpected argument '" + arg + "'";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // A page of a PDF run is drawn into buffers of a few megabytes. Above glibc's dynamic mmap
    // threshold each is mapped and unmapped again for every page, and the run spends a fifth
    // of its time faulting fresh pages in. Served from the heap and not trimmed, the same
    // memory is reused page after page, and the peak stays that of one page.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    CLI::App app("Prints environmental-sample labels and inspects projects and groups.",
                 "vintrel-batch");
    app.formatter(std::make_shared<Formatter>());
    app.footer(kExitText);
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("vintrel-batch ") + vintrel::kVersion);
    std::string settingsPath;
    app.add_option("--settings", settingsPath,
                   "use FILE as the settings file (default: $VINTREL_SETTINGS, else "
                   "$XDG_CONFIG_HOME/Quillory/Vintrel.ini)")
        ->type_name("FILE");

    std::vector<std::pair<CommandInfo, std::unique_ptr<BatchCommand>>> commands;
    for (const CommandInfo& info : Commands()) {
        CLI::App* sub = app.add_subcommand(info.name, info.summary);
        sub->allow_extras();
        sub->footer(kExitText);
        auto command = info.make();
        command->Declare(*sub);
        commands.emplace_back(info, std::move(command));
    }

    if (argc < 2) {
        std::fputs(app.help().c_str(), stderr);
        return kExitUsage;
    }
    const CLI::App* chosen = nullptr;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return kExitOk;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        auto parsed = app.get_subcommands();
        if (parsed.empty()) {
            std::string text = e.what();
            if (app.remaining().empty() && dynamic_cast<const CLI::RequiredError*>(&e)) {
                text = "no command given";
            } else if (!app.remaining().empty() && app.remaining().front()[0] != '-') {
                text = "unknown command '" + app.remaining().front() + "'";
            }
            std::fprintf(stderr,
                         "vintrel-batch: %s\nusage: vintrel-batch [--settings FILE] COMMAND "
                         "[ARGS...] (see vintrel-batch --help)\n",
                         text.c_str());
            return kExitUsage;
        }
        return UsageError(parsed.front()->get_name(), Describe(e, parsed.front()));
    }
    chosen = app.get_subcommands().front();
    if (std::string problem = Leftover(*chosen); !problem.empty()) {
        return UsageError(chosen->get_name(), problem);
    }

    BatchCommand* command = nullptr;
    bool needsGui = false;
    for (auto& [info, c] : commands) {
        if (chosen->get_name() == info.name) {
            command = c.get();
            needsGui = info.needsGui;
        }
    }

    std::unique_ptr<SettingsStore> settings;
    if (!settingsPath.empty()) {
        settings = std::make_unique<SettingsStore>(settingsPath);
        SetAppSettingsStore(settings.get());
    }
    // A settings file that is not one (a project, binary data) is left as it is, and the
    // run does not go on with settings other than the user's.
    if (const std::string& refused = AppSettingsStore().OpenError(); !refused.empty()) {
        return Failure(refused);
    }
    AppSettingsStore().OnWriteFailure(
        [](const std::string& error) { Warning("settings not saved: " + error); });

    std::unique_ptr<QGuiApplication> gui;
    if (needsGui) {
        // Text drawing needs a QGuiApplication; without a display, draw offscreen.
        if (!QtPlatformAvailable()) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        qInstallMessageHandler(QuietQtMessages);
        static int qtArgc = 1;
        static char* qtArgv[] = {argv[0], nullptr};
        gui = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }
    int status = command->Run();
    SetAppSettingsStore(nullptr);
    return status;
}
