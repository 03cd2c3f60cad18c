// Form2 as its Qt view shows it: the frameless window centred on the screen,
// the gradient, the title's slide on its real timer, what a click starts or
// ends, and the hand over the commands once they show.
#include "tests/support/case_names.h"
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/view_helpers.h"

#include "app/game_look.h"
#include "qt/form_view.h"
#include "qt/pixels.h"
#include "windows/title_screen.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace viewtest;

namespace {

// Drives a real Qt view of the title form on a test screen and checks what it paints, where it
// stands and how it answers clicks and pointer moves. The fixture puts a counter in place of the
// call that shows the game, so a test can tell a start from an end. Tests that need the slide over
// fire its timer by hand, while one runs it on the real clock. Painted pixels are read back from a
// grabbed image, with labels hidden where their text would get in the way.
class TitleScreenView : public ::testing::Test {
protected:
    toolkit::Program program;
    toolkit::Screen screen = testScreen();
    windows::TitleScreen title{program, screen};
    int gamesShown = 0;
    const qt::Look look = app::gameLook();
    qt::WindowView view{title.form2, screen, look};

    void SetUp() override
    {
        title.showGame = [this] { ++gamesShown; };
        title.form2.show();
    }

    // Seven ticks by hand bring the title to its place, show the commands and stop the timer, with
    // no waiting. A failed assert leaves only this helper, and the test that called it goes on.
    void finishSlide()
    {
        for (int tick = 0; tick < 7; ++tick)
            title.timer1.fire();
        ASSERT_FALSE(title.timer1.enabled());
    }
};

TEST_F(TitleScreenView, ShowsTheWindowsDesign)
{
    EXPECT_EQ(view.size(), QSize(188, 210));
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::Window));
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ポロネッタ"));
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_TRUE(view.isVisible());
    // Centred by its outer size, which is its client area: no frame.
    EXPECT_EQ(view.pos(), QPoint((testScreenPixels.width - 188) / 2, (testScreenPixels.height - 210) / 2));
}

TEST_F(TitleScreenView, DrawsTheGradientFromBlackToBlue)
{
    // The labels' text would add pixels that are not gradient. label3 and label5 need no hiding
    // here, as they stay hidden until the slide ends.
    for (toolkit::Label* label : {&title.label1, &title.label2, &title.label4})
        label->setVisible(false);
    const QImage image = grab(view);
    ASSERT_EQ(image.size(), QSize(188, 210));
    for (int x = 0; x < image.width(); ++x) {
        EXPECT_EQ(image.pixel(x, 0), qRgb(0, 0, 0)) << "top, column " << x;
        EXPECT_EQ(image.pixel(x, 209), qRgb(0, 0, 255)) << "bottom, column " << x;
        int above = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            ASSERT_EQ(qRed(p), 0) << x << "," << y;
            ASSERT_EQ(qGreen(p), 0) << x << "," << y;
            ASSERT_GE(qBlue(p), above) << "blue fell at " << x << "," << y;
            above = qBlue(p);
        }
    }
    // Every row is one band across the whole width.
    for (int y = 0; y < image.height(); ++y)
        ASSERT_EQ(image.pixel(0, y), image.pixel(187, y)) << "row " << y;
}

TEST_F(TitleScreenView, KeepsTheGradientInItsBackingImage)
{
    const qt::BackingImage* backing = view.backing();
    ASSERT_NE(backing, nullptr);
    EXPECT_EQ(backing->image().size(), QSize(188, 210));
    EXPECT_EQ(title.form2.drawing().size(), 257u);
    // A band is 210/256 pixel high: each row takes the band that holds its
    // centre, and bands that hold none leave no trace.
    for (int row = 0; row < 210; ++row) {
        // The half is the row's centre, and one row covers 256 / 210 = 1.22 bands. Row 0 gives
        // 0.61 and band 0, row 1 gives 1.83 and band 1, row 2 gives 3.05 and band 3, so band 2 is
        // not seen. Row 209 gives 255.4, the last band.
        const int band = std::min(255, int((row + 0.5) * 256 / 210));
        ASSERT_EQ(backing->image().pixel(50, row), qRgb(0, 0, band)) << "row " << row;
    }
}

