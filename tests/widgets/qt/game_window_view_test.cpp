// Form1 as its Qt view shows it: the window's design, the drawing order of
// overlapping controls, where clicks land, the hand cursor, and labels and bars
// that fit their texts and widths.
#include "tests/support/case_names.h"
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/box_watch.h"
#include "tests/support/widgets/view_helpers.h"

#include "app/game_look.h"
#include "art/art.h"
#include "qt/font_map.h"
#include "qt/label_view.h"
#include "qt/pixels.h"
#include "qt/qt_clipboard.h"
#include "qt/window_view.h"
#include "rules/clock.h"
#include "windows/fonts.h"
#include "windows/game_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace viewtest;

namespace {

// Form1 on screen, with its target parked where a case puts it.  No timers
// run: a jump in the middle of a click would move the face under it.
class GameWindowView : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, widgettest::GameBox> {
protected:
    // The GameOnDesktop base is built before the members below, so the window and screen that view
    // refers to exist by the time view is constructed, and they outlive it on teardown.
    GameWindowView() : GameOnDesktop(7, stoppedClock) {}

    // Keep this above view: members are initialised in declaration order, and view is built from
    // it.
    const qt::Look look = app::gameLook();
    qt::WindowView view{window.form1, screen, look};

    // Cases that read label sizes or control views without taking a picture first depend on the
    // one taken and thrown away here.
    void SetUp() override
    {
        window.form1.show();
        // The control views come with the first paint, as on screen; from
        // then on the labels fit their captions.
        grab(view);
    }

    // Positions are in twips, 15 to a pixel: (960, 1080) puts the face's corner at pixel (64, 72).
    // The two setters run one after the other, so the face briefly stands at the new left and the
    // old top.
    void placeTarget(float left, float top)
    {
        window.picture1.setLeft(left);
        window.picture1.setTop(top);
    }

    // What a click could change: if none of it moves, the click did nothing.
    struct Snapshot {
        // Texts shown to the player stand next to the tags that hold the score and the hit count,
        // so a click that changed just a label, or just a tag, would still show up as a
        // difference.
        std::string score, hit, hitCounter, scoreText, gain, rank;
        std::int32_t clicks;
        // The defaulted comparison covers each field, so a field added here takes part without
        // further code, provided snapshot() fills it.
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot snapshot()
    {
        // The fields are filled by position. The first six are strings, so the compiler would not
        // notice two of them swapped.
        return {window.form1.tag(),      window.picture1.tag(), window.label2.caption(), window.label4.caption(),
                window.label6.caption(), window.kome.caption(), state().clickCount};
    }

    // The window with only one control showing.
    QImage grabAlone(const toolkit::Control& alone)
    {
        // Holds just the controls this call hides, so one that was already invisible stays
        // invisible afterwards.
        std::vector<toolkit::Control*> hidden;
        // The control asked for is skipped but not shown: if it is invisible, the caller has to
        // show it first, or the picture is plain background.
        for (toolkit::Control* c : window.form1.controls())
            if (c != &alone && c->visible()) {
                c->setVisible(false);
                hidden.push_back(c);
            }
        // The picture must be taken between the two loops. Restoring the others afterwards lets a
        // case go on using the full window, or call this again for another control.
        QImage image = grab(view);
        for (toolkit::Control* c : hidden)
            c->setVisible(true);
        return image;
    }
};

TEST_F(GameWindowView, ShowsTheWindowsDesign)
{
    EXPECT_EQ(view.size(), QSize(189, 210));
    // Equal minimum and maximum sizes are how a Qt widget is given a fixed size.
    EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "the player cannot resize it";
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ポロネッタ"));
    const Qt::WindowFlags flags = view.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Window));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "without it Qt adds the other buttons";
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_TRUE(view.isVisible());
}

TEST_F(GameWindowView, PaintsABlackBackground)
{
    // Parks the face at pixels 160..188 across and 40..72 down, flush with the right edge. The
    // points sampled below lie outside that area, for example (188, 0) above it and (188, 170)
    // beneath it.
    placeTarget(2400, 600);
    const QImage image = grab(view);
    for (QPoint p : {QPoint(100, 100), QPoint(188, 0), QPoint(5, 120), QPoint(188, 170)})
        EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
}

