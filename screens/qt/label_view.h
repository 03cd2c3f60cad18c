#pragma once

#include "screens/qt/control_view.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QString>

#include <utility>
#include <vector>

namespace qt {

// A text label: transparent, text from the top of its box, aligned left,
// right or centred.  An auto-sizing label measures its caption and fits its
// box to it with the top-left corner fixed; a fixed one wraps within its box.
class LabelView : public ControlView {
public:
    LabelView(ControlHost& host, toolkit::Label& label);

    const QFont& font() const { return font_; }

protected:
    bool refresh(toolkit::Property what) override;
    QRect paintArea() const override;
    void paintControl(QPainter& painter) const override;

private:
    bool takeCaption();
    bool takeColor();
    void takeFont();
    void layOut();
    void fit();

    toolkit::Label& label_;
    QString text_;
    QColor color_;
    QFont font_;
    int lineHeight_ = 0; // the font's, whole pixels
    // Laid out once per caption or font, so that a repaint only draws glyphs.
    QStaticText layout_;
    // The last few captions laid out in this font, the latest first: the game
    // counts up and down through a handful of texts many times a second.
    std::vector<std::pair<QString, QStaticText>> laidOut_;
    bool overflows_ = false;
};

} // namespace qt
