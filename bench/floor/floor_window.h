#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The least a Qt Widgets window of the game's size can be: three Japanese
// labels, one precise 100 ms timer that rewrites a label every tick, and a
// press of the mouse that rewrites another. The game's figures are read
// beside this one's.
//
// Asked to, a press and a tick rewrite instead what a click and a tick of
// the game rewrite in its window, with Qt's own labels: the score, the
// points of the click and the Hit counter twice at a press; the counters,
// the points and a time bar at a tick. The game's figures read beside these
// show what its own drawing costs against Qt's for the same changes.
class FloorWindow : public QWidget {
    Q_OBJECT
public:
    enum class Rewrites { OneLabel, TheGames };

    explicit FloorWindow(Rewrites rewrites = Rewrites::OneLabel);
    ~FloorWindow() override;

    // Runs at every tick, after the label has changed.
    std::function<void()> onTick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void tick();
    void showHit();

    QLabel title_;
    QLabel caption_;
    QLabel counter_;
    QTimer clock_;
    int ticks_ = 0;
    int presses_ = 0;

    // What the game's rewrites need; none in the plain floor, whose window
    // stays as it was.
    struct GameParts;
    std::unique_ptr<GameParts> game_;
};
