#include "app/game_look.h"

#include "art/art.h"
#include "windows/fonts.h"

namespace app {

namespace {
QStringList familiesOf(const std::vector<JapaneseFamily>& families)
{
    QStringList names;
    for (const JapaneseFamily& f : families)
        names << f.family;
    return names;
}
} // namespace

const std::vector<JapaneseFamily>& gothicFamilies()
{
    static const std::vector<JapaneseFamily> families{
        {QStringLiteral("IPAPGothic"), QStringLiteral("fonts-ipafont-gothic")},
        {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("fonts-noto-cjk")}};
    return families;
}

const std::vector<JapaneseFamily>& minchoFamilies()
{
    static const std::vector<JapaneseFamily> families{
        {QStringLiteral("IPAPMincho"), QStringLiteral("fonts-ipafont-mincho")},
        {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("fonts-noto-cjk")}};
    return families;
}

qt::FontMap gameFonts()
{
    // Proportional Japanese fonts of the same kind first; where a machine has
    // none of that kind, a proportional one of the other kind still beats the
    // fixed-pitch font fontconfig would pick.
    const QStringList gothics = familiesOf(gothicFamilies());
    const QStringList minchos = familiesOf(minchoFamilies());
    // The Gothic comes first: a label that names no font gets it.
    return qt::FontMap({{windows::fonts::gothic, gothics + minchos, QFont::SansSerif},
                        {windows::fonts::mincho, minchos + gothics, QFont::Serif}});
}

qt::Look gameLook()
{
    // The windows show faces only; an id that is no face's stops the game
    // with its name rather than leave a blank box.
    auto picture = [](const std::string& id) { return art::facePixmap(id); };
    return {picture, gameFonts(), art::windowIcon, art::handCursor};
}

} // namespace app