TEST_F(GameWindowView, DrawsTheFaceUnscaledWithItsBlackCorners)
{
    placeTarget(0, 0); // over the score text
    const QImage image = grab(view);
    // RGB32 pixels read back with a full alpha byte, so comparing them compares colours alone. The
    // loop covers the whole rectangle, corners included, so score text showing through a corner
    // would fail.
    const QImage face = art::faceImage(art::Face::Calm).convertToFormat(QImage::Format_RGB32);
    // The loops take their bounds from the face image, so a wrong or empty image has to stop the
    // test here; with no pixels to compare they would pass.
    ASSERT_EQ(face.size(), QSize(art::faceWidth, art::faceHeight));
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), face.pixel(x, y)) << x << "," << y;
}

TEST_F(GameWindowView, KeepsFacesCrispOnADoubledScreen)
{
    placeTarget(960, 1080);
    // Twice the pixels with a device pixel ratio of 2 keeps the logical size at 189 by 210, while
    // each logical pixel covers a block of 2 by 2.
    QPixmap doubled(view.size() * 2);
    doubled.setDevicePixelRatio(2);
    view.render(&doubled);
    const QImage image = doubled.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage face = art::faceImage(art::Face::Calm).convertToFormat(QImage::Format_RGB32);
    // Each art pixel must fill its whole block with one colour. Art pixel (3, 5) belongs at
    // logical (67, 77), so device pixels (134, 154) to (135, 155) must equal it; smooth scaling
    // would blend neighbours and fail.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            for (QPoint half : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                ASSERT_EQ(image.pixel(QPoint(2 * (64 + x), 2 * (72 + y)) + half), face.pixel(x, y))
                    << "blended at " << x << "," << y;
}

// A control drawn above everything it overlaps keeps its own opaque pixels
// in the full picture.
struct TopmostCase {
    const char* name;
    // Runs against the fixture's window inside the test body, because the case values are created
    // before a window exists.
    std::function<void(windows::GameWindow&)> arrange;
    std::function<const toolkit::Control&(windows::GameWindow&)> top;
    // A colour the control paints at full strength. Pixels of another colour, such as blended
    // glyph edges, are left out of the comparison, since they may depend on what lies beneath.
    QRgb ink;
};

// GoogleTest finds this overload by argument lookup and prints the name in its messages; without
// it the case would appear as raw bytes.
void PrintTo(const TopmostCase& c, std::ostream* os) { *os << c.name; }

class TopmostControl : public GameWindowView, public ::testing::WithParamInterface<TopmostCase> {};

TEST_P(TopmostControl, KeepsItsPixelsWhereOthersOverlap)
{
    GetParam().arrange(window);
    // The case hands out a const reference, but the control has to be hidden and shown below. The
    // cast is valid because the control belongs to the fixture's own non-const window.
    toolkit::Control& top = const_cast<toolkit::Control&>(GetParam().top(window));
    // Three pictures are compared: the full window, the control alone, and the window without it.
    // The control must still be visible for the first two, so it is hidden only after them.
    const QImage all = grab(view);
    const QImage alone = grabAlone(top);
    top.setVisible(false);
    const QImage beneath = grab(view);
    // Restored before the assertions, because a failed ASSERT leaves the function at once.
    top.setVisible(true);
    int overlapping = 0;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x) {
            // The picture of the control alone decides which pixels count: those where it shows
            // its ink with nothing else around.
            if (alone.pixel(x, y) != GetParam().ink)
                continue;
            // Adds 1 where something other than black background lies under the ink. Without such
            // a pixel the comparison would hold for either drawing order, which is why the count
            // is checked after the loops.
            overlapping += beneath.pixel(x, y) != qRgb(0, 0, 0);
            ASSERT_EQ(all.pixel(x, y), GetParam().ink) << "drawn over at " << x << "," << y;
        }
    EXPECT_GT(overlapping, 0) << "nothing lay beneath the control: the case shows no order";
}

