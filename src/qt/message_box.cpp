#include "qt/message_box.h"

#include "qt/x11_connection.h"
#include "qt/x11_presses.h"
#include "qt/x11_round_trip.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace qt {

namespace {

// Holds back the player's presses and keys meant for the box until its
// pixels have been on the screen for the settle time: from its first frame
// painted, sent and taken in by the display server, which a slow link to the
// server may delay by a second or more past the box's show.  The mouse goes
// to the button under it and the keys to the focus widget, so it watches the
// whole application for those of the box's widgets.  A key held down since
// before the box showed repeats, and only a fresh press counts.  Closes the
// program makes are no events here.
class SettleFilter : public QObject, public QAbstractNativeEventFilter {
public:
    SettleFilter(QWidget& box, std::chrono::milliseconds settleTime)
        : QObject(&box), box_(box), settleTime_(settleTime), presses_(x11Connection())
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~SettleFilter() override { qApp->removeNativeEventFilter(this); }
    SettleFilter(const SettleFilter&) = delete;
    SettleFilter& operator=(const SettleFilter&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && target == &box_ && !painted_) {
            painted_ = true;
            // Queued, it runs once this paint has gone out to the server.
            QMetaObject::invokeMethod(
                this, [this] { pixelsSent_.await([this](const auto& keys) { settleFrom(keys); }); },
                Qt::QueuedConnection);
        }
        if (!isPlayerInput(event->type()) || !isOnTheBox(target))
            return false;
        return !settled() || isRepeat(*event) || isHeld(*event);
    }

    // Qt drops a press on a window that the box blocks, or on the box before
    // it settles, only after asking the server to activate that window and
    // waiting for its answer: behind a slow link a run of clicks would keep
    // the event loop waiting, the box unpainted and the close button unheard.
    // Their releases cost no wait, and Qt drops them as before.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto& event = *static_cast<const xcb_generic_event_t*>(message);
        // Whichever window it comes up on, even one the box blocks.
        if ((event.response_type & 0x7f) == XCB_KEY_RELEASE)
            heldKeys_[reinterpret_cast<const xcb_key_release_event_t&>(event).detail] = false;
        const auto window = presses_.windowOf(event);
        if (!window)
            return false;
        const QWindow* box = box_.windowHandle();
        return !box || *window != xcb_window_t(box->winId()) || !settled();
    }

private:
    static bool isPlayerInput(QEvent::Type type)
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
    static bool isRepeat(const QEvent& event)
    {
        const auto* key = dynamic_cast<const QKeyEvent*>(&event);
        return key && key->isAutoRepeat();
    }
    void settleFrom(const ServerAcknowledgement::KeysDown& keys)
    {
        heldKeys_ = keys;
        shownFor_.start();
    }
    // A key that was down as the box's pixels reached the screen, until it
    // comes up: the first press Qt sees of it may be a repeat all the same.
    bool isHeld(const QEvent& event) const
    {
        const auto* key = dynamic_cast<const QKeyEvent*>(&event);
        return key && key->nativeScanCode() < heldKeys_.size() && heldKeys_[key->nativeScanCode()];
    }
    bool settled() const { return shownFor_.isValid() && shownFor_.elapsed() >= settleTime_.count(); }
    bool isOnTheBox(QObject* target) const
    {
        const auto* widget = qobject_cast<const QWidget*>(target);
        return widget && widget->window() == &box_;
    }

    QWidget& box_;
    std::chrono::milliseconds settleTime_;
    ButtonPresses presses_;
    ServerAcknowledgement pixelsSent_;
    bool painted_ = false;
    ServerAcknowledgement::KeysDown heldKeys_;
    QElapsedTimer shownFor_;
};

// QMessageBox keeps the icon's column even with no icon: a gutter left of
// the text.  Without it the text's block stands centred between the box's
// margins, its lines still aligned on the left.
void centreText(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label)
        return;
    for (int i = 0; i < grid->count(); ++i)
        if (grid->itemAt(i)->spacerItem()) {
            delete grid->takeAt(i);
            break;
        }
    grid->removeWidget(label);
    grid->addWidget(label, 0, 0, 1, grid->columnCount(), Qt::AlignHCenter | Qt::AlignTop);
}

// The box's frame centred on its owner's frame, inside the screen.  Before
// the box first maps the window manager has not told its frame, so the
// owner's stands in for it, as a desktop frames its dialogs alike.
void centreOverOwner(QWidget& box)
{
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QPoint strut = owner->geometry().topLeft() - ownerFrame.topLeft();
    QRect frame(QPoint(), box.size() + ownerFrame.size() - owner->size());
    frame.moveCenter(ownerFrame.center());
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    box.setGeometry(QRect(frame.topLeft() + strut, box.size()));
}

// Room beside a frame's title for its icon and its buttons (minimise,
// maximise, close), as the common window managers draw them at 1x.
constexpr int frameButtonsRoom = 120;

// QMessageBox makes room for its title beside the frame's buttons, but only
// 50 pixels: with an icon and three buttons a frame then cuts its title to
// one letter and an ellipsis.  The title's advance is measured in a bold
// title-bar font, as frames write their titles.  A column of that width
// holds, as QMessageBox sizes itself anew from its layout.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QMargins margins = grid->contentsMargins();
    const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + frameButtonsRoom;
    grid->setColumnMinimumWidth(0, needed - margins.left() - margins.right());
}

// QDialog centres a box on its parent as it shows, by moving its frame; but
// the box's window exists by then, and with its frame still unknown Qt moves
// the client area there instead: the box stands a title bar too high.  This
// one places its client area itself, once QMessageBox has sized it for its
// text and before it maps.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        centreOverOwner(*this);
    }
};

} // namespace

MessageBox::MessageBox(std::chrono::milliseconds settleTime) : settleTime_(settleTime) {}

QString MessageBox::shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void MessageBox::open(const std::string& text, const std::string& title)
{
    // A child of the owner's widget, so that Qt makes it that window's
    // transient.  Windows take neither font nor palette from their parent.
    // The owner may go while the box waits: the pointer then clears, and
    // exec() returns.
    QPointer<QMessageBox> box = new CentredBox(owner_);
    box->setWindowTitle(QString::fromStdString(title));
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setText(shownText(text));
    // A text that eager clicks cannot select.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    // The standard OK, with the text and the icon the desktop's theme gives
    // it; as the only button it is also the one Escape presses.
    box->setStandardButtons(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    centreText(*box);
    widenForTitle(*box);
    new SettleFilter(*box, settleTime_);

    shown_ = box;
    box->exec();
    delete box;
    if (onClosed)
        onClosed();
}

void MessageBox::close()
{
    if (shown_)
        shown_->done(QMessageBox::Ok);
}

} // namespace qt
