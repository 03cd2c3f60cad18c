#pragma once

#include "qt/backing_image.h"
#include "qt/control_view.h"
#include "qt/look.h"

#include "toolkit/element.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qt {

// One widget per window: it paints the window's drawing and then every
// control in drawing order, and routes clicks by the elements' own hit test.
// A widget per control would cost a native child or a layout pass for every
// caption change; this way a click or a tick repaints a few small rectangles.
class WindowView : public QWidget, public toolkit::ElementObserver, public ControlHost {
    Q_OBJECT
public:
    // The look must outlive the view.
    WindowView(toolkit::Window& window, const toolkit::Screen& screen, const Look& look);
    ~WindowView() override;

    void changed(toolkit::Property what) override;

    toolkit::Window& window() const { return window_; }
    // Made at the first paint, or when asked for.
    const std::vector<std::unique_ptr<ControlView>>& controlViews();
    // What the window has drawn; none while it has drawn nothing.
    const BackingImage* backing();

    void repaintArea(const QRect& pixels) override;
    void pointerTargetsMoved() override;
    const Look& look() const override { return look_; }
    const QPixmap& picture(const std::string& id) override;

signals:
    void unloaded();
    // Once, when the window has painted for the first time.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyDesign();
    void makeControlViews();
    void place();
    void appear();
    void drawn();
    BackingImage& canvas();
    void settleFrame();
    void takeFrame(const QMarginsF& frame);
    void keepDesignSize();
    void aimCursor(QPoint pixel);
    toolkit::Control* controlUnder(QPoint pixel) const;
    // The client area as designed; a window manager that forces another size
    // gets black around it, and nothing there takes clicks.
    QRect designArea() const { return QRect(QPoint(), designSize_); }

    toolkit::Window& window_;
    const toolkit::Screen& screen_;
    const Look& look_;
    std::map<std::string, QPixmap> pictures_;
    std::vector<std::unique_ptr<ControlView>> views_;
    bool viewsMade_ = false;
    bool painted_ = false;
    std::unique_ptr<BackingImage> backing_;
    // Lines drawn before the window showed are put on the canvas when it is
    // first needed, from the element's drawing.
    bool drawingPending_ = false;
    QColor back_;
    QSize designSize_;
    bool handShown_ = false;
    std::optional<QPoint> pointer_;
    // A click is a press and a release on the same element.
    std::optional<toolkit::Control*> pressedOn_;
    // In device-independent pixels, which at a fractional scale need not be whole.
    std::optional<QMarginsF> frame_;          // once the window manager has told it
    std::optional<QMarginsF> frameToldEarly_; // by the window manager, before mapping
};

} // namespace qt
