// Under each font set, a caption placed from kept glyphs is the caption Qt's
// own layout makes: the same glyphs at the same positions, the same width and
// the same pixels at the design scale and at twice it, for every text the
// windows show in every font their auto-sizing labels use; a caption Qt
// would shape together is left to Qt; and the game's counters do take the
// kept glyphs.
#include "app/game_look.h"
#include "qt/glyph_line.h"
#include "rules/rank_table.h"
#include "tests/support/fakes.h"
#include "toolkit/units.h"
#include "windows/game_window.h"
#include "windows/title_screen.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every caption the game shows in an auto-sizing label, and a few with
// digits beside what fonts commonly kern or join, or a trailing space.
QStringList gameCaptions(const std::vector<const toolkit::Label*>& labels)
{
    QStringList captions{"Hit",  "LuckyMove", "Time", "スコア 0点", "AV1", "To 5", "W4a",
                         "1fi2", "ffi3",      "Hit ", "12 ",        "7.5", "1,000"};
    for (int hit = 0; hit < 100; ++hit)
        captions << QStringLiteral(" %1Hit").arg(hit) << QStringLiteral("+ %1").arg(hit);
    for (int score : {1, 42, 987, 12345, 999999, 1000000})
        captions << QStringLiteral("スコア %1点").arg(score);
    for (int streak = 2; streak < 30; ++streak)
        if (const auto rank = rules::rankFor(streak))
            captions << QString::fromUtf8(rank->caption.data(), qsizetype(rank->caption.size()));
    for (const toolkit::Label* label : labels)
        captions << QString::fromStdString(label->caption());
    captions.removeDuplicates();
    captions.removeAll(QString());
    return captions;
}

// The regular faces of every auto-sizing label of both windows, and of the
// rank words at each of their sizes, as a label view asks for them.
std::vector<QFont> gameFonts(const std::vector<const toolkit::Label*>& labels, const qt::Look& look)
{
    std::vector<toolkit::Font> wanted;
    for (const toolkit::Label* label : labels)
        wanted.push_back(label->font());
    const toolkit::Font kome = labels.front()->font();
    for (int streak = 2; streak < 30; ++streak)
        if (const auto rank = rules::rankFor(streak))
            wanted.push_back({kome.name, rank->fontSize, kome.bold, kome.italic});
    std::set<QString> seen;
    std::vector<QFont> fonts;
    for (const toolkit::Font& font : wanted) {
        QFont qtFont = look.fonts.qtFont(font);
        qtFont.setBold(false);
        if (seen.insert(qtFont.key()).second)
            fonts.push_back(qtFont);
    }
    return fonts;
}

QTextOption noWrap()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

// The caption as a label had Qt lay it out and draw it.
struct ByQt {
    QTextLayout layout;
    QStaticText text;

    ByQt(const QString& caption, const QFont& font) : layout(caption, font)
    {
        layout.setTextOption(noWrap());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(std::numeric_limits<int>::max());
        line.setPosition(QPointF());
        layout.endLayout();
        text.setTextFormat(Qt::PlainText);
        text.setTextOption(noWrap());
        text.setText(caption);
        text.prepare(QTransform(), font);
    }
};

