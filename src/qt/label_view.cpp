#include "qt/label_view.h"

#include "qt/look.h"
#include "qt/pixels.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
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

// Qt emboldens a family with no bold face only below 64 device pixels, by an
// amount that reads heavy beside small hinted regular glyphs and light beside
// large ones, and a real bold face (Noto CJK's) is too dense at the small
// sizes to keep its strokes apart.  So the label makes its own bold from the
// regular face, in every family alike, as the design's fonts (which had no
// bold face) were drawn: each glyph's outline is filled and stroked until it
// carries this many times the ink of the same glyph drawn regular as Qt
// draws it, whatever the size, scale and hinting.
constexpr double boldInk = 1.8;
// The widest stroke tried, as a share of the size: past it, strokes merge.
constexpr double widestBoldPen = 1.0 / 5;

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

// A glyph drawn white on black into an image `size` device pixels large,
// its origin at `origin` (device pixels), scaled by `scale`.
QImage drawnGlyph(QSize size, QPointF origin, double scale, const std::function<void(QPainter&)>& draw)
{
    // As the window draws: device pixels through the image's pixel ratio.
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin / scale);
    draw(painter);
    return image;
}

long long inkOf(const QImage& image)
{
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += qRed(line[x]);
    }
    return sum;
}

// How much less the bold pen widens a glyph up and down than across: the
// gaps between a kanji's stacked horizontal strokes are its narrowest, and
// the design's bold widened the upright strokes.
constexpr double boldPenHeight = 0.25;

// Fills the outline and strokes it with an oval pen `pen` pixels across.
void strokeOutline(QPainter& painter, const QPainterPath& outline, const QColor& color, double pen)
{
    painter.save();
    painter.scale(1, boldPenHeight);
    painter.setPen(pen > 0 ? QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    painter.setBrush(color);
    painter.drawPath(QTransform::fromScale(1, 1 / boldPenHeight).map(outline));
    painter.restore();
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
    return true;
}

bool LabelView::takeFont()
{
    QFont font = host().look().fonts.qtFont(label_.font());
    // Laid out and measured in the regular face, which the bold is made from.
    const bool bold = font.bold();
    font.setBold(false);
    if (font == font_ && bold == bold_ && font_.pixelSize() > 0)
        return false;
    font_ = std::move(font);
    bold_ = bold;
    fontKey_ = font_.key();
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
    placeBoldGlyphs();
}

void LabelView::placeBoldGlyphs()
{
    boldGlyphs_.clear();
    if (!emboldens())
        return;
    const auto layout = lines(label_.autoSize() ? -1 : ControlView::paintArea().width(), false);
    const QTextLayout& placed = wrapped_ ? *wrapped_ : *layout;
    for (const QGlyphRun& run : placed.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            boldGlyphs_.push_back({run.rawFont(), glyphs[i], positions[i]});
    }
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

QMargins LabelView::overhang() const
{
    // Antialiased edges and glyphs that reach past the line, and the bold
    // pen's half-width either side.
    const int reach = 2 + (bold_ ? int(std::ceil(font_.pixelSize() * widestBoldPen / 2)) : 0);
    return {reach, reach, reach, reach};
}

void LabelView::paintText(QPainter& painter) const
{
    if (wrapped_)
        wrapped_->draw(&painter, area().topLeft());
    else
        painter.drawStaticText(area().topLeft(), layout_);
}

// The pen that gives a glyph its bold weight, found by halving the interval.
double LabelView::boldPen(const BoldGlyph& glyph, double scale) const
{
    const PenKey key{fontKey_, glyph.glyph, int(std::lround(scale * 100))};
    if (const auto kept = boldPens_.find(key); kept != boldPens_.end())
        return kept->second;
    const QPainterPath outline = glyph.font.pathForGlyph(glyph.glyph);
    const double widest = font_.pixelSize() * widestBoldPen;
    const QRectF bounds = outline.boundingRect().adjusted(-widest, -widest, widest, widest);
    const QSize size(int(std::ceil(bounds.width() * scale)) + 2, int(std::ceil(bounds.height() * scale)) + 2);
    // Whole device pixels, as Qt places the regular glyph in a text.
    const QPointF origin(std::ceil(-bounds.left() * scale) + 1, std::ceil(-bounds.top() * scale) + 1);
    QGlyphRun regular;
    regular.setRawFont(glyph.font);
    regular.setGlyphIndexes(QList<quint32>{glyph.glyph});
    regular.setPositions(QList<QPointF>{QPointF()});
    const long long target = std::llround(boldInk * double(inkOf(drawnGlyph(size, origin, scale, [&](QPainter& p) {
                                              p.setPen(Qt::white);
                                              p.drawGlyphRun(QPointF(), regular);
                                          }))));
    auto inkWith = [&](double pen) {
        return inkOf(drawnGlyph(size, origin, scale, [&](QPainter& p) { strokeOutline(p, outline, Qt::white, pen); }));
    };
    double low = 0, high = widest;
    if (inkWith(0) >= target)
        high = 0;
    else if (inkWith(high) <= target)
        low = high;
    for (int step = 0; step < 10 && high - low > 1e-3; ++step) {
        const double middle = (low + high) / 2;
        (inkWith(middle) < target ? low : high) = middle;
    }
    return boldPens_[key] = (low + high) / 2;
}

const LabelView::GlyphImage& LabelView::glyphImage(const BoldGlyph& glyph, double scale) const
{
    // Enough for every glyph the game shows in a font; beyond, start afresh.
    constexpr std::size_t keptGlyphs = 512;
    const GlyphKey key{fontKey_, glyph.glyph, int(std::lround(scale * 100)), color_.rgb()};
    if (const auto kept = glyphImages_.find(key); kept != glyphImages_.end())
        return kept->second;
    if (glyphImages_.size() >= keptGlyphs)
        glyphImages_.clear();
    const double pen = boldPen(glyph, scale);
    const QPainterPath outline = glyph.font.pathForGlyph(glyph.glyph);
    const QRectF bounds = outline.boundingRect().adjusted(-pen, -pen, pen, pen);
    const QPoint offset(int(std::floor(bounds.left() * scale)) - 1, int(std::floor(bounds.top() * scale)) - 1);
    const QSize size(int(std::ceil(bounds.right() * scale)) + 1 - offset.x(),
                     int(std::ceil(bounds.bottom() * scale)) + 1 - offset.y());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    if (!outline.isEmpty()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-QPointF(offset) / scale);
        strokeOutline(painter, outline, color_, pen);
    }
    return glyphImages_[key] = {image, offset};
}

void LabelView::paintBold(QPainter& painter) const
{
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoldGlyph& glyph : boldGlyphs_) {
        const GlyphImage& drawn = glyphImage(glyph, scale);
        // Each glyph from a whole device pixel, so that its kept image fits.
        const QPointF origin = (QPointF(area().topLeft()) + glyph.position) * scale;
        const QPoint at(int(std::lround(origin.x())) + drawn.offset.x(),
                        int(std::lround(origin.y())) + drawn.offset.y());
        painter.drawImage(QPointF(at) / scale, drawn.image);
    }
}

void LabelView::paintControl(QPainter& painter) const
{
    painter.setFont(font_);
    painter.setPen(color_);
    // Text that spills out of a fixed box is cut at its edges.
    if (overflows_)
        painter.setClipRect(area());
    if (emboldens())
        paintBold(painter);
    else
        paintText(painter);
    if (overflows_)
        painter.setClipping(false);
}

} // namespace qt
