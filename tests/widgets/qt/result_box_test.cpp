// The result box stands over the game window as that window's own: its
// transient, centred on it, modal, and with the game window's icon.
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/box_watch.h"

#include "app/game_look.h"
#include "qt/form_view.h"
#include "qt/qt_clipboard.h"
#include "rules/clock.h"

#include <QWindow>

#include <gtest/gtest.h>

using widgettest::BoxWatch;

namespace {

// Fires the timer tick that ends the game and looks at the message box while it is on show. The
// fixture joins a game desktop with its Qt view and gives the box the view's window as owner
// before the form shows. A watch notes the box's parent, place, modality and icon, and the
// expectations read those notes once the tick is done.
class ResultBoxOnGameWindow : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, widgettest::GameBox> {
protected:
    const qt::Look look = app::gameLook();
    qt::FormView view{window.form1, screen, look, {&window.timer1, &window.timer2}};

    void SetUp() override
    {
        box.setOwnerWidget(&view.window());
        window.form1.show();
    }
};

TEST_F(ResultBoxOnGameWindow, StandsOverTheGameWindowAsItsOwn)
{
    window.shape2.setWidth(rules::timeBarEndWidth + rules::timeBarDrainPerTick); // the last tick comes next
    bool owned = false, transient = false, centredOver = false, modal = false, gamesIcon = false;
    QPoint boxCentre, windowCentre;
    // The watch has to stand before the tick is fired. It only takes notes, so a box that never
    // opens fails once, at the count.
    BoxWatch watch([&](QMessageBox& shown) {
        owned = shown.parentWidget() == &view.window();
        transient = shown.windowHandle() && shown.windowHandle()->transientParent() == view.window().windowHandle();
        boxCentre = shown.geometry().center();
        windowCentre = view.window().geometry().center();
        centredOver = view.window().frameGeometry().contains(shown.frameGeometry().center());
        modal = shown.windowModality() == Qt::ApplicationModal;
        // Two empty icons share the cache key 0, so the null check keeps them from passing as a
        // match.
        gamesIcon = !shown.windowIcon().isNull() &&
                    shown.windowIcon().cacheKey() == view.window().windowIcon().cacheKey();
    });
    window.timer2.fire();
    ASSERT_EQ(watch.opened, 1);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(transient) << "the window manager would not know whose box it is";
    EXPECT_TRUE(centredOver);
    EXPECT_NEAR(boxCentre.x(), windowCentre.x(), 1);
    EXPECT_NEAR(boxCentre.y(), windowCentre.y(), 1);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(gamesIcon) << "the box does not carry the game window's icon";
}

} // namespace