// The face parked at (2400, 600) stays clear of the bottom rows where the bars and the hit counter
// overlap. A width of 2401 twips is 160 pixels, so the hit bar runs from column 32 past the
// window's edge and lies under the full width of the counter, columns 40 to 184.
INSTANTIATE_TEST_SUITE_P(
    DrawingOrder, TopmostControl,
    ::testing::Values(
        TopmostCase{"FaceOverScoreText", [](windows::GameWindow& g) { g.picture1.setLeft(0), g.picture1.setTop(0); },
                    [](windows::GameWindow& g) -> const toolkit::Control& { return g.picture1; }, qRgb(251, 221, 130)},
        TopmostCase{"FaceOverTimeBar", [](windows::GameWindow& g) { g.picture1.setLeft(0), g.picture1.setTop(2700); },
                    [](windows::GameWindow& g) -> const toolkit::Control& { return g.picture1; }, qRgb(251, 221, 130)},
        TopmostCase{"RankWordOverHitCounterAndBars",
                    [](windows::GameWindow& g) {
                        g.picture1.setLeft(2400), g.picture1.setTop(600);
                        g.kome.setCaption("神");
                        g.label2.setCaption(" 12Hit");
                        g.shape1.setWidth(2401);
                    },
                    [](windows::GameWindow& g) -> const toolkit::Control& { return g.kome; }, qRgb(0, 255, 0)},
        TopmostCase{"HitCounterOverHitBar",
                    [](windows::GameWindow& g) {
                        g.picture1.setLeft(2400), g.picture1.setTop(600);
                        g.label2.setCaption(" 12Hit");
                        g.shape1.setWidth(2401);
                    },
                    [](windows::GameWindow& g) -> const toolkit::Control& { return g.label2; }, qRgb(255, 0, 0)},
        TopmostCase{"TimeCaptionOverTimeBar",
                    [](windows::GameWindow& g) { g.picture1.setLeft(2400), g.picture1.setTop(600); },
                    [](windows::GameWindow& g) -> const toolkit::Control& { return g.label3; }, qRgb(255, 0, 0)}),
    case_names::byName);

// Where a click lands, with the target parked at a given spot.
struct ClickCase {
    const char* name;
    // Twips here, but pixels for the click: a target at (15, 15) has its top left pixel at (1, 1).
    float targetLeft, targetTop; // twips
    QPoint at;                   // client pixels
    bool reachesTarget;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickRouting : public GameWindowView, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRouting, ReachesTheTargetOnlyOnTheFace)
{
    const ClickCase& c = GetParam();
    placeTarget(c.targetLeft, c.targetTop);
    // Taken after the face is parked and before the click, so that a difference can only come from
    // the click.
    const Snapshot before = snapshot();
    click(view, c.at);
    if (c.reachesTarget) {
        // The counts start from zero in a fresh fixture, so one click that lands gives exactly 1
        // in the tag, the click count and the label.
        EXPECT_EQ(window.picture1.tag(), "1") << "the Hit went up";
        EXPECT_EQ(state().clickCount, 1);
        EXPECT_EQ(window.label2.caption(), " 1Hit");
    } else {
        EXPECT_EQ(snapshot(), before) << "the click changed the game";
    }
}

// The face is 29 pixels wide, so with its left edge at 0, column 28 still hits and column 29
// misses. At a top of 2700 twips it starts on row 180 and a click on row 204 lands on it, although
// the time bar lies there too. The misses on labels and bars have the face parked at columns
// 160..188, rows 40..72.
INSTANTIATE_TEST_SUITE_P(Clicks, ClickRouting,
                         ::testing::Values(ClickCase{"FaceOverScoreText", 0, 0, {14, 6}, true},
                                           ClickCase{"FacesBlackCorner", 15, 15, {1, 1}, true},
                                           ClickCase{"FacesLastColumn", 0, 0, {28, 20}, true},
                                           ClickCase{"JustRightOfTheFace", 0, 0, {29, 20}, false},
                                           ClickCase{"FaceOverTimeBar", 0, 2700, {5, 204}, true},
                                           ClickCase{"FaceOverHitCounter", 600, 2500, {50, 185}, true},
                                           ClickCase{"Background", 2400, 600, {100, 100}, false},
                                           ClickCase{"ScoreText", 2400, 600, {10, 5}, false},
                                           ClickCase{"HitCaption", 2400, 600, {8, 185}, false},
                                           ClickCase{"HitBar", 2400, 600, {32, 180}, false},
                                           ClickCase{"HitCounter", 2400, 600, {100, 185}, false},
                                           ClickCase{"TimeBar", 2400, 600, {120, 205}, false},
                                           ClickCase{"TimeCaption", 2400, 600, {10, 195}, false}),
                         case_names::byName);

