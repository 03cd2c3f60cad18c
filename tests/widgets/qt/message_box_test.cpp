// The Qt message box: it shows its title and its text as plain lines, one OK
// and no icon, application-modal over its owner, the text's block centred;
// for its settle time it holds back the player's presses and keys, though
// never a close the program asks for; and open() returns however it closes.
#include "tests/support/case_names.h"
#include "tests/support/widgets/box_watch.h"

#include "qt/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using widgettest::okButton;
using widgettest::openBox;
using widgettest::WhenBoxOpens;

namespace {

const std::string resultText = "スコア 36点\r\nパスワード 12345678\r\n総クリック数 3回\r\n最高Hit数 3Hit";
const QString shownResult = QString::fromUtf8("スコア 36点\nパスワード 12345678\n総クリック数 3回\n最高Hit数 3Hit");

// The label that shows the box's text.
const QLabel* textLabel(const QMessageBox& box)
{
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == box.text())
            return label;
    return nullptr;
}

// What the box showed while it was open.
struct Seen {
    QString title, text, labelText;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    QString okText;
    QMessageBox::ButtonRole okRole = QMessageBox::InvalidRole;
    QMessageBox::Icon icon = QMessageBox::Warning;
    bool iconShown = true;
    Qt::WindowModality modality = Qt::NonModal;
    const QWidget* parent = nullptr;
    int textLeft = -1, textRight = -1; // the label's margins in the box
    bool textAboveOk = false;

    void record(const QMessageBox& box)
    {
        title = box.windowTitle();
        text = box.text();
        format = box.textFormat();
        buttons = int(box.buttons().size());
        if (const QList<QAbstractButton*> all = box.buttons(); all.size() == 1) {
            okText = all.front()->text();
            okRole = box.buttonRole(all.front());
        }
        icon = box.icon();
        iconShown = !box.iconPixmap().isNull();
        modality = box.windowModality();
        parent = box.parentWidget();
        if (const QLabel* label = textLabel(box)) {
            labelText = label->text();
            const QRect at = label->geometry();
            textLeft = at.left();
            textRight = box.width() - 1 - at.right();
            if (const QAbstractButton* ok = okButton(box))
                textAboveOk = at.bottom() < ok->mapTo(&box, QPoint()).y();
        }
    }
};

TEST(MessageBox, ShowsTheTitleThePlainTextAndOneOkWithNoIconModalOverItsOwner)
{
    QWidget owner;
    owner.show();
    qt::MessageBox result(0ms);
    result.setOwnerWidget(&owner);
    Seen seen;
    bool openWhileShown = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        seen.record(box);
        openWhileShown = result.isOpen();
        result.close();
    });
    result.open(resultText, "クリア");

    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(seen.title, QString::fromUtf8("クリア"));
    EXPECT_EQ(seen.text, shownResult) << "lines not broken at CR LF";
    EXPECT_EQ(seen.labelText, shownResult) << "no label shows the text";
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.okText, QStringLiteral("OK"));
    EXPECT_EQ(seen.okRole, QMessageBox::AcceptRole);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(seen.iconShown);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.parent, &owner) << "the window manager would not know whose box it is";
    EXPECT_TRUE(seen.textAboveOk);
    // The block of lines stands centred: no icon's gutter on its left.
    EXPECT_GT(seen.textLeft, 0);
    EXPECT_NEAR(seen.textLeft, seen.textRight, 1) << "the text stands off-centre in the box";
    EXPECT_FALSE(result.isOpen());
}

// What a player does at the box: a click on OK or a key.
struct PlayerInput {
    const char* name;
    std::function<void(QMessageBox&)> give;
};

void clickOk(QMessageBox& box) { QTest::mouseClick(okButton(box), Qt::LeftButton); }
void doubleClickOk(QMessageBox& box)
{
    QTest::mouseDClick(okButton(box), Qt::LeftButton);
    QTest::mouseRelease(okButton(box), Qt::LeftButton);
}
// Keys go where the application sends them: to the focus widget of the box,
// which takes the keyboard as it becomes the active window.
void press(QMessageBox& box, Qt::Key key)
{
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(box.focusWidget(), okButton(box)) << "OK does not have the keyboard";
    QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
}

const PlayerInput playerInputs[] = {
    {"ClickOnOk", clickOk},
    {"DoubleClickOnOk", doubleClickOk},
    {"Return", [](QMessageBox& box) { press(box, Qt::Key_Return); }},
    {"Enter", [](QMessageBox& box) { press(box, Qt::Key_Enter); }},
    {"Space", [](QMessageBox& box) { press(box, Qt::Key_Space); }},
    {"Escape", [](QMessageBox& box) { press(box, Qt::Key_Escape); }},
};

