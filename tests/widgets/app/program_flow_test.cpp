// The program's flow on the real windows: the title screen alone at start,
// the game window in its place after Start or a bare click, status 0 on End or
// on closing the game, and no closing while the result box is open.
#include "tests/support/widgets/view_helpers.h"

#include "app/program_flow.h"
#include "rules/clock.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace viewtest;

namespace {

int visibleWindows()
{
    int visible = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        visible += widget->isVisible();
    return visible;
}

// The program's flow with its quit caught instead of leaving Qt's loop.
class ProgramFlowTest : public ::testing::Test {
protected:
    std::optional<int> quitWith;
    app::ProgramFlow flow{[this](int status) { quitWith = status; }};

    void SetUp() override { flow.start(); }

    // Deferred deletions run once the click that asked for them is over.
    static void settle() { QApplication::processEvents(); }

    void pressStart()
    {
        for (int tick = 0; tick < 7; ++tick)
            flow.title()->timer1.fire();
        click(flow.titleView()->window(), QPoint(80, 116));
        settle();
    }
};

TEST_F(ProgramFlowTest, StartsWithTheTitleScreenAlone)
{
    ASSERT_NE(flow.title(), nullptr);
    EXPECT_TRUE(flow.titleView()->window().isVisible());
    EXPECT_EQ(flow.game(), nullptr);
    EXPECT_EQ(visibleWindows(), 1);
    EXPECT_EQ(flow.program().openWindows(), 1);
    EXPECT_TRUE(flow.titleView()->timers()[0]->clock().isActive()) << "the slide runs from creation";
}

TEST_F(ProgramFlowTest, StartOpensTheGameAndDropsTheTitleScreen)
{
    pressStart();
    EXPECT_EQ(flow.title(), nullptr);
    ASSERT_NE(flow.game(), nullptr);
    EXPECT_TRUE(flow.game()->form1.loaded());
    EXPECT_TRUE(flow.gameView()->window().isVisible());
    EXPECT_EQ(visibleWindows(), 1);
    EXPECT_EQ(flow.program().openWindows(), 1);
    for (const auto& timer : flow.gameView()->timers())
        EXPECT_TRUE(timer->clock().isActive());
    EXPECT_FALSE(quitWith);
}

TEST_F(ProgramFlowTest, ABareClickDuringTheSlideStartsTheGame)
{
    click(flow.titleView()->window(), QPoint(10, 60));
    settle();
    EXPECT_EQ(flow.title(), nullptr);
    ASSERT_NE(flow.game(), nullptr);
    EXPECT_TRUE(flow.gameView()->window().isVisible());
}

TEST_F(ProgramFlowTest, EndQuitsWithStatusZero)
{
    for (int tick = 0; tick < 7; ++tick)
        flow.title()->timer1.fire();
    click(flow.titleView()->window(), QPoint(88, 144));
    EXPECT_EQ(quitWith, 0);
    settle();
    EXPECT_EQ(flow.title(), nullptr);
    EXPECT_EQ(flow.game(), nullptr);
    EXPECT_EQ(visibleWindows(), 0);
}

TEST_F(ProgramFlowTest, ClosingTheGameWindowQuitsWithStatusZero)
{
    pressStart();
    ASSERT_FALSE(quitWith);
    flow.gameView()->window().close();
    EXPECT_EQ(quitWith, 0);
    settle();
    EXPECT_EQ(flow.game(), nullptr);
    EXPECT_EQ(visibleWindows(), 0);
}

TEST_F(ProgramFlowTest, RefusesToCloseTheGameWhileTheResultBoxIsOpen)
{
    pressStart();
    windows::GameWindow& game = *flow.game();
    game.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // one tick before the end
    bool boxSeen = false, refused = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        boxSeen = true;
        flow.gameView()->window().close();
        settle();
        refused = !quitWith && flow.game() && !flow.game()->form1.unloaded();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(0);
    game.timer2.fire();
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(refused);
    EXPECT_EQ(game.shape2.width(), rules::timeBarFullWidth) << "the next game started";
    // Once the box is closed the window closes as usual.
    flow.gameView()->window().close();
    EXPECT_EQ(quitWith, 0);
}

} // namespace
