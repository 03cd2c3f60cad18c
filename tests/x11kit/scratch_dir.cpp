// Making and removing a test's scratch directory.
#include "x11kit/scratch_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace x11kit {

ScratchDir::ScratchDir(const std::string& prefix)
{
    // An empty TMPDIR counts as unset, so both cases fall back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp writes over the six X's in place, so afterwards the pattern is the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace x11kit
