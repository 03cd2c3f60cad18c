#include "screens/qt/label_view.h"

#include "screens/qt/look.h"
#include "screens/qt/pixels.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <limits>

using toolkit::Alignment;
using toolkit::Property;

namespace qt {

namespace {
Qt::Alignment horizontal(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// Qt draws glyphs of this many device pixels and more as outlines; where a
// family has no bold face, Qt emboldens the glyphs it renders itself, not
// those outlines, so from this size on the label draws its own.
constexpr double outlineGlyphPixels = 64;

// How much wider Qt (through FreeType) makes each stroke of a glyph it
// emboldens: a 24th of the font's size.
constexpr double emboldenedShare = 1.0 / 24;

bool hasBoldFace(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    return raw.isValid() && QFontDatabase::bold(raw.familyName(), raw.styleName());
}

// The caption's glyph outlines, laid out as QStaticText lays it out.
QPainterPath outlineOf(const QString& text, const QFont& font, const QTextOption& option, double width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width >= 0 ? width : std::numeric_limits<int>::max());
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    QPainterPath outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    return outline;
}
} // namespace

LabelView::LabelView(ControlHost& host, toolkit::Label& label) : ControlView(host, label), label_(label)
{
    layout_.setTextFormat(Qt::PlainText);
    QTextOption option(horizontal(label.alignment()) | Qt::AlignTop);
    option.setWrapMode(label.autoSize() ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout_.setTextOption(option);
    takeCaption();
    takeColor();
    takeFont();
    layOut();
    relocate();
}

bool LabelView::refresh(Property what)
{
    switch (what) {
    case Property::Caption:
        if (!takeCaption())
            return false;
        layOut();
        return true;
    case Property::Font:
        takeFont();
        layOut();
        return true;
    case Property::ForeColor: return takeColor();
    default: return false;
    }
}

bool LabelView::takeCaption()
{
    QString text = QString::fromStdString(label_.caption());
    if (text == text_)
        return false;
    text_ = std::move(text);
    return true;
}

bool LabelView::takeColor()
{
    const QColor color = qtColor(label_.foreColor());
    if (color == color_)
        return false;
    color_ = color;
    return true;
}

void LabelView::takeFont() { font_ = host().look().fonts.qtFont(label_.font()); }

void LabelView::layOut()
{
    const QRect box = ControlView::paintArea();
    // A fixed label wraps within its own width, which no rule changes.
    if (!label_.autoSize())
        layout_.setTextWidth(box.width());
    layout_.setText(text_);
    layout_.prepare(QTransform(), font_);
    fit();
    const QSizeF size = layout_.size();
    overflows_ = !label_.autoSize() && (size.width() > box.width() || size.height() > box.height());
    outline_ = QPainterPath();
    if (font_.bold() && !text_.isEmpty() && !hasBoldFace(font_))
        outline_ = outlineOf(text_, font_, layout_.textOption(), label_.autoSize() ? -1 : box.width());
}

void LabelView::fit()
{
    if (!label_.autoSize())
        return;
    // A line is as high as the font's size in pixels, as the cell of the
    // fonts the windows were designed with: 9 points make 12 pixels, 180
    // twips.  The text may reach a pixel lower; paintArea() leaves room.
    const double width = text_.isEmpty() ? 0 : std::ceil(layout_.size().width() - 1e-6);
    const double height = font_.pixelSize();
    label_.fitTo(float(width) * toolkit::twipsPerPixel, float(height) * toolkit::twipsPerPixel);
}

QRect LabelView::paintArea() const
{
    QRect box = ControlView::paintArea();
    if (!label_.autoSize() || box.isEmpty())
        return box;
    // The box fits the text; leave room for the whole-pixel descent and for
    // a glyph that reaches a pixel past its advance.
    const QFontMetrics metrics(font_);
    box.setHeight(std::max(box.height(), metrics.height()));
    box.setWidth(box.width() + 1);
    return box;
}

bool LabelView::drawsOutline(const QPainter& painter) const
{
    if (outline_.isEmpty())
        return false;
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    return font_.pixelSize() * scale >= outlineGlyphPixels;
}

void LabelView::paintOutline(QPainter& painter) const
{
    // The outline filled and stroked with a pen as wide as Qt's emboldening.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area().topLeft());
    painter.setPen(QPen(color_, font_.pixelSize() * emboldenedShare, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(color_);
    painter.drawPath(outline_);
    painter.restore();
}

void LabelView::paintControl(QPainter& painter) const
{
    painter.setFont(font_);
    painter.setPen(color_);
    // Text that spills out of a fixed box is cut at its edges.
    if (overflows_)
        painter.setClipRect(area());
    if (drawsOutline(painter))
        paintOutline(painter);
    else
        painter.drawStaticText(area().topLeft(), layout_);
    if (overflows_)
        painter.setClipping(false);
}

} // namespace qt
