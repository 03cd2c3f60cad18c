#include "app/game_look.h"

#include "art/art.h"
#include "screens/windows/fonts.h"

namespace app {

qt::FontMap gameFonts()
{
    // Proportional Japanese fonts of the same kind first; where a machine has
    // none of that kind, a proportional one of the other kind still beats the
    // fixed-pitch font fontconfig would pick.
    const QStringList gothics{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    const QStringList minchos{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")};
    // The Gothic comes first: a label that names no font gets it.
    return qt::FontMap({{windows::fonts::gothic, gothics + minchos, QFont::SansSerif},
                        {windows::fonts::mincho, minchos + gothics, QFont::Serif}});
}

qt::Look gameLook()
{
    auto picture = [](const std::string& id) {
        const auto face = art::faceById(id);
        return face ? art::facePixmap(*face) : QPixmap();
    };
    return {picture, gameFonts(), art::windowIcon(), art::handCursor()};
}

} // namespace app
