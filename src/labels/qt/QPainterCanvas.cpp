#include "labels/qt/QPainterCanvas.h"

#include "platform/Cp1252.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace vintrel {
namespace {

QString ToQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    // The Windows default pen: solid black, one device unit. A flat cap leaves the end
    // point of a line undrawn, as LineTo did.
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(Qt::white);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterCanvas::~QPainterCanvas() {
    Flush();
}

void QPainterCanvas::SetJoinDrawing(bool join) {
    Flush();
    join_ = join;
}

void QPainterCanvas::Flush() {
    if (heldGlyphs_.isEmpty() && heldLines_.isEmpty()) {
        return;
    }
    const QTransform now = painter_.worldTransform();
    if (now != heldTransform_) {
        painter_.setWorldTransform(heldTransform_);
    }
    if (!heldLines_.isEmpty()) {
        painter_.drawLines(heldLines_.constData(), int(heldLines_.size()));
        heldLines_.clear();
    } else {
        QGlyphRun run(heldRun_);
        run.setGlyphIndexes(heldGlyphs_);
        run.setPositions(heldPositions_);
        painter_.drawGlyphRun(QPointF(0, 0), run);
        heldRun_ = QGlyphRun();
        heldGlyphs_.clear();
        heldPositions_.clear();
    }
    if (now != heldTransform_) {
        painter_.setWorldTransform(now);
    }
}

quint32 QPainterCanvas::SpaceGlyph(const QRawFont& font) {
    if (font != spaceFont_) {
        spaceFont_ = font;
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral(" "));
        spaceGlyph_ = glyphs.isEmpty() ? 0 : glyphs.front();
    }
    return spaceGlyph_;
}

void QPainterCanvas::DrawRun(const QPointF& origin, const QGlyphRun& run) {
    if (!join_) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    const QRawFont font = run.rawFont();
    if (!heldLines_.isEmpty() ||
        (!heldGlyphs_.isEmpty() && (spaceFont_ != font || heldRun_.flags() != run.flags() ||
                                    heldTransform_ != painter_.worldTransform()))) {
        Flush();
    }
    // The painter adds origin to each position before it rounds it, so adding it here
    // places every glyph exactly where a run of its own puts it. A space draws nothing: the
    // PDF writer would still write it, and the words keep their places without it, as
    // readers find words by the gaps between glyphs. (Glyph 0, a missing character's box,
    // is never left out.)
    const quint32 space = SpaceGlyph(font);  // and spaceFont_ is the font of the held glyphs
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const bool first = heldGlyphs_.isEmpty();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        if (glyphs[i] == space && space != 0) {
            continue;
        }
        heldGlyphs_.append(glyphs[i]);
        heldPositions_.append(origin + positions[i]);
    }
    if (first && !heldGlyphs_.isEmpty()) {
        heldRun_ = run;
        heldTransform_ = painter_.worldTransform();
    }
}

QFont QPainterCanvas::ToQFont(const CanvasFont& font) {
    QFont f(QString::fromStdString(Cp1252ToUtf8(font.face)));
    // The character (em) height, without internal leading, in device units.
    f.setPixelSize(font.heightUnits > 0 ? font.heightUnits : 1);
    return f;
}

void QPainterCanvas::SetFont(const CanvasFont& font) {
    font_ = font;
    if (!font.face.empty()) {
        painter_.setFont(ToQFont(font));
    }
}

double QPainterCanvas::TextWidthUnits(const CanvasFont& font, const std::string& text) const {
    return QtTextMeasure(painter_.device()).TextWidthUnits(font, text);
}

void QPainterCanvas::SetAlign(TextAlign align) {
    align_ = align;
}

void QPainterCanvas::DrawText(int xUnits, int yUnits, const std::string& text) {
    if (text.empty()) {
        return;
    }
    const ShapedText& shaped = Shape(text);
    qreal x = xUnits;
    if (align_ == TextAlign::RightBaseline) {
        x -= shaped.advance;
    }
    DrawShaped(shaped, x, yUnits, 1.0);
}

