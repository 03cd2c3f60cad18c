// The Qt clipboard and message box: a clear that a set follows at once
// reaches the desktop as one change of owner, and one alone still empties the
// clipboard; the box breaks its lines where the text has CR LF.
#include "qt/message_box.h"
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the desktop's clipboard was asked to do, one change of owner a line.
class RecordedClipboard : public qt::QtClipboard {
public:
    std::vector<std::string> changes;

protected:
    void empty() override { changes.push_back("empty"); }
    void put(const QString& text) override { changes.push_back(text.toStdString()); }
};

struct Sequence {
    const char* name;
    std::vector<std::string> calls; // "clear", or a text to set
    std::vector<std::string> inTheEvent;
    std::vector<std::string> once; // once the event is over
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class ClipboardSequence : public testing::TestWithParam<Sequence> {};

TEST_P(ClipboardSequence, ReachesTheDesktopAsOneChangeWhereItCan)
{
    RecordedClipboard clipboard;
    for (const std::string& call : GetParam().calls) {
        if (call == "clear")
            clipboard.clear();
        else
            clipboard.setText(call);
    }
    EXPECT_EQ(clipboard.changes, GetParam().inTheEvent);
    QCoreApplication::processEvents();
    EXPECT_EQ(clipboard.changes, GetParam().once);
}

INSTANTIATE_TEST_SUITE_P(Calls, ClipboardSequence,
                         testing::Values(Sequence{"clearThenSet", {"clear", "result"}, {"result"}, {"result"}},
                                         Sequence{"clearAlone", {"clear"}, {}, {"empty"}},
                                         Sequence{"setAlone", {"result"}, {"result"}, {"result"}},
                                         Sequence{"twoGameEnds",
                                                  {"clear", "first", "clear", "second"},
                                                  {"first", "second"},
                                                  {"first", "second"}}),
                         [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST(QtClipboard, AGameEndChangesTheDesktopClipboardOnce)
{
    qt::QtClipboard clipboard;
    clipboard.setText("前の結果");
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    clipboard.clear();
    clipboard.setText("スコア 8点");
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("スコア 8点"));
}

TEST(QtClipboard, HoldsPlainTextAndEmpties)
{
    qt::QtClipboard clipboard;
    clipboard.setText("スコア 8点\r\nパスワード 1234\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("スコア 8点\r\nパスワード 1234\r\n"));
    clipboard.clear();
    QCoreApplication::processEvents(); // a clear that no set follows takes effect once the event is over
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST(MessageBox, BreaksLinesAtCrLf)
{
    EXPECT_EQ(qt::MessageBox::shownText("a\r\nb\r\nc"), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(qt::MessageBox::shownText("スコア 1点"), QString::fromUtf8("スコア 1点"));
}

} // namespace
