#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QTextOption>

#include <array>
#include <optional>
#include <unordered_map>

namespace qt {

// Places a caption on one unbounded line of one font as Qt's own layout
// places it, from a layout kept per pattern: the caption with its digits
// blanked.  The game's counters and scores are new at every click, but come
// in a handful of patterns; a new number then costs a few glyph copies, not
// a new layout and shaping.  A pattern whose digits Qt does not shape alike
// (kerned, joined, of unequal widths) is left to Qt's full layout.
class GlyphLine {
public:
    GlyphLine(const QFont& font, const QTextOption& option);

    struct Placed {
        QGlyphRun run;    // positions from the line's top-left corner
        double width = 0; // as Qt's layout measures the line
    };
    std::optional<Placed> place(const QString& text) const;

private:
    // One pattern as Qt lays it out, with the glyph each digit takes in each
    // of its places; none when the digits cannot stand in for each other.
    struct Pattern {
        QGlyphRun run;
        double width = 0;
        QList<qsizetype> places; // of the digits, in the caption and its glyphs
        QList<std::array<quint32, 10>> digits;
    };
    std::optional<Pattern> layOut(const QString& pattern) const;

    QFont font_;
    QTextOption option_;
    mutable std::unordered_map<QString, std::optional<Pattern>> patterns_;
};

} // namespace qt
