/*
 * Writes a colour to a stream as its three decimal parts.
 */
#include "toolkit/color.h"

#include <ostream>

namespace toolkit {

std::ostream& operator<<(std::ostream& out, Color color)
{
    return out << "RGB(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

} // namespace toolkit
