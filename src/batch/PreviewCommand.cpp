// vintrel-batch preview: the first label of a project as the Preview tab shows it, framed,
// written as a PNG image.

#include "batch/BatchCommand.h"
#include "batch/OutputGuard.h"
#include "batch/ProjectReading.h"
#include "labels/CLabel.h"
#include "labels/PreviewLabel.h"
#include "labels/Symbology.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/FileIo.h"
#include "platform/SaveFile.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

#include <CLI/CLI.hpp>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <string>
#include <vector>

namespace vintrel::batch {
namespace {

// Draws a project's first label as the Preview tab frames it and writes it as a PNG at a chosen
// resolution. Run refuses an output path that is one of the inputs, then reads the project and
// refuses a damaged one. It loads the preview label, picks the symbology from the option or the
// settings, and scales the tab's margins and corner from its 90-per-inch units. The image is
// painted, encoded in memory and only then written atomically, so a failure leaves no partial
// file.
constexpr const char* kName = "preview";

// The tab's place and corner, in its own 90-per-inch pixels, scaled to the image.
int Scaled(int unitsAtPreview, int dpi) {
    // Rounds to the nearest pixel: 10 units at 300 dpi give (3000 + 45) / 90 = 33. At the default
    // 90 dpi every value is unchanged.
    return (unitsAtPreview * dpi + kPreviewUnitsPerInch / 2) / kPreviewUnitsPerInch;
}

class PreviewCommand : public BatchCommand {
public:
    void Declare(CLI::App& command) override {
        AddFileArgument(command, project_, "project file");
        command.add_option("--png", png_, "the image to write")->type_name("OUT.png")->required();
        command.add_option("--dpi", dpi_, "the image's resolution, 30 to 1200 (default 90)")
            ->type_name("N")
            ->check(CLI::Range(30, 1200));
        command
            .add_option("--symbology", symbology_,
                        "the bar code's symbology: code39, code128, datamatrix or qr (default: "
                        "the one chosen in Tools > Options)")
            ->type_name("NAME")
            ->check(CLI::IsMember({"code39", "code128", "datamatrix", "qr"}, CLI::ignore_case));
    }
    int Run() override;

private:
    std::string project_, png_, symbology_;
    // The default equals the preview's own units per inch, so by default Scaled returns its input.
    int dpi_ = kPreviewUnitsPerInch;
};

int PreviewCommand::Run() {
    std::string error;
    // CLI11 requires --png, but it can still be given as an empty string.
    if (png_.empty()) {
        return UsageError(kName, "no output file given (--png OUT.png)");
    }
    const std::string& pngPath = png_;
    // This check comes before the project is read, so nothing is drawn when the PNG would
    // overwrite an input.
    if (std::string why = InputAtOutput(pngPath, project_); !why.empty()) {
        return Refuse(kName, "--png " + pngPath + " " + why);
    }

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    if (int status = ReadProjectFile(project_, doc, OnDamage::Refuse, "nothing was drawn");
        status != kExitOk) {
        return status;
    }

    const int res = dpi_;
    CLabel label;
    LoadPreviewLabel(label, doc);
    label.SetSymbology(symbology_.empty() ? ChosenSymbology(settings)
                                          : ParseSymbology(symbology_).value_or(Symbology::Code39));
    label.SetResolution(res, res);
    const int left = Scaled(kPreviewLeftUnits, res), top = Scaled(kPreviewTopUnits, res);
    label.SetOrigin(left, top);
    const LabelSize size = label.GetLabelSize();
    const int width = size.widthUnits, height = size.heightUnits;

    // The page around the frame: the tab's margin on the left, the same on the right and
    // below.
    QImage image(left + width + left, top + height + left, QImage::Format_RGB32);
    // There are 0.0254 m to the inch, rounded to the nearest dot: 90 dpi gives 3543.3, so 3543.
    const int dotsPerMeter = int(res / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The background takes the application palette's window colour, as the tab's surroundings do.
    image.fill(QGuiApplication::palette().color(QPalette::Window));
    {
        // The painter lives in this block, so painting has ended before the image is encoded
        // below.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        DrawPreviewLabel(canvas, label, Scaled(kPreviewCornerUnits, res));
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return Failure(pngPath + ": could not encode the image");
    }
    // The PNG bytes already exist in full, so the file is only replaced once encoding has
    // succeeded.
    if (!WriteFileAtomic(pngPath, png.toStdString(), error)) {
        return Failure(pngPath + ": " + error);
    }
    return kExitOk;
}

const CommandRegistrar kRegistrar({kName,
                                   "preview FILE.prj --png OUT.png [--dpi N] [--symbology NAME]",
                                   "draw the project's first label as the Preview tab shows "
                                   "it, as a PNG (90 dpi unless --dpi)",
                                   Make<PreviewCommand>, true});

}  // namespace
}  // namespace vintrel::batch
