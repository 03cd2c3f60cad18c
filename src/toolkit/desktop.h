#pragma once

#include <string>

namespace toolkit {

// The system clipboard.  Setting it cannot fail: the program owns what it
// offers until another program takes the clipboard over.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& utf8) = 0;
};

// A modal box with a title, a text (lines broken at CR LF) and one OK button.
// open() returns once the player has closed it.  Which window it stands over
// is the platform's to know: the program hands its view the owner's widget.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void open(const std::string& text, const std::string& title) = 0;
    // The program closes an open box, as OK would: open() then returns.  It
    // does nothing when no box is open.
    virtual void close() = 0;
};

} // namespace toolkit
