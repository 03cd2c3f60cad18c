#include "qt/glyph_line.h"

#include <QTextLayout>

#include <limits>
#include <memory>

namespace qt {

namespace {
// The text on one unbounded line, as a label lays out its caption.
std::unique_ptr<QTextLayout> oneLine(const QString& text, const QFont& font, const QTextOption& option)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(std::numeric_limits<int>::max());
    line.setPosition(QPointF());
    layout->endLayout();
    return layout;
}

bool plainCharacter(QChar c)
{
    // Marks, joiners, controls, surrogates and right-to-left text change the
    // shaping around them.
    const QChar::Direction direction = c.direction();
    return !c.isSurrogate() && !c.isMark() && c.category() != QChar::Other_Format &&
           c.category() != QChar::Other_Control && direction != QChar::DirR && direction != QChar::DirAL;
}
} // namespace

GlyphLine::GlyphLine(const QFont& font, const QTextOption& option) : font_(font), option_(option)
{
    option_.setWrapMode(QTextOption::NoWrap);
    const auto layout = oneLine(QStringLiteral("0"), font_, option_);
    const QList<QGlyphRun> runs = layout->glyphRuns();
    if (runs.size() == 1 && runs[0].positions().size() == 1) {
        raw_ = runs[0].rawFont();
        baseline_ = runs[0].positions()[0].y();
    }
}

std::optional<GlyphLine::Glyph> GlyphLine::shapeAlone(QChar c) const
{
    if (!raw_.isValid() || !plainCharacter(c))
        return std::nullopt;
    const auto layout = oneLine(QString(c), font_, option_);
    const QList<QGlyphRun> runs = layout->glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].rawFont() != raw_ ||
        runs[0].positions()[0] != QPointF(0, baseline_))
        return std::nullopt;
    const quint32 index = runs[0].glyphIndexes()[0];
    // The advance as the shaper gives it; a space's is not in the line's
    // width, whose trailing spaces Qt leaves out.
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(QList<quint32>{index});
    const double natural = layout->lineAt(0).naturalTextWidth();
    if (advances.size() != 1 || (!c.isSpace() && advances[0].x() != natural))
        return std::nullopt;
    return Glyph{index, advances[0].x()};
}

const GlyphLine::Glyph* GlyphLine::glyphOf(QChar c) const
{
    auto kept = glyphs_.find(c.unicode());
    if (kept == glyphs_.end())
        kept = glyphs_.emplace(c.unicode(), shapeAlone(c)).first;
    return kept->second ? &*kept->second : nullptr;
}

// Whether Qt lays the two characters side by side at their own advances,
// with no kerning or ligature between them.
bool GlyphLine::standApart(QChar first, QChar second) const
{
    const char32_t key = char32_t(first.unicode()) << 16 | second.unicode();
    if (const auto kept = pairs_.find(key); kept != pairs_.end())
        return kept->second;
    const Glyph* a = glyphOf(first);
    const Glyph* b = glyphOf(second);
    bool apart = false;
    if (a && b) {
        const auto layout = oneLine(QString(first) + second, font_, option_);
        const QList<QGlyphRun> runs = layout->glyphRuns();
        apart = runs.size() == 1 && runs[0].rawFont() == raw_ &&
                runs[0].glyphIndexes() == QList<quint32>{a->index, b->index} &&
                runs[0].positions() == QList<QPointF>{QPointF(0, baseline_), QPointF(a->advance, baseline_)};
    }
    return pairs_[key] = apart;
}

std::optional<GlyphLine::Placed> GlyphLine::place(const QString& text) const
{
    // Trailing spaces are left out of the line's width.
    if (text.isEmpty() || text.back().isSpace())
        return std::nullopt;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph* glyph = glyphOf(text[i]);
        if (!glyph || (i > 0 && !standApart(text[i - 1], text[i])))
            return std::nullopt;
        indexes.push_back(glyph->index);
        positions.push_back(QPointF(x, baseline_));
        x += glyph->advance;
    }
    Placed placed;
    placed.run.setRawFont(raw_);
    placed.run.setGlyphIndexes(indexes);
    placed.run.setPositions(positions);
    placed.width = x;
    return placed;
}

} // namespace qt
