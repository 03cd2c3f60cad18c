/*
 * Keeps each control's rectangle in twips, converting from and to the window's scale in the
 * position and size accessors, and tells the attached view what changed. Setters store the value
 * before they notify, so a view that reads back sees the new state. Size can also follow content:
 * a picture box fits its picture, and an auto-sizing label takes the size its view measured, both
 * through resizeTwips.
 */
#include "toolkit/controls.h"

#include "toolkit/units.h"
#include "toolkit/window.h"

namespace toolkit {

Control::Control(Window& window, std::string name, Box box, bool visible, Layer layer)
    : Element(std::move(name)), window_(window), layer_(layer), box_(box), visible_(visible)
{
    // The derived part is not yet constructed here, so during this call the window can rely only
    // on what Control and Element hold.
    window.add(*this);
}

float Control::left() const { return window_.fromTwipsX(box_.left); }
float Control::top() const { return window_.fromTwipsY(box_.top); }
float Control::width() const { return window_.fromTwipsX(box_.width); }
float Control::height() const { return window_.fromTwipsY(box_.height); }

void Control::setLeft(float units)
{
    box_.left = window_.toTwipsX(units);
    notify(Property::Position);
}

void Control::setTop(float units)
{
    box_.top = window_.toTwipsY(units);
    notify(Property::Position);
}

void Control::setWidth(float units)
{
    box_.width = window_.toTwipsX(units);
    notify(Property::Size);
}

void Control::setHeight(float units)
{
    box_.height = window_.toTwipsY(units);
    notify(Property::Size);
}

void Control::resizeTwips(float width, float height)
{
    // Ends the exchange with a label's view: when it measures again after Size and reports the
    // same size, no further notification follows.
    if (width == box_.width && height == box_.height)
        return;
    box_.width = width;
    box_.height = height;
    notify(Property::Size);
}

bool Control::contains(float x, float y) const
{
    // Left and top edges are inside, right and bottom are not: a box at 100 with width 50 holds x
    // from 100 to just under 150.
    return x >= box_.left && x < box_.left + box_.width && y >= box_.top && y < box_.top + box_.height;
}

void Control::setVisible(bool on)
{
    if (on == visible_)
        return;
    visible_ = on;
    notify(Property::Visible);
}

void Control::setCursor(Cursor cursor)
{
    cursor_ = cursor;
    notify(Property::Cursor);
}

Label::Label(Window& window, std::string name, Box box, bool visible, Design design)
    : Control(window, std::move(name), box, visible),
      caption_(std::move(design.caption)),
      foreColor_(design.foreColor),
      font_(std::move(design.font)),
      alignment_(design.alignment),
      autoSize_(design.autoSize)
{
}

void Label::setCaption(std::string utf8)
{
    caption_ = std::move(utf8);
    notify(Property::Caption);
}

void Label::setForeColor(Color color)
{
    foreColor_ = color;
    notify(Property::ForeColor);
}

void Label::setFontSize(float points)
{
    font_.size = points;
    notify(Property::Font);
}

void Label::fitTo(float widthTwips, float heightTwips)
{
    if (autoSize_)
        resizeTwips(widthTwips, heightTwips);
}

PictureBox::PictureBox(Window& window, std::string name, Box box, bool visible, Design design)
    : Control(window, std::move(name), box, visible, Layer::Pictures),
      picture_(std::move(design.picture)),
      autoSize_(design.autoSize),
      border_(design.border)
{
    fitPicture();
}

void PictureBox::setPicture(const Picture& picture)
{
    picture_ = picture;
    // Fitted before Picture is announced, so a view repainting on that finds the final size.
    fitPicture();
    notify(Property::Picture);
}

void PictureBox::fitPicture()
{
    // A picture without a width leaves the box at its current size.
    if (!autoSize_ || picture_.width <= 0)
        return;
    // Two pixels on each side: a bordered picture 32 pixels wide needs a box of 36.
    const int frame = border_ ? 4 : 0;
    resizeTwips(pixelsToTwips(float(picture_.width + frame)), pixelsToTwips(float(picture_.height + frame)));
}

Shape::Shape(Window& window, std::string name, Box box, bool visible, Design design)
    : Control(window, std::move(name), box, visible), design_(design)
{
}

} // namespace toolkit
