// A game on Form1's real timers ends in the result box and on the clipboard;
// while the box is open, the clock and the window hold, and a timer view drops
// the ticks of a handler that waits in a box.
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/view_helpers.h"

#include "app/game_look.h"
#include "qt/form_view.h"
#include "qt/message_box.h"
#include "qt/qt_clipboard.h"
#include "rules/clock.h"
#include "rules/result_text.h"
#include "tests/support/widgets/box_watch.h"
#include "windows/game_window.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace viewtest;
using namespace std::chrono_literals;
using widgettest::BoxWatch;

namespace {

int lineCount(const std::string& text, const std::string& breakBy)
{
    int lines = 1;
    for (auto at = text.find(breakBy); at != std::string::npos; at = text.find(breakBy, at + breakBy.size()))
        ++lines;
    return lines;
}

// Form1 with its real timers, clipboard and result box.
class GameEndView : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, widgettest::GameBox> {
protected:
    GameEndView() : GameOnDesktop(11, stoppedClock) {}

    const qt::Look look = app::gameLook();
    qt::FormView view{window.form1, screen, look, {&window.timer1, &window.timer2}};

    void SetUp() override
    {
        box.setOwnerWidget(&view.window());
        window.form1.show();
    }
};

// What the player saw of the result box while it was open.
struct ResultBoxSeen {
    QString title, text;
    bool modal = false, oneOk = false, noIcon = false;
    std::string clipboard;

    void record(const QMessageBox& box)
    {
        title = box.windowTitle();
        text = box.text();
        modal = box.windowModality() == Qt::ApplicationModal;
        oneOk = widgettest::okButton(box) != nullptr;
        noIcon = box.icon() == QMessageBox::NoIcon && box.iconPixmap().isNull();
        clipboard = QGuiApplication::clipboard()->text().toStdString();
    }
};

TEST_F(GameEndView, ReportsAWholeGameInTheBoxAndOnTheClipboard)
{
    window.picture1.setLeft(960);
    window.picture1.setTop(1080);
    for (int i = 0; i < 3; ++i)
        click(view.window(), QPoint(70, 80));
    ASSERT_EQ(window.form1.tag(), "36");

    ResultBoxSeen seen;
    BoxWatch watch([&](QMessageBox& box) { seen.record(box); });
    int ticks = 0;
    while (watch.opened == 0 && ticks < 400) {
        window.timer2.fire();
        ++ticks;
    }
    EXPECT_EQ(ticks, rules::ticksPerGame) << "a full time bar lasts one game";
    ASSERT_EQ(watch.opened, 1);

    EXPECT_EQ(seen.title.toStdString(), rules::resultBoxTitle);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.oneOk);
    EXPECT_TRUE(seen.noIcon);
    EXPECT_EQ(seen.text.count('\n'), 3);
    EXPECT_FALSE(seen.text.contains('\r'));
    EXPECT_TRUE(seen.text.startsWith(QString::fromUtf8("スコア 36点\n")));
    EXPECT_EQ(seen.clipboard, window.timer1.tag());
    EXPECT_EQ(lineCount(seen.clipboard, "\r\n"), 4);
    EXPECT_EQ(lineCount(seen.clipboard, "\n"), 4) << "every break is a CR LF";

    // The next game has begun.
    EXPECT_EQ(window.form1.tag(), "0");
    EXPECT_EQ(window.shape2.width(), rules::timeBarFullWidth);
    EXPECT_EQ(window.label4.caption(), "スコア 0点");
}

TEST_F(GameEndView, HoldsTheClockAndTheWindowWhileTheBoxIsOpen)
{
    window.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // one tick before the end
    bool barStill = false, closeRefused = false;
    BoxWatch watch([&](QMessageBox&) {
        // The clock's QTimer keeps firing in the box's event loop; no tick
        // may start, and so the time bar stands still.
        const float bar = window.shape2.width();
        QSignalSpy ticks(&view.timers()[1]->clock(), &QTimer::timeout);
        barStill = QTest::qWaitFor([&] { return ticks.count() >= 3; }, 5000) && window.shape2.width() == bar;
        closeRefused = !view.window().close() && !window.form1.unloaded() && view.window().isVisible();
    });
    window.timer2.fire();
    ASSERT_EQ(watch.opened, 1);
    EXPECT_TRUE(barStill);
    EXPECT_TRUE(closeRefused) << "the window must outlive the box that waits inside its tick";
    EXPECT_EQ(window.shape2.width(), rules::timeBarFullWidth);
}

TEST(TimerView, DropsItsTicksWhileItsHandlerWaitsInABox)
{
    toolkit::Timer timer("Timer1", 20);
    qt::MessageBox box(0ms);
    int entered = 0;
    timer.onTimer = [&] {
        if (++entered == 1)
            box.open("wait", "box");
    };
    qt::TimerView view(timer);
    ASSERT_TRUE(view.clock().isActive());
    EXPECT_EQ(view.clock().timerType(), Qt::PreciseTimer);

    int ticksWhileOpen = 0, enteredWhileOpen = -1;
    BoxWatch watch([&](QMessageBox&) {
        QSignalSpy ticks(&view.clock(), &QTimer::timeout);
        if (QTest::qWaitFor([&] { return ticks.count() >= 3; }, 5000)) {
            ticksWhileOpen = int(ticks.count());
            enteredWhileOpen = entered;
        }
    });
    // Qt never re-delivers a QTimer whose own timeout is still running, so
    // the first tick comes from outside it, and the QTimer fires on in the box.
    timer.fire();
    EXPECT_GE(ticksWhileOpen, 3);
    EXPECT_EQ(enteredWhileOpen, 1) << "a tick started inside the unfinished one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return entered >= 2; }, 5000)) << "ticks resume once the box is closed";
}

TEST(TimerView, FollowsTheIntervalAndStopsForGood)
{
    toolkit::Timer timer("Timer1", 100);
    qt::TimerView view(timer);
    EXPECT_EQ(view.clock().interval(), 100);
    timer.setInterval(1500);
    EXPECT_TRUE(view.clock().isActive());
    EXPECT_EQ(view.clock().interval(), 1500);
    timer.setInterval(0);
    EXPECT_FALSE(view.clock().isActive());
    timer.setInterval(100);
    EXPECT_TRUE(view.clock().isActive());
    view.halt();
    EXPECT_FALSE(view.clock().isActive());
    timer.setInterval(50);
    EXPECT_FALSE(view.clock().isActive()) << "a halted timer's window is gone";
}

} // namespace