// The gradient is drawn before the window shows and reaches the canvas at
// the first paint; a line drawn once it shows is painted at the next one.
TEST_F(TitleScreenView, PaintsALineDrawnAfterItShows)
{
    for (toolkit::Label* label : {&title.label1, &title.label2, &title.label4})
        label->setVisible(false);
    // Counts the pure red pixels down column 20 of a fresh grab. The gradient has no red, so a hit
    // comes from the line.
    const auto redRows = [this] {
        const QImage image = grab(view);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += image.pixel(20, y) == qRgb(255, 0, 0);
        return rows;
    };
    // This first grab matters: it puts the gradient on the canvas, so the line below has to arrive
    // by a later paint.
    ASSERT_EQ(redRows(), 0);
    // Level, in the scale the gradient set: 512 units down the window.
    title.form2.line(0, 250, 100, 250, toolkit::RGB(255, 0, 0));
    EXPECT_GT(redRows(), 0);
    EXPECT_EQ(view.backing()->image().pixel(20, 0), qRgb(0, 0, 0)) << "the gradient stays";
}

TEST_F(TitleScreenView, SlidesTheTitleInOnItsRealTimer)
{
    qt::TimerView clock(title.timer1);
    struct Tick {
        float top;
        bool startShown, endShown;
    };
    std::vector<Tick> ticks;
    // The form's own handler is kept and called first, so each note shows the state after that
    // tick's step, and the slide itself runs unchanged.
    auto slide = title.timer1.onTimer;
    title.timer1.onTimer = [&] {
        slide();
        ticks.push_back({title.label1.top(), title.label3.visible(), title.label5.visible()});
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clock.clock().isActive(); }, 5000));

    // Tops in the form's own units, 20 apart: -19.01 after the first tick, -19.01 + 6 * 20 =
    // 100.99 after the seventh. The commands, label3 and label5, may show on that last tick only.
    const float expected[] = {-19.01f, 0.99f, 20.99f, 40.99f, 60.99f, 80.99f, 100.99f};
    ASSERT_EQ(ticks.size(), std::size(expected)) << "the slide ends on its 7th tick";
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i].top, expected[i], 0.005) << "tick " << i + 1;
        const bool last = i + 1 == ticks.size();
        EXPECT_EQ(ticks[i].startShown, last) << "tick " << i + 1;
        EXPECT_EQ(ticks[i].endShown, last) << "tick " << i + 1;
    }
    QTest::qWait(300);
    EXPECT_EQ(ticks.size(), std::size(expected)) << "no tick after the slide has stopped";
    // The title's top stands at about 621 twips: pixel row 41.
    EXPECT_EQ(qt::pixelRect(title.label1.twips()).top(), 41);
}

// What a click on the title screen does, during the slide or after it.
enum class Outcome { Start, End, Nothing };

// One click and what must come of it. The point is in pixels of the view. Without afterSlide no
// tick has been fired by hand, so the title still stands at its starting row and the commands are
// hidden.
struct TitleClick {
    const char* name;
    bool afterSlide;
    QPoint at;
    Outcome outcome;
};

void PrintTo(const TitleClick& c, std::ostream* os) { *os << c.name; }

class TitleClicks : public TitleScreenView, public ::testing::WithParamInterface<TitleClick> {};

TEST_P(TitleClicks, StartEndOrNothing)
{
    if (GetParam().afterSlide)
        finishSlide();
    click(view, GetParam().at);
    // Start and End both unload the form, so only the count of games shown tells them apart.
    switch (GetParam().outcome) {
    case Outcome::Start:
        EXPECT_EQ(gamesShown, 1);
        EXPECT_TRUE(title.form2.unloaded());
        break;
    case Outcome::End:
        EXPECT_EQ(gamesShown, 0);
        EXPECT_TRUE(title.form2.unloaded());
        break;
    case Outcome::Nothing:
        EXPECT_EQ(gamesShown, 0);
        EXPECT_FALSE(title.form2.unloaded());
        break;
    }
    EXPECT_EQ(view.isVisible(), GetParam().outcome == Outcome::Nothing);
}