void QPainterCanvas::DrawNarrowedText(int xUnits, int yUnits, const std::string& text,
                                      double widthScale) {
    if (text.empty()) {
        return;
    }
    if (!(widthScale > 0 && widthScale < 1)) {
        DrawText(xUnits, yUnits, text);
        return;
    }
    const ShapedText& shaped = Shape(text);
    qreal x = xUnits;
    if (align_ == TextAlign::RightBaseline) {
        x -= shaped.advance * widthScale;
    }
    DrawShaped(shaped, x, yUnits, widthScale);
}

void QPainterCanvas::DrawShaped(const ShapedText& shaped, qreal x, int yUnits, qreal widthScale) {
    const qreal advance = shaped.advance * widthScale;
    const bool scaled = widthScale != 1.0;
    // Glyph positions count from the text's left end; a scaled text is drawn from its own
    // origin under the scale, so the clip (set before the scale) stays in device units.
    const QPointF origin(scaled ? 0 : x, yUnits - shaped.ascent);
    auto scale = [&] {
        if (scaled) {
            painter_.save();
            painter_.translate(x, 0);
            painter_.scale(widthScale, 1.0);
        }
    };
    auto unscale = [&] {
        if (scaled) {
            painter_.restore();
        }
    };
    if (clip_ && (x < clip_->xUnits || x + advance > clip_->xUnits + clip_->widthUnits)) {
        // A glyph's ink may stand a little past its advance: the painter cuts that.
        ClipIfOutside(x, yUnits - shaped.ascent, x + advance + 1, yUnits + shaped.descent);
        scale();
        DrawGlyphsInClip(shaped, origin, x, widthScale);
        unscale();
        return;
    }
    ClipIfOutside(x, yUnits - shaped.ascent, x + advance, yUnits + shaped.descent);
    scale();
    for (const QGlyphRun& run : shaped.runs) {
        DrawRun(origin, run);
    }
    unscale();
}

void QPainterCanvas::DrawGlyphsInClip(const ShapedText& shaped, const QPointF& origin, qreal x,
                                      qreal widthScale) {
    // A glyph that ends within a hundredth of a unit of the edge still fits: advances are
    // fractional, the clip is whole units.
    constexpr qreal kSlack = 0.01;
    const qreal left = clip_->xUnits - kSlack;
    const qreal right = clip_->xUnits + clip_->widthUnits + kSlack;
    for (const QGlyphRun& run : shaped.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const qreal start = x + positions[i].x() * widthScale;
            const qreal end = start + (i < advances.size() ? advances[i].x() : 0) * widthScale;
            if (start >= left && end <= right) {
                keptGlyphs.append(glyphs[i]);
                keptPositions.append(positions[i]);
            }
        }
        if (keptGlyphs.isEmpty()) {
            continue;
        }
        QGlyphRun part(run);
        part.setGlyphIndexes(keptGlyphs);
        part.setPositions(keptPositions);
        DrawRun(origin, part);
    }
}

double QPainterCanvas::TextWidthIn(const CanvasFont& font, const std::string& text) const {
    if (text.empty() || font.face.empty()) {
        return 0;
    }
    return ShapeIn(font, text).advance;
}

double QPainterCanvas::TextWidth(const std::string& text) {
    return text.empty() ? 0.0 : double(Shape(text).advance);
}

const QPainterCanvas::ShapedText& QPainterCanvas::Shape(const std::string& text) {
    return ShapeIn(font_, text);
}

const QPainterCanvas::ShapedText& QPainterCanvas::ShapeIn(const CanvasFont& font,
                                                          const std::string& text) const {
    // A print run draws the same captions, project lines and dates on every label; shaping
    // each text once per font instead of once per label saves most of the text cost. A label
    // measures its texts before it draws them: both find the one shaping here.
    // A label uses two or three fonts: they are looked through before the text is.
    auto fontIt = std::find_if(shaped_.begin(), shaped_.end(), [&font](const FontShapes& f) {
        return f.heightUnits == font.heightUnits && f.face == font.face;
    });
    if (fontIt == shaped_.end()) {
        fontIt = shaped_.insert(shaped_.end(), FontShapes{font.face, font.heightUnits, {}});
    }
    auto& texts = fontIt->texts;
    if (auto it = texts.find(text); it != texts.end()) {
        return it->second;
    }
    if (texts.size() >= kMaxShapedTexts) {
        texts.clear();
    }
    const bool current = font.face == font_.face && font.heightUnits == font_.heightUnits;
    // Shaped in the painter's own font (the canvas font resolved against the device), so a
    // text measured ahead is shaped exactly as when it is drawn.
    const QFont drawn = painter_.font();
    if (!current) {
        painter_.setFont(ToQFont(font));
    }
    ShapedText shaped =
        QtTextMeasure::ShapeLine(painter_.font(), ToQString(text), painter_.device());
    if (!current) {
        painter_.setFont(drawn);
    }
    return texts.emplace(text, std::move(shaped)).first->second;
}

