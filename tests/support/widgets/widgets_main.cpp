#include "app/game_look.h"

#include <QApplication>

#include <gtest/gtest.h>

// The windows need a widget application and the game's font names; the
// offscreen platform needs no display, also when the test list is read at
// build time.
int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::gameFonts().install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
