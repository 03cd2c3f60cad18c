// The font readings of glyphs.h, through the raw font Qt draws with.
#include "tests/widgets/fonts/glyphs.h"

#include <QRawFont>

QString drawnFamily(const QFont& font) { return QRawFont::fromFont(font).familyName(); }

bool drawnWithOneOf(const QFont& font, const QStringList& families)
{
    return families.contains(drawnFamily(font), Qt::CaseInsensitive);
}

QStringList missingCharacters(const QString& text, const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QStringList missing;
    // Going by UCS-4 keeps a character outside the BMP whole, where QString holds it as two
    // surrogates.
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n')
            continue;
        // An invalid raw font counts as lacking every character. A missing A is listed as "U+0041
        // 'A'", its hex 41 padded to four digits; repeats are listed again.
        if (!raw.isValid() || !raw.supportsCharacter(c))
            missing << QStringLiteral("U+%1 '%2'")
                           .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                QString::fromUcs4(&c, 1));
    }
    return missing;
}
