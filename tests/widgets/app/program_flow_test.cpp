// The program's flow on the real windows: the title screen alone at start,
// the game window in its place after Start or a bare click, one game window
// however fast the clicks come, status 0 on End or on closing the game, no
// closing of the window itself while the result box is open, and a close
// request then that closes the box, lets the game end finish and ends; one
// with no box open is kept for no box.
#include "tests/support/widgets/box_watch.h"
#include "tests/support/widgets/view_helpers.h"

#include "app/program_flow.h"
#include "rules/clock.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace viewtest;

namespace {

// The top-level windows that show while it watches.
class ShownWindows : public QObject {
public:
    ShownWindows() { QApplication::instance()->installEventFilter(this); }
    ~ShownWindows() override { QApplication::instance()->removeEventFilter(this); }

    std::vector<QWidget*> shown;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown.push_back(widget);
        return false;
    }
};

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

    void slideToTheEnd()
    {
        for (int tick = 0; tick < 7; ++tick)
            flow.title()->timer1.fire();
    }
    void pressStart()
    {
        slideToTheEnd();
        click(flow.titleView()->window(), startPixel);
        settle();
    }
    // Ends the game that runs, as its last tick does, and returns once the
    // game end has returned.
    void endTheGame(windows::GameWindow& game)
    {
        game.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // one tick before the end
        game.timer2.fire();
    }

    static constexpr QPoint startPixel{80, 116};
};

struct FastClicks {
    const char* name;
    bool onStart; // else on the bare window, during the slide
    int clicks;
};

void PrintTo(const FastClicks& clicks, std::ostream* out) { *out << clicks.name; }

class FastClicksOnTheTitle : public ProgramFlowTest, public testing::WithParamInterface<FastClicks> {};

// The clicks all wait in the queue before the first is handled, as a fast
// double or triple click's do: nothing runs between them.
TEST_P(FastClicksOnTheTitle, OpenOneGameWindow)
{
    const FastClicks& fast = GetParam();
    if (fast.onStart)
        slideToTheEnd();
    QWidget& title = flow.titleView()->window();
    const QPoint at = fast.onStart ? startPixel : QPoint(10, 60);
    ShownWindows watch;
    for (int i = 0; i < fast.clicks; ++i) {
        QTest::mousePress(&title, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&title, Qt::LeftButton, {}, at);
    }
    settle();
    ASSERT_NE(flow.game(), nullptr);
    ASSERT_EQ(watch.shown.size(), 1u) << "game windows shown";
    EXPECT_EQ(watch.shown[0], &flow.gameView()->window());
    EXPECT_EQ(flow.title(), nullptr);
    EXPECT_EQ(visibleWindows(), 1);
    EXPECT_EQ(flow.program().openWindows(), 1);
    for (const auto& timer : flow.gameView()->timers())
        EXPECT_TRUE(timer->clock().isActive());
    EXPECT_FALSE(quitWith);
}

INSTANTIATE_TEST_SUITE_P(Title, FastClicksOnTheTitle,
                         testing::Values(FastClicks{"doubleOnStart", true, 2}, FastClicks{"tripleOnStart", true, 3},
                                         FastClicks{"doubleOnTheBareWindow", false, 2},
                                         FastClicks{"tripleOnTheBareWindow", false, 3}),
                         [](const testing::TestParamInfo<FastClicks>& info) { return std::string(info.param.name); });

TEST_F(ProgramFlowTest, ShowingTheGameAgainKeepsTheGameWindowThatRuns)
{
    windows::TitleScreen& title = *flow.title();
    title.showGame();
    windows::GameWindow* first = flow.game();
    title.showGame();
    EXPECT_EQ(flow.game(), first);
    EXPECT_EQ(flow.program().openWindows(), 2) << "the title screen and one game window";
}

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
    bool boxSeen = false, overTheGame = false, refused = false;
    widgettest::WhenBoxOpens open([&](QMessageBox& box) {
        boxSeen = true;
        overTheGame = box.parentWidget() == &flow.gameView()->window();
        flow.gameView()->window().close();
        settle();
        refused = !quitWith && flow.game() && !flow.game()->form1.unloaded();
        widgettest::okButton(box)->click();
    });
    game.timer2.fire();
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(overTheGame) << "the result box does not stand over the game window";
    EXPECT_TRUE(refused);
    EXPECT_EQ(game.shape2.width(), rules::timeBarFullWidth) << "the next game started";
    // Once the box is closed the window closes as usual.
    flow.gameView()->window().close();
    EXPECT_EQ(quitWith, 0);
}

TEST_F(ProgramFlowTest, ACloseRequestOverTheResultBoxClosesTheBoxFinishesTheGameEndThenEnds)
{
    pressStart();
    windows::GameWindow& game = *flow.game();
    int boxes = 0;
    std::optional<QString> clipboardWhileOpen;
    bool endedWhileOpen = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!widgettest::openBox() || !flow.resultBox().isOpen())
            return;
        ++boxes;
        clipboardWhileOpen = QGuiApplication::clipboard()->text();
        flow.closeGameOverTheBox(); // as the window manager's close button, passed on by the watch
        endedWhileOpen = quitWith.has_value();
    });
    poll.start(0);
    endTheGame(game);
    poll.stop();
    const QString result = QString::fromStdString(game.timer1.tag());
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(endedWhileOpen);
    EXPECT_EQ(clipboardWhileOpen, result) << "the result was on the clipboard";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box closed";
    EXPECT_EQ(game.shape2.width(), rules::timeBarFullWidth) << "the game end finished";
    EXPECT_FALSE(quitWith) << "the window waits for the tick to return";
    settle(); // the game window goes now
    EXPECT_EQ(quitWith, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), result);
    settle();
    EXPECT_EQ(flow.game(), nullptr);
    EXPECT_EQ(visibleWindows(), 0);
}

// A close request with no box open is none for the box: the next box closes
// by OK alone and the game goes on.
TEST_F(ProgramFlowTest, ACloseRequestWithNoBoxOpenIsNotKeptForTheNextBox)
{
    pressStart();
    windows::GameWindow& game = *flow.game();
    flow.closeGameOverTheBox();
    settle();
    ASSERT_NE(flow.game(), nullptr);
    widgettest::BoxWatch watch([](QMessageBox&) {});
    endTheGame(game);
    ASSERT_EQ(watch.opened, 1);
    settle();
    EXPECT_FALSE(quitWith);
    EXPECT_NE(flow.game(), nullptr);
    EXPECT_FALSE(flow.resultBox().isOpen());
}

} // namespace
