#include "qt/font_map.h"

#include <algorithm>
#include <cmath>

namespace qt {

int pixelSizeFor(float points) { return std::max(1, int(std::lround(points * 96.0 / 72.0))); }

FontMap::FontMap(std::vector<Entry> entries) : entries_(std::move(entries)) {}

void FontMap::install() const
{
    for (const Entry& entry : entries_)
        QFont::insertSubstitutions(QString::fromStdString(entry.name), entry.families);
}

const FontMap::Entry& FontMap::entryFor(const std::string& name) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return found != entries_.end() ? *found : entries_.front();
}

QFont FontMap::qtFont(const toolkit::Font& font) const
{
    const Entry& entry = entryFor(font.name);
    QFont qt(QString::fromStdString(font.name.empty() ? entry.name : font.name));
    qt.setStyleHint(entry.kind);
    qt.setPixelSize(pixelSizeFor(font.size));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

} // namespace qt
