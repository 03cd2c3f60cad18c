#include "screens/qt/window_view.h"

#include "screens/qt/label_view.h"
#include "screens/qt/picture_view.h"
#include "screens/qt/pixels.h"
#include "screens/qt/shape_view.h"
#include "screens/qt/x11_window_state.h"

#include "screens/toolkit/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using toolkit::Property;

namespace qt {

WindowView::WindowView(toolkit::Window& window, const toolkit::Screen& screen, const Look& look)
    : window_(window),
      screen_(screen),
      look_(look),
      back_(qtColor(window.backColor())),
      frameSettled_(window.frame() == toolkit::Frame::None)
{
    applyDesign();
    // A window that drew before it had a view keeps that drawing too.
    for (const toolkit::LineCommand& line : window_.drawing())
        canvas().draw(line);
    window_.attach(this);
    place();
}

WindowView::~WindowView()
{
    window_.attach(nullptr);
    views_.clear();
}

void WindowView::applyDesign()
{
    setWindowTitle(QString::fromStdString(window_.caption()));
    setWindowIcon(look_.windowIcon);
    if (window_.frame() == toolkit::Frame::None)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToWholePixels(window_.clientWidth()), twipsToWholePixels(window_.clientHeight()));
    // Every pixel is painted here, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void WindowView::makeControlViews()
{
    for (toolkit::Control* control : window_.controls()) {
        if (auto* label = dynamic_cast<toolkit::Label*>(control))
            views_.push_back(std::make_unique<LabelView>(*this, *label));
        else if (auto* box = dynamic_cast<toolkit::PictureBox*>(control))
            views_.push_back(std::make_unique<PictureView>(*this, *box));
        else if (auto* shape = dynamic_cast<toolkit::Shape*>(control))
            views_.push_back(std::make_unique<ShapeView>(*this, *shape));
    }
}

void WindowView::changed(Property what)
{
    switch (what) {
    case Property::Position: place(); break;
    case Property::Visible:
        if (window_.visible())
            appear();
        break;
    case Property::Drawing: drawn(); break;
    case Property::Unloaded:
        hide();
        emit unloaded();
        break;
    default: break;
    }
}

void WindowView::place()
{
    // Left and Top are the outer frame's corner on the screen.
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
    move(origin + QPoint(twipsToWholePixels(window_.left()), twipsToWholePixels(window_.top())));
}

void WindowView::appear()
{
    if (!window_.showInTaskbar()) {
        winId(); // the native window must exist to carry the hint before it maps
        skipTaskbar(*windowHandle());
    }
    show();
    // Laying the labels out loads the Japanese fonts, the slowest step of
    // start-up: it waits until the window is mapped, as a Qt label's waits
    // for its first paint.  The controls' elements hold the truth meanwhile.
    if (views_.empty())
        makeControlViews();
}

void WindowView::drawn()
{
    const toolkit::LineCommand* line = window_.lastLine();
    // Only AutoRedraw drawings are kept; the game draws no other kind.
    if (!line || !window_.autoRedraw())
        return;
    update(canvas().draw(*line));
}

BackingImage& WindowView::canvas()
{
    if (!backing_)
        backing_ = std::make_unique<BackingImage>(size(), back_);
    return *backing_;
}

void WindowView::repaintArea(const QRect& pixels)
{
    if (!pixels.isEmpty())
        update(pixels);
}

const QPixmap& WindowView::picture(const std::string& id)
{
    auto [slot, made] = pictures_.try_emplace(id);
    if (made && look_.picture)
        slot->second = look_.picture(id);
    return slot->second;
}

void WindowView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (backing_)
        painter.drawImage(event->rect(), backing_->image(), event->rect());
    else
        painter.fillRect(event->rect(), back_);
    for (const auto& view : views_)
        if (!view->area().isEmpty() && event->region().intersects(view->area()))
            view->paint(painter);
    settleFrame();
}

void WindowView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    settleFrame();
}

void WindowView::settleFrame()
{
    // The window manager frames the window only once it is mapped; the game
    // centres by the outer size, so centre again once the frame is known.
    if (frameSettled_ || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    frameSettled_ = true;
    const float perPixel = toolkit::twipsPerPixel;
    window_.setFrameMargins(float(frame.left()) * perPixel, float(frame.top()) * perPixel,
                            float(frame.right()) * perPixel, float(frame.bottom()) * perPixel);
    toolkit::centreOnScreen(window_, screen_);
}

toolkit::Control* WindowView::controlUnder(QPoint pixel) const
{
    const QPointF twips = twipsAt(pixel);
    return window_.controlAt(float(twips.x()), float(twips.y()));
}

void WindowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedOn_ = controlUnder(event->position().toPoint());
}

void WindowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedOn_)
        return;
    const QPoint pixel = event->position().toPoint();
    const bool same = rect().contains(pixel) && controlUnder(pixel) == *pressedOn_;
    pressedOn_.reset();
    if (same) {
        const QPointF twips = twipsAt(pixel);
        window_.clickAt(float(twips.x()), float(twips.y()));
    }
}

void WindowView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().toPoint();
    aimCursor(*pointer_);
}

void WindowView::enterEvent(QEnterEvent* event)
{
    pointer_ = event->position().toPoint();
    aimCursor(*pointer_);
}

void WindowView::leaveEvent(QEvent*) { pointer_.reset(); }

void WindowView::pointerTargetsMoved()
{
    if (pointer_)
        aimCursor(*pointer_);
}

void WindowView::aimCursor(QPoint pixel)
{
    const toolkit::Control* control = controlUnder(pixel);
    const bool hand = control && control->cursor() == toolkit::Cursor::Hand;
    if (hand == handShown_)
        return;
    handShown_ = hand;
    if (hand)
        setCursor(look_.handCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void WindowView::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // The result box waits inside a tick of this window: the window must
    // outlive it.  Qt already refuses the close button of a window that a
    // modal box blocks; this holds the same line for any other close.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return;
    window_.unload();
}

} // namespace qt
