#pragma once

#include "toolkit/screen.h"

namespace qt {

// The primary screen as Qt sees it now, in twips, measured afresh at every
// read; a platform without a screen measures 0 × 0.
toolkit::Screen primaryScreen();

} // namespace qt