TEST_F(GameWindowView, CountsAPressAndReleaseOnTheFaceOnly)
{
    placeTarget(960, 1080); // pixels 64..92 across, 72..104 down
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(70, 80));
    // The release is still inside the window, so what is tested is leaving the face, not leaving
    // the view.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(window.picture1.tag(), "0") << "released away from the face";
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(70, 80));
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(70, 80));
    EXPECT_EQ(window.picture1.tag(), "0") << "the right button does not click";
    click(view, QPoint(70, 80));
    // The face has not moved after the first click, so a second one a pixel away lands as well and
    // the tag counts both.
    click(view, QPoint(71, 81));
    EXPECT_EQ(window.picture1.tag(), "2");
}

TEST_F(GameWindowView, ShowsTheHandOverTheFaceAlone)
{
    placeTarget(960, 1080);
    const QPoint hotSpot = art::cursorHotSpot();
    struct Spot {
        QPoint at;
        bool hand;
    };
    // The last two spots mark the edge: with the corner at (64, 72) and a size of 29 by 33, pixel
    // (92, 104) is the face's last one and (93, 104) is just outside.
    for (const Spot& spot : {Spot{{70, 80}, true}, Spot{{100, 100}, false}, Spot{{10, 5}, false},
                             Spot{{10, 205}, false}, Spot{{92, 104}, true}, Spot{{93, 104}, false}}) {
        QTest::mouseMove(&view, spot.at);
        if (spot.hand) {
            // BitmapCursor is the shape Qt reports for a cursor made from a picture, so the hot
            // spot is checked as well to tie it to the game's hand.
            EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor) << spot.at.x() << "," << spot.at.y();
            EXPECT_EQ(view.cursor().hotSpot(), hotSpot);
        } else {
            EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor) << spot.at.x() << "," << spot.at.y();
        }
    }
}

TEST_F(GameWindowView, DropsTheHandWhenTheFaceJumpsFromUnderAStillPointer)
{
    placeTarget(960, 1080);
    // This is the one mouse movement in the test. The later cursor changes must come from the face
    // moving, as no further mouse event reports the pointer.
    QTest::mouseMove(&view, QPoint(70, 80));
    ASSERT_EQ(view.cursor().shape(), Qt::BitmapCursor);
    placeTarget(2400, 600);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // Moving the face back under the resting pointer has to bring the hand back too.
    placeTarget(960, 1080);
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);
}

TEST_F(GameWindowView, FitsNinePointLinesInTheDesignHeight)
{
    // One line of the default 9-point Gothic is 180 twips, as designed.
    EXPECT_EQ(window.label4.height(), 180);
    EXPECT_EQ(window.lk.height(), 180);
    // This label gets a caption here, because an auto-sizing label without text has no width; the
    // two above are checked with the captions they already have.
    window.label6.setCaption("+1");
    EXPECT_EQ(window.label6.height(), 180);
}

// A label in the application's own font, which is also the font a label view
// starts from, is laid out like any other: the labels that keep the windows'
// default Gothic, with it the application's, leave room for a whole line.
class InTheApplicationsFont {
protected:
    // before_ is initialised ahead of this body, so it holds the earlier font. The destructor puts
    // that back, so the application-wide change does not reach later tests.
    InTheApplicationsFont() { QApplication::setFont(app::gameLook().fonts.qtFont(windows::fonts::windowDefault())); }
    ~InTheApplicationsFont() { QApplication::setFont(before_); }

private:
    const QFont before_ = QApplication::font();
};

// The order of the bases matters: the font is set before GameWindowView builds its view, and is
// restored only after that view has been destroyed.
class GameWindowInTheApplicationsFont : public InTheApplicationsFont, public GameWindowView {};

TEST_F(GameWindowInTheApplicationsFont, LeavesEveryLabelRoomForAWholeLine)
{
    // Gives the label some text, so that its area is not empty and the loop below does not skip
    // it.
    window.label6.setCaption("+ 8");
    bool defaultFont = false;
    for (const auto& control : view.controlViews()) {
        const auto* label = dynamic_cast<const qt::LabelView*>(control.get());
        if (!label || label->area().isEmpty() || !static_cast<const toolkit::Label&>(label->control()).autoSize())
            continue;
        SCOPED_TRACE(label->control().name());
        // Records that at least one measured label really used the application's font. Otherwise
        // the height checks could pass without touching the case this test is about.
        defaultFont = defaultFont || label->font() == QApplication::font();
        EXPECT_GE(label->area().height(), QFontMetrics(label->font()).height());
    }
    EXPECT_TRUE(defaultFont);
}

