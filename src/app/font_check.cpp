/*
 * Compares the installed font families with the game's Gothic and Mincho lists and, where they
 * share none, builds one warning line for stderr. The text depends only on the list passed in and
 * those two tables; the live font query stays in the caller that prints.
 */
#include "app/font_check.h"

#include "app/game_look.h"

#include <QFontDatabase>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace app {

std::string missingFontsLine(const QStringList& installedFamilies)
{
    const std::vector<JapaneseFamily>& gothics = gothicFamilies();
    const std::vector<JapaneseFamily>& minchos = minchoFamilies();
    QStringList families;
    for (const auto* kind : {&gothics, &minchos}) {
        for (const JapaneseFamily& f : *kind) {
            // One family of either kind is enough, since gameFonts() lets each kind fall back on
            // the other's.
            if (installedFamilies.contains(f.family, Qt::CaseInsensitive))
                return {};
            families << f.family;
        }
    }
    // One choice per rank: the best Gothic with the best Mincho, or the next two.
    QStringList choices;
    for (std::size_t rank = 0; rank < std::max(gothics.size(), minchos.size()); ++rank) {
        QStringList packages;
        for (const auto* kind : {&gothics, &minchos}) {
            // Rank 0 gives "fonts-ipafont-gothic and fonts-ipafont-mincho"; at rank 1 both kinds
            // name fonts-noto-cjk, which is listed once.
            if (rank < kind->size() && !packages.contains((*kind)[rank].package))
                packages << (*kind)[rank].package;
        }
        choices << packages.join(QStringLiteral(" and "));
    }
    return "poronetta: no Japanese font is installed (" + families.join(QStringLiteral(", ")).toStdString() +
           "), so the texts show as boxes; install " + choices.join(QStringLiteral(", or ")).toStdString();
}

void warnOfMissingFonts()
{
    const std::string line = missingFontsLine(QFontDatabase::families());
    if (!line.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace app
