#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

// The least a Qt Widgets window of the game's size can be: three Japanese
// labels, one precise 100 ms timer that rewrites a label every tick, and a
// press of the mouse that rewrites another. The game's figures are read
// beside this one's.
class FloorWindow : public QWidget {
    Q_OBJECT
public:
    FloorWindow();

    // Runs at every tick, after the label has changed.
    std::function<void()> onTick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void tick();

    QLabel title_;
    QLabel caption_;
    QLabel counter_;
    QTimer clock_;
    int ticks_ = 0;
    int presses_ = 0;
};
