#pragma once

#include "toolkit/color.h"
#include "toolkit/element.h"

#include <functional>
#include <string>

namespace toolkit {

class Window;

enum class Cursor { Standard, Hand };
enum class Alignment { Left, Right, Centre };
// Picture boxes lie above every label and rectangle of their window.
enum class Layer { Lower, Pictures };

// The design rectangle of a control, twips from the client area's top left.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
};

// Anything placed on a window: a label, a picture box or a filled rectangle.
// Positions are read and written in the window's scale and stored in twips.
class Control : public Element {
public:
    Control(Window& window, std::string name, Box box, bool visible, Layer layer = Layer::Lower);

    Window& window() const { return window_; }
    Layer layer() const { return layer_; }

    float left() const;
    float top() const;
    float width() const;
    float height() const;
    void setLeft(float units);
    void setTop(float units);
    // A new width keeps the left edge where it is.
    void setWidth(float units);
    void setHeight(float units);

    // The stored rectangle, for views.
    const Box& twips() const { return box_; }
    bool contains(float xTwips, float yTwips) const;

    bool visible() const { return visible_; }
    void setVisible(bool on);

    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor);

    std::function<void()> onClick;
    void click()
    {
        if (onClick)
            onClick();
    }

protected:
    // Sizing that the control does itself (auto-sizing), in twips.
    void resizeTwips(float width, float height);

private:
    Window& window_;
    Layer layer_;
    Box box_;
    bool visible_;
    Cursor cursor_ = Cursor::Standard;
};

struct Font {
    std::string name; // empty: the toolkit's default font
    float size = 9;   // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// A text label with a transparent background.
class Label : public Control {
public:
    struct Design {
        std::string caption;
        Color foreColor = colors::black;
        Font font;
        Alignment alignment = Alignment::Left;
        bool autoSize = false;
    };

    Label(Window& window, std::string name, Box box, bool visible, Design design);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string utf8);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color color);
    const Font& font() const { return font_; }
    float fontSize() const { return font_.size; }
    void setFontSize(float points);
    Alignment alignment() const { return alignment_; }
    bool autoSize() const { return autoSize_; }
    // An auto-sizing label fits its caption: its view measures the text and
    // reports the size here, the one way up from a view (see ElementObserver);
    // the top-left corner stays fixed.  A fixed-size label ignores it.
    void fitTo(float widthTwips, float heightTwips);

private:
    std::string caption_;
    Color foreColor_;
    Font font_;
    Alignment alignment_;
    bool autoSize_;
};

// An image by name, with its size in pixels; the art supplies the pixels.
struct Picture {
    std::string id;
    int width = 0;
    int height = 0;
    friend bool operator==(const Picture&, const Picture&) = default;
};

class PictureBox : public Control {
public:
    struct Design {
        Picture picture;
        bool autoSize = false;
        bool border = false; // the standard sunken border, 2 pixels each side
    };

    PictureBox(Window& window, std::string name, Box box, bool visible, Design design);

    const Picture& picture() const { return picture_; }
    // Shows the picture; an auto-sizing box takes its size.
    void setPicture(const Picture& picture);
    bool autoSize() const { return autoSize_; }
    bool border() const { return border_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string text) { tag_ = std::move(text); }

private:
    void fitPicture();

    Picture picture_;
    bool autoSize_;
    bool border_;
    std::string tag_;
};

// A filled rectangle with a one-pixel outline.
class Shape : public Control {
public:
    struct Design {
        Color fillColor = colors::black;
        Color borderColor = colors::black;
    };

    Shape(Window& window, std::string name, Box box, bool visible, Design design);

    Color fillColor() const { return design_.fillColor; }
    Color borderColor() const { return design_.borderColor; }

private:
    Design design_;
};

} // namespace toolkit
