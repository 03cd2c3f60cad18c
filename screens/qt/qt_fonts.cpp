#include "qt_fonts.h"

#include "fonts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qtview {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QString::fromUtf8(fonts::gothic), {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(QString::fromUtf8(fonts::mincho), {QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
}

int pixelSizeFor(float points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

QFont qtFont(const toolkit::Font& font)
{
    const bool mincho = font.name == fonts::mincho;
    QFont qt(QString::fromStdString(font.name.empty() ? std::string(fonts::gothic) : font.name));
    // Where neither mapped font is installed, any font of the same kind.
    qt.setStyleHint(mincho ? QFont::Serif : QFont::SansSerif);
    qt.setPixelSize(pixelSizeFor(font.size));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

} // namespace qtview
