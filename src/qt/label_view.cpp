#include "qt/label_view.h"

#include "qt/bold_coverage.h"
#include "qt/look.h"
#include "qt/pixels.h"
#include "toolkit/window.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

// One glyph as Qt draws it regular, white on black, at `scale` device pixels
// a pixel; `origin` in pixels.
QImage regularCoverage(const QRawFont& font, quint32 glyph, QSize size, QPointF origin, double scale)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(QList<quint32>{glyph});
    run.setPositions(QList<QPointF>{origin});
    painter.drawGlyphRun(QPointF(), run);
    painter.end();
    return coverageOf(image);
}

// The pixels of a coverage that hold ink.
QRect inkOf(const QImage& coverage)
{
    QRect ink;
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < coverage.width(); ++x)
            if (line[x] != 0) {
                ink |= QRect(x, y, 1, 1);
                break;
            }
        for (int x = coverage.width() - 1; x >= 0; --x)
            if (line[x] != 0) {
                ink |= QRect(x, y, 1, 1);
                break;
            }
    }
    return ink;
}

QImage alphaOf(const QImage& coverage)
{
    QImage alpha(coverage.size(), QImage::Format_Alpha8);
    for (int y = 0; y < coverage.height(); ++y)
        std::copy_n(coverage.constScanLine(y), coverage.width(), alpha.scanLine(y));
    return alpha;
}

} // namespace

LabelView::LabelView(ControlHost& host, toolkit::Label& label) : ControlView(host, label), label_(label)
{
    layout_.setTextFormat(Qt::PlainText);
    QTextOption option(horizontal(label.alignment()) | Qt::AlignTop);
    option.setWrapMode(label.autoSize() ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout_.setTextOption(option);
    takeUntilShown();
    relocate();
}

LabelView::~LabelView() = default;

bool LabelView::refresh(Property what)
{
    if (!laidOutOnce_)
        return takeUntilShown();
    switch (what) {
    case Property::Caption:
        if (!takeCaption())
            return false;
        layOut();
        return true;
    case Property::Font:
        if (!takeFont())
            return false;
        layOut();
        return true;
    case Property::ForeColor: return takeColor();
    default: return false;
    }
}

// A hidden label is laid out once it first shows: the title screen's two
// choices appear only after the slide, and laying them out would delay its
// first paint.  Until then it only keeps its caption, colour and font.
bool LabelView::takeUntilShown()
{
    takeCaption();
    takeColor();
    takeFont();
    if (!label_.visible())
        return false;
    layOut();
    return true;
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
    // The rank word is given its size at every click, mostly the same one.
    if (glyphLine_ && label_.font() == takenFont_)
        return false;
    takenFont_ = label_.font();
    QFont font = host().look().fonts.qtFont(takenFont_);
    // Laid out and measured in the regular face, which the bold is made from.
    const bool bold = font.bold();
    font.setBold(false);
    // The first font is always taken: a label in the application's own font
    // finds it equal to a font that was never set.
    if (glyphLine_ && font == font_ && bold == bold_)
        return false;
    font_ = std::move(font);
    bold_ = bold;
    const QString key = font_.key();
    fontNumber_ = fontNumbers_.try_emplace(key, int(fontNumbers_.size())).first->second;
    lineHeight_ = QFontMetrics(font_).height();
    laidOut_.clear();
    // The rank word takes one of a few sizes at every click: keep each's glyphs.
    constexpr std::size_t fontsKept = 16;
    if (glyphLines_.size() >= fontsKept && !glyphLines_.contains(key))
        glyphLines_.clear();
    auto& line = glyphLines_[key];
    if (!line)
        line = std::make_unique<GlyphLine>(font_, layout_.textOption());
    glyphLine_ = line.get();
    return true;
}

void LabelView::layOut()
{
    laidOutOnce_ = true;
    const QRect box = ControlView::paintArea();
    wrapped_.reset();
    std::optional<GlyphLine::Placed> placed;
    if (glyphLine_ && (label_.autoSize() || label_.alignment() == Alignment::Left))
        placed = glyphLine_->place(text_);
    // A fixed label's caption stands on one line from its left edge, as Qt
    // puts it, while it fits the box with a pixel to spare.
    if (placed && !label_.autoSize() && placed->width >= box.width() - 1)
        placed.reset();
    QSizeF size;
    if (placed) {
        size = QSizeF(placed->width, label_.autoSize() ? lineHeight_ : placed->run.boundingRect().height());
        placed_ = std::move(placed->run);
    } else {
        placed_ = QGlyphRun();
        size = layOutByQt(box);
    }
    textWidth_ = size.width();
    overflows_ = !label_.autoSize() && (size.width() > box.width() || size.height() > box.height());
    // The game's regular counters, rewritten at every click, stand far above
    // the window's bottom edge in boxes that fit them: they need no glyphs.
    const int windowBottom = pixelEdge(label_.window().clientHeight() / toolkit::twipsPerPixel);
    if (!emboldens() && !wrapped_ && label_.autoSize() && box.top() + 2 * lineHeight_ < windowBottom) {
        lift_ = 0;
        boldGlyphs_.clear();
    } else {
        std::vector<PlacedGlyph> glyphs;
        if (wrapped_)
            glyphs = glyphsOf(wrapped_->glyphRuns());
        else if (!placed_.isEmpty())
            glyphs = glyphsOf({placed_});
        else
            glyphs = glyphsOf(lines(label_.autoSize() ? -1 : box.width(), false)->glyphRuns());
        lift_ = wrapped_ ? 0 : liftWithin(glyphs, box);
        placeBoldGlyphs(std::move(glyphs));
    }
    drawnGlyphs_ = placedGlyphs();
    fit();
}

// Where a caption placed from kept glyphs draws each glyph, and what it may
// reach there: its outline, with room for its antialiased edges and the bold
// overstrike.  A new Hit or score repaints that much, not the whole box of
// its label.
std::optional<std::vector<LabelView::DrawnGlyph>> LabelView::placedGlyphs() const
{
    if (text_.isEmpty())
        return std::vector<DrawnGlyph>{};
    if (placed_.isEmpty())
        return std::nullopt;
    const QRawFont font = placed_.rawFont();
    const QList<quint32> glyphs = placed_.glyphIndexes();
    const QList<QPointF> positions = placed_.positions();
    const QMargins room = overhang();
    std::vector<DrawnGlyph> drawn;
    drawn.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = positions[i] - QPointF(0, lift_);
        drawn.push_back(
            {glyphs[i], at, font.boundingRect(glyphs[i]).translated(at).toAlignedRect().marginsAdded(room)});
    }
    return drawn;
}

