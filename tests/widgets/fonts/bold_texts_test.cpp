// Under each font set, every text the windows draw bold (the bold labels of
// both windows and every rank word) reads as bold, at the design scale and
// at twice it: clearly more ink than the same text in regular weight, but
// not so much that its strokes run together, and the rank words all of one
// weight; and every label of both windows shows its text whole, inside its
// box and above its window's bottom edge, the wrapped contact line too.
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
    // With `whole`, the label's box lies wholly inside the drawing (the title
    // starts above the window's top edge).
    LoneLabel(const toolkit::Label& model, bool bold, float extraHeight = 0, bool whole = false)
        : window_(program_, "Form", {.caption = "", .clientWidth = 6000, .clientHeight = clientHeight(model, whole)}),
          label_(window_, model.name(),
                 {model.twips().left, whole ? std::max(0.0f, model.twips().top) : model.twips().top,
                  model.twips().width, model.twips().height + extraHeight},
                 true,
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
    // Its window's bottom edge as far below it as in its own window.
    static float clientHeight(const toolkit::Label& model, bool whole)
    {
        return model.window().clientHeight() - (whole ? std::max(0.0f, -model.twips().top) : 0.0f);
    }

    toolkit::Program program_;
    toolkit::Window window_;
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

// The text's counters: regions of background inside the bounding box of its
// ink that do not reach the box's edge, the room inside and between strokes
// that emboldening must not fill.  A pixel is ink from half the
// brightest pixel's brightness up.
int counters(const QImage& image)
{
    const int width = image.width(), height = image.height();
    auto brightness = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    };
    int brightest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            brightest = std::max(brightest, brightness(x, y));
    std::vector<char> isInk(std::size_t(width) * height);
    QRect bounds;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (brightest > 0 && 2 * brightness(x, y) >= brightest) {
                isInk[std::size_t(y) * width + x] = 1;
                bounds |= QRect(x, y, 1, 1);
            }
    std::vector<char> seen(isInk.size());
    int found = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (isInk[std::size_t(y) * width + x] || seen[std::size_t(y) * width + x])
                continue;
            bool open = false;
            std::vector<QPoint> todo{{x, y}};
            seen[std::size_t(y) * width + x] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                open = open || p.x() == bounds.left() || p.x() == bounds.right() || p.y() == bounds.top() ||
                       p.y() == bounds.bottom();
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = p + step;
                    const std::size_t i = std::size_t(next.y()) * width + next.x();
                    if (bounds.contains(next) && !isInk[i] && !seen[i]) {
                        seen[i] = 1;
                        todo.push_back(next);
                    }
                }
            }
            found += open ? 0 : 1;
        }
    return found;
}

// What a bold text looks like beside the same text in regular weight.
struct Weight {
    double inkRatio = 0;
    int counters = 0, regularCounters = 0;
};

Weight weightOf(const toolkit::Label& label, int scale)
{
    const LoneLabel bold(label, true, 0, true), regular(label, false, 0, true);
    const QImage boldImage = bold.draw(scale), regularImage = regular.draw(scale);
    const long long regularInk = ink(regularImage);
    return {regularInk > 0 ? double(ink(boldImage)) / double(regularInk) : 0, counters(boldImage),
            counters(regularImage)};
}

// Bold as a reader sees it: clearly heavier than regular, and no heavier
// than its strokes allow, so that a dense kanji keeps the room between them;
// and the rank words, one weight at every size, so a higher rank never looks
// lighter than a lower one.
constexpr double lightestBold = 1.5, heaviestBold = 2.3;
constexpr double countersKept = 0.8;
constexpr double rankWeightSpread = 1.15;

TEST_F(BoldTexts, ReadAsBoldEvenlyAndKeepTheirStrokesApart)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    const std::vector<const toolkit::Label*> labels = boldLabels();
    for (const int scale : {1, 2}) {
        double lightestRank = 1e9, heaviestRank = 0;
        for (const toolkit::Label* label : labels) {
            const Weight weight = weightOf(*label, scale);
            const std::string what = label->name() + " \"" + label->caption() + "\" at " + std::to_string(scale) + "x";
            std::cout << set->name << " " << what << " (" << label->font().size << " pt): bold/regular ink "
                      << weight.inkRatio << ", counters " << weight.counters << " of regular's "
                      << weight.regularCounters << "\n";
            EXPECT_GE(weight.inkRatio, lightestBold) << what << " draws hardly bolder than regular";
            EXPECT_LE(weight.inkRatio, heaviestBold) << what << " draws too heavy";
            EXPECT_GE(weight.counters, countersKept * weight.regularCounters) << what << " runs its strokes together";
            if (label->window().name() == "Ranks") {
                lightestRank = std::min(lightestRank, weight.inkRatio);
                heaviestRank = std::max(heaviestRank, weight.inkRatio);
            }
        }
        EXPECT_LE(heaviestRank, rankWeightSpread * lightestRank)
            << "the rank words' weights at " << scale << "x run from " << lightestRank << " to " << heaviestRank;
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

// The rows of a drawing that hold ink, first and last; {-1, -1} for none.
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

// Every label of both windows, with a caption of the kind it shows: drawn in
// its design box it keeps every pixel it has in a box with room to spare
// below, and none of its ink falls past its window's bottom edge.
TEST(Labels, ShowTheirTextWholeInsideTheirBoxesAndWindows)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    GameSetup game;
    windows::TitleScreen title{game.program, game.screen};
    // The captions a game writes into the labels that start empty.
    game.window.label2.setCaption(" 0Hit");
    game.window.label5.setCaption(" 88");
    game.window.label6.setCaption("+1728");
    game.window.kome.setCaption("神震");
    for (const toolkit::Window* window : {&game.window.form1, &title.form2})
        for (const toolkit::Control* control : window->controls()) {
            const auto* label = dynamic_cast<const toolkit::Label*>(control);
            if (!label)
                continue;
            for (const int scale : {1, 2}) {
                const LoneLabel shown(*label, label->font().bold, 0, true);
                const LoneLabel roomy(*label, label->font().bold, 600, true);
                const QImage image = shown.draw(scale);
                const long long inked = ink(image), whole = ink(roomy.draw(scale));
                const auto [first, last] = inkRows(image);
                // The window's last row, as far below the label's box as in the window.
                const int windowBottom =
                    int(std::lround((window->clientHeight() - label->twips().top) / toolkit::twipsPerPixel)) +
                    shown.view().area().top();
                const std::string what = window->name() + "." + label->name() + " \"" + label->caption() + "\" at " +
                                         std::to_string(scale) + "x";
                std::cout << set->name << " " << what << ": ink rows " << first << " to " << last << " of "
                          << windowBottom * scale << ", " << inked << " of " << whole << " ink\n";
                EXPECT_EQ(inked, whole) << what << " is cut by its box";
                EXPECT_LT(last, windowBottom * scale) << what << " is cut by its window's bottom edge";
            }
        }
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
