// The font sets that CMakeLists.txt makes, and the one the tests run under.
#include "tests/widgets/fonts/font_set.h"

#include <QtGlobal>

#include <array>

namespace {
const QString ipaGothic = QStringLiteral("IPAGothic");
const QString ipaPGothic = QStringLiteral("IPAPGothic");
const QString ipaMincho = QStringLiteral("IPAMincho");
const QString ipaPMincho = QStringLiteral("IPAPMincho");
const QString notoSans = QStringLiteral("Noto Sans CJK JP");
const QString notoSerif = QStringLiteral("Noto Serif CJK JP");

// The families as CMakeLists.txt links them into each set.
const std::array<FontSet, 5> sets{{
    // The machine's own fonts, as a player's desktop finds them: both
    // families, with the system's rendering settings.
    {"system", {}, {ipaPGothic, notoSans}, {ipaPMincho, notoSerif}},
    {"ipa", {ipaGothic, ipaPGothic, ipaMincho, ipaPMincho}, {ipaPGothic}, {ipaPMincho}},
    {"noto", {notoSans, notoSerif}, {notoSans}, {notoSerif}},
    // No Mincho at all: the title and the rank words fall to one of the
    // Gothics, the nearest Japanese font there is.
    {"ipa-gothic", {ipaGothic, ipaPGothic}, {ipaPGothic}, {ipaGothic, ipaPGothic}},
    // No Gothic at all: every other text falls to one of the Minchos.
    {"ipa-mincho", {ipaMincho, ipaPMincho}, {ipaMincho, ipaPMincho}, {ipaPMincho}},
}};
} // namespace

const FontSet* currentFontSet()
{
    const QString name = qEnvironmentVariable("FONT_SET");
    for (const FontSet& set : sets)
        if (name == QLatin1String(set.name))
            return &set;
    return nullptr;
}

QStringList foreignFamilies(const FontSet& set)
{
    // The usual default Latin font of a Debian desktop: none of the sets has it.
    QStringList foreign{QStringLiteral("DejaVu Sans")};
    for (const FontSet& other : sets)
        for (const QString& family : other.families)
            if (!set.families.contains(family) && !foreign.contains(family))
                foreign << family;
    return foreign;
}