void QPainterCanvas::DrawLine(int x1Units, int y1Units, int x2Units, int y2Units) {
    if (!heldGlyphs_.isEmpty()) {
        Flush();
    }
    ClipIfOutside(std::min(x1Units, x2Units), std::min(y1Units, y2Units),
                  std::max(x1Units, x2Units) + 1, std::max(y1Units, y2Units) + 1);
    const QLine line(QPoint(x1Units, y1Units), QPoint(x2Units, y2Units));
    if (join_) {
        if (!heldLines_.isEmpty() && heldTransform_ != painter_.worldTransform()) {
            Flush();
        }
        if (heldLines_.isEmpty()) {
            heldTransform_ = painter_.worldTransform();
        }
        heldLines_.append(line);
        return;
    }
    painter_.drawLine(line);
}

void QPainterCanvas::FillRect(int xUnits, int yUnits, int widthUnits, int heightUnits) {
    if (widthUnits <= 0 || heightUnits <= 0) {
        return;
    }
    Flush();
    ClipIfOutside(xUnits, yUnits, xUnits + widthUnits, yUnits + heightUnits);
    // An integer rectangle with antialiasing off covers exactly these device units.
    painter_.fillRect(QRect(xUnits, yUnits, widthUnits, heightUnits), Qt::black);
}

void QPainterCanvas::FillRects(const std::vector<CanvasRect>& rects) {
    QVector<QRect> qrects;
    qrects.reserve(qsizetype(rects.size()));
    for (const auto& r : rects) {
        if (r.widthUnits > 0 && r.heightUnits > 0) {
            qrects.append(QRect(r.xUnits, r.yUnits, r.widthUnits, r.heightUnits));
        }
    }
    if (qrects.isEmpty()) {
        return;
    }
    Flush();
    const QRect bounds = std::accumulate(qrects.cbegin(), qrects.cend(), QRect(),
                                         [](const QRect& a, const QRect& b) { return a | b; });
    ClipIfOutside(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
    // One fill for all bars: a PDF gets one path instead of a fill per bar.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawRects(qrects.constData(), int(qrects.size()));
    painter_.restore();
}

void QPainterCanvas::DrawRoundRect(int xUnits, int yUnits, int widthUnits, int heightUnits,
                                   int cornerUnits) {
    if (widthUnits <= 0 || heightUnits <= 0) {
        return;
    }
    // Like RoundRect: the outline lies inside the rectangle, the corner ellipse is
    // cornerUnits across, the inside is filled with the (white) brush.
    Flush();
    ClipIfOutside(xUnits, yUnits, xUnits + widthUnits, yUnits + heightUnits);
    const qreal r = cornerUnits / 2.0;
    painter_.drawRoundedRect(QRectF(xUnits + 0.5, yUnits + 0.5, widthUnits - 1, heightUnits - 1), r,
                             r);
}

void QPainterCanvas::SetClip(const CanvasRect& rect) {
    Flush();
    clip_ = rect;
    if (painterClipped_) {
        painter_.setClipping(false);
        painterClipped_ = false;
    }
}

void QPainterCanvas::ResetClip() {
    Flush();
    clip_.reset();
    if (painterClipped_) {
        painter_.setClipping(false);
        painterClipped_ = false;
    }
}

void QPainterCanvas::ClipIfOutside(qreal left, qreal top, qreal right, qreal bottom) {
    if (!clip_ || painterClipped_) {
        return;
    }
    if (left >= clip_->xUnits && top >= clip_->yUnits &&
        right <= clip_->xUnits + clip_->widthUnits &&
        bottom <= clip_->yUnits + clip_->heightUnits) {
        return;
    }
    Flush();
    painter_.setClipRect(
        QRect(clip_->xUnits, clip_->yUnits, clip_->widthUnits, clip_->heightUnits));
    painterClipped_ = true;
}

}  // namespace vintrel
