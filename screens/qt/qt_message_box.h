#pragma once

#include "screens/toolkit/desktop.h"

#include <QString>

class QMessageBox;

namespace qt {

// A modal box with a title, the text and one OK button, no icon.  open()
// waits in a nested event loop until the player closes the box.
class QtMessageBox : public toolkit::MessageBox {
public:
    void open(const std::string& text, const std::string& title) override;
    void close() override;

    // The game writes CR LF between lines; Qt breaks at LF.
    static QString shownText(const std::string& text);

private:
    QMessageBox* shown_ = nullptr; // while open() waits
};

} // namespace qt
