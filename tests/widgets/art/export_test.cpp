// The art exporter writes the icon at every desktop size and a contact sheet,
// as PNG files with no time or text in them, the same bytes on every run.
#include "art/art.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first arg() fills both %1 marks with the size and the second fills %2 with the name, so size
// 32 gives a path under icons/hicolor/32x32/apps.
QString iconPath(const QDir& root, int size)
{
    return root.filePath(
        QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(art::desktopIconName)));
}

// A file that cannot be opened gives an empty array, from which chunkTypes() makes an empty list.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chunk types of a PNG file, in order.
std::vector<std::string> chunkTypes(const QByteArray& png)
{
    std::vector<std::string> types;
    // Chunks start after the 8-byte PNG signature. The bound makes sure that the 4-byte length and
    // the 4-byte type can both be read.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        types.emplace_back(png.constData() + at + 4, 4);
        // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. IHDR holds
        // 13 bytes of data, so the second chunk starts at 8 + 12 + 13 = 33.
        at += 12 + qsizetype(length);
    }
    return types;
}

// Runs the exporter to its end with the output folder as its one argument. Returns its exit code,
// or -1 if it did not start or crashed, so that a crash cannot pass for success.
int runExporter(const QString& out)
{
    QProcess exporter;
    // The child keeps the whole environment of the tests; only the platform is replaced, so that
    // it runs without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    exporter.setProcessEnvironment(env);
    exporter.start(QStringLiteral(EXPORT_ART_PATH), {out});
    // The wait has no time limit. The exit code means something only after a normal exit, so that
    // is checked before it is read.
    if (!exporter.waitForFinished(-1) || exporter.exitStatus() != QProcess::NormalExit)
        return -1;
    return exporter.exitCode();
}

// Each test runs the exporter into a fresh folder of its own.
class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() also keeps the test body from running, so no test goes on
        // without a folder.
        ASSERT_TRUE(folder.isValid());
        exitCode = runExporter(folder.path());
    }
    QDir root() const { return QDir(folder.path()); }

    // The folder is deleted with the fixture, so the exported files last only as long as their
    // test.
    QTemporaryDir folder;
    int exitCode = -1;
};

TEST_F(Export, succeeds) { EXPECT_EQ(exitCode, 0); }

TEST_F(Export, writesTheIconAtEveryDesktopSizeScaledByWholePixels)
{
    for (int size : art::iconSizes) {
        const QImage written(iconPath(root(), size));
        ASSERT_FALSE(written.isNull()) << size;
        // The PNG reader picks its own format, so the picture is converted to the icon's before
        // the two are compared pixel for pixel.
        EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32_Premultiplied), art::iconImage(size)) << size;
    }
}

TEST_F(Export, writesAContactSheetWithEveryImageAtEightTimes)
{
    const QImage sheet(root().filePath(QStringLiteral("contact-sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    // The sum is a lower bound, which leaves room for gaps and margins. With four faces 29 wide
    // and the icon and cursor 32 wide it comes to 4 * 232 + 2 * 256 = 1440.
    int width = 0;
    for (art::Face face : art::faces)
        width += art::faceImage(face).width() * 8;
    width += art::iconImage().width() * 8 + art::cursorImage().width() * 8;
    EXPECT_GE(sheet.width(), width);
    EXPECT_GE(sheet.height(), art::cursorImage().height() * 8);
}

TEST_F(Export, pngFilesCarryNoTimeOrText)
{
    std::vector<QString> files{root().filePath(QStringLiteral("contact-sheet.png"))};
    for (int size : art::iconSizes)
        files.push_back(iconPath(root(), size));
    for (const QString& file : files) {
        const auto types = chunkTypes(contents(file));
        // front() and back() must not be called on an empty list, which is what a missing or
        // unreadable file gives.
        ASSERT_FALSE(types.empty()) << file.toStdString();
        EXPECT_EQ(types.front(), "IHDR");
        // A last chunk of IEND also shows that the walk by lengths stayed in step to the end of
        // the file.
        EXPECT_EQ(types.back(), "IEND");
        // tIME holds the time of last change, and the other three are PNG's text chunks.
        for (const char* unwanted : {"tIME", "tEXt", "zTXt", "iTXt"})
            EXPECT_EQ(std::count(types.begin(), types.end(), unwanted), 0) << unwanted << " in " << file.toStdString();
    }
}

TEST_F(Export, givesTheSameBytesEveryTime)
{
    QTemporaryDir again;
    // SetUp() has already made the first export, so this second run goes into a folder of its own
    // and the two can be compared byte for byte.
    ASSERT_EQ(runExporter(again.path()), 0);
    EXPECT_EQ(contents(QDir(again.path()).filePath(QStringLiteral("contact-sheet.png"))),
              contents(root().filePath(QStringLiteral("contact-sheet.png"))));
    for (int size : art::iconSizes)
        EXPECT_EQ(contents(iconPath(QDir(again.path()), size)), contents(iconPath(root(), size))) << size;
}

} // namespace
