// A directory of a test's own for its logs and files, removed with everything
// in it at the end, however the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace x11kit {

class ScratchDir {
public:
    // Made in TMPDIR (or /tmp), its name beginning with the prefix.
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace x11kit
