#pragma once
// What every drawn output of Vintrel shares on the Qt side: a document of pages drawn by Qt's
// PDF writer into a file (put in place by SaveFile only when whole) or into a ByteStream (a
// CUPS job's document, each page passed on as soon as it is complete), and a page image
// saved as a PNG. The label runs, the calibration sheet and the custody form all write
// through here.

#include "printing/DrawnOutput.h"

#include <QPageLayout>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QFile;
class QImage;
class QIODevice;

namespace vintrel {

class QPainterCanvas;
class SaveFile;

std::string FromQString(const QString& s);
QString ToQString(const std::string& utf8);

// A Qt stream over a save in progress: Qt's writers (PDF, PNG) write into it, SaveFile puts
// the result in place. The descriptor stays SaveFile's.
bool OpenOver(QFile& file, SaveFile& save);
// Ends the Qt stream and puts the file in place; false with the reason in error.
bool Finish(QFile& file, SaveFile& save, std::string& error);

// Saves image as a PNG at path through SaveFile; the reason it could not, or empty.
std::string SavePng(const QImage& image, const QString& path);

struct PdfPages {
    QString Title;
    uint64_t Count = 0;
    // Page n's paper and margins; the painter counts from the margins' corner.
    std::function<QPageLayout(uint64_t n)> Layout;
    // Draws page n; false ends the document there (the page is not finished).
    std::function<bool(QPainterCanvas& canvas, uint64_t n)> Draw;
    // Joins each label's texts and lines into fewer PDF objects (Draw flushes after a page).
    bool JoinDrawing = false;
    // Device units per inch of the painter.
    int UnitsPerInch = kPdfDpi;
};

// Writes the pages as a PDF file; a document not drawn to its end, or one that could not be
// written, leaves an existing file as it was. False with the reason in error (empty when
// Draw ended it).
bool WritePdfFile(const PdfPages& pages, const std::string& path, std::string& error);

// Writes the pages as one PDF into out, each page passed on (Flush) once complete. A document
// not drawn to its end is abandoned (Abandon) before the writer closes it. False with the
// reason in error (empty when Draw ended it).
bool StreamPdfPages(const PdfPages& pages, ByteStream& out, std::string& error);

}  // namespace vintrel
