#pragma once

#include "screens/qt/control_view.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QStaticText>
#include <QString>

namespace qt {

// A text label: transparent, text from the top of its box, aligned left,
// right or centred.  An auto-sizing label measures its caption and fits its
// box to it with the top-left corner fixed; a fixed one wraps within its box.
// Bold text stays bold at every size, also in a family with no bold face.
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
    bool drawsOutline(const QPainter& painter) const;
    void paintOutline(QPainter& painter) const;

    toolkit::Label& label_;
    QString text_;
    QColor color_;
    QFont font_;
    // Laid out once per caption or font, so that a repaint only draws glyphs.
    QStaticText layout_;
    // The glyphs' outlines, for bold that Qt would draw regular.
    QPainterPath outline_;
    bool overflows_ = false;
};

} // namespace qt