// An auto-sizing label grows and shrinks with its text from a fixed corner,
// and the text's ink fills the box without running past it.
struct FitCase {
    const char* name;
    // A pointer to member lets the case name a label before a window exists; the test applies it
    // to the fixture's own window.
    toolkit::Label windows::GameWindow::*label;
    const char* caption;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class AutoSizeLabel : public GameWindowView, public ::testing::WithParamInterface<FitCase> {};

TEST_P(AutoSizeLabel, FitsItsCaptionFromAFixedCorner)
{
    placeTarget(2400, 600);
    toolkit::Label& label = window.*GetParam().label;
    // grabAlone() hides the other controls but does not show this one, so a label that starts
    // hidden would leave no ink to measure.
    label.setVisible(true);
    // Read before the caption changes, since growing to the left or upwards would show as a moved
    // corner.
    const float left = label.left(), top = label.top();
    label.setCaption(GetParam().caption);
    EXPECT_EQ(label.left(), left);
    EXPECT_EQ(label.top(), top);

    const QImage image = grabAlone(label);
    // Starts as a null rectangle. Uniting it with each pixel that is not black makes it the
    // smallest rectangle around the text, and it stays empty if nothing was drawn.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                ink |= QRect(x, y, 1, 1);
    // The label's twips turned into window pixels, the units of the ink. QRect::right() is the
    // last column inside, so the window's last column is 188.
    const QRect box = qt::pixelRect(label.twips());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), box.left() - 1);
    EXPECT_LE(ink.right(), std::min(box.right() + 1, 188)) << "text runs past its box";
    // A glyph may keep clear of its advance by a side bearing, larger in
    // larger type.
    const int bearing = std::max(3, qt::pixelSizeFor(label.fontSize()) / 8);
    // A box that reaches the window's edge may have its text cut off there, so the distance from
    // ink to box says nothing about the fit.
    if (box.right() < 188) {
        EXPECT_GE(ink.right(), box.right() - bearing) << "box wider than its text";
    }
    EXPECT_GE(ink.top(), box.top());
}

INSTANTIATE_TEST_SUITE_P(Labels, AutoSizeLabel,
                         ::testing::Values(FitCase{"ScoreText", &windows::GameWindow::label4, "スコア 123456点"},
                                           FitCase{"ShortScoreText", &windows::GameWindow::label4, "スコア 0点"},
                                           FitCase{"Gain", &windows::GameWindow::label6, "+2197"},
                                           FitCase{"SmallHit", &windows::GameWindow::label5, " 13Hit"},
                                           FitCase{"LuckyMove", &windows::GameWindow::lk, "LuckyMove"},
                                           FitCase{"RankWord", &windows::GameWindow::kome, "神"}),
                         case_names::byName);

// A caption shown again looks and measures as it did the first time, also
// after other captions came between; a new font lays it out anew.
TEST_F(GameWindowView, ShowsAnEarlierCaptionAgainAsItWas)
{
    placeTarget(2400, 600);
    toolkit::Label& rank = window.kome;
    rank.setCaption("神");
    const float width = rank.width();
    const QImage first = grabAlone(rank);
    // An empty caption and a wider one are among these, so the label really changes its size
    // before the first caption returns.
    for (const char* between : {"鬼", "", "達人", "神神"})
        rank.setCaption(between);
    rank.setCaption("神");
    EXPECT_EQ(rank.width(), width);
    EXPECT_EQ(grabAlone(rank), first);

    rank.setFontSize(rank.fontSize() / 2);
    // The caption is already the one to be tested, so another is put in between to make the next
    // call a real change under the new font.
    rank.setCaption("鬼");
    rank.setCaption("神");
    // The type is half as large, so the same caption must come out narrower; an equal width would
    // mean a measurement kept from the old font.
    EXPECT_LT(rank.width(), width) << "laid out in the old font";
    EXPECT_NE(grabAlone(rank), first);
}

TEST_F(GameWindowView, EmptiesAnAutoSizeLabelWithItsCaption)
{
    window.label6.setCaption("+8");
    // Shows that the label had a width to lose; otherwise the zero below would prove nothing.
    ASSERT_GT(window.label6.width(), 0);
    window.label6.setCaption("");
    EXPECT_EQ(window.label6.width(), 0);
    EXPECT_EQ(window.label6.left(), 600);
}

