#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

class QStyleOptionButton;

namespace qt {

// The result box's window: its text above one OK button, no icon.  The box
// paints both itself, in the desktop style's font, colours and push button,
// and runs its own modal loop, so that it costs no more than the game's own
// windows: a stock message box brings a dialog, a layout, a label, a button
// box and icon handling, only to show four lines and a button.
//
// OK is pressed as a push button is: a click on it, Return or Enter, or
// Space on its release; Escape and the window manager's close button close
// the box too.  For the settle time after the box appears it takes no press
// and no key: a player still clicking at the game when it opens must not
// close it unseen.  Closes the program makes (accept(), reject(), close())
// are never held back.
class BoxDialog : public QWidget {
    Q_OBJECT
public:
    // A dialog window of the owner's, which makes it that window's transient;
    // it shows centred over the owner.
    BoxDialog(QWidget* owner, const QString& text, std::chrono::milliseconds settleTime);
    ~BoxDialog() override;

    // Shows the box, application-modal, and waits in a nested event loop
    // until it is closed, however that happens.  True when OK closed it.
    bool exec();
    // Closes the box as OK does, or as Escape does.
    void accept();
    void reject();
    // Whether OK closed the box.
    bool accepted() const { return accepted_; }

    const QString& text() const { return text_; }
    // Where the text and the OK button stand, in the box's own pixels.
    QRect textRect() const { return textRect_; }
    QRect okRect() const { return okRect_; }
    // Whether the box has been shown for its settle time.
    bool settled() const;
    // Whether OK is drawn pressed in.
    bool okDown() const { return down_; }

    // What the OK button reads.
    static QString okText();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layOut();
    void centreOverOwner();
    QStyleOptionButton okOption() const;
    void setDown(bool down);
    void setHovered(bool hovered);

    QString text_;
    std::chrono::milliseconds settleTime_;
    QElapsedTimer shownFor_;
    QRect textRect_, okRect_;
    QPointer<QEventLoop> loop_; // while exec() waits
    bool accepted_ = false;
    bool down_ = false;     // OK drawn pressed in
    bool pressing_ = false; // the left button went down on OK and is still down
    bool spaceDown_ = false;
    bool hovered_ = false;
};

} // namespace qt
