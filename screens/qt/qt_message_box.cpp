#include "screens/qt/qt_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "screens/toolkit/window.h"

namespace qt {

namespace {

// Qt keeps an icon's column in the box even with no icon, a gutter on the
// left of the text; without it the text stands centred between equal margins.
void centreText(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !text)
        return;
    for (int i = 0; i < grid->count(); ++i)
        if (grid->itemAt(i)->spacerItem()) {
            delete grid->takeAt(i);
            break;
        }
    grid->removeWidget(text);
    grid->addWidget(text, 0, 0, 1, grid->columnCount(), Qt::AlignHCenter | Qt::AlignTop);
}

// Holds back the presses and keys meant for a box from the moment it shows
// until it has settled.  Everything else, a close by the program included,
// goes through.
class SettleHold : public QObject {
public:
    SettleHold(QWidget& box, std::chrono::milliseconds settleTime) : box_(box)
    {
        settled_.setSingleShot(true);
        settled_.setInterval(settleTime);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show && target == &box_ && !started_) {
            started_ = true;
            settled_.start();
        }
        return isInput(event->type()) && holding() && isOnBox(target);
    }

private:
    static bool isInput(QEvent::Type type)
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
    bool holding() const { return !started_ || settled_.isActive(); }
    bool isOnBox(QObject* target) const
    {
        const auto* widget = qobject_cast<const QWidget*>(target);
        return widget && widget->window() == &box_;
    }

    QWidget& box_;
    QTimer settled_;
    bool started_ = false;
};

} // namespace

QtMessageBox::QtMessageBox(std::chrono::milliseconds settleTime) : settleTime_(settleTime) {}

QString QtMessageBox::shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QWidget* QtMessageBox::ownerWidget() const
{
    // A window's view is its widget; a window with no view has none.
    return owner() ? dynamic_cast<QWidget*>(owner()->view()) : nullptr;
}

void QtMessageBox::open(const std::string& text, const std::string& title)
{
    // A child of its owner's widget, so that Qt names that window as the one
    // the box is transient for, and centres the box over it.  Windows take
    // neither font nor palette from their parent.  The owner may go while
    // the box waits: the pointer then clears, and exec() returns.
    QPointer<QMessageBox> box = new QMessageBox(ownerWidget());
    box->setWindowTitle(QString::fromStdString(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(shownText(text));
    box->setIcon(QMessageBox::NoIcon);
    // A plain OK that accepts, as the standard one does, but made without
    // the style's button icon: that one would load image files only to be
    // hidden again.  As the only button it is also the one Escape presses.
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // A text that eager clicks cannot select.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setWindowModality(Qt::ApplicationModal);
    centreText(*box);

    const SettleHold hold(*box, settleTime_);
    shown_ = box;
    box->exec();
    delete box;
}

void QtMessageBox::close()
{
    if (shown_)
        shown_->done(QMessageBox::Ok);
}

} // namespace qt
