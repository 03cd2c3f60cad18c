/*
 * Passes the toolkit's clipboard calls to Qt's application-wide clipboard, reading the text as
 * UTF-8.
 */
#include "screens/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qt {

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setText(const std::string& utf8)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

} // namespace qt
