#pragma once

#include <QStringList>

#include <string>

namespace app {

// The one line the game prints where none of the Japanese font families it
// draws with is installed, so every text would show as boxes: it names the
// families and the Debian packages that bring them.  Empty where one is
// installed.
std::string missingFontsLine(const QStringList& installedFamilies);

// Prints that line, if any, on stderr.  Needs a QGuiApplication.
void warnOfMissingFonts();

} // namespace app
