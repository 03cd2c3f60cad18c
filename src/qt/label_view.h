#pragma once

#include "qt/control_view.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QStaticText>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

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
    bool emboldens() const { return font_.bold() && !text_.isEmpty(); }
    void paintEmboldened(QPainter& painter) const;
    struct Emboldened {
        QImage image;
        QPoint origin; // where the image's top-left corner lies in the box
    };
    Emboldened emboldened(double scale) const;

    toolkit::Label& label_;
    QString text_;
    QColor color_;
    QFont font_;
    int lineHeight_ = 0; // the font's, whole pixels
    // Laid out once per caption or font, so that a repaint only draws glyphs.
    QStaticText layout_;
    // A caption wrapped onto more than one line, laid out line by line.
    std::unique_ptr<QTextLayout> wrapped_;
    // Whether a bold caption comes from a real bold face or from a regular
    // one that only the label emboldens.
    bool boldFace_ = false;
    // Stroking outlines costs far more than drawing glyphs: what the
    // emboldening draws is kept for each caption shown in this font and
    // colour (the Hit counter comes back to the same few dozen).
    mutable std::map<QString, Emboldened> emboldenedCaptions_;
    // The last few captions laid out in this font, the latest first: the game
    // counts up and down through a handful of texts many times a second.
    std::vector<std::pair<QString, QStaticText>> laidOut_;
    bool overflows_ = false;
};

} // namespace qt
