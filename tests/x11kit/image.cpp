// Keeping a screenshot as a file to look at.
#include "x11kit/image.h"

#include <fstream>

namespace x11kit {

void Image::savePpm(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width_ << ' ' << height_ << "\n255\n";
    for (const Rgb& pixel : pixels_)
        file.put(char(pixel.r)).put(char(pixel.g)).put(char(pixel.b));
}

} // namespace x11kit
