// Qt sees the families of the font set the tests run under, and no others;
// with the machine's own fonts, a family of each kind.
#include "tests/widgets/fonts/font_set.h"

#include <QFontDatabase>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The other tests mean something only if Qt sees this set and nothing more.
TEST(FontSet, HoldsItsOwnFamiliesAndNoOthers)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    const QStringList installed = QFontDatabase::families();
    if (set->families.isEmpty()) {
        // The machine's own fonts: whatever it has, so long as both kinds are there.
        for (const QStringList* kind : {&set->gothic, &set->mincho})
            EXPECT_TRUE(std::any_of(kind->begin(), kind->end(),
                                    [&](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); }))
                << "none of " << kind->join(QStringLiteral(", ")).toStdString()
                << " is installed here (scripts/setup.sh installs the game's fonts)";
        return;
    }
    for (const QString& family : set->families)
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << " is not installed here (scripts/setup.sh installs the game's fonts)";
    for (const QString& family : foreignFamilies(*set))
        EXPECT_FALSE(installed.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << " is visible: FONTCONFIG_FILE did not take hold";
}

} // namespace
