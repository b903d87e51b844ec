// vintrel-batch calibrate: the calibration sheet of a label type, drawn with a destination's
// offsets, to a PDF or a CUPS printer; --save stores the offsets given for that destination.

#include "batch/BatchCommand.h"
#include "batch/OutputGuard.h"
#include "platform/SettingsStore.h"
#include "printing/Calibration.h"
#include "printing/qt/CalibrationOutput.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <tuple>

namespace vintrel::batch {
namespace {

constexpr const char* kName = "calibrate";

class CalibrateCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        // Kept so that Run can ask which options were actually given; the offsets stay text until
        // then, so an absent offset cannot be mistaken for zero.
        command_ = &command;
        command
            .add_option("--type", type_,
                        "the label type, 1 to 16 as 'vintrel-batch types' lists them, 0 the "
                        "Test type")
            ->type_name("N")
            ->required()
            ->check(CLI::Range(0, 16));
        CLI::Option_group* target = command.add_option_group("Where the sheet goes (one of)");
        target->add_option("--pdf", pdf_, "a PDF file")->type_name("FILE");
        target->add_option("--printer", printer_, "a CUPS queue")->type_name("QUEUE");
        // require_option(1) asks for exactly one of --pdf and --printer; giving none or both is a
        // CLI11 usage error.
        target->require_option(1);
        command
            .add_option("--offset-x", offsetX_,
                        "move the print right by IN inches (left when negative), -0.5 to 0.5 "
                        "in hundredths; default: the destination's stored offset")
            ->type_name("IN");
        command
            .add_option("--offset-y", offsetY_,
                        "move the print down by IN inches (up when negative); default: the "
                        "destination's stored offset")
            ->type_name("IN");
        // disable_flag_override refuses a value such as --save=false, so the flag can only turn
        // saving on.
        command.add_flag("--save", save_, "store the offsets given for the destination")
            ->disable_flag_override();
    }

    int Run() override {
        const bool toPdf = Has("--pdf");
        // Every PDF shares one stored offset entry under kPdfDestination, whatever the file is
        // called; a printer's offsets are kept under its queue name.
        const std::string destination = toPdf ? std::string(kPdfDestination) : printer_;
        SettingsStore& store = AppSettingsStore();
        // The stored offsets are the defaults; each offset option given replaces its own axis
        // only.
        CalibrationOffsets offsets = LoadCalibration(store, destination);
        // Each tuple pairs an option with its text and the field it fills; value points into
        // offsets, so a successful parse writes straight over the loaded value.
        for (auto [option, text, value] : {std::tuple{"--offset-x", offsetX_, &offsets.XInches},
                                           std::tuple{"--offset-y", offsetY_, &offsets.YInches}}) {
            if (Has(option) && !ParseOffset(text, *value)) {
                return UsageError(kName, std::string(option) +
                                             " takes inches from -0.50 to 0.50 with at most two "
                                             "decimals, e.g. 0.05 or -0.1");
            }
        }
        // A non-empty reason from InputAtOutput refuses the PDF path before anything is drawn; no
        // project file is involved, so the second argument is empty.
        if (std::string why; toPdf && !(why = InputAtOutput(pdf_, {})).empty()) {
            return Refuse(kName, "--pdf " + pdf_ + " " + why);
        }
        // Checked after the offsets parse, so a bad offset is reported first; --save alone would
        // only store the loaded values unchanged.
        if (save_ && !Has("--offset-x") && !Has("--offset-y")) {
            return UsageError(kName,
                              "--save stores the offsets given with --offset-x and "
                              "--offset-y; give at least one");
        }
        // The offsets drawn are the merged ones, stored values with the given options over them.
        OutputResult out = toPdf ? PrintCalibrationToPdf(type_, offsets, pdf_)
                                 : PrintCalibrationToPrinter(type_, offsets, printer_);
        if (!out.Ok) {
            return Failure(out.Error);
        }
        std::printf(
            "printed the calibration sheet of label type %d to %s with offsets %s, %s "
            "inches\n",
            int(type_), toPdf ? pdf_.c_str() : printer_.c_str(),
            FormatOffset(offsets.XInches).c_str(), FormatOffset(offsets.YInches).c_str());
        // Saving comes only after the sheet printed, so a failed print leaves the stored offsets
        // as they were.
        if (save_) {
            if (!SaveCalibration(store, destination, offsets)) {
                return Failure("the offsets were not stored: " + store.LastError());
            }
            std::printf("stored offsets %s, %s inches for %s\n",
                        FormatOffset(offsets.XInches).c_str(),
                        FormatOffset(offsets.YInches).c_str(), destination.c_str());
        }
        return kExitOk;
    }

private:
    // Counts what the user gave on the command line; a default value never counts.
    bool Has(const std::string& option) const { return command_->count(option) > 0; }

    CLI::App* command_ = nullptr;
    int32_t type_ = 0;
    std::string pdf_, printer_, offsetX_, offsetY_;
    bool save_ = false;
};

CommandRegistrar reg({kName,
                      "calibrate --type N (--pdf FILE | --printer QUEUE) [--offset-x IN] "
                      "[--offset-y IN] [--save]",
                      "print a calibration sheet; --save stores the destination's offsets",
                      Make<CalibrateCommand>, true});

}  // namespace
}  // namespace vintrel::batch
