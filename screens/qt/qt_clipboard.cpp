#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qtview {

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setText(const std::string& utf8) { QGuiApplication::clipboard()->setText(QString::fromStdString(utf8)); }

} // namespace qtview
