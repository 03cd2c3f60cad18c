#include "screens/qt/label_view.h"

#include "screens/qt/look.h"
#include "screens/qt/pixels.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

void LabelView::takeFont()
{
    font_ = host().look().fonts.qtFont(label_.font());
    lineHeight_ = QFontMetrics(font_).height();
    laidOut_.clear();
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
    const QSizeF size = layout_.size();
    overflows_ = !label_.autoSize() && (size.width() > box.width() || size.height() > box.height());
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

void LabelView::paintControl(QPainter& painter) const
{
    painter.setFont(font_);
    painter.setPen(color_);
    // Text that spills out of a fixed box is cut at its edges.
    if (overflows_)
        painter.setClipRect(area());
    painter.drawStaticText(area().topLeft(), layout_);
    if (overflows_)
        painter.setClipping(false);
}

} // namespace qt
