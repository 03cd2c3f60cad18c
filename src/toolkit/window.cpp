/*
 * Carries a window through load, show and unload, and converts between the window's own scale and
 * the twips it stores. Setters that notify store the new value first, so a listener reads the new
 * state. loaded_ and unloaded_ are set once and not cleared here, so a repeated load() or unload()
 * does nothing. Clicks go from clickAt() to the topmost visible control under the point, or else
 * to the window.
 */
#include "toolkit/window.h"

#include "toolkit/controls.h"
#include "toolkit/screen.h"
#include "toolkit/units.h"

#include <algorithm>

namespace toolkit {

Window::Window(Program& program, std::string name, WindowDesign design)
    : Element(std::move(name)), program_(program), design_(std::move(design)), left_(design_.left), top_(design_.top)
{
    program_.windowOpened();
}

Window::~Window()
{
    // A window dropped without Unload (a test's, say) leaves quietly.
    if (!unloaded_)
        program_.windowForgotten();
}

void Window::load()
{
    if (loaded_)
        return;
    // Set before the handler runs, so an onLoad that calls load() or show() does not start itself
    // again.
    loaded_ = true;
    if (onLoad)
        onLoad();
}

void Window::show()
{
    load();
    // Tested after load(), because the load handler may have unloaded the window, which must then
    // stay hidden.
    if (visible_ || unloaded_)
        return;
    visible_ = true;
    notify(Property::Visible);
}

void Window::unload()
{
    if (unloaded_)
        return;
    // Set first, so a listener that calls unload() again returns at once and windowClosed() is
    // reported only once.
    unloaded_ = true;
    visible_ = false;
    notify(Property::Unloaded);
    program_.windowClosed();
}

void Window::setLeft(float twips)
{
    left_ = twips;
    notify(Property::Position);
}

void Window::setTop(float twips)
{
    top_ = twips;
    notify(Property::Position);
}

void Window::setFrameMargins(float left, float top, float right, float bottom)
{
    frameLeft_ = left;
    frameTop_ = top;
    frameRight_ = right;
    frameBottom_ = bottom;
}

void Window::line(float x1, float y1, float x2, float y2, Color color)
{
    LineCommand command{toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2), color, drawWidth_, drawStyle_};
    if (autoRedraw_)
        drawing_.push_back(command);
    lastLine_ = command;
    notify(Property::Drawing);
}

void Window::setScaleMode(ScaleMode mode)
{
    scaleMode_ = mode;
    // A custom height does not survive a change of mode, so setScaleHeight() has to follow
    // setScaleMode().
    scaleHeight_ = 0;
    notify(Property::Scale);
}

float Window::scaleHeight() const { return scaleHeight_ > 0 ? scaleHeight_ : fromTwipsY(design_.clientHeight); }

void Window::setScaleHeight(float units)
{
    scaleHeight_ = units > 0 ? units : 0;
    notify(Property::Scale);
}

namespace {
double twipsPerUnitX(ScaleMode mode) { return mode == ScaleMode::Pixels ? twipsPerPixel : 1.0; }
} // namespace

float Window::toTwipsX(float units) const { return float(units * twipsPerUnitX(scaleMode_)); }
float Window::fromTwipsX(float twips) const { return float(twips / twipsPerUnitX(scaleMode_)); }

float Window::toTwipsY(float units) const
{
    // With a scale height of 512 over a client height of 3150 twips, a unit is about 6.15 twips
    // and y = 256 lands at 1575. Without one, the vertical unit equals the horizontal.
    const double perUnit = scaleHeight_ > 0 ? double(design_.clientHeight) / scaleHeight_ : twipsPerUnitX(scaleMode_);
    return float(units * perUnit);
}

float Window::fromTwipsY(float twips) const
{
    const double perUnit = scaleHeight_ > 0 ? double(design_.clientHeight) / scaleHeight_ : twipsPerUnitX(scaleMode_);
    return float(twips / perUnit);
}

void Window::add(Control& control)
{
    // Picture boxes lie above labels and rectangles; each group keeps the
    // order in which its controls were made.
    if (control.layer() == Layer::Pictures) {
        controls_.push_back(&control);
        return;
    }
    // When there is no picture yet, this is end() and the control is appended.
    auto firstPicture = std::find_if(controls_.begin(), controls_.end(),
                                     [](Control* c) { return c->layer() == Layer::Pictures; });
    controls_.insert(firstPicture, &control);
}

Control* Window::controlAt(float x, float y) const
{
    // Runs backwards because the last control in the list is drawn on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->visible() && (*it)->contains(x, y))
            return *it;
    return nullptr;
}

void Window::clickAt(float x, float y)
{
    // An unloaded window is going away: a click still on its way to it (the
    // second of a double click) reaches nothing.
    if (unloaded_)
        return;
    if (Control* control = controlAt(x, y))
        control->click();
    else
        click();
}

void Window::click()
{
    if (onClick && !unloaded_)
        onClick();
}

void centreOnScreen(Window& window, const Screen& screen)
{
    window.setLeft((screen.width() - window.width()) / 2);
    window.setTop((screen.height() - window.height()) / 2);
}

} // namespace toolkit
