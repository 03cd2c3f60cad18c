// Writes what the art looks like for people and for the desktop: a contact sheet
// of every image at 8x with a pixel grid, and the icon as PNG at the desktop sizes.
// Usage: export_art <output folder>   (run with QT_QPA_PLATFORM=offscreen)

#include "art/art.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int zoom = 8;
constexpr int margin = 24;
constexpr int gutter = 28; // room left of a panel for the row numbers
constexpr int header = 44; // room above a panel for its title and the column numbers

struct Panel {
    QString title;
    QImage image;
    std::optional<QPoint> hotSpot;
};

std::vector<Panel> panels()
{
    return {
        {QStringLiteral("calm: Picture3, Hit 0"), art::faceImage(art::Face::Calm), {}},
        {QStringLiteral("shouting: Picture2, Hit 1-4"), art::faceImage(art::Face::Shouting), {}},
        {QStringLiteral("frantic: Picture4, Hit 5-9"), art::faceImage(art::Face::Frantic), {}},
        {QStringLiteral("bursting: Picture5, Hit 10+"), art::faceImage(art::Face::Bursting), {}},
        {QStringLiteral("window icon"), art::iconImage(), {}},
        {QStringLiteral("hand cursor, hot spot (6, 0)"), art::cursorImage(), art::cursorHotSpot()},
    };
}

// Transparent pixels show as a checkerboard, two grid cells to a square.
void drawChecks(QPainter& painter, const QRect& area)
{
    for (int y = 0; y < area.height(); y += zoom) {
        for (int x = 0; x < area.width(); x += zoom) {
            const bool dark = (x / (2 * zoom) + y / (2 * zoom)) % 2 != 0;
            painter.fillRect(area.x() + x, area.y() + y, zoom, zoom,
                             dark ? QColor(120, 120, 128) : QColor(160, 160, 168));
        }
    }
}

// A line between every two pixels, a stronger one every five, numbered along the edges.
void drawGrid(QPainter& painter, const QPoint& origin, const QSize& pixels)
{
    const int width = pixels.width() * zoom, height = pixels.height() * zoom;
    for (int c = 0; c <= pixels.width(); ++c) {
        painter.setPen(c % 5 == 0 ? QColor(128, 128, 140, 200) : QColor(96, 96, 104, 120));
        painter.drawLine(origin.x() + c * zoom, origin.y(), origin.x() + c * zoom, origin.y() + height);
    }
    for (int r = 0; r <= pixels.height(); ++r) {
        painter.setPen(r % 5 == 0 ? QColor(128, 128, 140, 200) : QColor(96, 96, 104, 120));
        painter.drawLine(origin.x(), origin.y() + r * zoom, origin.x() + width, origin.y() + r * zoom);
    }
    painter.setPen(QColor(200, 200, 208));
    for (int c = 0; c < pixels.width(); c += 5)
        painter.drawText(QRect(origin.x() + c * zoom - 8, origin.y() - 16, zoom + 16, 14), Qt::AlignCenter,
                         QString::number(c));
    for (int r = 0; r < pixels.height(); r += 5)
        painter.drawText(QRect(origin.x() - gutter, origin.y() + r * zoom - 3, gutter - 4, 14),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(r));
}

void drawPanel(QPainter& painter, const QPoint& origin, const Panel& panel)
{
    const QSize pixels = panel.image.size();
    const QRect area(origin, pixels * zoom);
    drawChecks(painter, area);
    painter.drawImage(origin, panel.image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    drawGrid(painter, origin, pixels);
    if (panel.hotSpot) {
        painter.setPen(QPen(QColor(255, 40, 40), 2));
        painter.drawRect(origin.x() + panel.hotSpot->x() * zoom + 1, origin.y() + panel.hotSpot->y() * zoom + 1,
                         zoom - 2, zoom - 2);
    }
    painter.setPen(QColor(240, 240, 240));
    painter.drawText(QRect(origin.x() - gutter, origin.y() - header, area.width() + gutter, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, panel.title);
}

QImage contactSheet()
{
    const std::vector<Panel> all = panels();
    int width = margin, height = 0;
    for (const Panel& panel : all) {
        width += gutter + panel.image.width() * zoom + margin;
        height = std::max(height, panel.image.height() * zoom);
    }
    QImage sheet(width, margin + header + height + margin, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 56));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    int x = margin;
    for (const Panel& panel : all) {
        drawPanel(painter, QPoint(x + gutter, margin + header), panel);
        x += gutter + panel.image.width() * zoom + margin;
    }
    return sheet;
}

// Plain PNG: no text or time chunks, so the same art always gives the same bytes.
bool writePng(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "export_art: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Run at build time, where no session gives a runtime folder: Qt would
    // make one of its own in /tmp and leave it; a private one goes at exit.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = writePng(contactSheet(), out.filePath(QStringLiteral("contact-sheet.png")));
    for (int size : art::iconSizes) {
        const QString path = out.filePath(
            QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(art::desktopIconName)));
        ok = writePng(art::iconImage(size), path) && ok;
    }
    return ok ? 0 : 1;
}
