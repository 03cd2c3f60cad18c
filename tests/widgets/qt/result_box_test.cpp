// The result box stands over the game window as that window's own, and for a
// moment after it opens it ignores the player's presses and keys, though not
// a close that the game itself asks for.
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/box_watch.h"
#include "tests/support/widgets/view_helpers.h"

#include "app/game_look.h"
#include "qt/form_view.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_message_box.h"
#include "rules/clock.h"
#include "rules/result_text.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

using namespace std::chrono_literals;
using widgettest::BoxWatch;
using widgettest::clickOk;

namespace {

class ResultBoxOnGameWindow : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, qt::QtMessageBox> {
protected:
    const qt::Look look = app::gameLook();
    qt::FormView view{window.form1, screen, look, {&window.timer1, &window.timer2}};

    void SetUp() override { window.form1.show(); }
};

TEST_F(ResultBoxOnGameWindow, StandsOverTheGameWindowAsItsOwn)
{
    window.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // the last tick comes next
    bool owned = false, transient = false, centredOver = false, modal = false;
    BoxWatch watch([&](qt::BoxDialog& box) {
        owned = box.parentWidget() == &view.window();
        transient = box.windowHandle() && box.windowHandle()->transientParent() == view.window().windowHandle();
        centredOver = view.window().frameGeometry().contains(box.frameGeometry().center());
        modal = box.windowModality() == Qt::ApplicationModal;
    });
    window.timer2.fire();
    ASSERT_EQ(watch.opened, 1);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(transient) << "the window manager would not know whose box it is";
    EXPECT_TRUE(centredOver);
    EXPECT_TRUE(modal);
}

// Runs `whileOpen` once a box is open and visible; it must see the box closed.
class OpenBox {
public:
    explicit OpenBox(std::function<void(qt::BoxDialog&)> whileOpen) : whileOpen_(std::move(whileOpen))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            qt::BoxDialog* box = widgettest::openBox();
            if (!box)
                return;
            poll_.stop();
            whileOpen_(*box);
        });
        poll_.start();
    }

private:
    QTimer poll_;
    std::function<void(qt::BoxDialog&)> whileOpen_;
};

// What a player does at the box: a click on OK or a key.
struct PlayerInput {
    const char* name;
    std::function<void(qt::BoxDialog&)> give;
};

void doubleClickOk(qt::BoxDialog& box)
{
    QTest::mouseDClick(&box, Qt::LeftButton, {}, box.okRect().center());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, box.okRect().center());
}
void press(qt::BoxDialog& box, Qt::Key key) { QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key); }

const PlayerInput playerInputs[] = {
    {"ClickOnOk", clickOk},
    {"DoubleClickOnOk", doubleClickOk},
    {"Return", [](qt::BoxDialog& box) { press(box, Qt::Key_Return); }},
    {"Enter", [](qt::BoxDialog& box) { press(box, Qt::Key_Enter); }},
    {"Space", [](qt::BoxDialog& box) { press(box, Qt::Key_Space); }},
    {"Escape", [](qt::BoxDialog& box) { press(box, Qt::Key_Escape); }},
};

void PrintTo(const PlayerInput& input, std::ostream* out) { *out << input.name; }

class PlayerInputTest : public ::testing::TestWithParam<PlayerInput> {};

std::string inputName(const ::testing::TestParamInfo<PlayerInput>& info) { return info.param.name; }

TEST_P(PlayerInputTest, LeavesTheBoxOpenWhileItSettles)
{
    // Far longer than any test machine needs to give the input.
    qt::QtMessageBox result(60s);
    bool openAfterInput = false;
    OpenBox open([&](qt::BoxDialog& box) {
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
    qt::QtMessageBox result(settle);
    bool openBeforeInput = false, closedByInput = false;
    OpenBox open([&](qt::BoxDialog& box) {
        QTest::qWait(int(4 * settle.count()));
        openBeforeInput = box.isVisible();
        GetParam().give(box);
        closedByInput = QTest::qWaitFor([&] { return !box.isVisible(); }, 1000);
        if (!closedByInput)
            result.close();
    });
    result.open("text", "title");
    EXPECT_TRUE(openBeforeInput);
    EXPECT_TRUE(closedByInput) << GetParam().name << " did not close the settled box";
}

INSTANTIATE_TEST_SUITE_P(ResultBox, PlayerInputTest, ::testing::ValuesIn(playerInputs), inputName);

// A close the program makes, as when the game window is asked to close.
struct ProgramClose {
    const char* name;
    std::function<void(qt::QtMessageBox&, qt::BoxDialog&)> close;
};

const ProgramClose programCloses[] = {
    {"BoxClose", [](qt::QtMessageBox& result, qt::BoxDialog&) { result.close(); }},
    {"Accept", [](qt::QtMessageBox&, qt::BoxDialog& box) { box.accept(); }},
    {"Reject", [](qt::QtMessageBox&, qt::BoxDialog& box) { box.reject(); }},
    {"WidgetClose", [](qt::QtMessageBox&, qt::BoxDialog& box) { box.close(); }},
};

void PrintTo(const ProgramClose& close, std::ostream* out) { *out << close.name; }

class ProgramCloseTest : public ::testing::TestWithParam<ProgramClose> {};

TEST_P(ProgramCloseTest, ClosesTheBoxAtOnceWhileItSettles)
{
    qt::QtMessageBox result(60s);
    bool closed = false;
    OpenBox open([&](qt::BoxDialog& box) {
        GetParam().close(result, box);
        QCoreApplication::processEvents();
        closed = !box.isVisible();
        if (!closed)
            result.close();
    });
    result.open("text", "title");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(result.isOpen());
}

INSTANTIATE_TEST_SUITE_P(ResultBox, ProgramCloseTest, ::testing::ValuesIn(programCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultBox, CloseWithNoBoxOpenDoesNothing)
{
    qt::QtMessageBox result;
    EXPECT_FALSE(result.isOpen());
    result.close();
    EXPECT_FALSE(result.isOpen());
}

} // namespace
