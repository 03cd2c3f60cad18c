/*
 * Counts timer ticks and mouse presses, each shown in its own label; the clock starts in the
 * constructor, so ticks arrive once the event loop runs, whether or not the window is shown.
 */
#include "bench/floor/floor_window.h"

#include <QMouseEvent>

FloorWindow::FloorWindow()
    : title_(QStringLiteral("ポロネッタ"), this),
      caption_(QStringLiteral("クリックしてね"), this),
      counter_(QStringLiteral("残り時間 0"), this)
{
    setWindowTitle(QStringLiteral("床"));
    setFixedSize(189, 210);
    title_.setGeometry(10, 10, 169, 20);
    caption_.setGeometry(10, 90, 169, 20);
    counter_.setGeometry(10, 180, 169, 20);
    // Qt's default coarse timer may stray by 5%, here 5 ms a tick.
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &FloorWindow::tick);
    clock_.start(100);
}

void FloorWindow::tick()
{
    ++ticks_;
    counter_.setText(QStringLiteral("残り時間 %1").arg(ticks_));
    if (onTick)
        onTick();
}

void FloorWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    ++presses_;
    caption_.setText(QStringLiteral("クリック %1").arg(presses_));
}
