#pragma once

#include "screens/toolkit/desktop.h"

#include <string>

// A clipboard and a result box that do nothing: the benchmarks time the
// game's own work, not the desktop's.
class NullClipboard : public toolkit::Clipboard {
public:
    void clear() override {}
    void setText(const std::string&) override {}
};

class NullMessageBox : public toolkit::MessageBox {
public:
    void open(const std::string&, const std::string&) override {}
};
