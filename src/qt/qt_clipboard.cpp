#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace qt {

void QtClipboard::clear()
{
    if (clearPending_)
        return;
    clearPending_ = true;
    QMetaObject::invokeMethod(
        &events_, [this] { emptyIfStillPending(); }, Qt::QueuedConnection);
}

void QtClipboard::setText(const std::string& utf8)
{
    put(QString::fromStdString(utf8));
    // The text took the clipboard over: the clear before it is done with.
    clearPending_ = false;
}

void QtClipboard::emptyIfStillPending()
{
    if (std::exchange(clearPending_, false))
        empty();
}

void QtClipboard::empty() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::put(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace qt
