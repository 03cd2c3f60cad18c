// Under each font set, every text the windows draw bold (the bold labels of
// both windows and every rank word) has clearly more ink than the same text
// in regular weight, at the design scale and at twice it; and the title
// screen's wrapped contact line shows both its lines whole inside its box.
#include "tests/widgets/fonts/font_set.h"

#include "app/game_look.h"
#include "qt/label_view.h"
#include "rules/rank_table.h"
#include "tests/support/fakes.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a label view needs of a window, with nothing to repaint.
class BareHost : public qt::ControlHost {
public:
    void repaintArea(const QRect&) override {}
    void pointerTargetsMoved() override {}
    const qt::Look& look() const override { return look_; }
    const QPixmap& picture(const std::string&) override { return none_; }

private:
    const qt::Look look_ = app::gameLook();
    QPixmap none_;
};

// One label on a window of its own, drawn alone on black.
class LoneLabel {
public:
    LoneLabel(const toolkit::Label& model, bool bold, float extraHeight = 0)
        : label_(window_, model.name(),
                 {model.twips().left, model.twips().top, model.twips().width, model.twips().height + extraHeight}, true,
                 {model.caption(),
                  model.foreColor(),
                  {model.font().name, model.font().size, bold, model.font().italic},
                  model.alignment(),
                  model.autoSize()}),
          view_(host_, label_)
    {
    }

    // The label's pixels, at `scale` device pixels a pixel.
    QImage draw(int scale) const
    {
        const QRect area = view_.area();
        QImage image((area.right() + 8) * scale, (area.bottom() + 8) * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        QPainter painter(&image);
        view_.paint(painter);
        return image;
    }

    const qt::LabelView& view() const { return view_; }
    toolkit::Label& label() { return label_; }

private:
    toolkit::Program program_;
    toolkit::Window window_{program_, "Form", {.caption = "", .clientWidth = 6000, .clientHeight = 6000}};
    BareHost host_;
    toolkit::Label label_;
    qt::LabelView view_;
};

long long ink(const QImage& image)
{
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    return sum;
}

// Every bold text of the game: the bold labels of both windows with their
// captions, and the rank words, each at its own size.
class BoldTexts : public ::testing::Test {
protected:
    GameSetup game;
    windows::TitleScreen title{game.program, game.screen};
    toolkit::Window ranks{game.program, "Ranks", {.caption = "", .clientWidth = 6000, .clientHeight = 6000}};
    std::vector<std::unique_ptr<toolkit::Label>> rankWords;

    std::vector<const toolkit::Label*> boldLabels()
    {
        // The Hit counter shows a Hit once there is one.
        game.window.picture1.click();
        std::vector<const toolkit::Label*> found;
        for (const toolkit::Window* window : {&game.window.form1, &title.form2})
            for (const toolkit::Control* control : window->controls())
                if (const auto* label = dynamic_cast<const toolkit::Label*>(control);
                    label && label->font().bold && !label->caption().empty())
                    found.push_back(label);
        std::string last;
        for (int streak = 2; streak < 30; ++streak) {
            const auto rank = rules::rankFor(streak);
            if (!rank || rank->caption == last)
                continue;
            last = rank->caption;
            const toolkit::Label& kome = game.window.kome;
            rankWords.push_back(std::make_unique<toolkit::Label>(
                ranks, "kome " + last, kome.twips(), true,
                toolkit::Label::Design{last,
                                       rank->color,
                                       {kome.font().name, rank->fontSize, true, kome.font().italic},
                                       kome.alignment(),
                                       kome.autoSize()}));
            found.push_back(rankWords.back().get());
        }
        return found;
    }
};

TEST_F(BoldTexts, HaveMoreInkThanRegularAtEveryScale)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    for (const toolkit::Label* label : boldLabels())
        for (const int scale : {1, 2}) {
            const LoneLabel bold(*label, true), regular(*label, false);
            const long long boldInk = ink(bold.draw(scale)), regularInk = ink(regular.draw(scale));
            const double ratio = regularInk > 0 ? double(boldInk) / double(regularInk) : 0;
            std::cout << set->name << " " << label->name() << " \"" << label->caption() << "\" " << label->font().size
                      << " pt at " << scale << "x: bold/regular ink " << ratio << "\n";
            EXPECT_GE(ratio, 1.3) << label->name() << " \"" << label->caption() << "\" at " << scale
                                  << "x draws no bolder than regular";
        }
}

// The colour that most of a drawing's ink has.
QRgb mainColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y) & RGB_MASK; pixel != 0)
                ++counts[pixel];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// The bold drawing is kept between paints: a new colour, caption or size
// must show at the next one, at either scale.
TEST_F(BoldTexts, ShowEachChangeAtTheNextPaint)
{
    LoneLabel word(game.window.kome, true);
    word.label().setCaption("神震");
    word.label().setFontSize(48);
    for (const int scale : {1, 2}) {
        word.label().setForeColor(toolkit::colors::red);
        const QImage red = word.draw(scale);
        EXPECT_EQ(mainColour(red), qRgb(255, 0, 0) & RGB_MASK);
        word.label().setForeColor(toolkit::colors::green);
        EXPECT_EQ(mainColour(word.draw(scale)), qRgb(0, 255, 0) & RGB_MASK)
            << "the old colour stayed at " << scale << "x";
        word.label().setCaption("龍震");
        const long long dragon = ink(word.draw(scale));
        word.label().setFontSize(36);
        const long long smaller = ink(word.draw(scale));
        EXPECT_LT(smaller, dragon) << "the old size stayed at " << scale << "x";
        word.label().setCaption("神震");
        word.label().setFontSize(48);
        EXPECT_NE(ink(word.draw(scale)), dragon) << "the old caption stayed at " << scale << "x";
    }
    // The same caption at the other scale is drawn anew, at that scale, as a
    // label that never drew at the first one draws it.
    for (const auto& [first, then] : {std::pair{1, 2}, std::pair{2, 1}}) {
        word.label().setForeColor(first == 1 ? toolkit::colors::red : toolkit::colors::green);
        const LoneLabel fresh(word.label(), true);
        word.draw(first);
        EXPECT_EQ(word.draw(then), fresh.draw(then))
            << "the drawing made at " << first << "x stood in at " << then << "x";
    }
}

int lowestInkRow(const QImage& image)
{
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 0)
                lowest = y;
    return lowest;
}

// Drawn in its design box, the contact line must keep every pixel it has in
// a box with room to spare, its lowest row inside the design box.
TEST(ContactLine, ShowsBothLinesWholeInsideItsBox)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    toolkit::Program program;
    const toolkit::Screen screen{1920 * 15, 1080 * 15};
    windows::TitleScreen title{program, screen};
    for (const int scale : {1, 2}) {
        const LoneLabel line(title.label4, false), roomy(title.label4, false, 600);
        const QImage shown = line.draw(scale);
        const int lowest = lowestInkRow(shown);
        const QRect box = line.view().area();
        const int boxBottom = (box.bottom() + 1) * scale - 1; // the box's last row of device pixels
        std::cout << set->name << " contact line at " << scale << "x: lowest ink row " << lowest << ", box rows "
                  << box.top() * scale << " to " << boxBottom << "\n";
        EXPECT_GE(lowest, (box.top() + box.height() / 2) * scale) << "no second line";
        EXPECT_LE(lowest, boxBottom) << "the second line falls out of the box";
        EXPECT_EQ(ink(shown), ink(roomy.draw(scale))) << "the box cuts the text at " << scale << "x";
    }
}

} // namespace
