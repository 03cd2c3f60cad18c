// The result box as the game window opens it: a close of the game window
// while the box is open closes the box and is kept until the box's open()
// has returned to the game end; without an open box it changes nothing.
#include "app/result_box.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

namespace {

struct ResultBoxTest : testing::Test {
    ScriptedMessageBox desktopBox;
    app::ResultBox box{desktopBox};
    int gameClosed = 0;
    bool closedWhileOpen = false;

    ResultBoxTest()
    {
        box.onGameToClose = [this] {
            ++gameClosed;
            closedWhileOpen = box.isOpen();
        };
    }
};

TEST_F(ResultBoxTest, ACloseWhileTheBoxIsOpenClosesItAndTheGameOnceOpenHasReturned)
{
    int gameClosedWhileOpen = -1;
    desktopBox.whileOpen = [&] {
        EXPECT_TRUE(box.closeWithTheGame());
        gameClosedWhileOpen = gameClosed;
    };
    box.open("スコア 0点", "クリア");
    EXPECT_EQ(desktopBox.closed, 1) << "the desktop's box was closed";
    EXPECT_EQ(gameClosedWhileOpen, 0) << "the game window waited for the box";
    EXPECT_EQ(gameClosed, 1);
    EXPECT_FALSE(closedWhileOpen);
    ASSERT_EQ(desktopBox.shown.size(), 1u);
    EXPECT_EQ(desktopBox.shown[0].title, "クリア");
}

TEST_F(ResultBoxTest, WithoutAnOpenBoxACloseChangesNothing)
{
    EXPECT_FALSE(box.closeWithTheGame());
    EXPECT_EQ(desktopBox.closed, 0);
    box.open("スコア 0点", "クリア");
    EXPECT_EQ(gameClosed, 0) << "a close before the box is not kept for it";
}

TEST_F(ResultBoxTest, TheCloseIsKeptForOneBoxOnly)
{
    desktopBox.whileOpen = [&] { box.closeWithTheGame(); };
    box.open("1", "クリア");
    desktopBox.whileOpen = nullptr;
    box.open("2", "クリア");
    EXPECT_EQ(gameClosed, 1);
}

TEST_F(ResultBoxTest, TheDesktopsBoxOpensOverTheWindowThisOneBelongsTo)
{
    toolkit::Program program;
    const toolkit::Window window(program, "Form1", {});
    const toolkit::Window* ownerWhileOpen = nullptr;
    desktopBox.whileOpen = [&] { ownerWhileOpen = desktopBox.owner(); };
    box.setOwner(&window);
    box.open("1", "クリア");
    EXPECT_EQ(ownerWhileOpen, &window) << "the desktop's box would stand on its own";
}

} // namespace