// Start is at pixels 65.. across, 112..123 down; End at 64..112, 136..152;
// the title fills 0..184 across and slides from row -16 to row 41; the
// credit line is at 104.., 192..209; the contact line at 0..184, 160..184.
INSTANTIATE_TEST_SUITE_P(Clicks, TitleClicks,
                         ::testing::Values(TitleClick{"BareWindowDuringSlide", false, {10, 60}, Outcome::Start},
                                           TitleClick{"BareWindowAfterSlide", true, {10, 100}, Outcome::Start},
                                           TitleClick{"HiddenStartPlace", false, {80, 116}, Outcome::Start},
                                           TitleClick{"HiddenEndPlace", false, {88, 144}, Outcome::Start},
                                           TitleClick{"StartCommand", true, {80, 116}, Outcome::Start},
                                           TitleClick{"EndCommand", true, {88, 144}, Outcome::End},
                                           TitleClick{"EndCommandsWholeBox", true, {65, 150}, Outcome::End},
                                           TitleClick{"TitleDuringSlide", false, {100, 4}, Outcome::Nothing},
                                           TitleClick{"TitleAfterSlide", true, {100, 50}, Outcome::Nothing},
                                           TitleClick{"CreditLine", true, {110, 200}, Outcome::Nothing},
                                           TitleClick{"CreditLineDuringSlide", false, {150, 195}, Outcome::Nothing},
                                           TitleClick{"ContactLine", true, {20, 170}, Outcome::Nothing}),
                         case_names::byName);

TEST_F(TitleScreenView, ShowsTheHandOverVisibleCommandsOnly)
{
    // The pointer stays where the last call put it, which the check right after the slide relies
    // on.
    auto shape = [&](QPoint at) {
        QTest::mouseMove(&view, at);
        return view.cursor().shape();
    };
    EXPECT_EQ(shape({80, 116}), Qt::ArrowCursor) << "Start is hidden during the slide";
    EXPECT_EQ(shape({88, 144}), Qt::ArrowCursor) << "End is hidden during the slide";
    finishSlide();
    // No move here: the pointer still rests on End at (88, 144), so the view itself has to renew
    // the cursor when the label appears.
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor) << "End appeared under a still pointer";
    EXPECT_EQ(shape({80, 116}), Qt::BitmapCursor);
    EXPECT_EQ(shape({20, 170}), Qt::ArrowCursor);
    EXPECT_EQ(shape({100, 50}), Qt::ArrowCursor);
    EXPECT_EQ(shape({10, 100}), Qt::ArrowCursor) << "the bare window starts the game but is no command";
}

TEST_F(TitleScreenView, WrapsTheContactLineInItsBox)
{
    // With these two hidden, and the commands not yet shown, the only red comes from label4, since
    // the gradient is pure blue.
    for (toolkit::Label* label : {&title.label1, &title.label2})
        label->setVisible(false);
    const QImage image = grab(view);
    const QRect box = qt::pixelRect(title.label4.twips());
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.contains(ink)) << "the text stays in its box";
    EXPECT_GT(ink.height(), 14) << "two lines";
    EXPECT_GE(ink.right(), box.right() - 2) << "right-aligned";
}

TEST_F(TitleScreenView, BreaksTheContactLineBetweenItsAddresses)
{
    const QString caption = QString::fromStdString(title.label4.caption());
    // U+3000 is the wide ideographic space, the one place where the line is meant to break.
    const QStringList addresses = caption.split(QChar(0x3000));
    ASSERT_EQ(addresses.size(), 2);
    const QFontMetricsF metrics(look.fonts.qtFont(title.label4.font()));
    const double width = title.label4.twips().width / toolkit::twipsPerPixel;
    for (const QString& address : addresses)
        EXPECT_LE(metrics.horizontalAdvance(address), width) << address.toStdString() << " would break inside";
    // Both halves are needed: each address fits the width, so neither is cut, and the two together
    // do not, so the break falls at the space.
    EXPECT_GT(metrics.horizontalAdvance(caption), width) << "the two would share a line";
}

} // namespace
