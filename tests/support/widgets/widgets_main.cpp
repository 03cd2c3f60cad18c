// The widget tests' main: a widget application with the game's font names, on
// Qt's offscreen platform with a screen of the test screen's size.
#include "app/game_look.h"
#include "tests/support/test_screen.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The offscreen platform's own screen is 800 x 800 pixels, while the windows
// are centred on the test screen, and a pointer that QTest moves reaches a
// window only where it lies on the platform's screen.
bool offerTheTestScreen(QTemporaryFile& configuration)
{
    const QJsonObject screen{{QStringLiteral("width"), testScreenPixels.width},
                             {QStringLiteral("height"), testScreenPixels.height}};
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson();
    if (!configuration.open() || configuration.write(json) != json.size() || !configuration.flush())
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuration.fileName()));
    return true;
}

} // namespace

// The windows need a widget application and the game's font names; the
// offscreen platform needs no display, also when the test list is read at
// build time.  A platform asked for by hand is left as it is.
int main(int argc, char* argv[])
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryFile screens; // read when the application starts
    if ((platform.isEmpty() || platform == "offscreen") && !offerTheTestScreen(screens)) {
        std::fprintf(stderr, "cannot write a screen configuration for the offscreen platform\n");
        return 1;
    }
    // Where no session gives a runtime folder, Qt makes one of its own in
    // /tmp as it starts and leaves it there; a private one goes at exit.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::gameFonts().install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
