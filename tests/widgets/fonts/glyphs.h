// Which family Qt really draws a font in, and which characters of a text that
// family lacks.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The family Qt really draws a font with: the requested name resolved
// through the substitutions, before any fallback for missing characters.
QString drawnFamily(const QFont& font);

// Whether that family is one of these, as fontconfig spells them or not.
bool drawnWithOneOf(const QFont& font, const QStringList& families);

// The characters of a text that the drawn family has no glyph for, each as
// "U+XXXX 'c'"; line breaks need none.  Fonts that Qt would fall back to for
// them do not count: on another machine there may be none.
QStringList missingCharacters(const QString& text, const QFont& font);
