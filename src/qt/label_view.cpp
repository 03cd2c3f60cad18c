#include "qt/label_view.h"

#include "qt/look.h"
#include "qt/pixels.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using toolkit::Alignment;
using toolkit::Property;

namespace qt {

namespace {
constexpr std::size_t captionsKept = 8;

Qt::Alignment horizontal(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// A family with no bold face is emboldened by Qt only in the glyphs it
// renders itself, and from 64 device pixels up it draws outlines without
// that; at twice the scale its emboldening is faint.  So the label
// emboldens such a face itself, at every size and scale alike: it fills the
// outlines and strokes them as wide as FreeType's emboldening, a 24th of the
// size.  (The design's fonts had no bold face either.)
constexpr double emboldening = 1.0 / 24;

// A real bold face is drawn as Qt draws it; as Qt renders them, Noto CJK's
// bold has hardly more ink than its regular at some sizes, so its outlines
// get a thin stroke on top, a 48th of the size.
constexpr double boldFaceTopUp = 1.0 / 48;

// QFontInfo rather than QRawFont: with no font installed at all, Qt draws
// boxes from an engine whose raw font names no family and fails when asked.
bool hasBoldFace(const QFont& font)
{
    const QFontInfo info(font);
    return !info.family().isEmpty() && QFontDatabase::bold(info.family(), info.styleName());
}

// The outlines of every glyph of a laid-out text, where the layout puts them.
QPainterPath outlineOf(const QTextLayout& layout)
{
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

// Moves wrapped lines up by whole pixels until the last line's ink ends
// inside a box this high, using only the room above the first line's ink:
// a font taller than its size (Noto's ascent is 1.16 of it) would otherwise
// push the last line's descenders out of a box designed for a 12-pixel cell.
void liftInto(QTextLayout& layout, double boxHeight)
{
    const QRectF ink = outlineOf(layout).boundingRect();
    const double lift = std::clamp(std::ceil(ink.bottom() - boxHeight), 0.0, std::max(0.0, std::floor(ink.top())));
    if (lift <= 0)
        return;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        line.setPosition(line.position() - QPointF(0, lift));
    }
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

LabelView::~LabelView() = default;

bool LabelView::refresh(Property what)
{
    switch (what) {
    case Property::Caption:
        if (!takeCaption())
            return false;
        layOut();
        return true;
    case Property::Font:
        // The rank word is given its size at every click, mostly the same.
        if (!takeFont())
            return false;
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
    emboldenedCaptions_.clear();
    return true;
}

bool LabelView::takeFont()
{
    QFont font = host().look().fonts.qtFont(label_.font());
    if (font == font_ && font_.pixelSize() > 0)
        return false;
    font_ = std::move(font);
    boldFace_ = font_.bold() && hasBoldFace(font_);
    emboldenedCaptions_.clear();
    lineHeight_ = QFontMetrics(font_).height();
    laidOut_.clear();
    return true;
}

void LabelView::layOut()
{
    const QRect box = ControlView::paintArea();
    const auto kept = std::find_if(laidOut_.begin(), laidOut_.end(),
                                   [this](const auto& k) { return k.first == text_; });
    if (kept != laidOut_.end()) {
        layout_ = kept->second;
        std::rotate(laidOut_.begin(), kept, kept + 1);
    } else {
        // A fixed label wraps within its own width, which no rule changes.
        if (!label_.autoSize())
            layout_.setTextWidth(box.width());
        layout_.setText(text_);
        layout_.prepare(QTransform(), font_);
        if (laidOut_.size() == captionsKept)
            laidOut_.pop_back();
        laidOut_.insert(laidOut_.begin(), {text_, layout_});
    }
    fit();
    QSizeF size = layout_.size();
    wrapped_.reset();
    // Only a caption that wraps is laid out again line by line; the game's
    // counters, rewritten at every click and tick, fit on one line.
    if (!label_.autoSize() && size.height() > 1.5 * lineHeight_) {
        auto wrapped = lines(box.width(), true);
        if (wrapped->lineCount() > 1) {
            liftInto(*wrapped, box.height());
            size = wrapped->boundingRect().size();
            wrapped_ = std::move(wrapped);
        }
    }
    overflows_ = !label_.autoSize() && (size.width() > box.width() || size.height() > box.height());
}

std::unique_ptr<QTextLayout> LabelView::lines(double width, bool wrapped) const
{
    // As QStaticText lays a caption out; but wrapped lines stand as far apart
    // as the font's size in pixels, as in the design's font, whose two
    // 9-point lines fill a 25-pixel box where IPAPGothic's own spacing of 13
    // pixels would push the last row out.
    auto layout = std::make_unique<QTextLayout>(text_, font_);
    layout->setTextOption(layout_.textOption());
    layout->beginLayout();
    double top = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width >= 0 ? width : std::numeric_limits<int>::max());
        line.setPosition(QPointF(0, top));
        top += wrapped ? font_.pixelSize() : line.height();
    }
    layout->endLayout();
    return layout;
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
    box.setHeight(std::max(box.height(), lineHeight_));
    box.setWidth(box.width() + 1);
    return box;
}

void LabelView::paintText(QPainter& painter) const
{
    if (wrapped_)
        wrapped_->draw(&painter, area().topLeft());
    else
        painter.drawStaticText(area().topLeft(), layout_);
}

LabelView::Emboldened LabelView::emboldened(double scale) const
{
    const QPainterPath outline = outlineOf(
        wrapped_ ? *wrapped_ : *lines(label_.autoSize() ? -1 : ControlView::paintArea().width(), false));
    // Whole pixels round the outline and its stroke.
    const QRectF bounds = outline.boundingRect();
    const double margin = font_.pixelSize() / 8.0;
    const QPoint origin = (bounds.topLeft() - QPointF(margin, margin)).toPoint();
    const QSize size(int(std::ceil((bounds.right() + margin - origin.x()) * scale)),
                     int(std::ceil((bounds.bottom() + margin - origin.y()) * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-QPointF(origin));
    const double share = boldFace_ ? boldFaceTopUp : emboldening;
    painter.setPen(QPen(color_, font_.pixelSize() * share, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(boldFace_ ? QBrush() : QBrush(color_));
    painter.drawPath(outline);
    return {image, origin};
}

void LabelView::paintEmboldened(QPainter& painter) const
{
    // Enough for every Hit of a game; beyond, start afresh.
    constexpr std::size_t keptCaptions = 64;
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    auto found = emboldenedCaptions_.find(text_);
    if (found == emboldenedCaptions_.end() || found->second.image.devicePixelRatio() != scale) {
        if (emboldenedCaptions_.size() >= keptCaptions)
            emboldenedCaptions_.clear();
        found = emboldenedCaptions_.insert_or_assign(text_, emboldened(scale)).first;
    }
    painter.drawImage(area().topLeft() + found->second.origin, found->second.image);
}

void LabelView::paintControl(QPainter& painter) const
{
    painter.setFont(font_);
    painter.setPen(color_);
    // Text that spills out of a fixed box is cut at its edges.
    if (overflows_)
        painter.setClipRect(area());
    if (!emboldens() || boldFace_)
        paintText(painter);
    if (emboldens())
        paintEmboldened(painter);
    if (overflows_)
        painter.setClipping(false);
}

} // namespace qt
