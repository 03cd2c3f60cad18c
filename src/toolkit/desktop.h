#pragma once

#include <string>

namespace toolkit {

class Window;

// The system clipboard.  Setting it cannot fail: the program owns what it
// offers until another program takes the clipboard over.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& utf8) = 0;
};

// A modal box with a title, a text (lines broken at CR LF) and one OK button.
// open() returns once the player has closed it.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void open(const std::string& text, const std::string& title) = 0;
    // The program closes an open box, as OK would: open() then returns.  It
    // does nothing when no box is open.
    virtual void close() = 0;

    // The window the box belongs to: it opens over that window and stays with
    // it.  With none, the box stands on its own.
    void setOwner(const Window* window) { owner_ = window; }
    const Window* owner() const { return owner_; }

private:
    const Window* owner_ = nullptr;
};

} // namespace toolkit
