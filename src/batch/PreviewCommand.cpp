// vintrel-batch preview: the first label of a project as the Preview tab shows it, framed,
// written as a PNG image.

#include "batch/BatchCommand.h"
#include "labels/CLabel.h"
#include "labels/qt/QPainterCanvas.h"
#include "platform/FileIo.h"
#include "platform/SettingsStore.h"
#include "project/AppSettings.h"
#include "project/CSampleDoc.h"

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

constexpr const char* kName = "preview";

// The Preview tab draws at 90 pixels per inch with the label's corner at (20, 30) and a
// frame whose corners are 15 pixels across; other resolutions scale these.
constexpr int kPreviewDpi = 90;
constexpr int kLeft = 20, kTop = 30, kCorner = 15;

int Scaled(int pixelsAt90, int dpi) {
    return (pixelsAt90 * dpi + kPreviewDpi / 2) / kPreviewDpi;
}

// The label as LoadPreview fills it from the document.
void LoadPreview(CLabel& label, const CSampleDoc& doc) {
    label.SetLabelType(doc.GetLabelType());
    label.SetLine1(doc.GetLine1());
    label.SetLine2(doc.GetLine2());
    label.SetLine3(doc.GetLine3());
    label.SetLine4(doc.GetLine4());
    label.SetSampledBy(doc.GetSampledBy());
    label.SetDateText(doc.GetDateText());
    label.SetTimeText(doc.GetTimeText());
    label.SetNumbering(doc.GetSeqOn() != 0, doc.GetBarCodeOn() != 0, doc.GetSeqStart());
    if (!doc.Samples.empty()) {
        label.SetSample(*doc.Samples.front());
    }
    if (!doc.Analyses.empty()) {
        label.SetAnalysis(*doc.Analyses.front());
    }
}

int Run(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {{"--png", true}, {"--dpi", true}}, parsed, error)) {
        return UsageError(kName, error);
    }
    if (parsed.positional.size() != 1) {
        return UsageError(kName, parsed.positional.empty() ? "no project file given"
                                                           : "give exactly one project file");
    }
    if (!parsed.Has("--png") || parsed.Get("--png").empty()) {
        return UsageError(kName, "no output file given (--png OUT.png)");
    }
    long long dpi = kPreviewDpi;
    if (parsed.Has("--dpi") && !ParseIntOption(parsed.Get("--dpi"), 30, 1200, dpi)) {
        return UsageError(kName, "--dpi takes a whole number from 30 to 1200");
    }
    const std::string pngPath = parsed.Get("--png");

    AppSettings settings;
    settings.LoadSettings(AppSettingsStore());
    CSampleDoc doc(settings);
    // Messages about the file's content ("Bad format") go to stderr as they come.
    if (!doc.ReadProject(parsed.positional[0], error)) {
        return Failure(error);
    }

    const int res = int(dpi);
    CLabel label;
    LoadPreview(label, doc);
    label.SetResolution(res, res);
    const int left = Scaled(kLeft, res), top = Scaled(kTop, res);
    label.SetOrigin(left, top);
    const LabelSize size = label.GetLabelSize();
    const int width = size.widthUnits, height = size.heightUnits;

    // The page around the frame: the tab's margin on the left, the same on the right and
    // below.
    QImage image(left + width + left, top + height + left, QImage::Format_RGB32);
    const int dotsPerMeter = int(res / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(QGuiApplication::palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.DrawRoundRect(left, top, width, height, Scaled(kCorner, res));
        label.Draw(canvas);
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return Failure(pngPath + ": could not encode the image");
    }
    if (!WriteFileAtomic(pngPath, png.toStdString(), error)) {
        return Failure(pngPath + ": " + error);
    }
    return kExitOk;
}

const CommandRegistrar kRegistrar({kName, "preview FILE.prj --png OUT.png [--dpi N]",
                                   "draw the project's first label as the Preview tab shows "
                                   "it, as a PNG (90 dpi unless --dpi)",
                                   Run, true});

}  // namespace
}  // namespace vintrel::batch
