// The font sets the window texts' tests run under, one at a time.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

// A machine's set of Japanese fonts, as the tests' private fontconfig
// configuration makes it, and what the windows' fonts must resolve to there.
struct FontSet {
    const char* name;
    // Installed in this set, and in no other set unless listed there too;
    // empty for the machine's own fonts, which hold whatever is installed.
    QStringList families;
    // What a label asking for a Gothic (or for no font at all) may get ...
    QStringList gothic;
    // ... and one asking for a Mincho.
    QStringList mincho;
};

// The set named by FONT_SET, which ctest sets with the configuration; null
// when the variable names no known set.
const FontSet* currentFontSet();

// Families of the other sets that this one lacks: if one of them shows up,
// the private configuration did not take hold.
QStringList foreignFamilies(const FontSet& set);
