// The art tests' main: a GUI application, no widgets, on the offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// Pixmaps, icons and cursors need a GUI application; the offscreen platform
// needs no display, also when the test list is read at build time.
int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where no session gives a runtime folder, Qt makes one of its own in
    // /tmp as it starts and leaves it there; a private one goes at exit.  A
    // death test's child, which starts this program again and dies, takes
    // its parent's, so that it leaves none behind.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.emplace().isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