TEST_F(GameWindowView, KeepsAFixedLabelsBox)
{
    window.label2.setCaption(" 123456789012345678901234567890Hit");
    // 2175 by 255 twips is 145 by 17 pixels, the size of the rectangle used below. The caption is
    // far too long for it, so the text has to be cut off rather than widen the label.
    EXPECT_EQ(window.label2.width(), 2175);
    EXPECT_EQ(window.label2.height(), 255);
    const QImage image = grabAlone(window.label2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_TRUE(QRect(40, 176, 145, 17).contains(x, y)) << "ink outside the box at " << x << "," << y;
            }
}

// A bar's width changes from its left edge; pixels follow the exact width.
struct BarCase {
    const char* name;
    toolkit::Shape windows::GameWindow::*shape;
    float width;    // twips
    int firstPixel; // the left edge, which never moves
    int endPixel;   // one past the last coloured pixel
    // One row that crosses the bar is enough, since the test is about where the colour starts and
    // ends across the window.
    int row;
    QRgb color;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarWidth : public GameWindowView, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarWidth, GrowsAndShrinksFromItsLeftEdge)
{
    const BarCase& c = GetParam();
    toolkit::Shape& bar = window.*c.shape;
    bar.setWidth(c.width);
    const QImage image = grabAlone(bar);
    for (int x = 0; x < image.width(); ++x) {
        // The range is half open: columns 32 to 33 mean the single column 32. Columns outside it
        // must be black, which catches a bar that is too long as well as one too short.
        const bool inside = x >= c.firstPixel && x < c.endPixel;
        ASSERT_EQ(image.pixel(x, c.row), inside ? c.color : qRgb(0, 0, 0)) << "column " << x;
    }
}

// A width of 10 twips is less than a pixel and 1 twip far less, yet both must show one pixel,
// while a width of 0 shows none. 2401 twips is 160 pixels and ends at 192, beyond the last column,
// so the bar is seen up to the edge. Equal first and end pixels, as in the last case, make the
// whole row black.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarWidth,
    ::testing::Values(
        BarCase{"FullTimeBar", &windows::GameWindow::shape2, rules::timeBarFullWidth, 0, 187, 205, qRgb(0, 0, 255)},
        BarCase{"HalfTimeBar", &windows::GameWindow::shape2, rules::timeBarFullWidth / 2, 0, 93, 205, qRgb(0, 0, 255)},
        BarCase{"TimeBarNearlyOut", &windows::GameWindow::shape2, 10, 0, 1, 205, qRgb(0, 0, 255)},
        BarCase{"HitBarAtTwelve", &windows::GameWindow::shape1, 2401, 32, 192, 185, qRgb(255, 255, 0)},
        BarCase{"HitBarPastTheEdge", &windows::GameWindow::shape1, 5001, 32, 189, 185, qRgb(255, 255, 0)},
        BarCase{"HitBarAtZero", &windows::GameWindow::shape1, 1, 32, 33, 185, qRgb(255, 255, 0)},
        BarCase{"NoWidthNoBar", &windows::GameWindow::shape1, 0, 0, 0, 185, qRgb(255, 255, 0)}),
    case_names::byName);

} // namespace

TEST_F(GameWindowView, KeepsToItsDesignAreaWhenAManagerForcesALargerSize)
{
    placeTarget(3000, 600); // 200 px across, beyond the 189 px of the design
    // The maximum equals the design size, so Qt would clamp the resize below unless it is raised
    // first.
    view.setMaximumSize(400, 400);
    view.resize(400, 400); // as a window manager that ignores the fixed size would
    ASSERT_EQ(view.size(), QSize(400, 400));
    const QImage shot = grab(view);
    // Counts pixels right of column 188 or below row 209 that are not black. The mask drops the
    // alpha byte, which would make an opaque black pixel non-zero.
    int shown = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((x >= 189 || y >= 210) && (shot.pixel(x, y) & 0xFFFFFFu) != 0)
                ++shown;
    EXPECT_EQ(shown, 0) << "pixels drawn outside the design area";
    const Snapshot before = snapshot();
    // The face covers columns 200..228 and rows 40..72 at this position, so the point would hit it
    // if clicks were not limited to the design area.
    click(view, QPoint(210, 55)); // on the face outside the design area
    EXPECT_EQ(snapshot(), before) << "a click outside the design area reached the face";
    // Runs pending events before the size is read, so that a resize the view has queued rather
    // than made at once is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.size(), QSize(189, 210)) << "the view did not ask for its design size back";
}
