/*
 * Shows a fixed window of labels that two sources rewrite: a 100 ms timer and presses of the
 * mouse. Whether game_ is set chooses the mode for both. Without it a tick changes the counter and
 * a press the caption; with it they also share a Hit count, which presses raise and ticks lower,
 * and which sets the points of a press.
 */
#include "bench/floor/floor_window.h"

#include <QMouseEvent>

namespace {
// Works on a copy, so the window's own font, passed in by the caller, stays as it is.
QFont sized(QFont font, int pixels, bool bold = false, bool italic = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

constexpr int timeBarFullWidth = 169;
} // namespace

// These are children of the window and also members held through game_. They are destroyed before
// the QWidget base and leave its child list then, so Qt does not delete them a second time.
struct FloorWindow::GameParts {
    explicit GameParts(QWidget* window) : points(window), hit(window), hitBeside(window), timeBar(window) {}

    QLabel points;
    QLabel hit;
    QLabel hitBeside;
    QWidget timeBar;
    long long hits = 0;
    long long score = 0;
};

FloorWindow::FloorWindow(Rewrites rewrites)
    : title_(QStringLiteral("ポロネッタ"), this),
      caption_(QStringLiteral("クリックしてね"), this),
      counter_(QStringLiteral("残り時間 0"), this)
{
    setWindowTitle(QStringLiteral("床"));
    setFixedSize(189, 210);
    title_.setGeometry(10, 10, 169, 20);
    caption_.setGeometry(10, 90, 169, 20);
    counter_.setGeometry(10, 180, 169, 20);
    if (rewrites == Rewrites::TheGames) {
        // Placed and sized as the game's: the Hit counter is 19 pixels,
        // bold and italic, the one beside the face 11, the others 12.
        game_ = std::make_unique<GameParts>(this);
        game_->points.setGeometry(40, 14, 100, 16);
        game_->hit.setGeometry(40, 150, 145, 22);
        game_->hit.setFont(sized(font(), 19, true, true));
        game_->hitBeside.setGeometry(80, 104, 60, 14);
        game_->hitBeside.setFont(sized(font(), 11));
        game_->timeBar.setGeometry(0, 200, timeBarFullWidth, 9);
        game_->timeBar.setAutoFillBackground(true);
        game_->timeBar.setPalette(QPalette(Qt::blue));
    }
    // Qt's default coarse timer may be off by 5 percent, 5 ms in each tick here.
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &FloorWindow::tick);
    clock_.start(100);
}

// Defined where GameParts is complete, which unique_ptr needs in order to delete it.
FloorWindow::~FloorWindow() = default;

void FloorWindow::tick()
{
    ++ticks_;
    counter_.setText(QStringLiteral("残り時間 %1").arg(ticks_));
    if (game_) {
        // The bar shrinks a pixel a tick and never reaches zero: tick 1 gives 168, tick 168 gives
        // 1, and tick 169 is back at 169.
        game_->timeBar.resize(timeBarFullWidth - ticks_ % timeBarFullWidth, game_->timeBar.height());
        if (game_->hits > 0)
            --game_->hits;
        game_->points.setText(QString());
        showHit();
    }
    if (onTick)
        onTick();
}

void FloorWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    ++presses_;
    if (!game_) {
        caption_.setText(QStringLiteral("クリック %1").arg(presses_));
        return;
    }
    // The score shows the score before this press, as the game's does.
    caption_.setText(QStringLiteral("スコア%1点").arg(game_->score));
    ++game_->hits;
    // Three presses with no tick between them, from zero, earn 1, 8 and 27. The score is then 36,
    // while the caption still shows 9.
    const long long points = game_->hits * game_->hits * game_->hits;
    game_->score += points;
    game_->points.setText(QStringLiteral("+%1").arg(points));
    showHit();
}

// Needs game_ to be set; both callers check that first.
void FloorWindow::showHit()
{
    const QString hit = QStringLiteral("%1Hit").arg(game_->hits);
    game_->hit.setText(hit);
    game_->hitBeside.setText(hit);
}
