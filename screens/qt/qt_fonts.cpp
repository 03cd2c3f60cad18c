#include "screens/qt/qt_fonts.h"

#include "screens/windows/fonts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qt {

void installFontSubstitutions()
{
    // Proportional Japanese fonts of the same kind first; where a machine has
    // none of that kind, a proportional one of the other kind still beats the
    // fixed-pitch font fontconfig would pick.
    const QStringList gothics{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    const QStringList minchos{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")};
    QFont::insertSubstitutions(QString::fromUtf8(windows::fonts::gothic), gothics + minchos);
    QFont::insertSubstitutions(QString::fromUtf8(windows::fonts::mincho), minchos + gothics);
}

int pixelSizeFor(float points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

QFont qtFont(const toolkit::Font& font)
{
    const bool mincho = font.name == windows::fonts::mincho;
    QFont qt(QString::fromStdString(font.name.empty() ? std::string(windows::fonts::gothic) : font.name));
    // Where neither mapped font is installed, any font of the same kind.
    qt.setStyleHint(mincho ? QFont::Serif : QFont::SansSerif);
    qt.setPixelSize(pixelSizeFor(font.size));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

} // namespace qt
