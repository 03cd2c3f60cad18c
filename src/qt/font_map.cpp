/*
 * Resolves a requested font to a QFont through a table of entries: the name picks the entry and
 * its style hint, while size, bold and italic come from the request. The entries' families reach
 * Qt as substitutions, which install() registers.
 */
#include "qt/font_map.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace qt {

// A point is 4/3 of a pixel here, so 10 points give 13.33 and round to 13; at least 1, as Qt takes
// no pixel size of zero.
int pixelSizeFor(float points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

FontMap::FontMap(std::vector<Entry> entries) : entries_(std::move(entries)), installed_(entries_.size()) {}

void FontMap::install() const
{
    for (const Entry& entry : entries_)
        QFont::insertSubstitutions(QString::fromStdString(entry.name), entry.families);
}

const FontMap::Entry& FontMap::entryFor(const std::string& name) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // An unknown name falls back on the first entry, so the table must not be empty.
    return found != entries_.end() ? *found : entries_.front();
}

QFont FontMap::mapped(const Entry& entry, const toolkit::Font& font) const
{
    QFont qt(QString::fromStdString(font.name.empty() ? entry.name : font.name));
    qt.setStyleHint(entry.kind);
    qt.setPixelSize(pixelSizeFor(font.size));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

bool FontMap::installed(const Entry& entry) const
{
    // The entry's address gives its index, so it must be an element of entries_, not a copy.
    std::optional<bool>& known = installed_[std::size_t(&entry - entries_.data())];
    if (!known)
        known = std::any_of(entry.families.begin(), entry.families.end(),
                            [](const QString& family) { return QFontDatabase::hasFamily(family); });
    return *known;
}

QFont FontMap::qtFont(const toolkit::Font& font) const
{
    const Entry& entry = entryFor(font.name);
    QFont qt = mapped(entry, font);
    // Falling back on other fonts glyph by glyph, Qt would first sort every
    // installed font by its likeness to each family, the slowest step of the
    // first paint.
    if (installed(entry))
        qt.setStyleStrategy(QFont::NoFontMerging);
    return qt;
}

QFont FontMap::applicationFont(const toolkit::Font& font) const { return mapped(entryFor(font.name), font); }

} // namespace qt
