#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextOption>

#include <optional>
#include <unordered_map>

namespace qt {

// Places a caption on one unbounded line of one font from glyphs shaped once
// per character, as Qt's own layout would place it: the game's counters and
// scores are new at every click, and shaping each again costs far more than
// adding up a few kept advances.  A caption whose characters Qt would shape
// together (a kerning pair, a ligature, a character of another family) is
// left to Qt's full layout.
class GlyphLine {
public:
    GlyphLine(const QFont& font, const QTextOption& option);

    struct Placed {
        QGlyphRun run;    // positions from the line's top-left corner
        double width = 0; // as Qt's layout measures the line
    };
    std::optional<Placed> place(const QString& text) const;

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
    };
    const Glyph* glyphOf(QChar c) const;
    bool standApart(QChar first, QChar second) const;
    std::optional<Glyph> shapeAlone(QChar c) const;

    QFont font_;
    QTextOption option_;
    QRawFont raw_;
    double baseline_ = 0;
    // Shaped on first use; std::nullopt for a character Qt shapes otherwise.
    mutable std::unordered_map<char16_t, std::optional<Glyph>> glyphs_;
    mutable std::unordered_map<char32_t, bool> pairs_;
};

} // namespace qt
