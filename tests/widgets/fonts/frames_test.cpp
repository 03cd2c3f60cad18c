// Under each font set and at the scale the run gives (QT_SCALE_FACTOR), what
// a window holds after each change, repainted only where Qt repaints it, is
// what a fresh rendering of it shows: the sliding title leaves no ink where it was, a label that
// hides takes all of its ink with it, and every click, tick and jump of play repaints all it changes.
#include "tests/support/game_on_desktop.h"
#include "tests/support/widgets/box_watch.h"
#include "tests/support/widgets/view_helpers.h"
#include "tests/widgets/fonts/font_set.h"

#include "app/game_look.h"
#include "qt/qt_clipboard.h"
#include "qt/window_view.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QApplication>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// The window as its backing store holds it: drawn whole once, then only
// where Qt repaints it, region by region, as the screen gets it.
class HeldWindow : public QObject {
public:
    explicit HeldWindow(QWidget& view) : view_(view)
    {
        view_.installEventFilter(this);
        QApplication::processEvents();
        held_ = fresh();
    }

    // Once every repaint asked for is done.
    const QImage& now()
    {
        damage_ = QRegion();
        QApplication::processEvents();
        if (!damage_.isEmpty())
            // render() puts the region's corner at the offset given.
            view_.render(&held_, damage_.boundingRect().topLeft(), damage_,
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return held_;
    }

    // The same window drawn afresh, whole.
    QImage fresh() const
    {
        QImage image(view_.size() * view_.devicePixelRatioF(), QImage::Format_RGB32);
        image.setDevicePixelRatio(view_.devicePixelRatioF());
        image.fill(Qt::magenta);
        view_.render(&image);
        return image;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            damage_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& view_;
    QImage held_;
    QRegion damage_;
};

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

class Frames : public ::testing::Test, public GameOnDesktop<qt::QtClipboard, widgettest::GameBox> {
protected:
    Frames() : GameOnDesktop(3, viewtest::stoppedClock) {}

    const FontSet* set = currentFontSet();
    const qt::Look look = app::gameLook();
    windows::TitleScreen title{program, screen};
    qt::WindowView titleView{title.form2, screen, look};
    qt::WindowView gameView{window.form1, screen, look};

    void SetUp() override
    {
        ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
        title.showGame = [] {};
        title.form2.show();
        window.form1.show();
    }

    std::string where() const
    {
        return std::string(set->name) + " at " + std::to_string(titleView.devicePixelRatioF()) + "x";
    }
};

TEST_F(Frames, TheTitlesSlideLeavesNoTrail)
{
    HeldWindow held(titleView);
    for (int step = 1; title.timer1.enabled(); ++step) {
        title.timer1.fire();
        const int left = differingPixels(held.now(), held.fresh());
        std::cout << where() << ", slide step " << step << ": " << left << " pixels left behind\n";
        EXPECT_EQ(left, 0) << "after step " << step << " of the slide, " << where();
    }
}

TEST_F(Frames, AHiddenLabelLeavesNoPixelBehind)
{
    for (qt::WindowView* view : {&titleView, &gameView}) {
        HeldWindow held(*view);
        for (toolkit::Control* control : view->window().controls()) {
            auto* label = dynamic_cast<toolkit::Label*>(control);
            if (!label)
                continue;
            // The gain and the small Hit show only once a click writes them.
            if (label->caption().empty())
                label->setCaption(label->font().bold ? "神震" : " 88");
            label->setVisible(true);
            held.now();
            label->setVisible(false);
            const int left = differingPixels(held.now(), held.fresh());
            std::cout << where() << ", " << label->name() << " hidden: " << left << " pixels left behind\n";
            EXPECT_EQ(left, 0) << label->name() << " \"" << label->caption() << "\" left pixels behind, " << where();
        }
    }
}

// Clicks raise the Hit through one and two digits and the clock drains it
// again; the gain shows and clears, the bars grow and shrink, the rank word
// changes size and the face jumps.  Each step repaints only where the views
// ask, and the window must still show what a fresh rendering does.
TEST_F(Frames, PlayRepaintsEverythingItChanges)
{
    HeldWindow held(gameView);
    const auto check = [&](const std::string& step) {
        const int left = differingPixels(held.now(), held.fresh());
        EXPECT_EQ(left, 0) << left << " pixels differ after " << step << ", " << where();
    };
    for (int round = 0; round < 3; ++round) {
        for (int click = 0; click < 12; ++click) {
            window.picture1.click();
            check("click " + std::to_string(click) + " of round " + std::to_string(round));
            if (click % 4 == 3) {
                window.timer2.fire();
                check("a tick after click " + std::to_string(click));
            }
        }
        window.timer1.fire();
        check("the jump of round " + std::to_string(round));
        for (int tick = 0; tick < 14; ++tick) {
            window.timer2.fire();
            check("tick " + std::to_string(tick) + " of round " + std::to_string(round));
        }
    }
}

} // namespace
