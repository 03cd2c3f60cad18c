// The Qt clipboard and result box.
#include "screens/qt/qt_clipboard.h"
#include "screens/qt/qt_message_box.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboard, HoldsPlainTextAndEmpties)
{
    qt::QtClipboard clipboard;
    clipboard.setText("スコア 8点\r\nパスワード 1234\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("スコア 8点\r\nパスワード 1234\r\n"));
    clipboard.clear();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(QtMessageBox, BreaksLinesAtCrLf)
{
    EXPECT_EQ(qt::QtMessageBox::shownText("a\r\nb\r\nc"), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(qt::QtMessageBox::shownText("スコア 1点"), QString::fromUtf8("スコア 1点"));
}

} // namespace
