#include "screens/qt/qt_message_box.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace qt {

QString QtMessageBox::shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void QtMessageBox::open(const std::string& text, const std::string& title)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    // A plain OK, and a text that eager clicks cannot select.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.setWindowModality(Qt::ApplicationModal);
    shown_ = &box;
    box.exec();
    shown_ = nullptr;
}

void QtMessageBox::close()
{
    if (shown_)
        shown_->done(QMessageBox::Ok);
}

} // namespace qt
