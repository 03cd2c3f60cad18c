// Qt sees the families of the font set the tests run under, and no others.
#include "tests/widgets/fonts/font_set.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

// The other tests mean something only if Qt sees this set and nothing more.
TEST(FontSet, HoldsItsOwnFamiliesAndNoOthers)
{
    const FontSet* set = currentFontSet();
    ASSERT_NE(set, nullptr) << "FONT_SET names no known set; run these tests through ctest";
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : set->families)
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << " is not installed here (scripts/setup.sh installs the game's fonts)";
    for (const QString& family : foreignFamilies(*set))
        EXPECT_FALSE(installed.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << " is visible: FONTCONFIG_FILE did not take hold";
}

} // namespace
