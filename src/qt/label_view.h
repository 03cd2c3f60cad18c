#pragma once

#include "qt/control_view.h"
#include "qt/glyph_line.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QStaticText>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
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

    // The face the caption is drawn from: regular, also for a bold caption,
    // which the label emboldens itself.
    const QFont& font() const { return font_; }

protected:
    bool refresh(toolkit::Property what) override;
    QRect paintArea() const override;
    QMargins overhang() const override;
    QRect drawn() const override;
    QRegion damage(const QRect& before, const QRect& now) override;
    void paintControl(QPainter& painter) const override;

private:
    bool takeUntilShown();
    bool takeCaption();
    bool takeColor();
    bool takeFont();
    void layOut();
    QSizeF layOutByQt(const QRect& box);
    void fit();
    // One glyph of a caption placed from kept glyphs: where it stands and
    // the pixels it may reach, both from the box's top-left corner.
    struct DrawnGlyph {
        quint32 glyph = 0;
        QPointF at;
        QRect reach;
        bool operator==(const DrawnGlyph&) const = default;
    };
    std::optional<std::vector<DrawnGlyph>> placedGlyphs() const;
    // What a repaint draws: the caption's glyphs (nothing known of one that
    // Qt laid out), and what they are drawn with.
    struct Drawing {
        std::optional<std::vector<DrawnGlyph>> glyphs;
        int font = -1;
        QRgb color = 0;
        bool bold = false;
        QRect clip;
        QPoint corner;
    };
    Drawing drawing() const;
    std::unique_ptr<QTextLayout> lines(double width, bool wrapped) const;
    void paintText(QPainter& painter) const;
    bool emboldens() const { return bold_ && !text_.isEmpty(); }
    // One glyph of a caption, in the regular face, where its line puts it.
    struct PlacedGlyph {
        QRawFont font;
        quint32 glyph = 0;
        QPointF position; // its origin in the box
    };
    static std::vector<PlacedGlyph> glyphsOf(const QList<QGlyphRun>& runs);
    int liftWithin(const std::vector<PlacedGlyph>& line, const QRect& box) const;
    void placeBoldGlyphs(std::vector<PlacedGlyph> placed);
    void paintBold(QPainter& painter) const;
    struct GlyphImage {
        QImage image;
        QPoint offset; // of its top-left corner from the glyph's origin, in device pixels
        QRect ink;     // its pixels that hold ink, from the glyph's origin
    };
    double boldRight() const;
    const GlyphImage& glyphImage(const PlacedGlyph& glyph, double scale) const;
    const GlyphImage& boldCoverage(const PlacedGlyph& glyph, double scale) const;

    toolkit::Label& label_;
    QString text_;
    QColor color_;
    toolkit::Font takenFont_; // the element's, as last taken
    QFont font_;
    int lineHeight_ = 0; // the font's, whole pixels
    // Laid out once per caption or font, so that a repaint only draws glyphs.
    QStaticText layout_;
    // A caption wrapped onto more than one line, laid out line by line.
    std::unique_ptr<QTextLayout> wrapped_;
    bool bold_ = false;
    // Every font the label has taken, by Qt's key, numbered as first taken:
    // the glyph caches and the repaints tell fonts apart by the number.
    std::map<QString, int> fontNumbers_;
    int fontNumber_ = -1;
    std::vector<PlacedGlyph> boldGlyphs_;
    // A single line placed from glyphs kept per font, for every caption of
    // an auto-sizing label that Qt would not shape otherwise; empty when the
    // caption was laid out by Qt.
    QGlyphRun placed_;
    double textWidth_ = 0;
    std::map<QString, std::unique_ptr<GlyphLine>> glyphLines_;
    const GlyphLine* glyphLine_ = nullptr;
    // Emboldening a glyph costs far more than drawing it: each glyph is
    // emboldened once per font and scale, and coloured once per colour, so
    // a new caption (the Hit counter's at every click) only copies glyphs.
    using GlyphKey = std::tuple<int, quint32, int, QRgb>;
    mutable std::map<GlyphKey, GlyphImage> glyphImages_;
    using CoverageKey = std::tuple<int, quint32, int>;
    mutable std::map<CoverageKey, GlyphImage> boldCoverage_;
    // The last few captions laid out in this font, the latest first: the game
    // counts up and down through a handful of texts many times a second.
    std::vector<std::pair<QString, QStaticText>> laidOut_;
    bool laidOutOnce_ = false;
    bool overflows_ = false;
    int lift_ = 0; // pixels a single line is drawn above the top of its box
    std::optional<std::vector<DrawnGlyph>> drawnGlyphs_;
    Drawing repainted_; // as the window was last asked to repaint it
};

} // namespace qt