// Lays the caption out as Qt does, for a caption the kept glyphs cannot
// place; a caption that wraps also line by line.  Returns its size.
QSizeF LabelView::layOutByQt(const QRect& box)
{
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
    QSizeF size = layout_.size();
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
    return size;
}

std::vector<LabelView::PlacedGlyph> LabelView::glyphsOf(const QList<QGlyphRun>& runs)
{
    std::vector<PlacedGlyph> placed;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            placed.push_back({run.rawFont(), glyphs[i], positions[i]});
    }
    return placed;
}

// How many whole pixels a single line moves up so that its ink ends inside
// the box of a fixed label and above the window's bottom edge, using only
// the room above its ink: a font taller than its size (Noto's ascent is 1.16
// of it) would otherwise push the descenders out of a box designed for a
// 12-pixel cell, and the lowest labels out of the window.
int LabelView::liftWithin(const std::vector<PlacedGlyph>& line, const QRect& box) const
{
    QRectF ink;
    for (const PlacedGlyph& glyph : line) {
        // A bold glyph's own ink, as the label overstrikes it.
        const QRectF drawn = bold_ ? QRectF(boldCoverage(glyph, 1).ink) : glyph.font.boundingRect(glyph.glyph);
        const QPointF at = glyph.position;
        ink |= drawn.translated(bold_ ? QPointF(std::round(at.x()), std::round(at.y())) : at);
    }
    if (ink.isEmpty())
        return 0;
    double room = pixelEdge(label_.window().clientHeight() / toolkit::twipsPerPixel) - box.top();
    if (!label_.autoSize())
        room = std::min(room, double(box.height()));
    // Half a pixel more: at twice the scale a glyph is hinted anew, and may
    // reach a device pixel lower than its outline at the design size.
    return int(std::clamp(std::ceil(ink.bottom() + 0.5 - room), 0.0, std::max(0.0, std::floor(ink.top()))));
}

