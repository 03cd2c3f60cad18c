#pragma once

#include "screens/qt/control_view.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QStaticText>
#include <QString>

#include <memory>

class QTextLayout;

namespace qt {

// A text label: transparent, text from the top of its box, aligned left,
// right or centred.  An auto-sizing label measures its caption and fits its
// box to it with the top-left corner fixed; a fixed one wraps within its box,
// its lines as far apart as the font's size in pixels.  Bold text is bold at
// every size and scale, in a family with a bold face or without.
class LabelView : public ControlView {
public:
    LabelView(ControlHost& host, toolkit::Label& label);
    ~LabelView() override;

    const QFont& font() const { return font_; }

protected:
    bool refresh(toolkit::Property what) override;
    QRect paintArea() const override;
    void paintControl(QPainter& painter) const override;

private:
    bool takeCaption();
    bool takeColor();
    bool takeFont();
    void layOut();
    void fit();
    std::unique_ptr<QTextLayout> lines(double width, bool wrapped) const;
    void paintText(QPainter& painter) const;
    void paintEmboldened(QPainter& painter) const;
    QImage emboldened(double scale) const;

    toolkit::Label& label_;
    QString text_;
    QColor color_;
    QFont font_;
    // Laid out once per caption or font, so that a repaint only draws glyphs.
    QStaticText layout_;
    // A caption wrapped onto more than one line, laid out line by line.
    std::unique_ptr<QTextLayout> wrapped_;
    // The glyphs' outlines of a bold caption, and whether they come from a
    // real bold face or from a regular one that only the label emboldens.
    QPainterPath boldOutline_;
    bool boldFace_ = false;
    // Stroking outlines costs far more than drawing glyphs: what the
    // emboldening draws is kept, made at the first paint after a change.
    mutable QImage boldImage_;
    QPoint boldOrigin_; // where the image's top-left corner lies in the box
    bool overflows_ = false;
};

} // namespace qt
