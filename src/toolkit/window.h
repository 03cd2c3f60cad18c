#pragma once

#include "toolkit/color.h"
#include "toolkit/element.h"
#include "toolkit/program.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

class Control;
class Screen;

enum class Frame {
    FixedSingle, // a title bar with a close button only; not resizable
    None,        // no border, no title bar
};

enum class ScaleMode { Twips = 1, Pixels = 3 };

// How Line() lays its pen; each keeps the number the style has always had.
enum class DrawStyle {
    Solid = 0,       // centred on the line
    InsideSolid = 6, // kept within the rectangle the two points span
};

// The window's design values: what it is before any handler runs.
struct WindowDesign {
    std::string caption;
    float clientWidth = 0;  // twips
    float clientHeight = 0; // twips
    float left = 0;         // outer position on the screen, twips
    float top = 0;
    Color backColor = colors::black;
    Frame frame = Frame::FixedSingle;
    bool showInTaskbar = true;
};

// One line drawn by Line(), kept in twips of the client area.
struct LineCommand {
    double x1, y1, x2, y2;
    Color color;
    int penWidth; // pixels
    DrawStyle drawStyle;
};

// A top-level window.  Positions of its controls are read and written in the
// window's scale (twips, or pixels across and ScaleHeight units down after a
// scale change); they are stored in twips, so a scale change moves nothing.
class Window : public Element {
public:
    Window(Program& program, std::string name, WindowDesign design);
    ~Window() override;

    std::function<void()> onLoad;
    std::function<void()> onClick;

    // The first show loads the window (its Load handler runs), then it becomes
    // visible; show() does not wait for the window to close.
    void show();
    void load();
    // Destroys the window; when no window is left the program ends.
    void unload();
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool unloaded() const { return unloaded_; }

    const std::string& caption() const { return design_.caption; }
    Frame frame() const { return design_.frame; }
    bool showInTaskbar() const { return design_.showInTaskbar; }
    Color backColor() const { return design_.backColor; }

    // Outer rectangle on the screen, twips: the client area plus the frame.
    float left() const { return left_; }
    float top() const { return top_; }
    void setLeft(float twips);
    void setTop(float twips);
    float width() const { return design_.clientWidth + frameLeft_ + frameRight_; }
    float height() const { return design_.clientHeight + frameTop_ + frameBottom_; }
    float clientWidth() const { return design_.clientWidth; }
    float clientHeight() const { return design_.clientHeight; }
    // The platform reports the frame it gave the window (twips).
    void setFrameMargins(float left, float top, float right, float bottom);

    const std::string& tag() const { return tag_; }
    void setTag(std::string text) { tag_ = std::move(text); }

    // Drawing on the window itself.
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    void setDrawStyle(DrawStyle style) { drawStyle_ = style; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    // A line from (x1, y1) to (x2, y2) in the window's scale.
    void line(float x1, float y1, float x2, float y2, Color color);
    // With AutoRedraw on, what was drawn persists: the view paints these.
    const std::vector<LineCommand>& drawing() const { return drawing_; }
    const LineCommand* lastLine() const { return lastLine_ ? &*lastLine_ : nullptr; }

    void setScaleMode(ScaleMode mode);
    float scaleHeight() const;
    void setScaleHeight(float units);

    // Conversions between the window's scale and twips.
    float toTwipsX(float units) const;
    float toTwipsY(float units) const;
    float fromTwipsX(float twips) const;
    float fromTwipsY(float twips) const;

    // Controls in drawing order, bottom first: labels and rectangles in the
    // order they were made, then picture boxes above them all.
    const std::vector<Control*>& controls() const { return controls_; }
    // The topmost visible control under a client-area point (twips), if any.
    Control* controlAt(float xTwips, float yTwips) const;
    // A click at a client-area point goes to that control, else to the window;
    // once the window is unloaded, to nothing.
    void clickAt(float xTwips, float yTwips);
    void click();

private:
    friend class Control;
    void add(Control& control);

    Program& program_;
    WindowDesign design_;
    float left_;
    float top_;
    float frameLeft_ = 0, frameTop_ = 0, frameRight_ = 0, frameBottom_ = 0;
    std::string tag_;
    bool loaded_ = false;
    bool visible_ = false;
    bool unloaded_ = false;
    bool autoRedraw_ = false;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    int drawWidth_ = 1;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    float scaleHeight_ = 0; // 0: the natural height of the scale mode
    std::vector<LineCommand> drawing_;
    std::optional<LineCommand> lastLine_;
    std::vector<Control*> controls_;
};

// Centres a window on the screen by its outer size, as the game's windows do
// when they load: single precision, the result passed on unrounded.
void centreOnScreen(Window& window, const Screen& screen);

} // namespace toolkit
