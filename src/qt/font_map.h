#pragma once

#include "toolkit/controls.h"

#include <QFont>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace qt {

// Sizes are points meant at 96 dpi, so a 9-point line is 12 pixels whatever
// the screen claims: the windows' design boxes were laid out that way.
int pixelSizeFor(float points);

// How the font names the windows ask for become installed Qt fonts.  The
// caller knows the names and the families that stand in for them.
class FontMap {
public:
    struct Entry {
        std::string name;      // as a label's font names it
        QStringList families;  // installed families to use, best first
        QFont::StyleHint kind; // where none of them is installed, any font of this kind
    };

    // A label whose font names nothing gets the first entry's.
    explicit FontMap(std::vector<Entry> entries);

    // Registers the families with Qt.  Call once, before the first window.
    void install() const;

    // A label's font.  Where one of its entry's families is installed, that
    // family has every glyph the windows show, and the font takes no others.
    QFont qtFont(const toolkit::Font& font) const;
    // The font of what Qt draws itself, the result box's: falls back on other
    // families where it lacks a glyph, and asks Qt nothing of the installed
    // fonts, so that it can be set before the first window maps.
    QFont applicationFont(const toolkit::Font& font) const;

private:
    const Entry& entryFor(const std::string& name) const;
    QFont mapped(const Entry& entry, const toolkit::Font& font) const;
    bool installed(const Entry& entry) const;

    std::vector<Entry> entries_;
    // Whether each entry has a family installed, by entry, once asked.
    mutable std::vector<std::optional<bool>> installed_;
};

} // namespace qt