void PrintTo(const PlayerInput& input, std::ostream* out) { *out << input.name; }

class PlayerInputTest : public ::testing::TestWithParam<PlayerInput> {};

TEST_P(PlayerInputTest, LeavesTheBoxOpenWhileItSettles)
{
    // Far longer than any test machine needs to give the input.
    qt::MessageBox result(60s);
    bool openAfterInput = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        GetParam().give(box);
        QCoreApplication::processEvents();
        openAfterInput = box.isVisible() && result.isOpen();
        result.close();
    });
    result.open("text", "title");
    EXPECT_TRUE(openAfterInput) << GetParam().name << " closed the box as it opened";
    EXPECT_FALSE(result.isOpen());
}

TEST_P(PlayerInputTest, ClosesTheBoxOnceItHasSettled)
{
    constexpr auto settle = 50ms;
    qt::MessageBox result(settle);
    bool openBeforeInput = false, closedByInput = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        QTest::qWait(int(4 * settle.count()));
        openBeforeInput = box.isVisible();
        GetParam().give(box);
        closedByInput = QTest::qWaitFor([&] { return !result.isOpen(); }, 1000);
        if (!closedByInput)
            result.close();
    });
    result.open("text", "title");
    EXPECT_TRUE(openBeforeInput);
    EXPECT_TRUE(closedByInput) << GetParam().name << " did not close the settled box";
}

INSTANTIATE_TEST_SUITE_P(MessageBox, PlayerInputTest, ::testing::ValuesIn(playerInputs), case_names::byName);

// A press that the settle time held back leaves nothing behind: its release,
// once the box has settled, is no click.
struct HeldPress {
    const char* name;
    std::function<void(QWidget&)> down, up;
};

const HeldPress heldPresses[] = {
    {"MouseOnOk", [](QWidget& ok) { QTest::mousePress(&ok, Qt::LeftButton); },
     [](QWidget& ok) { QTest::mouseRelease(&ok, Qt::LeftButton); }},
    {"SpaceOnOk", [](QWidget& ok) { QTest::keyPress(&ok, Qt::Key_Space); },
     [](QWidget& ok) { QTest::keyRelease(&ok, Qt::Key_Space); }},
};

void PrintTo(const HeldPress& press, std::ostream* out) { *out << press.name; }

class HeldPressTest : public ::testing::TestWithParam<HeldPress> {};

TEST_P(HeldPressTest, DownWhileSettlingUpOnceSettledLeavesTheBoxOpen)
{
    constexpr auto settle = 100ms;
    qt::MessageBox result(settle);
    bool downAfterPress = true, openAfterRelease = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        QAbstractButton& ok = *okButton(box);
        GetParam().down(ok);
        downAfterPress = ok.isDown();
        QTest::qWait(int(3 * settle.count()));
        GetParam().up(ok);
        QTest::qWait(50);
        openAfterRelease = result.isOpen();
        result.close();
    });
    result.open("text", "title");
    EXPECT_FALSE(downAfterPress) << "OK took the press while the box settled";
    EXPECT_TRUE(openAfterRelease) << "the release finished a press the box had held back";
}

INSTANTIATE_TEST_SUITE_P(MessageBox, HeldPressTest, ::testing::ValuesIn(heldPresses), case_names::byName);

// A key held down since before the box opened goes on arriving as the
// keyboard's repeats: those never close the box, settled or not; only a
// fresh press does.
class HeldKeyTest : public ::testing::TestWithParam<Qt::Key> {};

void sendRepeat(QWidget& to, Qt::Key key, QEvent::Type type)
{
    QKeyEvent repeat(type, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&to, &repeat);
}

TEST_P(HeldKeyTest, RepeatsLeaveTheSettledBoxOpenAndAFreshPressClosesIt)
{
    constexpr auto settle = 50ms;
    qt::MessageBox result(settle);
    bool openAfterRepeats = false, closedByPress = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::qWait(int(4 * settle.count()));
        QWidget& focus = box.focusWidget() ? *box.focusWidget() : box;
        for (int i = 0; i < 5; ++i) {
            sendRepeat(focus, GetParam(), QEvent::ShortcutOverride);
            sendRepeat(focus, GetParam(), QEvent::KeyPress);
            sendRepeat(focus, GetParam(), QEvent::KeyRelease);
        }
        QTest::qWait(50);
        openAfterRepeats = result.isOpen();
        QTest::keyClick(&focus, GetParam());
        closedByPress = QTest::qWaitFor([&] { return !result.isOpen(); }, 1000);
        if (!closedByPress)
            result.close();
    });
    result.open("text", "title");
    EXPECT_TRUE(openAfterRepeats) << "a held key's repeats closed the box";
    EXPECT_TRUE(closedByPress) << "a fresh press did not close the settled box";
}

