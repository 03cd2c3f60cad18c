#pragma once

#include "toolkit/desktop.h"

namespace qtview {

// The desktop clipboard, as plain text.
class QtClipboard : public toolkit::Clipboard {
public:
    void clear() override;
    void setText(const std::string& utf8) override;
};

} // namespace qtview