QImage canvas(const QSizeF& size, int scale)
{
    QImage image(int(size.width() + 40) * scale, int(size.height() + 40) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

const QPointF origin(20, 20);

QImage drawnByQt(const ByQt& qt, const QFont& font, int scale)
{
    QImage image = canvas(qt.text.size(), scale);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawStaticText(origin, qt.text);
    return image;
}

QImage drawnByGlyphs(const qt::GlyphLine::Placed& placed, const QSizeF& size, int scale)
{
    QImage image = canvas(size, scale);
    QPainter painter(&image);
    painter.setPen(QColor(255, 0, 0));
    painter.drawGlyphRun(origin, placed.run);
    return image;
}

class GlyphLine : public ::testing::Test {
protected:
    GameSetup game;
    windows::TitleScreen title{game.program, game.screen};
    const qt::Look look = app::gameLook();
    std::vector<const toolkit::Label*> labels;

    GlyphLine()
    {
        labels.push_back(&game.window.kome);
        for (const toolkit::Window* window : {&game.window.form1, &title.form2})
            for (const toolkit::Control* control : window->controls())
                if (const auto* label = dynamic_cast<const toolkit::Label*>(control); label && label->autoSize())
                    labels.push_back(label);
    }
};

TEST_F(GlyphLine, PlacesEveryCaptionAsQtsLayoutDoes)
{
    const QStringList captions = gameCaptions(labels);
    for (const QFont& font : gameFonts(labels, look)) {
        const qt::GlyphLine line(font, noWrap());
        for (const QString& caption : captions) {
            SCOPED_TRACE((font.key() + " \"" + caption + "\"").toStdString());
            const auto placed = line.place(caption);
            if (!placed)
                continue;
            const ByQt qt(caption, font);
            const QList<QGlyphRun> runs = qt.layout.glyphRuns();
            ASSERT_EQ(runs.size(), 1);
            EXPECT_EQ(placed->run.rawFont(), runs[0].rawFont());
            EXPECT_EQ(placed->run.glyphIndexes(), runs[0].glyphIndexes());
            EXPECT_EQ(placed->run.positions(), runs[0].positions());
            EXPECT_EQ(placed->width, qt.text.size().width());
            for (int scale : {1, 2})
                EXPECT_EQ(drawnByGlyphs(*placed, qt.text.size(), scale), drawnByQt(qt, font, scale))
                    << "at " << scale << "x";
        }
    }
}

// A fixed label's caption that fits its box is the line Qt wraps within the
// box's width, from its left edge: the Hit counter's box, the widest number.
TEST_F(GlyphLine, PlacesAFittingCaptionOfAFixedBoxAsQtWrapsIt)
{
    const toolkit::Label& label = game.window.label2;
    ASSERT_FALSE(label.autoSize());
    QFont font = look.fonts.qtFont(label.font());
    font.setBold(false);
    const qt::GlyphLine line(font, noWrap());
    QStaticText wrapped;
    wrapped.setTextFormat(Qt::PlainText);
    wrapped.setTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
    wrapped.setTextWidth(label.twips().width / toolkit::twipsPerPixel);
    for (int hit = 0; hit < 1000; hit += 37) {
        const QString caption = QStringLiteral(" %1Hit").arg(hit);
        SCOPED_TRACE(caption.toStdString());
        const auto placed = line.place(caption);
        ASSERT_TRUE(placed);
        wrapped.setText(caption);
        wrapped.prepare(QTransform(), font);
        for (int scale : {1, 2}) {
            QImage byQt = canvas(wrapped.size(), scale);
            QPainter painter(&byQt);
            painter.setFont(font);
            painter.setPen(QColor(255, 0, 0));
            painter.drawStaticText(origin, wrapped);
            painter.end();
            EXPECT_EQ(drawnByGlyphs(*placed, wrapped.size(), scale), byQt) << "at " << scale << "x";
        }
    }
}

// Captions of marks, joiners, right-to-left or astral characters are no line
// of one glyph a character: Qt lays them out.
TEST_F(GlyphLine, LeavesToQtWhatItShapesTogether)
{
    const QFont font = look.fonts.qtFont(game.window.label4.font());
    const qt::GlyphLine line(font, noWrap());
    for (const char* caption : {"", "e\u0301", "1e\u0301", "\u0627\u0644", "a\u200db", "\U0001F600"})
        EXPECT_FALSE(line.place(QString::fromUtf8(caption))) << caption;
}

// The Hit counters, the points and the score, new at every click, are the
// point of it: in every font set each label places its own numbers from
// kept glyphs.
TEST_F(GlyphLine, PlacesTheCountersFromKeptGlyphs)
{
    const std::vector<std::pair<const toolkit::Label*, std::vector<const char*>>> shown{
        {&game.window.label2, {" 0Hit", " 17Hit", " 99Hit"}},
        {&game.window.label5, {" 0Hit", " 17Hit", " 99Hit"}},
        {&game.window.label6, {"+ 5", "+ 90"}},
        {&game.window.label4, {"スコア 1点", "スコア 42点", "スコア 12345点"}}};
    for (const auto& [label, captions] : shown) {
        QFont font = look.fonts.qtFont(label->font());
        font.setBold(false);
        const qt::GlyphLine line(font, noWrap());
        for (const char* caption : captions)
            EXPECT_TRUE(line.place(QString::fromUtf8(caption))) << label->name() << " \"" << caption << "\"";
    }
}

} // namespace
