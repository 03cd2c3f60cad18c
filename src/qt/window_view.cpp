#include "qt/window_view.h"

#include "qt/label_view.h"
#include "qt/picture_view.h"
#include "qt/pixels.h"
#include "qt/shape_view.h"
#include "qt/x11_window_state.h"

#include "toolkit/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>

using toolkit::Property;

namespace qt {

namespace {
// How long a framed window waits, before it first maps, for the window
// manager to tell the frame it will get.  Managers answer within a
// millisecond or two; one that offers the answer but is busy gets a little
// more, and one that never answers costs no more than this once per window.
constexpr std::chrono::milliseconds framePatience{150};

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
} // namespace

WindowView::WindowView(toolkit::Window& window, const toolkit::Screen& screen, const Look& look)
    : window_(window), screen_(screen), look_(look), back_(qtColor(window.backColor()))
{
    applyDesign();
    // A window that drew before it had a view keeps that drawing too.
    drawingPending_ = !window_.drawing().empty();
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
    if (window_.frame() == toolkit::Frame::None)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    designSize_ = QSize(twipsToWholePixels(window_.clientWidth()), twipsToWholePixels(window_.clientHeight()));
    setFixedSize(designSize_);
    // Every pixel is painted here, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void WindowView::makeControlViews()
{
    viewsMade_ = true;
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
    const QPointF origin = primary ? QPointF(primary->geometry().topLeft()) : QPointF();
    const QPointF corner = origin + QPointF(window_.left(), window_.top()) / toolkit::twipsPerPixel;
    // Rounded once, after the frame is added: at a scale of 2 a frame one
    // screen pixel wide is half a pixel here.
    const auto inside = [&](const QMarginsF& frame) { return (corner + QPointF(frame.left(), frame.top())).toPoint(); };
    // A shown window whose frame is known has its client area placed inside
    // that frame: move() would offset it by the frame the widget saw at its
    // last move, which may be none yet.
    if (frame_ && isVisible()) {
        setGeometry(QRect(inside(*frame_), size()));
        return;
    }
    // A native window that has not mapped yet is placed by its client area,
    // which lies inside the frame the window manager told beforehand.
    if (frameToldEarly_ && !isVisible() && testAttribute(Qt::WA_WState_Created))
        move(inside(*frameToldEarly_));
    else
        move(corner.toPoint());
}

void WindowView::appear()
{
    winId(); // the native window must exist to carry the hints before it maps
    QWindow& native = *windowHandle();
    if (!window_.showInTaskbar())
        skipTaskbar(native);
    // Until the first paint the server shows the window's own background,
    // not what lay on the screen before.
    setNativeBackground(native, back_);
    if (window_.frame() != toolkit::Frame::None) {
        forbidResizing(native);
        // Centred by the outer frame from the start, where the manager tells
        // the frame beforehand; otherwise once it is known, after mapping.
        if (!frame_)
            if ((frameToldEarly_ = askFrameExtents(native, framePatience)))
                takeFrame(*frameToldEarly_);
    }
    show();
    // The icon follows the request to map, which the window manager takes
    // up meanwhile; it reads the icon as it arrives.  Given before the window
    // existed, Qt would convert and send it twice on the way.
    setWindowIcon(look_.icon());
    // A new program's window takes the keyboard: some window managers give
    // none to a borderless window unless it asks.
    activateWindow();
}

const std::vector<std::unique_ptr<ControlView>>& WindowView::controlViews()
{
    if (!viewsMade_)
        makeControlViews();
    return views_;
}

void WindowView::drawn()
{
    const toolkit::LineCommand* line = window_.lastLine();
    // Only AutoRedraw drawings are kept; the game draws no other kind.
    if (!line || !window_.autoRedraw())
        return;
    // The title draws its gradient as it loads, before it shows: the lines
    // wait in the element until the first paint, so that the window maps
    // first, as a label's text waits for it too.
    if (drawingPending_ || !isVisible()) {
        drawingPending_ = true;
        return;
    }
    update(canvas().draw(*line));
}

BackingImage& WindowView::canvas()
{
    if (!backing_)
        backing_ = std::make_unique<BackingImage>(size(), back_);
    if (drawingPending_) {
        drawingPending_ = false;
        backing_->draw(window_.drawing());
    }
    return *backing_;
}

const BackingImage* WindowView::backing() { return backing_ || drawingPending_ ? &canvas() : nullptr; }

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
    // Laying the labels out loads the Japanese fonts, the slowest step of
    // start-up: it waits for the first paint, once the window has mapped, as
    // a Qt label's does; the window manager maps the window meanwhile.  The
    // controls' elements hold the truth until then.
    if (!viewsMade_)
        makeControlViews();
    QPainter painter(this);
    const QRect area = event->rect() & designArea();
    if (const BackingImage* kept = backing())
        painter.drawImage(area, kept->image(), area);
    else
        painter.fillRect(area, back_);
    for (const auto& view : views_)
        if (!view->area().isEmpty() && event->region().intersects(view->reach()))
            view->paint(painter);
    // Whatever lies beyond the design area stays black, controls placed
    // there included, should a window manager force a larger size.
    const QRegion beyond = event->region() - designArea();
    if (!beyond.isEmpty()) {
        painter.setClipping(false);
        for (const QRect& rect : beyond)
            painter.fillRect(rect, Qt::black);
    }
    settleFrame();
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void WindowView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    settleFrame();
}

void WindowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    keepDesignSize();
}

void WindowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        keepDesignSize();
}

void WindowView::keepDesignSize()
{
    // Both windows have one size and one place for good.  A window manager
    // that maximises them, makes them fullscreen or resizes them anyway is
    // asked to undo it, once the event that told of it has been handled, and
    // to put the window back where it stood: many leave it in a corner, its
    // title bar above the screen.
    QTimer::singleShot(0, this, [this] {
        const bool undone = (windowState() & enlarged) || size() != designSize_;
        if (windowState() & enlarged)
            setWindowState(windowState() & ~enlarged);
        if (size() != designSize_)
            resize(designSize_);
        if (undone && isVisible())
            place();
    });
}

void WindowView::settleFrame()
{
    // A window manager that tells the frame only once the window is mapped
    // (or frames a borderless window anyway): the game centres by the outer
    // size, so centre again once the frame is known.
    if (frame_ || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    takeFrame(QMarginsF(frame));
}

void WindowView::takeFrame(const QMarginsF& frame)
{
    frame_ = frame;
    const float perPixel = toolkit::twipsPerPixel;
    window_.setFrameMargins(float(frame.left() * perPixel), float(frame.top() * perPixel),
                            float(frame.right() * perPixel), float(frame.bottom() * perPixel));
    toolkit::centreOnScreen(window_, screen_);
}

toolkit::Control* WindowView::controlUnder(QPoint pixel) const
{
    const QPointF twips = twipsAt(pixel);
    return window_.controlAt(float(twips.x()), float(twips.y()));
}

void WindowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && designArea().contains(event->position().toPoint()))
        pressedOn_ = controlUnder(event->position().toPoint());
}

void WindowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedOn_)
        return;
    const QPoint pixel = event->position().toPoint();
    const bool same = designArea().contains(pixel) && controlUnder(pixel) == *pressedOn_;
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
    const toolkit::Control* control = designArea().contains(pixel) ? controlUnder(pixel) : nullptr;
    const bool hand = control && control->cursor() == toolkit::Cursor::Hand;
    if (hand == handShown_)
        return;
    handShown_ = hand;
    if (hand)
        setCursor(look_.hand());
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
