#include "qt/qt_message_box.h"

#include "toolkit/window.h"

namespace qt {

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
    // Windows take neither font nor palette from their parent.  The owner
    // may go while the box waits: the pointer then clears, and exec() returns.
    QPointer<BoxDialog> box = new BoxDialog(ownerWidget(), shownText(text), settleTime_);
    box->setWindowTitle(QString::fromStdString(title));
    shown_ = box;
    box->exec();
    delete box;
}

void QtMessageBox::close()
{
    if (shown_)
        shown_->accept();
}

} // namespace qt
