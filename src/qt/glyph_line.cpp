#include "qt/glyph_line.h"

#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace qt {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text on one unbounded line, as a label lays out its caption, when it
// comes out as one run of glyphs, one glyph a character, left to right.
std::optional<QGlyphRun> oneRun(const QString& text, const QFont& font, const QTextOption& option)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(std::numeric_limits<int>::max());
    line.setPosition(QPointF());
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size() || runs[0].isRightToLeft())
        return std::nullopt;
    QGlyphRun run = runs[0];
    // The line's width, which takes in how far the last glyph's ink reaches
    // past its advance (a slanted face's does), but no trailing space, is
    // kept as the run's bounding rectangle.
    run.setBoundingRect(QRectF(0, 0, line.naturalTextWidth(), line.height()));
    return run;
}

// A caption's pattern: its digits all zeros.
QString patternOf(const QString& text)
{
    QString pattern = text;
    for (QChar& c : pattern)
        if (isDigit(c))
            c = u'0';
    return pattern;
}
} // namespace

GlyphLine::GlyphLine(const QFont& font, const QTextOption& option) : font_(font), option_(option)
{
    option_.setWrapMode(QTextOption::NoWrap);
}

std::optional<GlyphLine::Pattern> GlyphLine::layOut(const QString& pattern) const
{
    const auto zeros = oneRun(pattern, font_, option_);
    if (!zeros || pattern.contains(QChar(u'\u00A0')) || std::any_of(pattern.begin(), pattern.end(), [](QChar c) {
            return c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format ||
                   c.category() == QChar::Other_Control;
        }))
        return std::nullopt;
    Pattern laid{*zeros, zeros->boundingRect().width(), {}, {}};
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (isDigit(pattern[i]))
            laid.places.push_back(i);
    laid.digits.resize(laid.places.size());
    // Each digit in every place at once: the digits stand in for each other
    // only where every one leaves the other glyphs, the positions and the
    // width as they are.
    for (char16_t digit = u'0'; digit <= u'9' && !laid.places.isEmpty(); ++digit) {
        QString text = pattern;
        for (qsizetype at : laid.places)
            text[at] = QChar(digit);
        const auto run = oneRun(text, font_, option_);
        if (!run || run->rawFont() != zeros->rawFont() || run->positions() != zeros->positions() ||
            run->boundingRect() != zeros->boundingRect())
            return std::nullopt;
        const QList<quint32> glyphs = run->glyphIndexes();
        for (qsizetype i = 0, place = 0; i < glyphs.size(); ++i) {
            if (place < laid.places.size() && laid.places[place] == i)
                laid.digits[place++][digit - u'0'] = glyphs[i];
            else if (glyphs[i] != zeros->glyphIndexes()[i])
                return std::nullopt;
        }
    }
    return laid;
}

std::optional<GlyphLine::Placed> GlyphLine::place(const QString& text) const
{
    // Every pattern of every label's captions; beyond, start afresh.
    constexpr std::size_t patternsKept = 64;
    if (text.isEmpty())
        return std::nullopt;
    const QString pattern = patternOf(text);
    auto kept = patterns_.find(pattern);
    if (kept == patterns_.end()) {
        if (patterns_.size() >= patternsKept)
            patterns_.clear();
        kept = patterns_.emplace(pattern, layOut(pattern)).first;
    }
    if (!kept->second)
        return std::nullopt;
    const Pattern& laid = *kept->second;
    QList<quint32> glyphs = laid.run.glyphIndexes();
    for (qsizetype place = 0; place < laid.places.size(); ++place)
        glyphs[laid.places[place]] = laid.digits[place][text[laid.places[place]].unicode() - u'0'];
    Placed placed{laid.run, laid.width};
    placed.run.setGlyphIndexes(glyphs);
    return placed;
}

} // namespace qt
