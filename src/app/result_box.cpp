#include "app/result_box.h"

#include <utility>

namespace app {

void ResultBox::open(const std::string& text, const std::string& title)
{
    // The desktop's box stands over the window this one belongs to.
    desktopBox_.setOwner(owner());
    open_ = true;
    desktopBox_.open(text, title);
    open_ = false;
    if (std::exchange(gameToClose_, false) && onGameToClose)
        onGameToClose();
}

bool ResultBox::closeWithTheGame()
{
    if (!open_)
        return false;
    gameToClose_ = true;
    desktopBox_.close();
    return true;
}

} // namespace app
