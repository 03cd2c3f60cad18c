#pragma once

#include "screens/toolkit/desktop.h"

namespace qt {

// The desktop clipboard, as plain text.
class QtClipboard : public toolkit::Clipboard {
public:
    void clear() override;
    void setText(const std::string& utf8) override;
};

} // namespace qt
