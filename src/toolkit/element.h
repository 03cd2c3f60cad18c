#pragma once

#include <string>

namespace toolkit {

// What changed on an element, so that a view repaints only what it must.
enum class Property {
    Position, // Left or Top
    Size,     // Width or Height
    Caption,
    ForeColor,
    Font,
    Visible,
    Picture,
    Interval,
    Drawing, // a window drew a line
    Scale,
    Cursor,
    Unloaded, // the window was destroyed
};

// A view shows one element and is told of each change to it.  Views only
// read their elements, with one exception: only the platform can measure
// text, so the view of an auto-sizing label measures its caption and hands
// the size back through Label::fitTo.  That is the one call from a view into
// the toolkit, and it notifies the same view once more, with Size.
class ElementObserver {
public:
    virtual ~ElementObserver() = default;
    virtual void changed(Property what) = 0;
};

// Every element has a design name and may have one view attached.  With no
// view, elements are plain objects: the rules run on them in unit tests.
class Element {
public:
    explicit Element(std::string name) : name_(std::move(name)) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }

    void attach(ElementObserver* view) { view_ = view; }
    ElementObserver* view() const { return view_; }

protected:
    void notify(Property what)
    {
        if (view_)
            view_->changed(what);
    }

private:
    std::string name_;
    ElementObserver* view_ = nullptr;
};

} // namespace toolkit
