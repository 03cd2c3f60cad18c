#pragma once

#include "toolkit/desktop.h"

#include <functional>
#include <string>

namespace app {

// The result box as the game window opens it, over the desktop's own box.
// Closing the game window while the box is open closes the box at once and
// keeps the close: the game end that opened the box finishes first, and
// onGameToClose runs as the box's open() returns to it.
class ResultBox : public toolkit::MessageBox {
public:
    explicit ResultBox(toolkit::MessageBox& desktopBox) : desktopBox_(desktopBox) {}

    std::function<void()> onGameToClose;

    void open(const std::string& text, const std::string& title) override;
    void close() override { desktopBox_.close(); }

    bool isOpen() const { return open_; }
    // The game window is to close: an open box closes, and onGameToClose
    // follows.  Returns false, and does nothing, when no box is open.
    bool closeWithTheGame();

private:
    toolkit::MessageBox& desktopBox_;
    bool open_ = false;
    bool gameToClose_ = false;
};

} // namespace app