INSTANTIATE_TEST_SUITE_P(MessageBox, HeldKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             // QTest::toString hands over a string of its own to free.
                             const std::unique_ptr<char[]> name(QTest::toString(info.param));
                             return name ? std::string(name.get()) : std::to_string(int(info.param));
                         });

// A close the program makes, as when the game window is asked to close.
struct ProgramClose {
    const char* name;
    std::function<void(qt::MessageBox&, QMessageBox&)> close;
};

const ProgramClose programCloses[] = {
    {"BoxClose", [](qt::MessageBox& result, QMessageBox&) { result.close(); }},
    {"Done", [](qt::MessageBox&, QMessageBox& box) { box.done(QMessageBox::Ok); }},
    {"Accept", [](qt::MessageBox&, QMessageBox& box) { box.accept(); }},
    {"Reject", [](qt::MessageBox&, QMessageBox& box) { box.reject(); }},
    {"WidgetClose", [](qt::MessageBox&, QMessageBox& box) { box.close(); }},
};

void PrintTo(const ProgramClose& close, std::ostream* out) { *out << close.name; }

class ProgramCloseTest : public ::testing::TestWithParam<ProgramClose> {};

TEST_P(ProgramCloseTest, ClosesTheBoxAtOnceWhileItSettles)
{
    qt::MessageBox result(60s);
    bool closed = false;
    WhenBoxOpens open([&](QMessageBox& box) {
        GetParam().close(result, box);
        QCoreApplication::processEvents();
        closed = !box.isVisible();
        if (!closed)
            result.close();
    });
    QElapsedTimer waited;
    waited.start();
    result.open("text", "title");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(result.isOpen());
    EXPECT_LT(waited.elapsed(), 10'000) << "open() waited for the settle time";
}

INSTANTIATE_TEST_SUITE_P(MessageBox, ProgramCloseTest, ::testing::ValuesIn(programCloses), case_names::byName);

TEST(MessageBox, CloseWithNoBoxOpenDoesNothing)
{
    qt::MessageBox result(0ms);
    int closedCalls = 0;
    result.onClosed = [&] { ++closedCalls; };
    EXPECT_FALSE(result.isOpen());
    result.close();
    EXPECT_FALSE(result.isOpen());
    EXPECT_EQ(closedCalls, 0);
}

// The hook is where a caller learns that the box has gone but open() has not
// yet returned to the code that waited in it.
TEST(MessageBox, RunsOnClosedOnceEachOpenAfterItsBoxHasGone)
{
    qt::MessageBox result(0ms);
    std::vector<std::string> order;
    result.onClosed = [&] {
        order.push_back(result.isOpen() || openBox() ? "onClosed with the box still there" : "onClosed");
    };
    for (const char* text : {"first", "second"}) {
        WhenBoxOpens open([&](QMessageBox&) {
            order.push_back("open");
            result.close();
        });
        result.open(text, "title");
        order.push_back("returned");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"open", "onClosed", "returned", "open", "onClosed", "returned"}));
}

// The box waits inside the game's clock tick; a game window that goes
// meanwhile takes its box with it, and the wait must end rather than run on
// over a deleted box.
TEST(MessageBox, EndsItsWaitWhenItsOwnerGoes)
{
    auto* owner = new QWidget;
    owner->show();
    qt::MessageBox result(0ms);
    result.setOwnerWidget(owner);
    bool closed = false;
    result.onClosed = [&] { closed = true; };
    WhenBoxOpens open([owner](QMessageBox&) { QTimer::singleShot(0, [owner] { delete owner; }); });
    // Should the wait not end, this ends every event loop after a while.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QElapsedTimer waited;
    waited.start();
    result.open("text", "title");
    EXPECT_LT(waited.elapsed(), 2500) << "the wait outlived the box";
    EXPECT_FALSE(result.isOpen());
    EXPECT_TRUE(closed);
    // With its owner gone the next box stands on its own.
    const QWidget* nextParent = owner;
    WhenBoxOpens next([&](QMessageBox& box) {
        nextParent = box.parentWidget();
        result.close();
    });
    result.open("text", "title");
    EXPECT_EQ(nextParent, nullptr);
}

} // namespace