void LabelView::placeBoldGlyphs(std::vector<PlacedGlyph> placed)
{
    boldGlyphs_.clear();
    if (!emboldens())
        return;
    for (PlacedGlyph& glyph : placed)
        glyph.position -= QPointF(0, lift_);
    boldGlyphs_ = std::move(placed);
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

double LabelView::boldRight() const
{
    double right = 0;
    for (const PlacedGlyph& glyph : boldGlyphs_) {
        const GlyphImage& coverage = boldCoverage(glyph, 1);
        right = std::max(right, std::round(glyph.position.x()) + coverage.ink.right() + 1);
    }
    return right;
}

void LabelView::fit()
{
    if (!label_.autoSize())
        return;
    // A line is as high as the font's size in pixels, as the cell of the
    // fonts the windows were designed with: 9 points make 12 pixels, 180
    // twips.  The text may reach a pixel lower; paintArea() leaves room.
    // Bold glyphs are struck again further right, past the regular advance.
    const double width = text_.isEmpty() ? 0 : std::ceil(std::max(textWidth_, boldRight()) - 1e-6);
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
    // overstrike.
    const int reach = 2 + (bold_ ? int(std::ceil(font_.pixelSize() * widestOverstrike)) : 0);
    return {reach, reach, reach, reach};
}

QRect LabelView::drawn() const
{
    if (!drawnGlyphs_)
        return reach();
    QRect reached;
    for (const DrawnGlyph& glyph : *drawnGlyphs_)
        reached |= glyph.reach;
    return reached.translated(area().topLeft()) & reach();
}

LabelView::Drawing LabelView::drawing() const
{
    const bool shown = !area().isNull();
    return {shown ? drawnGlyphs_ : std::vector<DrawnGlyph>{},
            fontNumber_,
            color_.rgba(),
            bold_,
            overflows_ ? area() : QRect(),
            shown ? area().topLeft() : paintArea().topLeft()};
}

// A caption placed from kept glyphs, drawn as before from the same corner:
// only the glyphs that differ change pixels, the Hit's digits and not its
// "Hit", the score's number and not its "スコア".
QRegion LabelView::damage(const QRect& before, const QRect& now)
{
    const Drawing last = std::exchange(repainted_, drawing());
    const Drawing& next = repainted_;
    if (!last.glyphs || !next.glyphs || last.font != next.font || last.color != next.color || last.bold != next.bold ||
        last.clip != next.clip || last.corner != next.corner)
        return ControlView::damage(before, now);
    QRect changed;
    const auto differing = [&changed](const std::vector<DrawnGlyph>& these, const std::vector<DrawnGlyph>& those) {
        for (const DrawnGlyph& glyph : these)
            if (std::find(those.begin(), those.end(), glyph) == those.end())
                changed |= glyph.reach;
    };
    differing(*last.glyphs, *next.glyphs);
    differing(*next.glyphs, *last.glyphs);
    return changed.translated(next.corner) & (before | now);
}

void LabelView::paintText(QPainter& painter) const
{
    if (wrapped_)
        wrapped_->draw(&painter, area().topLeft());
    else if (!placed_.isEmpty())
        painter.drawGlyphRun(area().topLeft() - QPoint(0, lift_), placed_);
    else
        painter.drawStaticText(area().topLeft() - QPoint(0, lift_), layout_);
}

// A glyph's bold coverage, kept per font and scale: its regular glyph as Qt
// draws it, emboldened.
const LabelView::GlyphImage& LabelView::boldCoverage(const PlacedGlyph& glyph, double scale) const
{
    // Every glyph of every size a label shows (the rank word's seven sizes
    // of its words); beyond, start afresh.
    constexpr std::size_t keptCoverages = 512;
    const CoverageKey key{fontNumber_, glyph.glyph, int(std::lround(scale * 100))};
    if (const auto kept = boldCoverage_.find(key); kept != boldCoverage_.end())
        return kept->second;
    if (boldCoverage_.size() >= keptCoverages)
        boldCoverage_.clear();
    const double widest = font_.pixelSize() * widestOverstrike * scale;
    const QRectF bounds = glyph.font.boundingRect(glyph.glyph);
    // Whole device pixels round the glyph, as Qt places it in a text.
    const QPoint offset(int(std::floor(bounds.left() * scale)) - 2,
                        int(std::floor(bounds.top() * scale - widest / 2)) - 2);
    const QSize size(int(std::ceil(bounds.right() * scale + widest)) + 3 - offset.x(),
                     int(std::ceil(bounds.bottom() * scale)) + 3 - offset.y());
    const QImage bold = emboldened(regularCoverage(glyph.font, glyph.glyph, size, -QPointF(offset) / scale, scale),
                                   widest);
    return boldCoverage_[key] = {bold, offset, inkOf(bold).translated(offset)};
}

const LabelView::GlyphImage& LabelView::glyphImage(const PlacedGlyph& glyph, double scale) const
{
    // The glyphs of a few captions in their colours: colouring a coverage
    // again is cheap, and the rank word's 64-pixel glyphs are large.
    constexpr std::size_t keptGlyphs = 64;
    const GlyphKey key{fontNumber_, glyph.glyph, int(std::lround(scale * 100)), color_.rgb()};
    if (const auto kept = glyphImages_.find(key); kept != glyphImages_.end())
        return kept->second;
    if (glyphImages_.size() >= keptGlyphs)
        glyphImages_.clear();
    const GlyphImage& coverage = boldCoverage(glyph, scale);
    QImage image(coverage.image.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(color_);
    {
        // The text's colour through the coverage, as Qt draws a glyph.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, alphaOf(coverage.image));
    }
    image.setDevicePixelRatio(scale);
    return glyphImages_[key] = {image, coverage.offset, coverage.ink};
}

void LabelView::paintBold(QPainter& painter) const
{
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const PlacedGlyph& glyph : boldGlyphs_) {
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
