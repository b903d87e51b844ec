#include "printing/qt/PdfPages.h"

#include "labels/qt/QPainterCanvas.h"
#include "platform/SaveFile.h"
#include "printing/PdfPrintScaling.h"
#include "printing/qt/StreamDevice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace vintrel {

std::string FromQString(const QString& s) {
    return s.toUtf8().toStdString();
}

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool OpenOver(QFile& file, SaveFile& save) {
    return save.Open() &&
           file.open(save.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
}

bool Finish(QFile& file, SaveFile& save, std::string& error) {
    // The PDF engine may have closed the stream itself, which flushes it.
    bool written = (!file.isOpen() || file.flush()) && file.error() == QFileDevice::NoError;
    if (!written) {
        error = FromQString(file.errorString());
    }
    file.close();
    if (!written) {
        save.Discard();
        return false;
    }
    if (!save.Commit()) {
        error = save.Error();
        return false;
    }
    return true;
}

std::string SavePng(const QImage& image, const QString& path) {
    SaveFile save(FromQString(path));
    QFile file;
    std::string error;
    if (!OpenOver(file, save)) {
        error = save.Error().empty() ? FromQString(file.errorString()) : save.Error();
    } else if (!image.save(&file, "PNG")) {
        error = file.error() != QFileDevice::NoError ? FromQString(file.errorString())
                                                     : "the image could not be written";
        file.close();
        save.Discard();
    } else {
        Finish(file, save, error);
    }
    return error;
}

namespace {

// Passes the PDF writer's bytes on to the real device and keeps what the print-scaling
// amendment needs of them: the first bytes, the last ones and the count. Closing it leaves
// the real device open for the amendment.
class KeepingDevice : public QIODevice {
public:
    explicit KeepingDevice(QIODevice& inner) : inner_(inner) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

    // Appends the amendment to the real device; false when it could not be written.
    bool Amend() {
        const std::string update = PrintScalingUpdate(head_, tail_, size_);
        return update.empty() ||
               inner_.write(update.data(), qint64(update.size())) == qint64(update.size());
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 written = inner_.write(data, length);
        if (written > 0) {
            const std::string_view bytes(data, size_t(written));
            if (head_.size() < kPdfHeadKept) {
                head_.append(bytes.substr(0, kPdfHeadKept - head_.size()));
            }
            tail_.append(bytes);
            if (tail_.size() > 2 * kPdfTailKept) {
                tail_.erase(0, tail_.size() - kPdfTailKept);
            }
            size_ += uint64_t(written);
        }
        return written;
    }

private:
    QIODevice& inner_;
    std::string head_, tail_;
    uint64_t size_ = 0;
};

// Draws the pages into out. between(n) runs once page n is complete (the writer has
// written it out) and may end the document by answering false; beforeEnd runs before the
// writer closes a document that did not reach its end. False when it did not.
bool DrawPdf(const PdfPages& pages, QIODevice& out, const std::function<bool(uint64_t)>& between,
             const std::function<void()>& beforeEnd, std::string& error) {
    KeepingDevice device(out);
    QPdfWriter writer(&device);
    writer.setResolution(pages.UnitsPerInch);
    writer.setCreator(QStringLiteral("Vintrel"));
    writer.setTitle(pages.Title);
    if (pages.Count > 0) {
        writer.setPageLayout(pages.Layout(1));
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "the PDF could not be started";
        return false;
    }
    QPainterCanvas canvas(painter);
    canvas.SetJoinDrawing(pages.JoinDrawing);
    bool whole = true;
    for (uint64_t n = 1; n <= pages.Count; ++n) {
        if (n > 1) {
            writer.setPageLayout(pages.Layout(n));
            writer.newPage();
            if (between && !between(n - 1)) {
                whole = false;
                break;
            }
        }
        if (!pages.Draw(canvas, n)) {
            whole = false;
            break;
        }
    }
    if (beforeEnd && !whole) {
        beforeEnd();
    }
    canvas.Flush();
    painter.end();
    // Viewers print it at its own size, whatever their "fit to page".
    if (whole && !device.Amend()) {
        error = "the PDF could not be finished";
        if (beforeEnd) {
            beforeEnd();
        }
        return false;
    }
    return whole;
}

}  // namespace

bool WritePdfFile(const PdfPages& pages, const std::string& path, std::string& error) {
    SaveFile save(path);
    QFile file;
    if (!OpenOver(file, save)) {
        error = save.Error().empty() ? FromQString(file.errorString()) : save.Error();
        return false;
    }
    if (!DrawPdf(pages, file, {}, {}, error)) {
        file.close();
        save.Discard();
        return false;
    }
    return Finish(file, save, error);
}

bool StreamPdfPages(const PdfPages& pages, ByteStream& out, std::string& error) {
    StreamDevice device(out);
    // Each finished page goes on at once, so the first is at its destination while the rest
    // are drawn.
    auto between = [&](uint64_t) { return !device.Failed() && out.Flush(); };
    auto abandon = [&] { out.Abandon(); };
    bool whole = DrawPdf(pages, device, between, abandon, error);
    if (whole && (device.Failed() || !out.Flush())) {
        out.Abandon();
        whole = false;
    }
    if (!whole && !out.Error().empty()) {
        error = out.Error();
    }
    return whole;
}

}  // namespace vintrel
