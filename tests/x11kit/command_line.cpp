// Reading options up to "--" and the command after it.
#include "x11kit/command_line.h"

#include <stdexcept>

namespace x11kit {

std::optional<std::string> CommandLine::nextOption()
{
    if (next_ >= words_.size() || words_[next_] == "--")
        return std::nullopt;
    return words_[next_++];
}

std::string CommandLine::value()
{
    // Only ever asked right after nextOption() has given an option.
    if (next_ >= words_.size() || words_[next_] == "--")
        throw std::runtime_error(words_[next_ - 1] + " needs a value");
    return words_[next_++];
}

std::vector<std::string> CommandLine::command() const
{
    if (next_ + 1 >= words_.size())
        throw std::runtime_error("nothing to run given after --");
    return {words_.begin() + std::ptrdiff_t(next_) + 1, words_.end()};
}

} // namespace x11kit
