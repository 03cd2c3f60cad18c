#include "qt/box_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace qt {

namespace {

// The presses and keys that the settle time holds back.
bool isPlayerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: return true;
    default: return false;
    }
}

} // namespace

BoxDialog::BoxDialog(QWidget* owner, const QString& text, std::chrono::milliseconds settleTime)
    : QWidget(owner, Qt::Dialog), text_(text), settleTime_(settleTime)
{
    setWindowModality(Qt::ApplicationModal);
    // The box takes the keys itself; OK shows the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleDescription(text_);
    layOut();
}

// Deleted with its owner while exec() waits: the wait ends too.
BoxDialog::~BoxDialog()
{
    if (loop_)
        loop_->exit();
}

QString BoxDialog::okText() { return QStringLiteral("OK"); }

bool BoxDialog::exec()
{
    accepted_ = false;
    centreOverOwner();
    show();
    if (isVisible()) {
        QEventLoop loop;
        loop_ = &loop;
        const QPointer<BoxDialog> self = this;
        loop.exec(QEventLoop::DialogExec);
        if (!self)
            return false;
    }
    return accepted_;
}

void BoxDialog::accept()
{
    accepted_ = true;
    close();
}

void BoxDialog::reject()
{
    accepted_ = false;
    close();
}

// However the box closes, its loop ends.
void BoxDialog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (loop_)
        loop_->exit();
}

// The box's frame centred on its owner's, inside the screen.  move() places
// a window's frame; before the box first maps the window manager has not
// told its frame, so the owner's stands in for it, as a desktop gives its
// dialogs alike.
void BoxDialog::centreOverOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect ownerFrame = owner->frameGeometry();
    QRect frame(QPoint(), size() + ownerFrame.size() - owner->size());
    frame.moveCenter(ownerFrame.center());
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    move(frame.topLeft());
}

bool BoxDialog::settled() const { return shownFor_.isValid() && shownFor_.elapsed() >= settleTime_.count(); }

QStyleOptionButton BoxDialog::okOption() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = okText();
    option.rect = okRect_;
    // The box's only button, so the one that Return presses.
    option.features = QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
    option.state &= ~QStyle::State_MouseOver;
    if (hovered_)
        option.state |= QStyle::State_MouseOver;
    option.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    return option;
}

// As a dialog's layout would place them: the style's margins round the box,
// the text's block centred above a button of the style's size for "OK".
void BoxDialog::layOut()
{
    const QFontMetrics metrics(font());
    const QSize textSize = metrics.size(0, text_);
    QStyleOptionButton option = okOption();
    const QSize label = metrics.size(Qt::TextShowMnemonic, okText());
    option.rect.setSize(label);
    const QSize okSize = style()->sizeFromContents(QStyle::CT_PushButton, &option, label, this);

    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    const int top = style()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this);
    const int right = style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this);
    const int bottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this);
    const int spacing = std::max(0, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));

    const int inner = std::max(textSize.width(), okSize.width());
    const QSize size(left + inner + right, top + textSize.height() + spacing + okSize.height() + bottom);
    textRect_ = QRect(QPoint(left + (inner - textSize.width()) / 2, top), textSize);
    // The style says whether a message box centres its buttons; if not, a
    // lone button stands at the end of the row.
    const int free = inner - okSize.width();
    int okLeft = free;
    if (style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this))
        okLeft = free / 2;
    else if (layoutDirection() == Qt::RightToLeft)
        okLeft = 0;
    okRect_ = QRect(QPoint(left + okLeft, textRect_.bottom() + 1 + spacing), okSize);
    setFixedSize(size);
}

bool BoxDialog::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!shownFor_.isValid())
            shownFor_.start();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove: setHovered(okRect_.contains(static_cast<QHoverEvent*>(event)->position().toPoint())); break;
    case QEvent::HoverLeave: setHovered(false); break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange: layOut(); break;
    default: break;
    }
    if (isPlayerInput(event->type()) && !settled()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void BoxDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect_, Qt::AlignLeft | Qt::AlignTop, text_);
    const QStyleOptionButton option = okOption();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void BoxDialog::setDown(bool down)
{
    if (down == down_)
        return;
    down_ = down;
    update(okRect_);
}

void BoxDialog::setHovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    update(okRect_);
}

void BoxDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !okRect_.contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressing_ = true;
    setDown(true);
}

// A press that leaves OK lets it up; coming back presses it in again.
void BoxDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (pressing_)
        setDown(okRect_.contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void BoxDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressing_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressing_ = false;
    setDown(false);
    if (okRect_.contains(event->position().toPoint()))
        accept();
}

void BoxDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return;
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            spaceDown_ = true;
            setDown(true);
        }
        return;
    case Qt::Key_Escape:
        if (event->modifiers() == Qt::NoModifier) {
            reject();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void BoxDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spaceDown_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    spaceDown_ = false;
    setDown(false);
    accept();
}

// A button held down when the box loses the keyboard or the mouse goes up.
void BoxDialog::focusOutEvent(QFocusEvent* event)
{
    spaceDown_ = false;
    if (!pressing_)
        setDown(false);
    QWidget::focusOutEvent(event);
}

} // namespace qt
